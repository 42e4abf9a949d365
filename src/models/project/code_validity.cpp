#include "models/project/code_validity.h"
#include "common/fifo_cache.h"
#include "common/text_utils.h"

#include "common/json.h"
#include "compiler/dart_syntax/dart_syntax.h"
#include "compiler/function_processor.h"
#include "compiler/processor/run_mode_guard.h"
#include "models/actions/action_flow.h"
#include "models/vyk_ui_core/component/component_model.h"
#include "compiler/processor/code_operations.h"
#include "compiler/processor/processor.h"
#include "compiler/processor/runtime.h"
#include "compiler/vyk_variable.h"
#include "parameter/parameter.h"

#include <re2/re2.h>

#include <algorithm>
#include <unordered_map>

namespace brevane {

namespace {

std::optional<bool> parseUnit(const std::string &source)
{
    if (const VykProject::DartParser &parser = VykProject::dartParserHook())
        return parser(source);
    return !dart_syntax::checkDart(source).empty();
}

FifoCache<bool> &expressionCache()
{
    static FifoCache<bool> cache(VykProject::kExpressionCacheLimit);
    return cache;
}

} // namespace

VykProject::DartParser &VykProject::dartParserHook()
{
    static DartParser parser;
    return parser;
}

bool VykProject::parsesAsDartExpression(const std::string &text)
{
    FifoCache<bool> &cache = expressionCache();
    if (const bool *known = cache.find(text))
        return *known;
    bool valid = false;
    try {
        const std::string unit = "void _vykSanitize() { dynamic value = (" + text + "); }";
        const auto errors = parseUnit(unit);
        valid = errors.has_value() && !*errors;
    } catch (...) {
        valid = false;
    }
    return cache.insert(text, valid);
}

bool VykProject::expressionCacheContains(const std::string &text)
{
    return expressionCache().contains(text);
}

bool VykProject::hasInvalidExportExpressionSyntax(const Parameter &parameter)
{
    const std::string code = trimmedText(parameter.compiler.code);
    if (code.empty())
        return false;
    if (const auto *simple = dynamic_cast<const SimpleParameter *>(&parameter)) {
        if (simple->type == "String" || simple->type == "VykImage")
            return false;
        if (simple->type == "Color") {
            if (code.front() == '#') {
                const std::string hex = code.substr(1);
                const bool validLength = hex.size() == 3 || hex.size() == 4 || hex.size() == 6 || hex.size() == 8;
                const bool allHex = std::all_of(hex.begin(), hex.end(), [](unsigned char c) { return std::isxdigit(c); });
                return !(validLength && allHex);
            }
            return !parsesAsDartExpression(code);
        }
    }
    if (code.find(':') == std::string::npos)
        return false;
    return !parsesAsDartExpression(code);
}

bool VykProject::hasDartSyntaxErrors(const std::string &code, bool statementBlock)
{
    try {
        std::string source = VykEngine::vykToDart(code);
        if (statementBlock)
            source = "Future<void> _vykSanitizeCustomAction() async {\n" + source + "\n}";
        const auto errors = parseUnit(source);
        return !errors.has_value() || *errors;
    } catch (...) {
        return true;
    }
}

bool VykProject::isCompileTimeCodeError(const VykProcessError &error)
{
    switch (error.type()) {
    case VykProcessErrorType::syntaxError:
    case VykProcessErrorType::referenceError:
    case VykProcessErrorType::typeError:
        return true;
    case VykProcessErrorType::runtimeError: {
        static const RE2 pattern(R"(^Method ([A-Za-z_]\w*) not found$)");
        std::string name;
        return RE2::FullMatch(error.message(), pattern, &name) && name != "print" && name != "debugPrint";
    }
    default:
        return false;
    }
}

std::shared_ptr<Processor> disposableScopeCopy(Processor &scope)
{
    auto copy = std::make_shared<Processor>([](const ProcessorEvent &) {}, scope.name, scope.parentProcessor);
    copy->errorSuppress = true;
    copy->scope = scope.scope;
    for (const auto &[n, v] : scope.variables)
        copy->variables[n] = v ? v->clone() : v;
    copy->staticVariables = scope.staticVariables;
    copy->functions = scope.functions;
    copy->staticFunctions = scope.staticFunctions;
    copy->localValues = scope.localValues;
    copy->checkOnlyValues = scope.checkOnlyValues;
    Processor::structureChanged();
    return copy;
}

// Drops the check's scope copy; the code has errors when the check failed
// outright or reported a compile-time error.
static bool disposeCheckCopy(Processor &copy, const std::vector<VykProcessError> &errors, bool failed)
{
    copy.destroyProcess();
    Processor::structureChanged();
    if (failed)
        return true;
    return std::any_of(errors.begin(), errors.end(), [](const VykProcessError &e) { return VykProject::isCompileTimeCodeError(e); });
}

bool VykProject::hasProcessorCodeErrors(Processor &scope, const std::string &code)
{
    std::shared_ptr<Processor> copy = disposableScopeCopy(scope);
    std::vector<VykProcessError> errors;
    bool failed = false;
    {
        RunModeGuard mode;
        ProcessorConfig config;
        config.onError = [&errors](const VykProcessError &e) { errors.push_back(e); };
        Processor::ExecuteOptions options;
        options.config = config;
        options.declarativeOnly = true;
        options.type = OperationType::checkOnly;
        try {
            copy->executeCode(code, options);
        } catch (const VykProcessError &e) {
            errors.push_back(e);
        } catch (...) {
            failed = true;
        }
    }
    return disposeCheckCopy(*copy, errors, failed);
}

bool VykProject::hasDeclarationCodeErrors(Processor &scope, const std::string &code)
{
    if (isBlank(code))
        return false;
    if (hasDartSyntaxErrors(code))
        return true;
    return hasProcessorCodeErrors(scope, code);
}

bool VykProject::hasTriggeredCodeErrors(Processor &scope, Component &component, const ActionModel &step)
{
    const std::string code = step.code();
    if (isBlank(code))
        return false;
    if (hasDartSyntaxErrors(code, true))
        return true;
    Clickable *clickable = component.clickable();
    const std::optional<ComponentActionEvent> event = ActionFlowValidator::eventOf(component, step);
    std::shared_ptr<VykFunction> callback;
    if (clickable) {
        const auto callbacks = clickable->callbackFunctions();
        if (!event || event->callbackName.empty()) {
            if (!callbacks.empty())
                callback = callbacks.front();
        } else {
            for (const auto &f : callbacks)
                if (f && f->name == event->callbackName) {
                    callback = f;
                    break;
                }
        }
    }
    std::shared_ptr<Processor> copy = disposableScopeCopy(scope);
    std::vector<VykProcessError> errors;
    bool failed = false;
    {
        RunModeGuard mode;
        try {
            static const std::vector<ActionModel> none;
            const std::vector<ActionModel> &actions = clickable ? clickable->actionList() : none;
            char hash[32];
            std::snprintf(hash, sizeof hash, "%zx", std::hash<const void *>()(&step));
            std::shared_ptr<Processor> checkScope =
                ActionFlowValidator::checkScope(*copy, actions, step, event ? &*event : nullptr, std::string("sanitize_") + hash);
            std::vector<VykArgument> arguments;
            std::vector<vyk::Value> placeholders;
            if (callback)
                for (const VykArgument &a : callback->arguments) {
                    arguments.push_back(a);
                    placeholders.push_back(vyk::testValue(a.dataType, a.nullable || a.dataType.nullable()));
                }
            VykFunction run(callback ? callback->name : std::string("sanitize"),
                            CodeOperations::cleanCode(code, checkScope->name), std::move(arguments));
            Processor::operationType = OperationType::checkOnly;
            ProcessorConfig config;
            config.onError = [&errors](const VykProcessError &e) { errors.push_back(e); };
            VykFunction::ExecuteOptions execute;
            execute.config = &config;
            execute.defaultProcessor = checkScope;
            run.execute(checkScope.get(), nullptr, std::move(placeholders), execute);
        } catch (const VykProcessError &e) {
            errors.push_back(e);
        } catch (...) {
            failed = true;
        }
    }
    return disposeCheckCopy(*copy, errors, failed);
}

} // namespace brevane
