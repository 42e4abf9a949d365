#pragma once

// What the export-readiness analysis asks of the editor when a fix is
// applied: dismissing the fixed issue from the selection's list, saving the
// changed container and showing a notice. The dismissal goes to the
// selection's list; the editing layer installs the others, and until then a
// fix changes the project in memory only.

#include <functional>
#include <string>

namespace brevane {

class Viewable;

enum class VariableContainer { projectVariables, appState, pageVariables, pageState, componentVariables, componentState };

struct AnalysisFixHooks {
    // Removes the "Variable: <name>" issues of the viewable from the selection.
    std::function<void(Viewable *viewable, const std::string &variableName)> dismissVariableIssue;
    // Announces the viewable and writes the container; throws on failure.
    std::function<void(Viewable *viewable, VariableContainer container)> save;
    // True while the editing state holder is in its error state after a save.
    std::function<bool()> savingFailed;
    std::function<void(const std::string &message)> showError;

    static AnalysisFixHooks &instance();
};

} // namespace brevane
