#pragma once

#include "toolkit/widgets/framework.h"

#include <functional>
#include <vector>

namespace brevane::toolkit {

// Keeps a value the way an app's state would: the builder gets the value
// and a setter that records the change and rebuilds.
template<typename T>
class ValueHolder : public StatefulWidget {
public:
    using Builder = std::function<WidgetRef(const T &value, std::function<void(T)> set)>;
    ValueHolder(T initial, Builder builder, std::vector<T> *changes = nullptr)
        : initial(std::move(initial)), builder(std::move(builder)), changes(changes) {}
    static WidgetRef make(T initial, Builder builder, std::vector<T> *changes = nullptr)
    {
        return std::make_shared<ValueHolder>(std::move(initial), std::move(builder), changes);
    }
    std::unique_ptr<State> createState() const override { return std::make_unique<HolderState>(); }

    const T initial;
    const Builder builder;
    std::vector<T> *const changes;

private:
    class HolderState : public StateOf<ValueHolder> {
    public:
        void initState() override { m_value = this->widget().initial; }
        WidgetRef build(BuildContext &) override
        {
            return this->widget().builder(m_value, [this](T v) {
                if (this->widget().changes)
                    this->widget().changes->push_back(v);
                this->setState([&] { m_value = v; });
            });
        }

    private:
        T m_value{};
    };
};

} // namespace brevane::toolkit
