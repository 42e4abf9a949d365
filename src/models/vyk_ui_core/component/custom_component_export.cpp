// The exported Dart file of a custom component and the checks of its
// arguments.

#include "compiler/dart_syntax/dart_model.h"
#include "compiler/dart_syntax/dart_syntax.h"
#include "models/project/project_model.h"
#include "models/state_variable_model.h"
#include "models/variable_model.h"
#include "models/vyk_ui_core/component/custom_component.h"

#include <regex>

namespace brevane {
namespace {

bool hasDefaultValue(const VariableModel &argument)
{
    return !argument.hasNullInitialValue();
}

std::string inQuotes(const std::string &name) { return "\"" + name + "\""; }

} // namespace

std::string TypedExportDiagnostic::message() const
{
    std::string out = slotKind + " " + inQuotes(slotName) + " of " + owner + " expects " + expectedType;
    if (!value.empty())
        out += ", but the value `" + value + "` was given";
    return out + ": " + problem + ". " + advice;
}

ExportGenerationError TypedExportDiagnostic::toError(const std::string &phase) const
{
    return ExportGenerationError(phase, owner, message());
}

std::vector<std::shared_ptr<VariableModel>> CustomComponent::declaredArguments() const
{
    std::vector<std::shared_ptr<VariableModel>> out;
    for (const CustomArgument &a : *argumentVariables) {
        std::shared_ptr<VariableModel> variable;
        try {
            variable = VariableModel::fromJson(a.document);
        } catch (const std::exception &) {
        }
        if (!variable)
            variable = std::make_shared<VariableModel>(a.name, DataType::dynamicType());
        out.push_back(std::move(variable));
    }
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
    if (componentState.is_array()) {
        for (const Json &doc : componentState) {
            std::shared_ptr<StateVariableModel> state;
            try {
                state = StateVariableModel::fromJson(doc, StateScope::component);
            } catch (const std::exception &) {
                continue; // unreadable entries are reported by the analysis
            }
            if (!state)
                continue;
            const DataType type = state->effectiveNullable() ? state->dataType.withNullable(true) : state->dataType;
            lines.push_back(DataType::dataTypeToCode(type) + " " + state->name + " = " +
                            (state->initialValue().empty() ? std::string("null") : state->initialValue()) + ";");
        }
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
    auto arguments = declaredArguments();
    for (size_t i = 0; i < arguments.size(); ++i) {
        const VariableModel &a = *arguments[i];
        const std::string code = i < self->arguments.size() ? trimmedText(self->arguments[i]) : std::string();
        TypedExportDiagnostic d;
        d.slotKind = "Argument";
        d.slotName = a.name;
        d.owner = "component " + inQuotes(name);
        d.expectedType = DataType::dataTypeToCode(argumentExportType(a));
        if (code.empty()) {
            if (!argumentRequiresValue(a))
                continue;
            d.problem = "no value";
            d.advice = "Enter a value for this argument in the component's properties.";
            out.push_back(std::move(d));
            continue;
        }
        // Without the type checker of the export the value is at least
        // checked to be one Dart expression.
        auto errors = dart_syntax::checkDartExpression(code);
        if (!errors.empty()) {
            d.value = code;
            d.problem = "not a valid expression (" + errors.front().message() + ")";
            d.advice = "Correct the value of this argument in the component's properties.";
            out.push_back(std::move(d));
        }
    }
    return out;
}

void CustomComponent::requireDefaultConstructible() const
{
    std::string names;
    for (const auto &a : declaredArguments()) {
        if (argumentRequiresValue(*a))
            names += (names.empty() ? "" : ", ") + inQuotes(a->name);
    }
    if (names.empty())
        return;
    throw ExportGenerationError("component target", "component " + inQuotes(name),
                                "Component " + inQuotes(name) + " cannot be opened without values for " + names +
                                    ". Give those arguments default values or make them nullable.");
}

std::string CustomComponent::implementationCode(VykProject *project)
{
    // The root tree is exported first: a failure there ends the export.
    std::string root = rootComponent() ? rootComponent()->exportCode(project) : std::string("const Offstage()");
    const std::string state = stateVariableDeclarationCode({});
    const std::string code = actionCode;

    static const std::regex setStateCall(R"(\bsetState\s*\()");
    const bool stateful = isStateful() || !state.empty() || std::regex_search(code + "\n" + root, setStateCall);

    dart_syntax::DartCodeModel model = dart_syntax::parseDartModel(code);
    if (stateful) {
        if (auto *init = model.function("initState"))
            init->body = "    super.initState();\n    " + init->body + "\n    ";
        // Arguments live on the widget; the state reads them through it.
        for (const auto &a : declaredArguments()) {
            std::regex bare("(^|[^\\w.$])" + a->name + "\\b(?!\\s*:)");
            root = std::regex_replace(root, bare, "$1widget." + a->name);
        }
    }
    if (auto *build = model.function("build")) {
        build->returnType = "Widget";
        build->body = "        " + build->body + "\n     return " + root + ";\n    ";
    }
    const std::string members = dart_syntax::convertModelToDart(model);
    const std::string className = getClassName();

    std::string imports = "import 'package:flutter/material.dart';";
    imports += "\n    ";
    if (project && !project->appState.empty())
        imports += "import 'package:" + project->packageName() + "/common/app_state.dart';";

    std::string out;
    if (stateful) {
        out = imports + "\n\n  class " + className + " extends StatefulWidget {\n  " + argumentDeclarationCode() +
              "\n  const " + className + "({" + argumentConstructorCode() +
              "Key? key}) : super(key: key);\n\n  @override\n  State<" + className + "> createState() => _" +
              className + "State();\n}\n\nclass _" + className + "State extends State<" + className + "> {\n  " +
              state + "\n  " + "\n  " + "\n  " + "\n  " + members + "\n}";
    } else {
        out = "    " + imports + "\n\n    class " + className + " extends StatelessWidget {\n         " +
              argumentDeclarationCode() + "\n          " + className + "({" + argumentConstructorCode() +
              "Key? key}) : super(key: key);\n\n           " + members + "\n\n         }\n    ";
    }
    return out;
}

} // namespace brevane
