#include "models/screen_export.h"

#include "compiler/dart_syntax/dart_model.h"
#include "models/model_names.h"
#include "models/page_parameter_model.h"
#include "models/project/project_model.h"
#include "models/screen_model.h"
#include "models/state_variable_model.h"
#include "models/variable_model.h"
#include "models/vyk_ui_core/component/component_export.h"
#include "models/vyk_ui_core/component/component_model.h"

#include <regex>
#include <set>

namespace brevane {
namespace {

std::string joined(const std::vector<std::string> &parts, const std::string &separator)
{
    std::string out;
    for (size_t i = 0; i < parts.size(); ++i)
        out += (i ? separator : "") + parts[i];
    return out;
}

// What the page keeps beside its own variables when it edits a record of
// its bound collection.
struct PageStorage {
    bool isBound = false;
    std::string modelClass;
    std::string formVariable;
    std::string fieldDeclarations;
    std::set<std::string> ownedVariableNames;
};

PageStorage collectStorage(const std::string &collection)
{
    PageStorage s;
    if (collection.empty())
        return s;
    s.isBound = true;
    s.modelClass = toCamelCaseName(collection);
    s.formVariable = toCamelCaseName(collection, true) + "Form";
    s.fieldDeclarations = "bool _formInitialized = false;\n    " + s.modelClass + "? " + s.formVariable + ";";
    s.ownedVariableNames.insert(s.formVariable);
    return s;
}

std::string onLoadStatements(const Screen &screen)
{
    std::vector<std::string> lines;
    for (const ActionModel &action : screen.onPageLoad) {
        if (!action.isCustomAction())
            throw ExportGenerationError("Page Load", "Page Load › " + screen.name,
                                        "The action \"" + action.type() + "\" cannot be exported yet");
        std::string code = trimmedText(action.code());
        while (!code.empty() && code.back() == ';')
            code.pop_back();
        if (!code.empty())
            lines.push_back("      " + code + ";");
    }
    return joined(lines, "\n");
}

std::string rootCode(const Screen &screen, VykProject *project)
{
    const ComponentPtr &root = screen.rootComponent();
    return root ? root->exportCode(project) : std::string("const SizedBox.shrink()");
}

// Interpreter namespaces become plain Dart: page state fields, widget
// fields for page parameters, the app state singleton, bare action outputs.
std::string rewriteStates(std::string text, const Screen &screen, VykProject *project)
{
    auto replaceMember = [&](const std::string &ns, const std::string &member, const std::string &with) {
        std::regex pattern("\\b" + ns + "\\." + member + "\\b");
        text = std::regex_replace(text, pattern, with);
    };
    for (const auto &[name, state] : screen.pageState)
        replaceMember("pageState", name, name);
    for (const auto &[name, parameter] : screen.pageParameters) {
        replaceMember("params", name, "widget." + name);
        replaceMember("pageParams", name, "widget." + name);
    }
    if (project) {
        for (const auto &[name, state] : project->appState)
            replaceMember("appState", name, "AppState.instance." + name);
    }
    text = std::regex_replace(text, std::regex(R"(\bactionOutputs\.(\w+))"), "$1");
    return text;
}

} // namespace

std::string exportPageStateDeclaration(const StateVariableModel &variable, VykProject *project)
{
    const std::optional<std::string> &collection =
        variable.recordCollection ? variable.recordCollection : variable.recordListCollection;
    if (collection) {
        std::optional<std::string> reason;
        if (trimmedText(*collection).empty())
            reason = "The record has no collection";
        else if (project)
            reason = project->collectionReferenceError(*collection);
        if (reason)
            throw ExportGenerationError("Page State", "Page State › " + variable.name, *reason);
        const std::string cls = toCamelCaseName(*collection);
        if (variable.recordCollection)
            return cls + "? " + variable.name + ";";
        return "List<" + cls + "> " + variable.name + " = [];";
    }
    const DataType type = variable.effectiveNullable() ? variable.dataType.withNullable(true) : variable.dataType;
    return DataType::dataTypeToCode(type) + " " + variable.name + " = " +
           (variable.initialValue().empty() ? std::string("null") : variable.initialValue()) + ";";
}

std::string exportFormCollection(const Screen &screen, VykProject *)
{
    if (screen.dataBinding)
        return trimmedText(screen.dataBinding->collection);
    return {};
}

bool declaresPageRecordName(const Screen &screen, const std::string &collection)
{
    const std::string record = collection + "Record";
    if (screen.pageState.contains(record))
        return true;
    const VariablePtr *v = screen.variables.find(record);
    return v && *v && (*v)->uiAttached;
}

std::string screenCode(Screen &screen, VykProject *project)
{
    // 1. Page state must be declarable before anything is written.
    std::vector<std::string> pageState;
    for (const auto &[name, state] : screen.pageState)
        if (state)
            pageState.push_back(exportPageStateDeclaration(*state, project));

    const std::string className = screen.getClassName();
    if (screen.actionCode.empty())
        screen.actionCode = Screen::defaultPageCode();
    const std::string bound = exportFormCollection(screen, project);

    std::string code = screen.actionCode;
    static const std::regex initStateCall(R"(\binitState\s*\()");
    static const std::regex buildCall(R"(\bbuild\s*\()");
    if (!screen.onPageLoad.empty() && !std::regex_search(code, initStateCall))
        code += "\nvoid initState() {}\n";
    if (!std::regex_search(code, buildCall))
        code += "\nvoid build(context) {}\n";
    dart_syntax::DartCodeModel model = dart_syntax::parseDartModel(code);

    const std::string onLoad = onLoadStatements(screen);
    if (auto *init = model.function("initState")) {
        std::string postFrame;
        if (!onLoad.empty())
            postFrame = "    WidgetsBinding.instance.addPostFrameCallback((_) async {\n      if (!mounted) return;\n" +
                        onLoad + "\n    });\n    ";
        init->body = "    super.initState();\n    " + init->body + "\n    " + postFrame + "\n    ";
    }
    if (auto *build = model.function("build")) {
        build->returnType = "Widget";
        build->body = "        " + build->body + "\n     return " + rootCode(screen, project) + ";\n    ";
    }
    const std::string members = dart_syntax::convertModelToDart(model);
    const PageStorage storage = collectStorage(bound);

    std::string parameterFields;
    std::vector<std::string> fields, declarations;
    for (const auto &[name, parameter] : screen.pageParameters) {
        fields.push_back("final " + DataType::dataTypeToCode(parameter.exportType()) + " " + name + ";");
        declarations.push_back(parameter.exportParameterDeclaration(true));
    }
    if (!fields.empty())
        parameterFields = joined(fields, "\n    ") + "\n";
    const std::string constructorParameters =
        declarations.empty() ? "{Key? key}" : "{Key? key, " + joined(declarations, ", ") + "}";

    std::vector<std::string> uiVariables;
    for (const auto &[name, variable] : screen.variables) {
        if (variable && variable->uiAttached && !storage.ownedVariableNames.count(name))
            uiVariables.push_back(variable->dartDeclarationCode());
    }
    std::string recordGetter;
    if (storage.isBound && !declaresPageRecordName(screen, bound))
        recordGetter = storage.modelClass + "? get " + bound + "Record => " + storage.formVariable + ";";

    std::string appStateImport;
    if (project && !project->appState.empty())
        appStateImport = "import 'package:" + project->packageName() + "/common/app_state.dart';";

    std::string out;
    out += "    import 'package:flutter/material.dart';\n";
    out += "    " + appStateImport + "\n\n";
    out += "    class " + className + " extends StatefulWidget {\n";
    out += "    " + parameterFields + "\n";
    out += "    const " + className + "(" + constructorParameters + ") : super(key: key);\n\n";
    out += "    @override\n";
    out += "   State<" + className + "> createState() => _" + className + "State();\n";
    out += "    }\n\n";
    out += "    class _" + className + "State extends State<" + className + "> {\n";
    out += "    " + joined(uiVariables, " ") + "\n";
    out += "    " + joined(pageState, "\n    ") + "\n";
    out += "    " + storage.fieldDeclarations + "\n";
    out += "    " + recordGetter + "\n\n";
    out += "     @override\n";
    out += "     void didChangeDependencies() {\n";
    out += "      super.didChangeDependencies();\n";
    out += "      dw=MediaQuery.of(context).size.width;\n";
    out += "      dh=MediaQuery.of(context).size.height;\n";
    out += "      \n";
    out += "     }\n";
    out += "     \n";
    out += "     " + members + "\n\n";
    out += "    }\n\n    ";
    return rewriteStates(out, screen, project);
}

} // namespace brevane
