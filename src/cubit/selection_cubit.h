#pragma once

#include "common/cubit.h"
#include "models/analysis/component_analysis_error.h"
#include "models/vyk_ui_core/viewable.h"

#include <optional>
#include <string>
#include <vector>

namespace brevane {

// What the editor has selected: the component in its viewable, optionally
// one of its slots or parameters, and where it was last drawn.
struct ComponentSelectionModel {
    ComponentPtr component;
    Viewable *viewable = nullptr;
    std::optional<std::string> slotName;
    ParameterPtr parameter;
    // Filled and kept current by the rendered component's measurements.
    std::optional<RenderedBoundary> boundary;
};

struct SelectionState {
    ComponentSelectionModel selection;
    // Raised on every change of the issue list.
    int errorsRevision = 0;
    // Raised by every reveal: the views scroll the selection into sight.
    int revealRevision = 0;
};

// The editor's selection and its issue list.
class SelectionCubit : public Cubit<SelectionState> {
public:
    SelectionCubit();
    ~SelectionCubit() override;

    // The registry's holder; registers one when there is none yet.
    static SelectionCubit &instance();
    // The newest live holder, none before the first: for hot paths that
    // must not look up the registry.
    static SelectionCubit *active();

    // ---- issue list
    const std::vector<ComponentAnalysisError> &errors() const { return m_errors; }
    // Appends, sorts by severity (keeping the order within one) and notifies.
    void addAnalysisErrors(std::vector<ComponentAnalysisError> issues);
    // Every issue; or, given an id, the issues of the component with that
    // id, of one area when it is given too.
    void clearErrors(const std::optional<std::string> &componentId = std::nullopt,
                     std::optional<AnalysisErrorType> area = std::nullopt);
    // The issues placed in the viewable, of one area when it is given.
    void clearErrors(const Viewable &viewable, std::optional<AnalysisErrorType> area = std::nullopt);
    // The action validation issues of the component with that id (area
    // parameter, with an action); always notifies.
    void clearActionValidationErrors(const std::string &componentId);
    // After a variable was fixed: the variable issues of the viewable titled
    // "Variable: <name>".
    void dismissVariableIssue(const Viewable *viewable, const std::string &variableName);
    // Notifies listeners of an issue list changed in place.
    void markErrorUpdated();
    // Records an issue about the target for the issue list, unless reports
    // are suppressed. The same issue (target, message, area, action) is not
    // listed twice: renders report it again on every build.
    void showError(const ComponentPtr &target, const std::string &message, AnalysisErrorType type,
                   const ActionModel *action = nullptr);

    // The process-wide flag that makes showError do nothing: set while
    // components are validated and expressions are evaluated, cleared by a
    // run once it is initialised.
    static bool &errorsSuppressed();
    // Sets the flag for its lifetime and puts back the previous value.
    class SuppressErrors {
    public:
        SuppressErrors() : m_previous(errorsSuppressed()) { errorsSuppressed() = true; }
        ~SuppressErrors() { errorsSuppressed() = m_previous; }
        SuppressErrors(const SuppressErrors &) = delete;
        SuppressErrors &operator=(const SuppressErrors &) = delete;

    private:
        bool m_previous;
    };

    // ---- selection
    const ComponentSelectionModel &selected() const { return state().selection; }
    // Whether the component (or a rendering of it: list items share its id)
    // is the selected one.
    bool isSelected(Component &component) const;
    void select(ComponentSelectionModel selection);
    // Selects the component in its viewable and asks the views to reveal
    // it; nothing for the placeholder, no component or no viewable.
    void revealComponent(const ComponentPtr &component, Viewable *viewable, const ParameterPtr &parameter = nullptr);
    // Replaces the selection's boundary (the measurement decides when).
    void setSelectedBoundary(const RenderedBoundary &boundary);

private:
    std::vector<ComponentAnalysisError> m_errors;
};

} // namespace brevane
