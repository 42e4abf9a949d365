#include "models/vyk_ui_core/component/component_callbacks.h"

#include "compiler/classes/vyk_class.h"
#include "compiler/processor/processor.h"
#include "compiler/vyk_variable.h"
#include "models/model_names.h"
#include "models/vyk_ui_core/component/component_model.h"

namespace brevane {

using vyk::Value;

namespace {

// A registered class whose members hold fixed values.
std::shared_ptr<VykClass> valueClass(const std::string &name, const std::vector<std::pair<std::string, Value>> &members)
{
    NamedList<VariableFactory> vars;
    for (const auto &member : members) {
        const std::string memberName = member.first;
        const Value value = member.second;
        vars.set(memberName, [memberName, value] {
            auto variable = std::make_shared<VykVariable>(memberName, value, DataType::dynamicType(), true, true);
            variable->initialized = true;
            return variable;
        });
    }
    VykClass::CreateArgs args;
    args.vars = std::move(vars);
    auto cls = VykClass::create(name, std::move(args));
    Processor::classes()[cls->name] = cls;
    return cls;
}

Value instanceOf(const std::shared_ptr<VykClass> &cls, Processor &scope)
{
    auto instance = std::make_shared<VykInstance>(cls, std::map<std::string, DataType>{}, scope.shared_from_this());
    return Value::object(Value::Kind::instance, instance);
}

} // namespace

void ComponentActionEvent::injectInputs(Processor &scope) const
{
    const std::string owner = toCamelCaseName(component ? component->id() : std::string("flow")) +
                              toCamelCaseName(callbackName.empty() ? std::string("callback") : callbackName);
    std::vector<std::pair<std::string, Value>> inputs;
    for (size_t i = 0; i < inputTypes.size(); ++i) {
        const bool given = arguments && i < arguments->size();
        inputs.emplace_back(inputTypes[i].name, given ? (*arguments)[i] : Value());
    }
    std::vector<std::pair<std::string, Value>> callbacks;
    if (!callbackName.empty())
        callbacks.emplace_back(callbackName, instanceOf(valueClass("TriggerInputValues" + owner, inputs), scope));
    auto cls = valueClass("TriggerInputs" + owner, callbacks);
    auto variable = std::make_shared<VykVariable>("triggerInputs", instanceOf(cls, scope),
                                                  DataType::vykInstance(cls->name), true, false);
    variable->initialized = true;
    scope.variables["triggerInputs"] = variable;
    Processor::structureChanged();
}

} // namespace brevane
