#pragma once

// Objects through which user code reads and writes state: "appState" and
// "pageState" over state variables, and "Auth" over the previewed app's
// sign-in.

#include "models/page_parameter_model.h"
#include "compiler/processor/value.h"
#include "models/state_variable_model.h"

#include <functional>
#include <memory>
#include <optional>
#include <string>

namespace brevane {

class Processor;
class VykProject;
class VykVariable;

// Builds a class named after the namespace and the owner, one member per
// state variable (the member is the state variable itself, so reads and
// writes reach it), registers the class and puts a final variable
// `namespaceName` holding an instance of it into `scope`, replacing any
// earlier one. Answers that variable.
std::shared_ptr<VykVariable> injectStateNamespace(const std::string &namespaceName, const std::string &ownerName,
                                                  Processor &scope, StateScope stateScope,
                                                  const StateVariableMap &states);

// ---- live component state (custom components)
// Member reads and writes of a state namespace routed elsewhere (the live
// state of one custom component instance). Without overrides members read
// and write the state variables themselves.
struct StateNamespaceOverrides {
    std::string ownerId;
    std::function<vyk::Value(const std::string &name)> readOverride;
    std::function<vyk::Value(const std::string &name, const vyk::Value &value)> writeOverride;
};
std::shared_ptr<VykVariable> injectStateNamespace(const std::string &namespaceName, const std::string &ownerName,
                                                  Processor &scope, StateScope stateScope,
                                                  const StateVariableMap &states,
                                                  const StateNamespaceOverrides &overrides);
// ---- end live component state

// Puts one object under both "params" and "pageParams" into `scope`: a
// member per page parameter giving the argument the page was opened with
// (from `arguments`), else its default evaluated in `scope`, else null.
// Answers the "params" variable.
std::shared_ptr<VykVariable> injectPageParametersNamespace(const std::string &pageId,
                                                           const NamedMap<PageParameterModel> &parameters,
                                                           Processor &scope, const Json &arguments);

// What the "Auth" namespace shows of the previewed app's end user.
struct AppAuthUserSnapshot {
    std::string id;
    std::optional<std::string> email;
    bool emailVerified = false;
    std::optional<std::string> displayName;
};
struct AppAuthSnapshot {
    bool isLoggedIn = false;
    bool isLoading = false;
    std::optional<AppAuthUserSnapshot> user;
};
// The sign-in runtime answers through this hook; without one nobody is
// signed in.
std::function<AppAuthSnapshot(const VykProject &project)> &appAuthStateHook();

// Puts the final variable "Auth" into `scope` (kept when the scope's run is
// destroyed): members isLoggedIn, isLoading and user (id, email,
// emailVerified, displayName), read live through `appAuthStateHook`.
std::shared_ptr<VykVariable> injectAuthNamespace(Processor &scope, const VykProject &project);

} // namespace brevane
