#include "models/vyk_ui_core/component/component_tree_cleaner.h"

#include "components/built_in/component_list.h"

namespace brevane {

GeneratedTreeRepair ComponentTreeCleaner::repairGeneratedTree(const ComponentPtr &root) const
{
    LayoutAnalyzer analyzer;
    auto fixed = runFixpoint(root, analyzer);
    GeneratedTreeRepair out;
    out.appliedFixes = std::move(fixed.appliedFixes);
    out.root = fixed.root;
    out.unresolvedErrors = out.root ? unresolvedLayoutErrors(out.root, &analyzer) : std::vector<LayoutIssue>{};
    return out;
}

std::string ComponentTreeCleaner::getFriendlyName(const std::string &name)
{
    if (Component::useFlutterWidgetNames())
        return name;
    const auto &names = componentFriendlyNames();
    auto it = names.find(name);
    return it != names.end() ? it->second : name;
}

ComponentTreeCleaner &componentTreeCleaner()
{
    static ComponentTreeCleaner cleaner;
    return cleaner;
}

} // namespace brevane
