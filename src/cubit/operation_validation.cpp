#include "parameter/operation_cubit.h"

#include "cubit/selection_cubit.h"
#include "models/project/project_model.h"
#include "models/screen_model.h"
#include "models/vyk_ui_core/component/component_tree_cleaner.h"
#include "models/vyk_ui_core/component/custom_component.h"

namespace brevane {

void OperationCubit::validateViewable(Viewable &viewable)
{
    const ComponentPtr root = viewable.rootComponent();
    std::vector<ComponentAnalysisError> issues;
    if (root) {
        TreeValidation validation = componentTreeCleaner().validate(root, &viewable);
        issues.reserve(validation.issues.size());
        for (ComponentIssue &found : validation.issues) {
            ComponentAnalysisError::Options options;
            options.suggestions = std::move(found.fixes);
            options.issueType = found.issueType;
            issues.emplace_back(&viewable, found.component, std::move(found.message), AnalysisErrorType::layout,
                                std::move(options));
        }
    }
    // Layout issues of an earlier validation of this viewable give way.
    SelectionCubit &selection = SelectionCubit::instance();
    selection.clearErrors(viewable, AnalysisErrorType::layout);
    if (!issues.empty())
        selection.addAnalysisErrors(std::move(issues));
}

void OperationCubit::analyzeComponents(VykProject &project)
{
    for (const auto &screen : project.screens)
        if (screen)
            validateViewable(*screen);
    for (const auto &custom : project.customComponents)
        if (custom)
            validateViewable(*custom);
}

} // namespace brevane
