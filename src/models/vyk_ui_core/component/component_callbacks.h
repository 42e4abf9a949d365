#pragma once

// The callbacks of components in exported Dart code: which callbacks a
// component writes, with what body, and the services of the action layers
// the export asks for that code.

#include <functional>
#include <memory>
#include <optional>
#include <stdexcept>
#include <string>
#include <utility>
#include <vector>

namespace brevane {

class ActionModel;
class Component;
class DataBinder;
class Processor;
class ValueSource;
class VykProject;
struct BindableValue;
namespace vyk {
class Value;
}

// A programming fault of an export (a callback whose result or inputs do not
// fit): it passes every handler of ordinary exceptions unchanged.
class ExportStateError : public std::logic_error {
public:
    using std::logic_error::logic_error;
};

// One input a callback hands to its steps.
struct TriggerInput {
    std::string name;
    std::string type;
    // The Dart expression giving the input's value (its name by default).
    std::string valueExpression;
};

// One callback of a component as the export sees it.
struct ComponentActionEvent {
    Component *component = nullptr;
    std::string callbackName;
    // The value text of a bound value's change callback ("value" ...).
    std::optional<std::string> callbackValue;
    // The callback's declared return type; none for void and dynamic.
    std::optional<std::string> resultType;
    std::vector<TriggerInput> inputTypes;
    // The arguments of one firing, in the order of the inputs; none for the
    // event as checks and exports see it.
    std::shared_ptr<const std::vector<vyk::Value>> arguments;

    // Defines the final variable "triggerInputs" in `scope`: one member per
    // callback (this one) holding one member per input with its argument
    // (null when the firing gave fewer).
    void injectInputs(Processor &scope) const;

    // The event of the component's callback of that name, without
    // arguments, as checks and exports use it.
    static ComponentActionEvent of(Component &component, const std::string &callbackName);

    // "final triggerInputs = (<callback>: (<name>: <value>, ...),);", or ""
    // when the callback has no inputs.
    std::string exportInputDeclaration() const;
    // The body of a callback that gives back a result.
    std::string exportResultBody(const std::string &steps, const std::optional<std::string> &result,
                                 bool waits) const;
};

// Services of the action and flow layers that the export calls.
// Each is empty until its layer installs it; an empty service writes
// nothing and reports nothing.
struct ComponentExportServices {
    // The Dart statements of one step inside a component callback.
    static std::function<std::string(const ActionModel &, VykProject *, const ComponentActionEvent &)> &
    stepCodeForComponentEvent();
    // A message when the callback's chosen result is missing or does not fit.
    static std::function<std::optional<std::string>(Component &, const std::string &, VykProject *)> &
    triggerResultIssue();
    // Messages about trigger inputs the steps of a callback use.
    static std::function<std::vector<std::string>(const std::vector<const ActionModel *> &, Component &,
                                                   const std::string &)> &
    validateTriggerInputs();
    // The Dart expression of a chosen callback result.
    static std::function<std::string(const ValueSource &, VykProject *)> &resultCode();
};

// "value", or "(value ?? <default>)" when a null value turns into the default.
std::string exportCallbackValue(const BindableValue &bindable);

// Whether a callback has anything to run: a custom-code step, a step for the
// trigger, or a binder writing the bound value it reports.
bool exportsTrigger(Component &component, const std::string &trigger);

// The callbacks part of the constructor arguments, and the names written.
struct CallbacksCode {
    std::string code;
    std::vector<std::string> written;
};
CallbacksCode exportCallbacksCode(Component &component, VykProject *project, DataBinder *binder);
// The required callbacks not yet written, with their fallback bodies.
std::string exportMissingRequiredCallbacks(Component &component, const std::vector<std::string> &written);

} // namespace brevane
