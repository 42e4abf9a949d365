#pragma once

#include <memory>
#include <optional>
#include <string>
#include <utility>
#include <vector>

namespace brevane {

class Component;

// What a failed component validation found: the last error text of each
// component that failed, in the order the components first failed, and
// how many errors were noted in all.
struct ValidationErrorReport {
    std::vector<std::pair<std::shared_ptr<Component>, std::string>> errors;
    // Every error counts, also several of one component.
    int errorCount = 0;
    // A refusal text, for a caller that refuses a component without
    // validating it; a validation leaves it empty.
    std::optional<std::string> message;

    // Counts one error and stores "<code> | <message>" for the component,
    // replacing an earlier text of the same component.
    void noteError(const std::string &code, const std::string &message, const std::shared_ptr<Component> &component);
    // The stored text of the component, none when it did not fail.
    const std::string *errorOf(const Component *component) const;
};

} // namespace brevane
