#pragma once

// The state engine's run-time side: resetting the app, page and component
// state to initial values for the canvas, and restoring persisted app state
// when a run starts.

#include <functional>
#include <optional>
#include <string>

namespace brevane {

class VykProject;

class VykStateEngine {
public:
    // Gives every app and page state variable its initial value; with
    // `rebuild` every page and custom component of the project redraws in
    // edit mode.
    static void resetForCanvas(VykProject &project, bool rebuild = false);
    // `resetForCanvas`, then each persisted app state variable takes its
    // stored value (JSON under `storageKey`); a value that is missing, not
    // JSON or of the wrong type is skipped.
    static void resetAndHydrate(VykProject &project);

    static std::string storageKey(const std::string &projectId, const std::string &name)
    {
        return "vykState/" + projectId + "/" + name;
    }
    // Reads a stored text by key; the registry's preference store unless a
    // test installs another reader.
    static std::function<std::optional<std::string>(const std::string &key)> &storageReader();
};

} // namespace brevane
