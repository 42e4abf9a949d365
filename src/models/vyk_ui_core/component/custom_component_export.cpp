// The exported Dart file of a custom component and the checks of its
// arguments.

#include "compiler/dart_syntax/dart_model.h"
#include "compiler/dart_syntax/dart_syntax.h"
#include "common/logger.h"
#include "compiler/processor/processor.h"
#include "models/actions/action_model.h"
#include "models/project/project_model.h"
#include "models/project/project_shell_export.h"
#include "models/screen_export.h"
#include "models/state_variable_model.h"
#include "models/variable_model.h"
#include "models/vyk_ui_core/component/custom_component.h"
#include "models/export/typed_expression_types.h"
#include "parameter/string_operation.h"

#include <algorithm>
#include <cctype>
#include <regex>

namespace brevane {
namespace {

bool hasDefaultValue(const VariableModel &argument)
{
    return !argument.hasNullInitialValue();
}

std::string quotedName(const std::string &name) { return "\"" + name + "\""; }

bool identifierStart(char c)
{
    return std::isalpha(static_cast<unsigned char>(c)) || c == '_' || c == '$';
}

bool identifierPart(char c)
{
    return std::isalnum(static_cast<unsigned char>(c)) || c == '_' || c == '$';
}

// Dart code in which the state class reads the widget's arguments: bare
// argument names become "widget.<name>"; member accesses, named-argument
// labels and string contents stay, interpolations are rewritten too.
class WidgetArgumentRewriter {
public:
    WidgetArgumentRewriter(const std::string &code, const std::set<std::string> &names) : m_code(code), m_names(names)
    {
    }

    std::string run()
    {
        code(0);
        return m_out;
    }

private:
    // Copies code up to an unmatched "}" (when nested) or the end.
    void code(int depth)
    {
        int braces = 0;
        while (m_at < m_code.size()) {
            const char c = m_code[m_at];
            if (c == '\'' || c == '"') {
                literal();
            } else if (c == '/' && m_at + 1 < m_code.size() && (m_code[m_at + 1] == '/' || m_code[m_at + 1] == '*')) {
                comment();
            } else if (identifierStart(c)) {
                identifier();
            } else {
                if (c == '{')
                    ++braces;
                if (c == '}' && depth > 0 && braces-- == 0)
                    return;
                m_out += c;
                ++m_at;
            }
        }
    }

    void comment()
    {
        const bool line = m_code[m_at + 1] == '/';
        size_t end = line ? m_code.find('\n', m_at) : m_code.find("*/", m_at + 2);
        end = end == std::string::npos ? m_code.size() : end + (line ? 0 : 2);
        m_out += m_code.substr(m_at, end - m_at);
        m_at = end;
    }

    void literal()
    {
        const char quote = m_code[m_at];
        const bool triple = m_code.compare(m_at, 3, std::string(3, quote)) == 0;
        const bool raw = m_at > 0 && m_code[m_at - 1] == 'r';
        const size_t open = triple ? 3 : 1;
        m_out += m_code.substr(m_at, open);
        m_at += open;
        while (m_at < m_code.size()) {
            const char c = m_code[m_at];
            if (m_code.compare(m_at, open, std::string(open, quote)) == 0) {
                m_out += m_code.substr(m_at, open);
                m_at += open;
                return;
            }
            if (c == '\\' && !raw && m_at + 1 < m_code.size()) {
                m_out += m_code.substr(m_at, 2);
                m_at += 2;
            } else if (c == '$' && !raw && m_at + 1 < m_code.size() && m_code[m_at + 1] == '{') {
                m_out += "${";
                m_at += 2;
                code(1);
                if (m_at < m_code.size()) {
                    m_out += '}';
                    ++m_at;
                }
            } else if (c == '$' && !raw && m_at + 1 < m_code.size() && identifierStart(m_code[m_at + 1]) &&
                       m_code[m_at + 1] != '$') {
                size_t end = m_at + 1;
                while (end < m_code.size() && identifierPart(m_code[end]) && m_code[end] != '$')
                    ++end;
                const std::string name = m_code.substr(m_at + 1, end - m_at - 1);
                m_out += m_names.count(name) ? "${widget." + name + "}" : "$" + name;
                m_at = end;
            } else {
                m_out += c;
                ++m_at;
            }
        }
    }

    void identifier()
    {
        size_t end = m_at;
        while (end < m_code.size() && identifierPart(m_code[end]))
            ++end;
        const std::string name = m_code.substr(m_at, end - m_at);
        if (m_names.count(name) && !isMember() && !isLabel(end))
            m_out += "widget.";
        m_out += name;
        m_at = end;
    }

    char previousSignificant() const
    {
        for (size_t i = m_out.size(); i-- > 0;) {
            if (!std::isspace(static_cast<unsigned char>(m_out[i])))
                return m_out[i];
        }
        return '\0';
    }

    bool isMember() const
    {
        const char previous = previousSignificant();
        return previous == '.' || (previous == '?' && m_out.size() >= 2 && m_out.back() == '.');
    }

    // "name:" directly after "(", "," or "{" names an argument.
    bool isLabel(size_t end) const
    {
        size_t next = end;
        while (next < m_code.size() && std::isspace(static_cast<unsigned char>(m_code[next])))
            ++next;
        if (next >= m_code.size() || m_code[next] != ':')
            return false;
        const char previous = previousSignificant();
        return previous == '(' || previous == ',' || previous == '{' || previous == '\0';
    }

    const std::string &m_code;
    const std::set<std::string> &m_names;
    std::string m_out;
    size_t m_at = 0;
};

} // namespace

std::string rewriteWidgetArguments(const std::string &code, const std::set<std::string> &argumentNames)
{
    if (argumentNames.empty())
        return code;
    return WidgetArgumentRewriter(code, argumentNames).run();
}

std::vector<std::shared_ptr<VariableModel>> CustomComponent::declaredArguments() const
{
    std::vector<std::shared_ptr<VariableModel>> out;
    for (const auto &a : *argumentVariables)
        if (a)
            out.push_back(a);
    return out;
}

DataType CustomComponent::argumentExportType(const VariableModel &argument)
{
    return argument.nullable ? argument.dataType.withNullable(true) : argument.dataType;
}

bool CustomComponent::argumentRequiresValue(const VariableModel &argument)
{
    return !hasDefaultValue(argument) && !argumentExportType(argument).nullable();
}

std::string CustomComponent::argumentParameterDeclaration(const VariableModel &argument, bool fieldPrefix)
{
    std::string declaration =
        fieldPrefix ? "this." + argument.name : DataType::dataTypeToCode(argumentExportType(argument)) + " " + argument.name;
    if (argumentRequiresValue(argument))
        return "required " + declaration;
    if (hasDefaultValue(argument))
        return declaration + "=" + argument.initialValue();
    return declaration;
}

std::string CustomComponent::argumentDeclarationCode() const
{
    std::string out;
    for (const auto &a : declaredArguments()) {
        if (!out.empty())
            out += "\n";
        out += "final " + DataType::dataTypeToCode(argumentExportType(*a)) + " " + a->name + ";";
    }
    return out;
}

std::string CustomComponent::argumentConstructorCode() const
{
    std::string out;
    auto arguments = declaredArguments();
    for (size_t i = 0; i < arguments.size(); ++i)
        out += (i ? "," : "") + argumentParameterDeclaration(*arguments[i], true);
    if (!arguments.empty())
        out += ",";
    return out;
}

std::string CustomComponent::stateVariableDeclarationCode(const std::set<std::string> &declaredByExport) const
{
    std::vector<std::string> lines;
    std::set<std::string> argumentNames;
    for (const auto &a : declaredArguments())
        argumentNames.insert(a->name);
    for (const auto &v : variables) {
        if (!v || !v->uiAttached || v->isDynamic || argumentNames.count(v->name) || declaredByExport.count(v->name))
            continue;
        lines.push_back(v->dartDeclarationCode());
    }
    for (const auto &[stateName, state] : componentState) {
        if (!state)
            continue;
        const DataType type = state->effectiveNullable() ? state->dataType.withNullable(true) : state->dataType;
        lines.push_back(DataType::dataTypeToCode(type) + " " + state->name + " = " +
                        (state->initialValue().empty() ? std::string("null") : state->initialValue()) + ";");
    }
    std::string out;
    for (size_t i = 0; i < lines.size(); ++i)
        out += (i ? "\n" : "") + lines[i];
    return out;
}

std::vector<TypedExportDiagnostic> CustomComponent::argumentIssues() const
{
    std::vector<TypedExportDiagnostic> out;
    const CustomComponent *self = this;
    // Argument codes are read where the instance stands: the scope its own
    // scope hangs from.
    TypedValueScope scope;
    scope.processor = m_processor ? m_processor->parentProcessor.get() : nullptr;
    scope.project = project;
    auto arguments = declaredArguments();
    for (size_t i = 0; i < arguments.size(); ++i) {
        const VariableModel &a = *arguments[i];
        const std::string code = i < self->arguments.size() ? trimmedText(self->arguments[i]) : std::string();
        TypedExportSlot slot;
        slot.label = "Argument";
        slot.name = a.name;
        slot.owner = "component " + quotedName(name);
        slot.expectedType = argumentExportType(a);
        slot.policy = TypedSourcePolicy::authoredExpression;
        if (code.empty()) {
            if (!argumentRequiresValue(a))
                continue;
            TypedExportDiagnostic d{slot, ExportValueType::unresolved(), {}, {}, {}};
            d.problem = "no value";
            d.reason = "Enter a value for this argument in the component's properties.";
            out.push_back(std::move(d));
            continue;
        }
        // A code that is no expression at all would break the exported file,
        // whatever its type.
        // No second parse for the details: scrambled texts can keep the
        // grammar's error recovery busy for minutes.
        if (!TypedExpressionTypes::isExpression(code)) {
            TypedExportDiagnostic d{slot, ExportValueType::unresolved(), {}, {}, {}};
            d.problem = "the value `" + code + "` is not a valid expression";
            d.reason = "Correct the value of this argument in the component's properties.";
            out.push_back(std::move(d));
            continue;
        }
        const ExportValueType type = TypedExpressionTypes::infer(code, scope);
        auto lowered = TypedExportBoundary::lower(type, code, slot, "the value `" + code + "`");
        if (lowered.diagnostic)
            out.push_back(std::move(*lowered.diagnostic));
    }
    return out;
}

void CustomComponent::requireDefaultConstructible() const
{
    std::string names;
    for (const auto &a : declaredArguments()) {
        if (argumentRequiresValue(*a))
            names += (names.empty() ? "" : ", ") + quotedName(a->name);
    }
    if (names.empty())
        return;
    throw ExportGenerationError("component target", "component " + quotedName(name),
                                "Component " + quotedName(name) + " cannot be opened without values for " + names +
                                    ". Give those arguments default values or make them nullable.");
}

// ---- names and instance export

std::string CustomComponent::getClassName() const
{
    const std::string plain = StringOperation::toCamelCase(name);
    if (!project)
        return plain;
    for (const auto &screen : project->screens) {
        if (screen && StringOperation::toCamelCase(screen->name) == plain)
            return plain + "Component";
    }
    for (const auto &collection : project->dataCollections) {
        if (collection && StringOperation::toCamelCase(collection->collectionName()) == plain)
            return plain + "Component";
    }
    return plain;
}

std::string CustomComponent::getVariableName() const
{
    const std::string plain = StringOperation::toCamelCase(name, true);
    if (project) {
        for (const auto &screen : project->screens) {
            if (screen && StringOperation::toCamelCase(screen->name, true) == plain)
                return plain + "Component";
        }
    }
    return plain;
}

std::string CustomComponent::exportCode(VykProject *exportProject)
{
    const auto issues = argumentIssues();
    if (!issues.empty())
        throw issues.front().toError("component arguments");
    CustomComponent *source = definition();
    const auto names = declaredArgumentNames();
    std::string written;
    for (size_t i = 0; i < names.size() && i < arguments.size(); ++i) {
        if (!trimmedText(arguments[i]).empty())
            written += names[i] + ":" + arguments[i] + ",";
    }
    return withState(exportProject, source->getClassName() + "(" + written + ")");
}

std::string CustomComponent::exportDefaultConstructorCall() const
{
    requireDefaultConstructible();
    return getClassName() + "()";
}

std::string CustomComponent::exportDefaultWidgetExpression() const
{
    requireDefaultConstructible();
    return "App.widgets." + getVariableName() + "()";
}

std::string CustomComponent::widgetFactoryDeclaration() const
{
    const auto declared = declaredArguments();
    std::string parameters;
    std::string forwarded;
    for (size_t i = 0; i < declared.size(); ++i) {
        parameters += (i ? ", " : "") + argumentParameterDeclaration(*declared[i]);
        forwarded += (i ? ", " : "") + declared[i]->name + ": " + declared[i]->name;
    }
    if (!declared.empty())
        parameters = "{" + parameters + "}";
    return "Widget " + getVariableName() + "(" + parameters + ") => " + getClassName() + "(" + forwarded + ");";
}

// ---- argument changes

void CustomComponent::updateArgument(UpdateType change, const std::shared_ptr<VariableModel> &argument)
{
    if (!argument)
        return;
    CustomArgumentList &declared = *argumentVariables;
    auto position = std::find_if(declared.begin(), declared.end(),
                                 [&](const std::shared_ptr<VariableModel> &a) { return a && a->name == argument->name; });
    const size_t index = size_t(position - declared.begin());
    switch (change) {
    case UpdateType::update:
        if (position == declared.end())
            break;
        *position = argument;
        for (const auto &instance : instances) {
            if (instance && index < instance->arguments.size())
                instance->arguments[index].clear();
        }
        break;
    case UpdateType::remove:
        if (position == declared.end())
            break;
        declared.erase(position);
        variables.erase(std::remove_if(variables.begin(), variables.end(),
                                       [&](const auto &v) { return v && v->name == argument->name; }),
                        variables.end());
        if (m_processor && m_processor->variables.erase(argument->name))
            Processor::structureChanged();
        for (const auto &instance : instances) {
            if (instance && index < instance->arguments.size())
                instance->arguments.erase(instance->arguments.begin() + std::ptrdiff_t(index));
        }
        break;
    case UpdateType::add:
        for (const auto &instance : instances) {
            if (instance && instance->arguments.size() < declared.size())
                instance->arguments.resize(declared.size());
        }
        declared.push_back(argument);
        for (const auto &instance : instances) {
            if (instance)
                instance->arguments.emplace_back();
        }
        break;
    }
    // Fresh class fields and constructor; instances and clones share the
    // declarations again.
    updateClassVariables();
}

// ---- the file

std::vector<VykProcessError> CustomComponent::checkCodeOnly()
{
    std::vector<VykProcessError> errors;
    if (trimmedText(actionCode).empty())
        return errors;
    Processor *own = processor();
    auto scope = std::make_shared<Processor>([](const ProcessorEvent &) {}, own ? own->name : name,
                                             own ? own->parentProcessor : nullptr);
    scope->errorSuppress = true;
    const OperationType saved = Processor::operationType;
    ProcessorConfig config;
    config.onError = [&errors](const VykProcessError &e) { errors.push_back(e); };
    Processor::ExecuteOptions options;
    options.config = config;
    options.type = OperationType::checkOnly;
    try {
        scope->executeCode(actionCode, options);
    } catch (const VykProcessError &e) {
        errors.push_back(e);
    } catch (const std::exception &e) {
        // The check only informs; the export goes on.
        debugPrint(std::string("Check of the code of ") + name + " failed: " + e.what());
    }
    Processor::operationType = saved;
    scope->destroyProcess();
    Processor::structureChanged();
    return errors;
}

namespace {

bool savesRecords(const ActionModel &action)
{
    if (canonicalActionType(action) != "data_source")
        return false;
    const std::string verb = jsonString(action.document(), "verb", "save");
    return verb == "save" || verb == "add" || verb == "edit";
}

// The collections the root tree's bindings and data actions use.
template<class Visit>
void forEachTreeCollection(const ComponentPtr &root, Visit &&visit)
{
    if (!root)
        return;
    root->forEach([&](const ComponentPtr &component) {
        for (const auto &binder : component->dataBinders)
            if (auto *field = dynamic_cast<CollectionFieldBinder *>(binder.get()))
                visit(trimmedText(field->collection()), nullptr);
        if (Clickable *clickable = component->clickable()) {
            visitAllActions(clickable->actionList(), [&](const ActionModel &action) {
                if (canonicalActionType(action) == "data_source")
                    visit(trimmedText(jsonString(action.document(), "collection")), &action);
                return false;
            });
        }
        return false;
    });
}

} // namespace

void CustomComponent::analyzeActionCode()
{
    if (m_processor)
        logUncompilableCallbackCode(rootComponent(), *m_processor, "Custom component \"" + name + "\"");
}

std::string CustomComponent::exportCollection()
{
    if (dataBinding && !trimmedText(dataBinding->collection).empty())
        return trimmedText(dataBinding->collection);
    std::set<std::string> names;
    forEachTreeCollection(rootComponent(), [&](const std::string &collection, const ActionModel *) {
        if (!collection.empty())
            names.insert(collection);
    });
    return names.size() == 1 ? *names.begin() : std::string();
}

std::vector<ViewableBindingRole> CustomComponent::exportRolesFor(const std::string &collection)
{
    if (dataBinding && dataBinding->collection == collection)
        return dataBinding->roles;
    if (collection.empty())
        return {};
    bool saved = false;
    forEachTreeCollection(rootComponent(), [&](const std::string &name, const ActionModel *action) {
        saved = saved || (action && name == collection && savesRecords(*action));
    });
    if (saved)
        return {ViewableBindingRole::add, ViewableBindingRole::edit};
    return {};
}

std::string CustomComponent::exportRootComponent(VykProject *exportProject, const std::string &collection)
{
    const ComponentPtr &root = rootComponent();
    if (!root)
        return "const Offstage()";
    const DataSourceAction::ExportContextScope context(exportRolesFor(collection), collection, this, root.get());
    return root->exportCode(exportProject);
}

std::string CustomComponent::didChangeDependenciesCode(const ViewableExportStorage &storage)
{
    const std::string init = storage.routeArgumentInit();
    if (init.empty())
        return {};
    return "  @override\n  void didChangeDependencies() {\n    super.didChangeDependencies();\n    " + init + "\n  }";
}

std::string CustomComponent::implementationCode(VykProject *project)
{
    // 1. The code is checked once; what the check finds is reported by the
    // analysis, not here. So is the custom code of the tree's actions.
    checkCodeOnly();
    analyzeActionCode();
    // 2. What the tree keeps beside the variables.
    const std::string collection = exportCollection();
    const ViewableExportStorage storage = ViewableExportStorage::collect(rootComponent().get(), collection, project);
    // 3. The root tree is exported first: a failure there ends the export.
    const std::string code = actionCode;
    dart_syntax::DartCodeModel model = dart_syntax::parseDartModel(code);
    std::string root = exportRootComponent(project, collection);
    const std::string state = stateVariableDeclarationCode(storage.ownedVariableNames());

    // 4.
    static const std::regex setStateCall(R"(\bsetState\s*\()");
    const bool stateful =
        isStateful() || !state.empty() || storage.needsState() || std::regex_search(code + "\n" + root, setStateCall);
    // 5.
    if (stateful) {
        if (auto *init = model.function("initState"))
            init->body = "    super.initState();\n    " + init->body + "\n    ";
        // Arguments live on the widget; the state reads them through it.
        std::set<std::string> names;
        for (const auto &a : declaredArguments())
            names.insert(a->name);
        root = rewriteWidgetArguments(root, names);
    }
    // 6.
    if (auto *build = model.function("build")) {
        build->returnType = "Widget";
        build->body = "        " + build->body + "\n     return " + root + ";\n    ";
    }
    // 7.
    const std::string members = dart_syntax::convertModelToDart(model);
    const std::string className = getClassName();

    // 8. The imports.
    std::string imports;
    if (project) {
        PackageAnalyzer::Options options;
        options.boundCollection = collection;
        options.recordCollections.assign(storage.selectedRecordCollections.begin(),
                                         storage.selectedRecordCollections.end());
        imports = PackageAnalyzer::getPackages(*project, rootComponent().get(), code, options);
    } else {
        imports = "import 'package:flutter/material.dart';";
    }
    imports += "\n    ";
    if (project && !project->appState.empty())
        imports += "import 'package:" + project->packageName() + "/common/app_state.dart';";

    // 9.
    std::string out;
    if (stateful) {
        out = imports + "\n\n  class " + className + " extends StatefulWidget {\n  " + argumentDeclarationCode() +
              "\n  const " + className + "({" + argumentConstructorCode() +
              "Key? key}) : super(key: key);\n\n  @override\n  State<" + className + "> createState() => _" +
              className + "State();\n}\n\nclass _" + className + "State extends State<" + className + "> {\n  " +
              state + "\n  " + storage.fieldDeclarations() + "\n  " + didChangeDependenciesCode(storage) + "\n  " +
              storage.disposeMethod() + "\n  " + members + "\n}";
    } else {
        out = "    " + imports + "\n\n    class " + className + " extends StatelessWidget {\n         " +
              argumentDeclarationCode() + "\n          " + className + "({" + argumentConstructorCode() +
              "Key? key}) : super(key: key);\n\n           " + members + "\n\n         }\n    ";
    }
    std::set<std::string> stateNames;
    for (const auto &[stateName, variable] : componentState)
        stateNames.insert(stateName);
    return StateExportRewriter::rewriteAll(out, project, nullptr, &stateNames, nullptr);
}

} // namespace brevane
