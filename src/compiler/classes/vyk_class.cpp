#include "compiler/classes/vyk_class.h"

#include "compiler/argument_processor.h"
#include "compiler/function_processor.h"
#include "compiler/processor/processor.h"
#include "compiler/processor/runtime.h"
#include "compiler/vyk_variable.h"

#include <functional>

namespace brevane {

using vyk::Value;

// ------------------------------------------------------------ classes

VykClass::VykClass(std::string name, NamedList<std::shared_ptr<VykFunction>> functions,
                   NamedList<VariableFactory> variables, Options options)
    : name(std::move(name)), vykFunctions(std::move(functions)), vykVariables(std::move(variables)),
      vykStaticVariables(std::move(options.vykStaticVariables)),
      vykStaticFunctions(std::move(options.vykStaticFunctions)), converter(std::move(options.converter)),
      generics(std::move(options.generics)), subClassOf(std::move(options.subClassOf)),
      coreLibrary(options.coreLibrary)
{
    if (coreLibrary) {
        for (auto &f : vykFunctions)
            f.second->coreLibrary = true;
        for (auto &f : vykStaticFunctions)
            f.second->coreLibrary = true;
    }
}

VykClass::VykClass(std::string name, NamedList<std::shared_ptr<VykFunction>> functions,
                   NamedList<VariableFactory> variables)
    : VykClass(std::move(name), std::move(functions), std::move(variables), Options())
{
}

std::shared_ptr<VykClass> VykClass::create(const std::string &name, CreateArgs args)
{
    NamedList<std::shared_ptr<VykFunction>> functions;
    for (auto &f : args.funs)
        functions.set(f->name, f);
    Options options;
    for (auto &f : args.staticFuns)
        options.vykStaticFunctions[f->name] = f;
    for (auto &v : args.staticVars)
        options.vykStaticVariables[v->name] = v;
    options.converter = std::move(args.converter);
    options.generics = std::move(args.generics);
    options.subClassOf = std::move(args.subclassOf);
    options.coreLibrary = args.coreLibrary;
    return std::make_shared<VykClass>(name, std::move(functions), std::move(args.vars), std::move(options));
}

std::vector<std::shared_ptr<VykFunction>> VykClass::getNamedConstructor() const
{
    std::vector<std::shared_ptr<VykFunction>> out;
    for (auto &f : vykFunctions) {
        if (f.first.rfind(name + ".", 0) == 0)
            out.push_back(f.second);
    }
    return out;
}

Value VykClass::createInstance(Processor *scope, std::vector<Value> values,
                               const std::optional<std::string> &constructorName,
                               const std::vector<DataType> &parsedGenerics, const ProcessorConfig *config)
{
    const std::string ctorName = constructorName.value_or(name);
    const std::shared_ptr<VykFunction> *found = vykFunctions.find(ctorName);
    std::shared_ptr<VykFunction> ctor = found ? *found : nullptr;
    if (!ctor && constructorName && *constructorName != name)
        throw VykProcessError("Constructor \"" + ctorName + "\" not found in class \"" + name + "\".", name,
                              VykProcessErrorType::referenceError);
    std::shared_ptr<Processor> creating = scope ? scope->weak_from_this().lock() : nullptr;
    if (!ctor || !ctor->isFactory) {
        std::map<std::string, DataType> bound;
        for (size_t i = 0; i < generics.size(); ++i)
            bound[generics[i]] = i < parsedGenerics.size() ? parsedGenerics[i] : DataType::dynamicType();
        auto instance = std::make_shared<VykInstance>(shared_from_this(), std::move(bound), creating);
        Value self = Value::object(Value::Kind::instance, instance);
        if (ctor) {
            // Host constructors find the new object after the arguments.
            values.push_back(self);
            instance->constructing = true;
            VykFunction::ExecuteOptions options;
            options.config = config;
            ctor->execute(instance->processor.get(), instance.get(), std::move(values), options);
            instance->constructing = false;
        }
        return self;
    }
    if (vyk::isCheck()) {
        auto sample = std::make_shared<VykInstance>(shared_from_this(), std::map<std::string, DataType>{}, creating);
        return Value::object(Value::Kind::instance, sample);
    }
    VykFunction::ExecuteOptions options;
    options.config = config;
    Value result = ctor->execute(scope, nullptr, std::move(values), options);
    if (result.isNull())
        throw VykProcessError("Cannot return null from factory constructor \"" + ctorName + "\".", name,
                              VykProcessErrorType::typeError);
    if (result.kind() == Value::Kind::future)
        return result;
    if (result.isInstance() && result.as<VykInstance>()->vykClass.get() == this)
        return result;
    throw VykProcessError("Invalid value returned from factory constructor \"" + ctorName + "\".", name,
                          VykProcessErrorType::typeError);
}

VykCacheValue VykClass::getValue(const std::string &member, Processor *scope)
{
    const std::string scopeName = scope ? scope->name : name;
    auto sv = vykStaticVariables.find(member);
    if (sv != vykStaticVariables.end()) {
        VykVariable &v = *sv->second;
        Value value = v.getCall ? v.getCall(Value(), scope) : v.value();
        return VykCacheValue{value, v.dataType};
    }
    auto sf = vykStaticFunctions.find(member);
    if (sf != vykStaticFunctions.end())
        return VykCacheValue{Value::object(Value::Kind::function, sf->second), DataType::vykFunction()};
    throw VykProcessError("Static attribute " + member + " does not exist in " + name, scopeName,
                          VykProcessErrorType::referenceError);
}

VykCacheValue VykClass::getInstanceValue(const std::string &member, const Value &object, Processor *scope)
{
    const std::string scopeName = scope ? scope->name : name;
    if (const VariableFactory *factory = vykVariables.find(member)) {
        auto v = (*factory)();
        if (vyk::isCheck())
            return VykCacheValue{vyk::testValue(v->dataType, v->nullable), v->dataType};
        Value value = v->getCall ? v->getCall(object, scope) : Value();
        return VykCacheValue{value, v->dataType};
    }
    if (const auto *f = vykFunctions.find(member))
        return VykCacheValue{Value::object(Value::Kind::function, *f), DataType::vykFunction()};
    // Lists and sets answer what Iterable offers.
    if (name == "List" || name == "Set") {
        auto it = Processor::classes().find("Iterable");
        if (it != Processor::classes().end() && it->second.get() != this)
            return it->second->getInstanceValue(member, object, scope);
    }
    throw VykProcessError("Instance attribute " + member + " does not exist in " + name, scopeName,
                          VykProcessErrorType::referenceError);
}

void VykClass::setValue(const std::string &member, const Value &value, Processor *scope)
{
    auto sv = vykStaticVariables.find(member);
    if (sv != vykStaticVariables.end()) {
        if (sv->second->setCall)
            sv->second->setValue(scope, value);
        else
            sv->second->storedValue = value;
        return;
    }
    // Dart cannot assign to a method.
    if (vykStaticFunctions.count(member))
        throw VykProcessError("Cannot assign to the static method \"" + member + "\" of class \"" + name + "\".",
                              scope ? scope->name : name, VykProcessErrorType::referenceError);
}

std::shared_ptr<VykFunction> VykClass::getFunction(const std::string &functionName) const
{
    auto sf = vykStaticFunctions.find(functionName);
    if (sf != vykStaticFunctions.end())
        return sf->second;
    auto sv = vykStaticVariables.find(functionName);
    if (sv != vykStaticVariables.end()) {
        Value v = sv->second->value();
        if (!v.isFunction())
            throw VykProcessError("A value of type " + vyk::typeName(v) + " is not a function.", name,
                                  VykProcessErrorType::typeError);
        return v.shared<VykFunction>();
    }
    throw VykProcessError("Function \"" + functionName + "\" not found in class \"" + name + "\".", name,
                          VykProcessErrorType::referenceError);
}

Value VykClass::executeFunction(Processor *scope, const std::string &functionName, std::vector<Value> values,
                                const ProcessorConfig *config)
{
    VykFunction::ExecuteOptions options;
    options.config = config;
    return getFunction(functionName)->execute(scope, nullptr, std::move(values), options);
}

namespace {

std::string placeholderName(const DataType &receiver)
{
    return receiver.vykName().value_or(receiver.name());
}

} // namespace

Value VykClass::testMethod(int position, const std::string &functionName, const DataType &receiver,
                           const std::vector<std::string> &argumentTexts, Processor &scope,
                           const ProcessorConfig &config)
{
    const auto *found = vykFunctions.find(functionName);
    if (!found)
        throw VykProcessError("Method \"" + functionName + "\" not found in class \"" + placeholderName(receiver) + "\".",
                              scope.name, VykProcessErrorType::referenceError);
    ArgumentProcessor::process(**found, position, scope, argumentTexts, config);
    return vyk::testValue((*found)->returnType, (*found)->canReturnNull);
}

Value VykClass::testStaticMethod(int position, const std::string &functionName, const DataType &receiver,
                                 const std::vector<std::string> &argumentTexts, Processor &scope,
                                 const ProcessorConfig &config)
{
    auto found = vykStaticFunctions.find(functionName);
    if (found == vykStaticFunctions.end())
        throw VykProcessError("Static method \"" + functionName + "\" not found in class \""
                                  + placeholderName(receiver) + "\".",
                              name, VykProcessErrorType::referenceError);
    ArgumentProcessor::process(*found->second, position, scope, argumentTexts, config);
    return vyk::testValue(found->second->returnType, found->second->canReturnNull);
}

// ------------------------------------------------------------ instances

VykInstance::VykInstance(std::shared_ptr<VykClass> cls, std::map<std::string, DataType> bound,
                         const std::shared_ptr<Processor> &scope)
    : vykClass(std::move(cls)), generics(std::move(bound))
{
    Processor::BuildOptions options;
    options.parent = scope;
    options.avoidBinding = true;
    processor = Processor::build(vykClass->name, options);
    processor->scope = Processor::Scope::object;
    for (auto &f : vykClass->vykFunctions)
        processor->functions[f.first] = f.second;
    for (auto &v : vykClass->vykVariables)
        processor->variables[v.first] = v.second();
    Processor::structureChanged();
}

Value *VykInstance::field(const std::string &name)
{
    for (auto &f : fields) {
        if (f.first == name)
            return &f.second;
    }
    if (processor) {
        auto it = processor->variables.find(name);
        if (it != processor->variables.end())
            return &it->second->storedValue;
    }
    return nullptr;
}

std::optional<Value> VykInstance::fieldValue(const std::string &name) const
{
    for (auto &f : fields) {
        if (f.first == name)
            return f.second;
    }
    if (processor) {
        auto it = processor->variables.find(name);
        if (it != processor->variables.end()) {
            VykVariable &v = *it->second;
            if (v.getCall) {
                auto self = std::const_pointer_cast<VykInstance>(shared_from_this());
                return v.getCall(Value::object(Value::Kind::instance, self), processor.get());
            }
            return v.value();
        }
    }
    return std::nullopt;
}

std::vector<std::string> VykInstance::fieldNames() const
{
    std::vector<std::string> out;
    for (auto &f : fields)
        out.push_back(f.first);
    if (processor) {
        for (auto &v : vykClass->vykVariables) {
            if (processor->variables.count(v.first))
                out.push_back(v.first);
        }
    }
    return out;
}

std::shared_ptr<VykFunction> VykInstance::getFunction(const std::string &functionName) const
{
    if (const auto *f = vykClass->vykFunctions.find(functionName))
        return *f;
    if (auto v = fieldValue(functionName)) {
        if (!v->isFunction())
            throw VykProcessError("A value of type " + vyk::typeName(*v) + " is not a function.", vykClass->name,
                                  VykProcessErrorType::typeError);
        return v->shared<VykFunction>();
    }
    throw VykProcessError("Function \"" + functionName + "\" not found in class \"" + vykClass->name + "\".",
                          vykClass->name, VykProcessErrorType::referenceError);
}

Value VykInstance::executeFunction(const std::string &functionName, std::vector<Value> values,
                                   const ProcessorConfig *config)
{
    auto fn = getFunction(functionName);
    if (!fn->code && !fn->dartCall && !fn->node && !fn->nativeCall)
        return Value();
    VykFunction::ExecuteOptions options;
    options.config = config;
    return fn->execute(processor.get(), this, std::move(values), options);
}

std::string VykInstance::defineCode() const
{
    const auto *ctor = vykClass->vykFunctions.find(vykClass->name);
    if (!ctor)
        return {};
    std::vector<std::pair<std::string, Value>> values;
    for (const std::string &n : fieldNames())
        values.emplace_back(n, fieldValue(n).value_or(Value()));
    return (*ctor)->generate(values);
}

HostValue VykInstance::toDart() const
{
    if (vykClass->name == "Future") {
        auto v = fieldValue("future");
        return v ? HostValue(*v) : HostValue();
    }
    if (vykClass->converter)
        return vykClass->converter->toDart(*this);
    auto v = fieldValue("_dart");
    return v && !v->isNull() ? HostValue(*v) : HostValue();
}

std::string VykInstance::toString()
{
    if (vyk::isCheck())
        return {};
    if (vykClass->vykFunctions.contains("toString")) {
        Value r = executeFunction("toString", {});
        if (!r.isString())
            throw VykProcessError("toString of \"" + vykClass->name + "\" must return a String", vykClass->name,
                                  VykProcessErrorType::typeError);
        return vyk::toDisplayUtf8(nullptr, r);
    }
    // Dart's default text of an object.
    return "Instance of '" + vykClass->name + "'";
}

size_t VykInstance::hashCode() const
{
    try {
        HostValue host = toDart();
        if (!std::holds_alternative<std::monostate>(host))
            return hostValueHash(host);
    } catch (...) {
    }
    // Objects without a host value have identity, as in Dart.
    return std::hash<const void *>()(this);
}

bool VykInstance::equals(const Value &other) const
{
    if (!other.isInstance())
        return false;
    const VykInstance *o = other.as<VykInstance>();
    if (o == this)
        return true;
    if (o->vykClass->name != vykClass->name)
        return false;
    try {
        HostValue a = toDart();
        HostValue b = o->toDart();
        if (!std::holds_alternative<std::monostate>(a))
            return hostValueEquals(a, b);
    } catch (...) {
    }
    return false;
}

// ------------------------------------------------------------ members by type

VykCacheValue processVariable(const DataType &receiver, Processor *scope, const DataType &staticType,
                              const Value &object, const std::string &member)
{
    const std::string scopeName = scope ? scope->name : std::string();
    const std::string vykName = receiver.vykName().value_or("");
    auto findClass = [](const std::string &n) -> std::shared_ptr<VykClass> {
        auto it = Processor::classes().find(n);
        return it == Processor::classes().end() ? nullptr : it->second;
    };
    if (receiver.isVykInstance()) {
        auto cls = findClass(vykName);
        if (!cls)
            throw VykProcessError("Class \"" + vykName + "\" not found for instance type \"" + receiver.toString() + "\"",
                                  scopeName, VykProcessErrorType::internalError);
        return cls->getInstanceValue(member, object, scope);
    }
    if (receiver.isVykClass()) {
        auto cls = findClass(vykName);
        if (!cls)
            throw VykProcessError("Class \"" + vykName + "\" not found for class type \"" + receiver.toString() + "\"",
                                  scopeName, VykProcessErrorType::internalError);
        return cls->getValue(member, scope);
    }
    if (receiver.isVykEnum()) {
        auto it = Processor::enums().find(vykName);
        if (it == Processor::enums().end())
            throw VykProcessError("Enum \"" + vykName + "\" not found for type \"" + receiver.toString() + "\"",
                                  scopeName, VykProcessErrorType::internalError);
        return it->second->getValue(member, scopeName);
    }
    if (auto cls = findClass(receiver.name()))
        return cls->getInstanceValue(member, object, scope);
    if (staticType.isDynamic() || staticType.name() == DataType::kUndetermined)
        return VykCacheValue{vyk::testValue(DataType::dynamicType()), DataType::dynamicType()};
    throw VykProcessError("Reference error: variable \"" + member + "\" not found in type \"" + receiver.toString() + "\"",
                          scopeName, VykProcessErrorType::referenceError);
}

} // namespace brevane
