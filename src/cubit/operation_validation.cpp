#include "parameter/operation_cubit.h"

#include "cubit/selection_cubit.h"
#include "models/project/project_model.h"
#include "models/screen_model.h"
#include "models/vyk_ui_core/component/component_tree_cleaner.h"
#include "models/vyk_ui_core/component/custom_component.h"
#include "parameter/user_project_collection.h"

namespace brevane {

void OperationCubit::validateViewable(Viewable &viewable)
{
    const ComponentPtr root = viewable.rootComponent();
    if (!root)
        return;
    TreeValidation validation = componentTreeCleaner().validate(root, &viewable);
    SelectionCubit &selection = SelectionCubit::instance();
    // Layout issues of an earlier validation of this viewable give way.
    selection.clearErrors(viewable, AnalysisErrorType::layout);

    // The actions of every component with callbacks, against the open
    // project; a step that keeps failing is listed once.
    const VykProject *project = UserProjectCollection::openProject();
    root->forEach([&](const ComponentPtr &component) {
        Clickable *clickable = component->clickable();
        if (!clickable)
            return false;
        selection.clearActionValidationErrors(component->id());
        for (const ActionModel &action : clickable->actionList()) {
            std::optional<std::string> message = action.validate(project);
            if (!message)
                continue;
            FixSuggestion configure;
            configure.label = "Configure Action";
            // The editor passes its IssueNavigator as the fix's context.
            configure.apply = [weak = std::weak_ptr<Component>(component), step = action,
                               where = &viewable](void *context) -> ComponentPtr {
                ComponentPtr target = weak.lock();
                if (context && target)
                    static_cast<IssueNavigator *>(context)->openActionFix(target, step, where);
                return nullptr;
            };
            ComponentAnalysisError::Options options;
            options.action = &action;
            options.issueType = IssueType::error;
            options.suggestions = std::vector<FixSuggestion>{std::move(configure)};
            selection.addAnalysisErrors({ComponentAnalysisError(&viewable, component, std::move(*message),
                                                                AnalysisErrorType::parameter, std::move(options))});
        }
        return false;
    });

    std::vector<ComponentAnalysisError> issues;
    issues.reserve(validation.issues.size());
    for (ComponentIssue &found : validation.issues) {
        ComponentAnalysisError::Options options;
        options.suggestions = std::move(found.fixes);
        options.issueType = found.issueType;
        issues.emplace_back(&viewable, found.component, std::move(found.message), AnalysisErrorType::layout,
                            std::move(options));
    }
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
