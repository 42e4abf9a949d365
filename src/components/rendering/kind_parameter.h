#pragma once

#include <cstddef>
#include <typeinfo>
#include <vector>

namespace brevane {

class Component;
class Parameter;

// A kind's parameter by argument name. A kind keeps each of its arguments
// at one place in `Component::parameters` (stored documents are read by
// place too), so the place is found once per kind and parameter count, and
// a lookup reads no parameter object. Meant as a static of a kind's render
// code: `static const KindParameter width("width");`.
class KindParameter {
public:
    explicit KindParameter(const char *argument) : m_argument(argument) {}
    KindParameter(const KindParameter &) = delete;
    KindParameter &operator=(const KindParameter &) = delete;

    // The component's parameter of the argument; null when it has none.
    Parameter *in(const Component &component) const;
    const char *argument() const { return m_argument; }

private:
    static constexpr size_t kAbsent = size_t(-1);
    struct Place {
        const std::type_info *kind;
        size_t count;
        size_t index;
    };
    Parameter *find(const Component &component) const;

    const char *m_argument;
    // Row, Column and Flex share their render code but not their places.
    mutable std::vector<Place> m_places;
};

} // namespace brevane
