#include "compiler/function_processor.h"
#include "compiler/classes/vyk_future.h"

namespace brevane {

std::string VykArgument::toString() const
{
    return name + " :: " + brevane::toString(argumentType);
}

const VykArgument &Arguments::buildContext()
{
    static const VykArgument argument{"context", DataType::dynamicType(), VykArgumentType::placed, vyk::Value(), false};
    return argument;
}

DataType VykFunction::dataType() const
{
    std::vector<DataType> args;
    for (const VykArgument &a : arguments)
        args.push_back(a.dataType);
    return DataType::vykFunctionOf(returnType, args);
}

} // namespace brevane

#include "compiler/vyk_variable.h"

namespace brevane {

namespace {

std::string codeTypeText(const DataType &type)
{
    try {
        return DataType::dataTypeToCode(type);
    } catch (...) {
        return type.toString();
    }
}

bool countsAsDynamic(const DataType &type)
{
    return type.equals(DataType::dynamicType());
}

// What stands for a parameter that has no value.
std::string sampleValue(const VykArgument &a)
{
    if (a.dataType.isFunction()) {
        std::string out = "(";
        const auto &g = a.dataType.generics();
        for (size_t i = 1; i < g.size(); ++i)
            out += (i > 1 ? "," : "") + g[i].name();
        return out + "){ }";
    }
    return a.argName();
}

std::string joined(const std::vector<std::string> &parts, const char *separator)
{
    std::string out;
    bool first = true;
    for (const std::string &p : parts) {
        if (p.empty())
            continue;
        out += (first ? "" : separator) + p;
        first = false;
    }
    return out;
}

std::string previewParameter(const VykArgument &a)
{
    if (countsAsDynamic(a.dataType))
        return a.argName();
    return a.argName() + ":" + codeTypeText(a.dataType.withNullable(false)) + (a.nullable ? "?" : "");
}

std::string implParameter(const VykArgument &a)
{
    if (countsAsDynamic(a.dataType))
        return a.argName();
    return codeTypeText(a.dataType.withNullable(false)) + (a.nullable ? "?" : "") + " " + a.argName();
}

} // namespace

std::string VykFunction::generate(const std::vector<std::pair<std::string, vyk::Value>> &values) const
{
    std::vector<std::string> parts;
    for (const VykArgument &a : arguments) {
        vyk::Value v;
        for (auto &entry : values) {
            if (entry.first == a.argName())
                v = entry.second;
        }
        bool hasDefault = !a.defaultValue.isNull();
        if (v.isNull() && (a.nullable || hasDefault))
            continue;
        std::string text = v.isNull() ? sampleValue(a) : vyk::valueToCode(v);
        parts.push_back(a.argumentType == VykArgumentType::optionalNamed ? a.argName() + ":" + text : text);
    }
    return name + "(" + joined(parts, ", ") + ")";
}

VykFunctionSample VykFunction::sampleCode() const
{
    std::vector<std::string> parts;
    for (const VykArgument &a : arguments) {
        if (a.argumentType == VykArgumentType::optionalNamed && a.nullable)
            continue;
        if (!a.defaultValue.isNull())
            continue;
        parts.push_back(a.argumentType == VykArgumentType::optionalNamed ? a.argName() + ":" + sampleValue(a)
                                                                         : sampleValue(a));
    }
    return VykFunctionSample{name + "(" + joined(parts, ", ") + ")", static_cast<int>(name.size()) + 2, 2};
}

std::string VykFunction::getImplCode(const std::optional<std::string> &dartCode) const
{
    std::string head = isFactory ? "factory "
        : countsAsDynamic(returnType) ? ""
                                      : codeTypeText(returnType.withNullable(false)) + (canReturnNull ? "?" : "");
    std::vector<std::string> params;
    for (const VykArgument &a : arguments)
        params.push_back(implParameter(a));
    std::string body = dartCode ? *dartCode : exportConfig ? exportConfig->code : std::string();
    return (head.empty() ? "" : head + " ") + name + "(" + joined(params, ", ") + "){\n  " + body + "\n  }\n  ";
}

std::string VykFunction::functionDartCode() const
{
    const std::string indent(11, ' ');
    std::vector<std::string> params;
    for (const VykArgument &a : arguments)
        params.push_back(codeTypeText(a.dataType.withNullable(false)) + " " + a.name);
    return indent + codeTypeText(returnType.withNullable(false)) + (canReturnNull ? "?" : "") + " " + name + "("
        + joined(params, ",") + "){\n" + indent + code.value_or("") + "\n" + indent + "}\n" + std::string(10, ' ');
}

std::string VykFunction::cleanUpCode() const
{
    std::vector<std::string> params;
    for (const VykArgument &a : arguments)
        params.push_back(implParameter(a));
    return codeTypeText(returnType.withNullable(false)) + (canReturnNull ? "?" : "") + " " + name + "("
        + joined(params, ", ") + "){";
}

std::string VykFunction::samplePreviewCodeWithName() const
{
    bool plain = countsAsDynamic(returnType) || returnType.name() == "void";
    std::string head = plain ? name : codeTypeText(returnType.withNullable(false)) + (canReturnNull ? "?" : "") + " " + name;
    std::vector<std::string> params;
    for (const VykArgument &a : arguments)
        params.push_back(previewParameter(a));
    return head + "(" + joined(params, ",") + ")";
}

std::string VykFunction::suggestionPreviewCode() const
{
    std::vector<std::string> params;
    for (const VykArgument &a : arguments)
        params.push_back(previewParameter(a));
    return "(" + joined(params, ", ") + ")";
}

std::string VykFunction::defaultFallbackBody() const
{
    if (returnType.name() == "void" || returnType.isDynamic())
        return "";
    if (canReturnNull || returnType.nullable())
        return "return null;";
    // A value of the declared type, so the exported callback compiles and returns.
    if (returnType.name() == "bool")
        return "return false;";
    if (returnType.name() == "int")
        return "return 0;";
    if (returnType.name() == "double" || returnType.name() == "num")
        return "return 0.0;";
    if (returnType.name() == "String")
        return "return '';";
    if (returnType.isList())
        return "return const [];";
    if (returnType.isMap())
        return "return const {};";
    return "throw UnimplementedError();";
}

} // namespace brevane

// ------------------------------------------------------------ execution

#include "compiler/argument_processor.h"
#include "compiler/classes/vyk_class.h"
#include "compiler/datatype_processor.h"
#include "compiler/processor/code_operations.h"
#include "compiler/processor/processor.h"
#include "compiler/processor/fiber.h"
#include "compiler/processor/runtime.h"
#include "compiler/processor/vyk_error_boundary.h"
#include "common/error_info.h"

#include <set>

namespace brevane {

using vyk::Value;

std::string toString(VykArgumentType type)
{
    switch (type) {
    case VykArgumentType::placed:
        return "VykArgumentType.placed";
    case VykArgumentType::optionalPlaced:
        return "VykArgumentType.optionalPlaced";
    case VykArgumentType::optionalNamed:
        return "VykArgumentType.optionalNamed";
    }
    return {};
}

std::shared_ptr<VykVariable> VykArgument::toVar() const
{
    return std::make_shared<VykVariable>(name, Value(), dataType, false, nullable);
}

std::shared_ptr<VykFunction> VykFunction::clone() const
{
    auto copy = std::make_shared<VykFunction>(*this);
    return copy;
}

namespace {

// Bodies a check-only run is checking now: a recursive call is not checked again.
std::set<std::pair<std::string, std::string>> &checkingBodies()
{
    static std::set<std::pair<std::string, std::string>> bodies;
    return bodies;
}

struct BodyGuard {
    BodyGuard(std::pair<std::string, std::string> key, bool track) : key(std::move(key)), track(track)
    {
        if (track)
            added = checkingBodies().insert(this->key).second;
        ++Processor::callDepth;
    }
    ~BodyGuard()
    {
        --Processor::callDepth;
        if (added)
            checkingBodies().erase(key);
    }
    std::pair<std::string, std::string> key;
    bool track;
    bool added = false;
};

std::string returnTypeText(const DataType &t)
{
    try {
        return DataType::dataTypeToCode(t);
    } catch (...) {
        return t.toString();
    }
}

VykProcessError fromUserThrow(const vyk::UserThrow &t, const std::string &scope)
{
    VykProcessError e(vyk::toDisplayUtf8(nullptr, t.value), scope, VykProcessErrorType::runtimeError);
    e.setThrownValue(t.value);
    return e;
}

} // namespace

Value VykFunction::execute(Processor *caller, VykInstance *instance, std::vector<Value> values,
                           const ExecuteOptions &options)
{
    try {
        return executeSteps(caller, instance, std::move(values), options);
    } catch (const VykProcessError &e) {
        // Bodies the evaluator parsed report where the evaluator calls them.
        if (!node)
            reportLeavingError(e, instance, caller);
        throw;
    }
}

void VykFunction::reportLeavingError(const VykProcessError &error, VykInstance *instance, Processor *caller)
{
    // Shown once: the innermost call reports it, the calls it passes
    // through on its way out (a deep recursion) do not.
    if (Processor::insideTryBody() || VykErrorBoundary::isSurfaced(error))
        return;
    Processor *scope = instance && instance->processor ? instance->processor.get() : nullptr;
    std::shared_ptr<Processor> defining;
    if (!scope && (defining = processor.lock()))
        scope = defining.get();
    if (!scope)
        scope = caller;
    if (scope && scope->onEvent) {
        std::shared_ptr<VykFunction> self = weak_from_this().lock();
        scope->onEvent(ProcessErrorEvent(self ? error.copyWith(std::nullopt, self) : error));
    }
    VykErrorBoundary::markSurfaced(error);
}

Value VykFunction::executeSteps(Processor *caller, VykInstance *instance, std::vector<Value> values,
                                const ExecuteOptions &options)
{
    // Functions parsed by the evaluator run there, through the same binding.
    if (node) {
        vyk::StackBase stackBase;
        std::shared_ptr<Processor> scope = caller ? caller->weak_from_this().lock() : nullptr;
        Processor *run = caller ? caller : owner;
        if (!run)
            throw VykProcessError("Processor not found.", name, VykProcessErrorType::internalError);
        ProcessorConfig config = options.config ? *options.config : ProcessorConfig{};
        vyk::Ctx ctx;
        ctx.scope = run;
        ctx.config = &config;
        std::vector<Value> positional;
        std::vector<std::pair<std::string, Value>> named;
        for (size_t i = 0; i < arguments.size() && i < values.size(); ++i) {
            if (arguments[i].argumentType == VykArgumentType::optionalNamed)
                named.emplace_back(arguments[i].argName(), values[i]);
            else
                positional.push_back(values[i]);
        }
        std::shared_ptr<VykFunction> self = weak_from_this().lock();
        if (!self)
            self = clone();
        try {
            return vyk::invokeFunction(ctx, self, positional, named);
        } catch (const vyk::UserThrow &t) {
            throw fromUserThrow(t, name);
        }
    }

    // 1. The call scope.
    std::shared_ptr<Processor> parent;
    std::shared_ptr<Processor> callScope = options.defaultProcessor;
    if (!callScope) {
        if (instance && instance->processor)
            parent = instance->processor;
        else if (auto p = processor.lock())
            parent = p;
        else if (caller)
            parent = caller->weak_from_this().lock();
        if (!parent)
            throw VykProcessError("Processor not found.", name, VykProcessErrorType::internalError);
        Processor::BuildOptions build;
        build.parent = parent;
        build.avoidBinding = true;
        callScope = Processor::build("fun:" + name, build);
    }

    // 2. Binding.
    for (size_t i = 0; i < arguments.size(); ++i) {
        const VykArgument &a = arguments[i];
        if (a.isThis()) {
            std::string n = a.argName();
            VykVariable *found = nullptr;
            if (parent) {
                auto it = parent->variables.find(n);
                found = it != parent->variables.end() ? it->second.get() : nullptr;
            }
            if (!found)
                throw VykProcessError("No variable named \"" + n + "\" found", callScope->name,
                                      VykProcessErrorType::referenceError);
            if (i >= values.size()) {
                std::string given;
                for (size_t k = 0; k < values.size(); ++k)
                    given += (k ? " ," : "") + vyk::toDisplayUtf8(nullptr, values[k]);
                throw VykProcessError("Invalid arguments provided to \"" + name + "\" given " + given, callScope->name,
                                      VykProcessErrorType::typeError);
            }
            VykVariable &variable = *found;
            // The value's own type, so the check compares real types.
            DataTypeProcessor::CheckOptions check;
            if (!values[i].isNull())
                check.valueType = vyk::isCheck() ? vyk::staticType(values[i])
                                                 : DataTypeProcessor::getDartTypeToDatatype(values[i]);
            DataTypeProcessor::checkIfValidDataTypeOfValue(callScope->name, values[i], variable.dataType, n, a.nullable,
                                                           check);
            Value v = values[i];
            if (v.isInt() && variable.dataType.name() == "double")
                v = Value::floating(static_cast<double>(v.asInt()));
            variable.setValue(callScope.get(), v);
            continue;
        }
        callScope->localValues[a.name] = VykCacheValue{i < values.size() ? values[i] : a.defaultValue, a.dataType};
    }
    Processor::structureChanged();

    // 3. Host functions.
    if (dartCall) {
        if (vyk::isCheck())
            return vyk::testValue(returnType, canReturnNull);
        std::vector<Value> args;
        if (options.self)
            args.push_back(*options.self);
        args.insert(args.end(), values.begin(), values.end());
        std::exception_ptr hostFailure;
        try {
            return dartCall(args, instance, parent.get());
        } catch (const VykProcessError &) {
            throw;
        } catch (const vyk::UserThrow &) {
            throw;
        } catch (const vyk::FiberCancelled &) {
            throw;
        } catch (const std::bad_alloc &) {
            throw;
        } catch (const std::exception &) {
            hostFailure = std::current_exception();
        }
        throw VykErrorBoundary::hostCallError(hostFailure, currentStackTrace(), coreLibrary, callScope->name);
    }

    // 4. User-code bodies.
    ProcessorConfig config = options.config ? *options.config : ProcessorConfig{};
    config.singleLineProcess = isLambda;
    config.returnOutput = isLambda;
    const std::string body = options.filtered ? *options.filtered : code.value_or("");
    auto key = std::make_pair(name, body);
    const bool check = vyk::isCheck();
    if (check && checkingBodies().count(key))
        return vyk::testValue(returnType, canReturnNull || returnType.nullable());
    if (Processor::callDepth >= Processor::kMaxCallDepth)
        throw VykProcessError("Function \"" + name + "\" was called more than " + std::to_string(Processor::kMaxCallDepth)
                                  + " levels deep. Check that its recursion reaches a case that stops calling it.",
                              callScope->name, VykProcessErrorType::runtimeError);
    BodyGuard guard(key, check);
    if (body.empty())
        return isAsync && !check ? vyk::futureValue(vyk::futureOf(Value(), callScope.get())) : Value();
    if (isAsync) {
        if (check) {
            parseFutureOutput(callScope->name, callScope->execute(body, 0, false, config), true);
            return vyk::testValue(returnType, canReturnNull || returnType.nullable());
        }
        // The body runs up to its first await now; its outcome, checked
        // against the declared type, arrives through the returned future.
        auto bodyFuture = vyk::futureOf(callScope->executeAsync(body, config), callScope.get());
        auto result = vyk::newFuture(returnType.isFuture() && returnType.hasGenerics() ? returnType.generics()[0]
                                                                                      : DataType::dynamicType(),
                                     callScope.get());
        auto self = weak_from_this().lock();
        std::string scopeName = callScope->name;
        bodyFuture->listen([bodyFuture, result, self, scopeName] {
            if (bodyFuture->state == vyk::FutureObj::State::failed) {
                result->fail(bodyFuture->failure);
                return;
            }
            if (!self) {
                result->complete(bodyFuture->value);
                return;
            }
            try {
                result->complete(
                    self->parseFutureOutput(scopeName, VykCacheValue{bodyFuture->value, DataType::dynamicType()}, true));
            } catch (...) {
                result->fail(vyk::FutureFailure::current(scopeName));
            }
        });
        return vyk::futureValue(result);
    }
    try {
        return parseFutureOutput(callScope->name, callScope->execute(body, line.value_or(0), false, config), false);
    } catch (const vyk::UserThrow &t) {
        if (isLambda || Processor::insideTryBody())
            throw;
        throw fromUserThrow(t, callScope->name);
    }
}

Value VykFunction::parseFutureOutput(const std::string &scopeName, const VykCacheValue &output, bool awaited) const
{
    Value value = output.value;
    DataType expected = returnType;
    bool nullable = canReturnNull;
    if (awaited && returnType.isFuture()) {
        const auto &g = returnType.generics();
        expected = g.empty() ? DataType::dynamicType() : g[0];
        nullable = g.empty() ? true : g[0].nullable();
    }
    // A body that ends without return yields an untyped null, which passes.
    if (value.isNull() && output.dataType.isDynamic())
        return value;
    const std::string r = returnTypeText(returnType);
    DataTypeProcessor::CheckOptions check;
    check.valueType = output.dataType;
    check.invalidDataTypeError = "Function " + name + " has return type of " + r + " but returned value is of type "
        + vyk::typeName(value);
    check.canNotNullError = "Function " + name + " has return type of " + r + " but returned value is null";
    DataTypeProcessor::checkIfValidDataTypeOfValue(scopeName, value, expected, name, nullable, check);
    if (value.isInt() && expected.name() == "double")
        return Value::floating(static_cast<double>(value.asInt()));
    return value;
}

std::shared_ptr<VykFunction> FunctionProcessor::parse(const std::shared_ptr<Processor> &scope, const std::string &header,
                                                      const std::string &parameterText, const std::string &body,
                                                      const ProcessorConfig &config, int line, bool isAsync,
                                                      bool lambda, const VariableFactories *variables)
{
    const std::string scopeName = scope ? scope->name : std::string();
    std::vector<std::string> texts = CodeOperations::splitBy(parameterText, ',');
    std::shared_ptr<VykFunction> fn;
    if (!CodeOperations::trim(header).empty()) {
        DataType::KnownTypes known{
            [](const std::string &n) { return Processor::classes().count(n) > 0; },
            [](const std::string &n) { return Processor::enums().count(n) > 0; },
        };
        std::string h = header;
        if (h.rfind("static@", 0) == 0)
            h = h.substr(7);
        auto declared = DataTypeProcessor::getVykValueFromCode(h, known, scopeName);
        auto args = ArgumentProcessor::processArgumentDefinition(line, scope, texts, config, variables);
        // A single word names the function, as in Dart ("add(x)=>x").
        std::string fnName = declared && declared->variableName ? *declared->variableName : CodeOperations::trim(h);
        fn = std::make_shared<VykFunction>(fnName, body, std::move(args));
        fn->returnType = declared && declared->dataType ? *declared->dataType : DataType::dynamicType();
        fn->canReturnNull = declared ? declared->nullable : false;
        fn->line = line;
    } else {
        auto args = ArgumentProcessor::processArgumentDefinition(line, scope, texts, config);
        fn = std::make_shared<VykFunction>("", body, std::move(args));
        fn->returnType = DataType::dynamicType();
        fn->canReturnNull = true;
    }
    fn->isLambda = lambda;
    fn->isAsync = isAsync;
    if (scope) {
        fn->processor = scope;
        fn->owner = scope.get();
    }
    if (config.functions)
        config.functions->push_back(fn);
    return fn;
}

std::shared_ptr<VykFunction> VykFunction::callbackHost(const std::string &name, HostCall run)
{
    auto f = std::make_shared<VykFunction>();
    f->name = name;
    VykArgument callback;
    callback.name = "callback";
    callback.dataType = DataType::vykFunction();
    f->arguments.push_back(callback);
    f->returnType = DataType::voidType();
    f->dartCall = std::move(run);
    return f;
}

} // namespace brevane
