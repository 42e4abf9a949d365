#pragma once

#include <any>
#include <functional>
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <utility>
#include <vector>

namespace brevane {

class Component;
class DataBinder;
class Processor;
namespace toolkit {
class Element;
class State;
} // namespace toolkit

// Makes one live object of a controller kind for its rendered state.
struct ControlValue {
    std::function<std::any(toolkit::Element &context, toolkit::State &state)> builder;
};

// A control the canvas offers for a selected component.
struct ComponentControl {
    explicit ComponentControl(std::string name) : name(std::move(name)) {}
    virtual ~ComponentControl() = default;
    std::string name;
};

struct ButtonControl : ComponentControl {
    ButtonControl(std::string name, std::function<std::string()> label, std::function<void()> action)
        : ComponentControl(std::move(name)), label(std::move(label)), action(std::move(action))
    {
    }
    std::function<std::string()> label;
    std::function<void()> action;
};

struct SelectionControl : ComponentControl {
    using ComponentControl::ComponentControl;
};

// What kinds owning a live controller (text, tab and page controllers)
// carry: the factories of their live objects, the objects once made, and
// their canvas controls.
class Controller {
public:
    virtual ~Controller() = default;

    // The "controller" factory; a second call replaces the first.
    void assign(std::function<std::any(toolkit::Element &, toolkit::State &)> factory);
    void controls(std::vector<std::shared_ptr<ComponentControl>> list);
    // Makes the live objects still missing (each once per component), then
    // calls applyInit of every data binder of the component, in order, in the
    // nearest provided scope. Errors of factories and binders propagate.
    void applyValues(Component &component, toolkit::Element &context, toolkit::State &state);
    // A text input's change: applyChange of every data binder, in order,
    // before the input's own change event runs.
    void applyChanges(Component &component, Processor *scope);
    // A text input's validation: the first message of the data binders'
    // validate, else none (the input's own validator answers then).
    static std::optional<std::string> binderValidation(const Component &component, const std::string &text);

    // Name to factory, in insertion order.
    std::vector<std::pair<std::string, ControlValue>> controlValues;
    std::map<std::string, std::any> liveValues;
    std::vector<std::shared_ptr<ComponentControl>> componentControls;
};

} // namespace brevane
