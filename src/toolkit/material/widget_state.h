#pragma once

#include <functional>
#include <initializer_list>
#include <optional>

namespace brevane::toolkit {

// The interaction states a Material control can be in.
enum class WidgetState { hovered, focused, pressed, dragged, selected, scrolledUnder, disabled, error };

// A set of interaction states.
class WidgetStates {
public:
    constexpr WidgetStates() = default;
    constexpr WidgetStates(std::initializer_list<WidgetState> states)
    {
        for (WidgetState s : states)
            m_bits |= bit(s);
    }
    constexpr bool contains(WidgetState s) const { return (m_bits & bit(s)) != 0; }
    constexpr bool empty() const { return m_bits == 0; }
    constexpr WidgetStates with(WidgetState s, bool on = true) const
    {
        WidgetStates r = *this;
        r.m_bits = on ? (m_bits | bit(s)) : (m_bits & ~bit(s));
        return r;
    }
    constexpr bool operator==(const WidgetStates &) const = default;

private:
    static constexpr unsigned bit(WidgetState s) { return 1u << unsigned(s); }
    unsigned m_bits = 0;
};

// A value that depends on the interaction states. An empty result means
// "no opinion": the control's default for those states applies.
template<typename T>
class WidgetStateProperty {
public:
    using Resolver = std::function<std::optional<T>(const WidgetStates &)>;
    WidgetStateProperty() = default;
    explicit WidgetStateProperty(Resolver resolver) : m_resolver(std::move(resolver)) {}

    // The same value in every state.
    static WidgetStateProperty all(T value)
    {
        return WidgetStateProperty([value](const WidgetStates &) { return std::optional<T>(value); });
    }
    static WidgetStateProperty resolveWith(Resolver resolver) { return WidgetStateProperty(std::move(resolver)); }

    std::optional<T> resolve(const WidgetStates &states) const
    {
        return m_resolver ? m_resolver(states) : std::nullopt;
    }
    explicit operator bool() const { return bool(m_resolver); }

private:
    Resolver m_resolver;
};

// Resolves an optional property, empty when it is unset.
template<typename T>
std::optional<T> resolveState(const std::optional<WidgetStateProperty<T>> &property, const WidgetStates &states)
{
    return property ? property->resolve(states) : std::nullopt;
}

} // namespace brevane::toolkit
