#include "models/project/project_shell_export.h"

#include "common/logger.h"
#include "components/built_in/app_structure.h"
#include "compiler/dart_syntax/dart_model.h"
#include "models/page_parameter_model.h"
#include "models/project/project_model.h"
#include "models/screen_model.h"
#include "models/variable_model.h"
#include "models/vyk_ui_core/component/component_export.h"

#include <set>

namespace brevane {

const std::string &projectExtensionsCode()
{
    // Number design-size getters, a null-tolerant date format and the
    // helpers that exported bindings call.
    static const std::string text = R"dart(    import 'package:intl/intl.dart';
    import '../main.dart';
extension MyNum on num {
  double get w => dw*toDouble();
  double get h => dh*toDouble();
}

/// Formats a bound date that may be null or ISO text (optional or
/// string-backed collection columns); unparseable text is shown as-is.
extension DateFormatOrEmpty on DateFormat {
  String formatOrEmpty(Object? value) {
    final date = value is DateTime ? value : DateTime.tryParse(value?.toString().trim() ?? '');
    if (date == null) return value?.toString() ?? '';
    return format(date);
  }
}

/// The value, or [fallback] only when the value is null (Brevane
/// "Default if null"). T stays nullable when the fallback is nullable.
T bvDefaultIfNull<T>(T? value, T Function() fallback) => value ?? fallback();

/// The item at [position] of [list], or null when [list] is null or has no
/// such position (Brevane "Get item at position").
T? bvListItemAt<T>(List<T>? list, int position) =>
    list != null && position >= 0 && position < list.length ? list[position] : null;

/// The value [map] stores under [key], or null when [map] is null or has no
/// such key (Brevane "Get value by key").
V? bvMapValueOf<K, V>(Map<K, V>? map, Object? key) => map == null ? null : map[key];

/// [read] of [value], or null while [value] is null (Brevane field read
/// of a value that can be empty).
R? bvReadIfPresent<T extends Object, R>(T? value, R Function(T value) read) => value == null ? null : read(value);

/// The keys / values of [map] as a List, in entry order; empty while [map]
/// is null (Brevane "Keys" / "Values").
List<K> bvMapKeys<K, V>(Map<K, V>? map) => map == null ? <K>[] : map.keys.toList();
List<V> bvMapValues<K, V>(Map<K, V>? map) => map == null ? <V>[] : map.values.toList();

/// Whether [map] stores a value under [key] (Brevane "Has key").
bool bvMapHasKey<K, V>(Map<K, V>? map, Object? key) => map != null && map.containsKey(key);

/// The items of [list] as one text (Brevane "Join as text").
String bvListJoin<T>(List<T>? list, String separator) => list == null ? '' : list.join(separator);

int _bvCount(int count, int length) => count < 0 ? 0 : (count > length ? length : count);

/// The first [count] items of [list] / the items after them, as a new List
/// (Brevane "Take first items" / "Skip first items"). Never throws.
List<T> bvListTake<T>(List<T>? list, int count) =>
    list == null ? <T>[] : list.sublist(0, _bvCount(count, list.length));
List<T> bvListSkip<T>(List<T>? list, int count) => list == null ? <T>[] : list.sublist(_bvCount(count, list.length));

/// The items of [list] without repeats, first occurrence kept (Brevane
/// "Remove repeats").
List<T> bvListDistinct<T>(List<T>? list) => list == null ? <T>[] : <T>{...list}.toList();

/// The smaller / larger of two numbers (Brevane "Smaller of" /
/// "Larger of"). The first wins when they are equal.
T bvMin<T extends num>(T a, T b) => b < a ? b : a;
T bvMax<T extends num>(T a, T b) => b > a ? b : a;

/// [value] with exactly [decimals] digits after the point (Brevane
/// "Format number").
String bvFormatNumber(num value, int decimals) =>
    value.toStringAsFixed(decimals < 0 ? 0 : (decimals > 20 ? 20 : decimals));

/// The pieces of [text] between each [separator] (Brevane "Split text").
List<String> bvTextSplit(String text, String separator) => text.split(separator);

/// [text] with every [from] replaced by [to] (Brevane "Replace text").
String bvTextReplace(String text, String from, String to) => text.replaceAll(from, to);
)dart";
    return text;
}

namespace {

// Namespaces the interpreter injects; variables of these names are never
// declared in the entry file.
const std::set<std::string> &reservedNames()
{
    static const std::set<std::string> names = {"appState", "pageState", "state",  "context",
                                                "widget",   "params",    "pageParams", "actionOutputs"};
    return names;
}

std::string entryPageExpression(const Screen &page)
{
    std::string names;
    for (const auto &[name, parameter] : page.pageParameters) {
        if (parameter.requiresArgument())
            names += (names.empty() ? "\"" : ", \"") + parameter.name + "\"";
    }
    if (!names.empty())
        throw ExportGenerationError("entry page", "page \"" + page.name + "\"",
                                    "The main page \"" + page.name + "\" is opened without arguments but requires " +
                                        names +
                                        ". Give those Page Parameters default values, make them optional, or choose "
                                        "another main page.");
    return "App.pageBuilders." + page.getVariableName() + "()";
}

} // namespace

std::string projectEntryCode(VykProject &project)
{
    // 1-2. The project's code, and where in its main the start goes.
    std::string code = project.actionCode;
    dart_syntax::DartCodeModel model = dart_syntax::parseDartModel(code);
    size_t insertion = 0;
    if (const dart_syntax::DartFunctionModel *main = model.function("main")) {
        insertion = main->endIndex;
    } else {
        code += "      void main(){\n      }\n      ";
        insertion = code.rfind('}');
    }
    // 3.
    Screen *page = project.mainScreen;
    if (!page) {
        debugPrint("Configure Main-Screen to Specify entrypoint of Project!!");
        return {};
    }
    // 4.
    const bool pageBringsApp = dynamic_cast<const CMaterialApp *>(page->rootComponent().get()) != nullptr;
    const std::string entry = entryPageExpression(*page);

    std::vector<std::string> pageImports;
    if (!pageBringsApp) {
        for (const auto &screen : project.screens)
            if (screen)
                pageImports.push_back("import '" + screen->importUri() + "';");
    }
    // The device size lives in the system scope; the app assigns it.
    const std::vector<std::string> systemVariables = {"late double dw;", "late double dh;"};
    std::vector<std::string> projectVariables;
    for (const auto &[name, variable] : project.variables) {
        if (!variable || !variable->uiAttached || reservedNames().count(name) || name == "dw" || name == "dh")
            continue;
        projectVariables.push_back(variable->dartDeclarationCode());
    }
    auto joined = [](const std::vector<std::string> &parts) {
        std::string out;
        for (size_t i = 0; i < parts.size(); ++i)
            out += (i ? "\n" : "") + parts[i];
        return out;
    };
    const std::string header = "import 'package:flutter/material.dart';\n      import '" + page->importUri() +
                               "';\n      " + joined(pageImports) + "\n\n      " + joined(systemVariables) +
                               "\n      " + joined(projectVariables) + "\n      \n";
    std::string appArguments;
    if (auto *app = dynamic_cast<CMaterialApp *>(project.rootComponent().get()))
        appArguments = app->generateParametersCode(&project);
    const std::string start = pageBringsApp ? "runApp(" + entry + ",);"
                                            : "runApp(MaterialApp(" + appArguments + "home:" + entry +
                                                  ",navigatorKey: appNavigatorKey,\n    ),);";
    // 5.
    insertion = std::min(insertion, code.size());
    return header + code.substr(0, insertion) + "\n" + start + code.substr(insertion);
}

} // namespace brevane
