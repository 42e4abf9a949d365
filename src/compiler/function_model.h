#pragma once

// Global functions of user code that the host performs wholly.

#include "compiler/processor/value.h"

#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <unordered_map>
#include <utility>
#include <vector>

namespace brevane {

class Processor;

struct FunctionModel {
    // Receives the evaluated arguments in call order and the calling scope.
    using Perform = std::function<vyk::Value(const std::vector<vyk::Value> &, Processor &)>;

    std::string name;
    std::string description;         // one line for code suggestions
    std::optional<std::string> code;  // Dart source of the same function, written on export
    Perform perform;
};

// Function models by name in registration order; registering a name again
// replaces its model in place.
class FunctionModelTable {
public:
    using Entry = std::pair<std::string, std::shared_ptr<FunctionModel>>;

    void set(const std::string &name, std::shared_ptr<FunctionModel> model);
    std::shared_ptr<FunctionModel> find(const std::string &name) const;
    bool contains(const std::string &name) const { return find(name) != nullptr; }
    bool erase(const std::string &name);
    void clear();
    size_t size() const { return m_entries.size(); }
    bool empty() const { return m_entries.empty(); }
    std::vector<Entry>::const_iterator begin() const { return m_entries.begin(); }
    std::vector<Entry>::const_iterator end() const { return m_entries.end(); }

private:
    std::vector<Entry> m_entries;
    std::unordered_map<std::string, size_t> m_index;
};

} // namespace brevane
