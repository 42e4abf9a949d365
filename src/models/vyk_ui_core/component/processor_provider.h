#pragma once

#include "toolkit/widgets/framework.h"

#include <memory>

namespace brevane {

class Processor;

// The interpreter scope components below evaluate in. Views that render
// components place one above them; actions bind their scope to the current
// zone for the synchronous work they run (the coroutine that starts them
// passes it on explicitly), and the zone's scope wins over the provider.
class ProcessorProvider : public toolkit::InheritedWidget {
public:
    struct Args {
        toolkit::Key key{};
        std::shared_ptr<Processor> processor{};
        toolkit::WidgetRef child{};
    };
    explicit ProcessorProvider(Args a)
        : InheritedWidget(std::move(a.key), std::move(a.child)), processor(std::move(a.processor)) {}
    static toolkit::WidgetRef make(Args a) { return std::make_shared<ProcessorProvider>(std::move(a)); }
    bool updateShouldNotify(const toolkit::InheritedWidget &oldWidget) const override
    {
        return static_cast<const ProcessorProvider &>(oldWidget).processor != processor;
    }

    // The zone's scope; else, on a mounted context, the nearest provider's
    // (registering a dependency); else null.
    static std::shared_ptr<Processor> maybeOf(toolkit::BuildContext &context);

    // The scope bound to the current zone, or null; never fails.
    static Processor *executionProcessor();
    template<typename F>
    static auto runWithProcessor(F &&function, Processor *processor)
    {
        Scope scope(processor);
        return function();
    }

    const std::shared_ptr<Processor> processor;

private:
    struct Scope {
        explicit Scope(Processor *p);
        ~Scope();
        Processor *previous;
    };
};

} // namespace brevane
