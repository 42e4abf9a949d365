// The callbacks of components in exported Dart code.

#include "models/vyk_ui_core/component/component_callbacks.h"

#include "compiler/dart_syntax/dart_model.h"
#include "compiler/function_processor.h"
#include "models/vyk_ui_core/component/component_model.h"
#include "models/vyk_ui_core/data_binder.h"

#include <algorithm>

namespace brevane {

// ---- Clickable

bool Clickable::isFunctionRequired(const std::string &name) const
{
    auto it = functionRequired.find(name);
    return it == functionRequired.end() || it->second;
}

std::vector<std::shared_ptr<VykFunction>> Clickable::callbackFunctions() const
{
    if (!functions.empty())
        return functions;
    std::vector<std::shared_ptr<VykFunction>> made;
    for (const std::string &name : callbackNames) {
        auto function = std::make_shared<VykFunction>(name, std::nullopt, std::vector<VykArgument>{});
        function->returnType = DataType("void");
        made.push_back(std::move(function));
    }
    return made;
}

// ---- services

std::function<std::string(const ActionModel &, VykProject *, const ComponentActionEvent &)> &
ComponentExportServices::stepCodeForComponentEvent()
{
    static std::function<std::string(const ActionModel &, VykProject *, const ComponentActionEvent &)> hook;
    return hook;
}

std::function<std::optional<std::string>(Component &, const std::string &, VykProject *)> &
ComponentExportServices::triggerResultIssue()
{
    static std::function<std::optional<std::string>(Component &, const std::string &, VykProject *)> hook;
    return hook;
}

std::function<std::vector<std::string>(const std::vector<const ActionModel *> &, Component &, const std::string &)> &
ComponentExportServices::validateTriggerInputs()
{
    static std::function<std::vector<std::string>(const std::vector<const ActionModel *> &, Component &,
                                                  const std::string &)>
        hook;
    return hook;
}

std::function<std::string(const ValueSource &, VykProject *)> &ComponentExportServices::resultCode()
{
    static std::function<std::string(const ValueSource &, VykProject *)> hook;
    return hook;
}

// ---- events

std::string ComponentActionEvent::exportInputDeclaration() const
{
    if (inputTypes.empty())
        return {};
    std::vector<std::string> parts;
    for (const TriggerInput &input : inputTypes)
        parts.push_back(input.name + ": " + (input.valueExpression.empty() ? input.name : input.valueExpression) + ",");
    std::string joined;
    for (size_t i = 0; i < parts.size(); ++i)
        joined += (i ? " " : "") + parts[i];
    return "final triggerInputs = (" + callbackName + ": (" + joined + "),);";
}

std::string ComponentActionEvent::exportResultBody(const std::string &steps, const std::optional<std::string> &result,
                                                   bool waits) const
{
    if (steps.find_first_not_of(" \t\r\n") == std::string::npos)
        return "return " + result.value_or("null") + ";";
    const std::string run = std::string("(() ") + (waits ? "async " : "") + "{" + steps + "})();";
    if (!result)
        return run + " return null;";
    return "final triggerResult = " + *result + "; " + run + " return triggerResult;";
}

std::string exportCallbackValue(const BindableValue &bindable)
{
    if (bindable.nullToDefault && bindable.defaultValue)
        return "(value ?? " + *bindable.defaultValue + ")";
    return "value";
}

// ---- which callbacks are written

namespace {

bool blank(const std::string &text)
{
    return text.find_first_not_of(" \t\r\n") == std::string::npos;
}

// The step, or a step nested anywhere in it, waits for completion.
bool waitsIn(const Json &json)
{
    if (json.is_object()) {
        auto wait = json.find("wait");
        if (wait != json.end() && wait->is_boolean() && wait->get<bool>())
            return true;
        for (const auto &item : json.items())
            if (waitsIn(item.value()))
                return true;
    } else if (json.is_array()) {
        for (const Json &item : json)
            if (waitsIn(item))
                return true;
    }
    return false;
}

const ActionModel *firstCustomAction(Clickable &clickable)
{
    for (const ActionModel &step : clickable.actionList())
        if (step.isCustomAction())
            return &step;
    return nullptr;
}

std::string argumentNames(const VykFunction &function)
{
    std::string out;
    for (const VykArgument &a : function.arguments) {
        std::string name = a.name.rfind("this.", 0) == 0 ? a.name.substr(5) : a.name;
        out += (out.empty() ? "" : ", ") + name;
    }
    return out;
}

std::string callbackText(const VykFunction &function, bool async, const std::string &body)
{
    return function.name + ":(" + argumentNames(function) + ") " + (async ? "async" : "") + " {" + body + "},";
}

bool isVoidOrDynamic(const DataType &type)
{
    return type.isDynamic() || type.name() == "void";
}

ComponentActionEvent eventFor(Component &component, const VykFunction &function, DataBinder *binder)
{
    ComponentActionEvent event;
    event.component = &component;
    event.callbackName = function.name;
    if (auto bindable = component.bindableValue(); bindable && binder && bindable->changeEvent == function.name)
        event.callbackValue = exportCallbackValue(*bindable);
    if (!isVoidOrDynamic(function.returnType))
        event.resultType = DataType::dataTypeToCode(function.returnType);
    for (const VykArgument &a : function.arguments) {
        std::string name = a.name.rfind("this.", 0) == 0 ? a.name.substr(5) : a.name;
        event.inputTypes.push_back({name, DataType::dataTypeToCode(a.dataType), name});
    }
    return event;
}

// The binder's statement storing the callback value, for the bound value's
// change callback.
std::string writeStatementFor(Component &component, DataBinder *binder, const std::string &callback)
{
    auto bindable = component.bindableValue();
    if (!binder || !bindable || bindable->changeEvent != callback)
        return {};
    return binder->exportWriteStatement(component);
}

std::string withWriteStatement(const std::string &statement, const std::string &body)
{
    if (statement.empty())
        return body;
    return body.empty() ? statement : statement + " " + body;
}

void checkResult(Component &component, const std::string &callback, VykProject *project)
{
    if (auto &issue = ComponentExportServices::triggerResultIssue()) {
        if (auto message = issue(component, callback, project))
            throw ExportStateError(*message);
    }
}

std::optional<std::string> chosenResult(Clickable &clickable, const std::string &callback, VykProject *project)
{
    for (const auto &[name, source] : clickable.clickState->triggerResults) {
        if (name != callback)
            continue;
        auto &code = ComponentExportServices::resultCode();
        return code ? code(source, project) : std::string("null");
    }
    return std::nullopt;
}

} // namespace

ComponentActionEvent ComponentActionEvent::of(Component &component, const std::string &callbackName)
{
    if (Clickable *clickable = component.clickable())
        for (const auto &function : clickable->callbackFunctions())
            if (function && function->name == callbackName)
                return eventFor(component, *function, nullptr);
    ComponentActionEvent event;
    event.component = &component;
    event.callbackName = callbackName;
    return event;
}

bool exportsTrigger(Component &component, const std::string &trigger)
{
    if (Clickable *clickable = component.clickable()) {
        for (const ActionModel &step : clickable->actionList())
            if (step.isCustomAction() || step.on() == trigger)
                return true;
    }
    auto bindable = component.bindableValue();
    return bindable && bindable->changeEvent == trigger && component.effectiveValueBinder();
}

CallbacksCode exportCallbacksCode(Component &component, VykProject *project, DataBinder *binder)
{
    CallbacksCode out;
    Clickable *clickable = component.clickable();
    if (!clickable)
        return out;
    const auto callbacks = clickable->callbackFunctions();
    const ActionModel *custom = firstCustomAction(*clickable);
    if (custom && !custom->code().empty()) {
        const dart_syntax::DartCodeModel model = dart_syntax::parseDartModel(custom->code());
        for (const auto &function : callbacks) {
            checkResult(component, function->name, project);
            const dart_syntax::DartFunctionModel *found = nullptr;
            for (const auto &f : model.functions) {
                if (f.name == function->name) {
                    found = &f;
                    break;
                }
            }
            std::string body = found ? found->body : std::string();
            body = withWriteStatement(writeStatementFor(component, binder, function->name), body);
            const bool required = clickable->isFunctionRequired(function->name);
            if (required && blank(body))
                body = function->defaultFallbackBody();
            if (body.empty() && !required)
                continue;
            out.code += callbackText(*function, found ? found->isAsync : function->isAsync, body);
            out.written.push_back(function->name);
        }
        return out;
    }
    for (const auto &function : callbacks) {
        std::vector<const ActionModel *> steps;
        bool waits = false;
        for (const ActionModel &step : clickable->actionList()) {
            if (step.on() != function->name)
                continue;
            steps.push_back(&step);
            waits = waits || waitsIn(step.document());
        }
        if (auto &validate = ComponentExportServices::validateTriggerInputs()) {
            std::vector<std::string> issues = validate(steps, component, function->name);
            if (!issues.empty())
                throw ExportStateError(issues.front());
        }
        checkResult(component, function->name, project);
        ComponentActionEvent event = eventFor(component, *function, binder);
        std::string text;
        if (auto &stepCode = ComponentExportServices::stepCodeForComponentEvent()) {
            for (const ActionModel *step : steps) {
                std::string code = stepCode(*step, project, event);
                if (code.empty())
                    continue;
                text += (text.empty() ? "" : " ") + code + ";";
            }
        }
        bool madeResultBody = false;
        if (event.resultType) {
            std::optional<std::string> result = chosenResult(*clickable, function->name, project);
            if (result || !text.empty()) {
                text = event.exportResultBody(text, result, waits);
                madeResultBody = true;
            }
        }
        if (text.find("triggerInputs.") != std::string::npos && !event.inputTypes.empty())
            text = event.exportInputDeclaration() + " " + text;
        text = withWriteStatement(writeStatementFor(component, binder, function->name), text);
        const bool required = clickable->isFunctionRequired(function->name);
        if (required && blank(text))
            text = function->defaultFallbackBody();
        if (text.empty() && !required)
            continue;
        const bool async = waits && !madeResultBody ? true : function->isAsync;
        out.code += callbackText(*function, async, text);
        out.written.push_back(function->name);
    }
    return out;
}

std::string exportMissingRequiredCallbacks(Component &component, const std::vector<std::string> &written)
{
    Clickable *clickable = component.clickable();
    if (!clickable)
        return {};
    std::string out;
    for (const auto &function : clickable->callbackFunctions()) {
        if (!clickable->isFunctionRequired(function->name) ||
            std::find(written.begin(), written.end(), function->name) != written.end())
            continue;
        out += callbackText(*function, function->isAsync, function->defaultFallbackBody());
    }
    return out;
}

} // namespace brevane
