#pragma once

#include "toolkit/widgets/framework.h"

#include <memory>
#include <type_traits>

namespace brevane {

class Processor;
template<typename T>
class ExecutionTask;

namespace detail {
template<typename T>
struct IsExecutionTask : std::false_type {};
template<typename T>
struct IsExecutionTask<ExecutionTask<T>> : std::true_type {
    using Result = T;
};
// Keeps the function (a coroutine lambda's captures) alive while its
// execution runs; defined in execution_task.h.
template<typename T, typename F>
ExecutionTask<T> callOwnedExecution(F function);
} // namespace detail

// The interpreter scope components below evaluate in. Views that render
// components place one above them; an action execution publishes its scope
// as the zone's with `runWithProcessor`, and the zone's scope wins over the
// provider. The zone lasts as long as the work started in it: an
// asynchronous body is an `ExecutionTask` (execution_task.h), which takes
// the scope along across its waits.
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
    // Runs `function` with `processor` as the zone's scope and returns its
    // result; an `ExecutionTask` it returns keeps the scope until it ends.
    template<typename F>
    static auto runWithProcessor(F &&function, Processor *processor)
    {
        Scope scope(processor);
        using Result = std::invoke_result_t<std::decay_t<F> &>;
        if constexpr (detail::IsExecutionTask<Result>::value)
            return detail::callOwnedExecution<typename detail::IsExecutionTask<Result>::Result>(
                std::decay_t<F>(std::forward<F>(function)));
        else
            return function();
    }

    const std::shared_ptr<Processor> processor;

    // Switches the zone's scope; only execution tasks call it as they
    // suspend and resume.
    static void setExecutionProcessor(Processor *processor);

private:
    struct Scope {
        explicit Scope(Processor *p);
        ~Scope();
        Processor *previous;
    };
};

} // namespace brevane
