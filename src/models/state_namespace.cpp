#include "models/state_namespace.h"

#include "compiler/classes/vyk_class.h"
#include "compiler/processor/processor.h"
#include "compiler/vyk_variable.h"
#include "models/model_names.h"
#include "models/project/project_model.h"

namespace brevane {

using vyk::Value;

namespace {

std::shared_ptr<VykVariable> publish(Processor &scope, const std::string &name, const std::shared_ptr<VykClass> &cls,
                                     bool retain)
{
    Processor::classes()[cls->name] = cls;
    auto instance = std::make_shared<VykInstance>(cls, std::map<std::string, DataType>{}, scope.shared_from_this());
    auto variable = std::make_shared<VykVariable>(name, Value::object(Value::Kind::instance, instance),
                                                  DataType::vykInstance(cls->name), true, false);
    variable->initialized = true;
    variable->retainOnProcessDestroy = retain;
    scope.variables[name] = variable;
    Processor::structureChanged();
    return variable;
}

// A member whose value is read on every access.
VariableFactory liveMember(const std::string &name, DataType type, std::function<Value()> read)
{
    return [name, type = std::move(type), read = std::move(read)] {
        auto member = std::make_shared<VykVariable>(name, Value(), type, true, type.nullable());
        member->initialized = true;
        member->getCall = [read](const Value &, Processor *) { return read(); };
        return member;
    };
}

Value optionalText(const std::optional<std::string> &text)
{
    return text ? Value::utf8(*text) : Value();
}
} // namespace

std::shared_ptr<VykVariable> injectStateNamespace(const std::string &namespaceName, const std::string &ownerName,
                                                  Processor &scope, StateScope, const StateVariableMap &states)
{
    NamedList<VariableFactory> members;
    for (const auto &[name, state] : states) {
        std::weak_ptr<StateVariableModel> weak = state;
        members.set(name, [weak, name = name]() -> std::shared_ptr<VykVariable> {
            if (auto live = weak.lock())
                return live;
            // The state variable is gone: an empty member of the same name.
            return std::make_shared<VykVariable>(name, Value(), DataType::dynamicType(), false, true);
        });
    }
    auto cls = VykClass::create(toCamelCaseName(namespaceName) + toCamelCaseName(ownerName),
                                VykClass::CreateArgs{.vars = std::move(members)});
    return publish(scope, namespaceName, cls, false);
}

// ---- live component state (custom components)
std::shared_ptr<VykVariable> injectStateNamespace(const std::string &namespaceName, const std::string &ownerName,
                                                  Processor &scope, StateScope stateScope,
                                                  const StateVariableMap &states,
                                                  const StateNamespaceOverrides &overrides)
{
    if (!overrides.readOverride && !overrides.writeOverride)
        return injectStateNamespace(namespaceName, ownerName, scope, stateScope, states);
    NamedList<VariableFactory> members;
    for (const auto &[name, state] : states) {
        const DataType type = state ? state->dataType : DataType::dynamicType();
        std::weak_ptr<StateVariableModel> weak = state;
        members.set(name, [name = name, type, weak, read = overrides.readOverride, write = overrides.writeOverride] {
            auto member = std::make_shared<VykVariable>(name, Value(), type, false, true);
            member->initialized = true;
            member->getCall = [name, weak, read](const Value &, Processor *) -> Value {
                if (read)
                    return read(name);
                auto live = weak.lock();
                return live ? live->storedValue : Value();
            };
            member->setCall = [name, weak, write](Processor *, VykVariable &self, const Value &value) {
                if (write) {
                    write(name, value);
                    return;
                }
                if (auto live = weak.lock())
                    live->storedValue = value;
                self.storedValue = value;
            };
            return member;
        });
    }
    auto cls = VykClass::create(toCamelCaseName(namespaceName) + toCamelCaseName(ownerName),
                                VykClass::CreateArgs{.vars = std::move(members)});
    return publish(scope, namespaceName, cls, false);
}
// ---- end live component state

std::shared_ptr<VykVariable> injectPageParametersNamespace(const std::string &pageId,
                                                           const NamedMap<PageParameterModel> &parameters,
                                                           Processor &scope, const Json &arguments)
{
    std::weak_ptr<Processor> weakScope = scope.shared_from_this();
    NamedList<VariableFactory> members;
    for (const auto &[name, parameter] : parameters) {
        const Json *argument = arguments.is_object() && arguments.contains(name) ? &arguments[name] : nullptr;
        std::optional<Json> given = argument ? std::optional<Json>(*argument) : std::nullopt;
        std::optional<std::string> fallback =
            parameter.hasDefault() ? std::optional<std::string>(*parameter.defaultValue) : std::nullopt;
        members.set(name, liveMember(name, parameter.exportType(), [given, fallback, weakScope]() -> Value {
                        if (given)
                            return vyk::valueFromJson(*given);
                        auto holder = weakScope.lock();
                        if (!fallback || !holder)
                            return Value();
                        return holder->cleanAndExecute(*fallback);
                    }));
    }
    auto cls = VykClass::create("PageParams" + toCamelCaseName(pageId), VykClass::CreateArgs{.vars = std::move(members)});
    // Kept through a run's reset: only navigation replaces the arguments.
    auto params = publish(scope, "params", cls, true);
    auto alias = std::make_shared<VykVariable>("pageParams", params->storedValue, params->dataType, true, false);
    alias->initialized = true;
    alias->retainOnProcessDestroy = true;
    scope.variables["pageParams"] = alias;
    Processor::structureChanged();
    return params;
}

std::function<AppAuthSnapshot(const VykProject &project)> &appAuthStateHook()
{
    static std::function<AppAuthSnapshot(const VykProject &)> hook;
    return hook;
}

std::shared_ptr<VykVariable> injectAuthNamespace(Processor &scope, const VykProject &project)
{
    const VykProject *owner = &project;
    auto snapshot = [owner]() -> AppAuthSnapshot {
        const auto &hook = appAuthStateHook();
        return hook ? hook(*owner) : AppAuthSnapshot{};
    };
    const std::string suffix = toCamelCaseName(project.name);
    NamedList<VariableFactory> userMembers;
    userMembers.set("id", liveMember("id", DataType::stringType(), [snapshot] {
                        const auto s = snapshot();
                        return s.user ? Value::utf8(s.user->id) : Value::utf8("");
                    }));
    userMembers.set("email", liveMember("email", DataType::stringType().withNullable(true), [snapshot] {
                        const auto s = snapshot();
                        return s.user ? optionalText(s.user->email) : Value();
                    }));
    userMembers.set("emailVerified", liveMember("emailVerified", DataType::boolType(), [snapshot] {
                        const auto s = snapshot();
                        return Value::boolean(s.user && s.user->emailVerified);
                    }));
    userMembers.set("displayName", liveMember("displayName", DataType::stringType().withNullable(true), [snapshot] {
                        const auto s = snapshot();
                        return s.user ? optionalText(s.user->displayName) : Value();
                    }));
    auto userClass = VykClass::create("AuthUser" + suffix, VykClass::CreateArgs{.vars = std::move(userMembers)});
    Processor::classes()[userClass->name] = userClass;

    std::weak_ptr<Processor> weakScope = scope.shared_from_this();
    NamedList<VariableFactory> members;
    members.set("isLoggedIn", liveMember("isLoggedIn", DataType::boolType(),
                                         [snapshot] { return Value::boolean(snapshot().isLoggedIn); }));
    members.set("isLoading", liveMember("isLoading", DataType::boolType(),
                                        [snapshot] { return Value::boolean(snapshot().isLoading); }));
    members.set("user", liveMember("user", DataType::vykInstance(userClass->name).withNullable(true),
                                   [snapshot, userClass, weakScope]() -> Value {
                                       auto holder = weakScope.lock();
                                       if (!holder || !snapshot().user)
                                           return Value();
                                       auto user = std::make_shared<VykInstance>(
                                           userClass, std::map<std::string, DataType>{}, holder);
                                       return Value::object(Value::Kind::instance, user);
                                   }));
    auto cls = VykClass::create("Auth" + suffix, VykClass::CreateArgs{.vars = std::move(members)});
    return publish(scope, "Auth", cls, true);
}

} // namespace brevane
