#pragma once

#include "models/vyk_ui_core/component/layout/fix_executor.h"

#include <string>
#include <vector>

namespace brevane {

struct GeneratedTreeRepair {
    std::vector<std::string> appliedFixes;
    ComponentPtr root;
    std::vector<LayoutIssue> unresolvedErrors;
};

// The editor's layout checker. This part holds the repair of generated trees
// and the names shown to the user.
class ComponentTreeCleaner {
public:
    GeneratedTreeRepair repairGeneratedTree(const ComponentPtr &root) const;
    static std::string getFriendlyName(const std::string &name);
};

ComponentTreeCleaner &componentTreeCleaner();

} // namespace brevane
