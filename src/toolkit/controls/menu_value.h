#pragma once

#include <any>
#include <optional>

namespace brevane::toolkit {

// The value an item of a menu or dropdown stands for: any copyable type
// with ==, compared as that type (values of different types are unequal).
class MenuValue {
public:
    MenuValue() = default;
    template<typename T>
        requires(!std::is_same_v<std::decay_t<T>, MenuValue>)
    MenuValue(T value)
        : m_value(std::move(value)),
          m_equals([](const std::any &a, const std::any &b) {
              const auto *x = std::any_cast<std::decay_t<T>>(&a);
              const auto *y = std::any_cast<std::decay_t<T>>(&b);
              return x && y && *x == *y;
          })
    {
    }

    bool hasValue() const { return m_value.has_value(); }
    const std::any &any() const { return m_value; }
    template<typename T>
    std::optional<T> as() const
    {
        if (const T *v = std::any_cast<T>(&m_value))
            return *v;
        return std::nullopt;
    }
    bool operator==(const MenuValue &other) const
    {
        if (!hasValue() || !other.hasValue())
            return !hasValue() && !other.hasValue();
        return m_equals && m_equals(m_value, other.m_value);
    }

private:
    std::any m_value;
    bool (*m_equals)(const std::any &, const std::any &) = nullptr;
};

} // namespace brevane::toolkit
