#include "compiler/processor/processor.h"
#include "compiler/processor/runtime.h"

#include <gtest/gtest.h>

using namespace brevane;

namespace {

// Runs code in a fresh scope (or checks it); answers the text of the last
// expression's value, "ok" for a check, or "error: <message>".
std::string run(const std::string &code, OperationType type = OperationType::regular)
{
    auto scope = Processor::build("CoreScope");
    scope->onEvent = [](const ProcessorEvent &) {};
    std::string result;
    try {
        Processor::ExecuteOptions options;
        ProcessorConfig config;
        config.returnOutput = true;
        options.config = config;
        options.type = type;
        VykCacheValue v = scope->executeCode(code, options);
        result = type == OperationType::checkOnly ? "ok" : vyk::toDisplayUtf8(nullptr, v.value);
    } catch (const VykProcessError &e) {
        result = "error: " + e.message();
    }
    Processor::operationType = OperationType::regular;
    return result;
}

struct Case {
    const char *label;
    const char *code;
    const char *expected;
};

void runTable(const std::vector<Case> &cases, OperationType type = OperationType::regular)
{
    for (const Case &c : cases)
        EXPECT_EQ(run(c.code, type), c.expected) << c.label << "\n" << c.code;
}

} // namespace

TEST(CoreMethodsTest, NamedArgumentsAreHonoured)
{
    runTable({
        {"firstWhere falls back", "[1, 2].firstWhere((x) => x > 5, orElse: () => 0);", "0"},
        {"firstWhere finds", "[1, 7, 9].firstWhere((x) => x > 5, orElse: () => 0);", "7"},
        {"lastWhere falls back", "[1, 2].lastWhere((x) => x > 5, orElse: () => -1);", "-1"},
        {"lastWhere finds", "[6, 7, 1].lastWhere((x) => x > 5);", "7"},
        {"singleWhere", "[1, 7].singleWhere((x) => x > 5);", "7"},
        {"singleWhere falls back", "var s = {1, 2}; s.singleWhere((x) => x > 5, orElse: () => 0);", "0"},
        {"singleWhere with two", "[6, 7].singleWhere((x) => x > 5, orElse: () => 0);",
         "error: Bad state: Too many elements"},
        {"firstWhere without fallback", "[1].firstWhere((x) => x > 5);", "error: Bad state: No element"},
        {"update adds when absent", "var m = {'a': 1}; m.update('b', (v) => v + 1, ifAbsent: () => 10); m;",
         "{a: 1, b: 10}"},
        {"update changes when present", "var m = {'a': 1}; m.update('a', (v) => v + 1, ifAbsent: () => 10); m;",
         "{a: 2}"},
        {"update without fallback", "var m = {'a': 1}; m.update('b', (v) => v);",
         "error: Invalid argument (key): Key not in map.: b"},
        {"parse with radix", "int.parse('ff', radix: 16);", "255"},
        {"parse negative binary", "int.parse('-101', radix: 2);", "-5"},
        {"radix 36", "int.tryParse('Z', radix: 36);", "35"},
        {"an explicit radix takes no 0x", "int.tryParse('0xff', radix: 16);", "null"},
        {"digits outside the radix", "int.parse('12', radix: 2);",
         "error: FormatException: Invalid radix-2 number (at character 1)\n12"},
        {"radix out of range", "int.parse('1', radix: 37);",
         "error: RangeError (radix): Invalid value: Not in inclusive range 2..36: 37"},
        {"fixed toList", "var l = [1].toList(growable: false); l.add(2);",
         "error: Unsupported operation: Cannot add to a fixed-length list"},
        {"growable toList", "var l = [1].map((x) => x).toList(); l.add(2); l;", "[1, 2]"},
        {"fixed generate", "var l = List.generate(2, (i) => i, growable: false); l.add(2);",
         "error: Unsupported operation: Cannot add to a fixed-length list"},
        {"growable filled", "var l = List.filled(2, 0, growable: true); l.add(1); l;", "[0, 0, 1]"},
        {"fixed from", "var l = List.from([1], growable: false); l.add(2);",
         "error: Unsupported operation: Cannot add to a fixed-length list"},
        {"fromIterable", "Map.fromIterable([1, 2], key: (x) => 'k$x', value: (x) => x * 10);", "{k1: 10, k2: 20}"},
        {"indexOf from start", "[1, 2, 1].indexOf(1, 1);", "2"},
        {"lastIndexOf from start", "[1, 2, 1].lastIndexOf(1, 1);", "0"},
        {"indexWhere from start", "[5, 1, 5].indexWhere((x) => x == 5, 1);", "2"},
        {"text indexOf from start", "'abab'.indexOf('a', 1);", "2"},
        {"text lastIndexOf from start", "'abab'.lastIndexOf('a', 1);", "0"},
        {"text start out of range", "'ab'.indexOf('a', 3);",
         "error: RangeError: Invalid value: Not in inclusive range 0..2: 3"},
        {"startsWith at index", "'abc'.startsWith('b', 1);", "true"},
        {"contains from index", "'abc'.contains('a', 1);", "false"},
    });
}

TEST(CoreMethodsTest, UndeclaredNamedArgumentsAreRefused)
{
    runTable({
        {"misspelt orElse", "[1].firstWhere((x) => true, orelse: () => 0);",
         "error: No named parameter \"orelse\" in function List.firstWhere"},
        {"where has none", "[1].where((x) => true, orElse: () => 0);",
         "error: No named parameter \"orElse\" in function List.where"},
        {"join takes its separator by position", "[1].join(separator: ',');",
         "error: No named parameter \"separator\" in function List.join"},
        {"iterable views", "[1].map((x) => x).toList(grow: true);",
         "error: No named parameter \"grow\" in function Iterable.toList"},
        {"text padding by position", "'a'.padLeft(3, padding: '0');",
         "error: No named parameter \"padding\" in function String.padLeft"},
        {"map update", "var m = {}; m.update('a', (v) => v, orElse: () => 1);",
         "error: No named parameter \"orElse\" in function Map.update"},
        {"number method", "1.5.toStringAsFixed(fractionDigits: 2);",
         "error: No named parameter \"fractionDigits\" in function double.toStringAsFixed"},
        {"double.parse has no radix", "double.parse('1', radix: 10);",
         "error: No named parameter \"radix\" in function double.parse"},
        {"List.filled", "List.filled(2, 0, fill: 1);", "error: No named parameter \"fill\" in function List.filled"},
        {"Map.from", "Map.from({}, growable: true);", "error: No named parameter \"growable\" in function Map.from"},
        {"catch does not take the refusal", "var l = [1]; try { l.add(2, at: 0); } catch (e) {} l;",
         "error: No named parameter \"at\" in function List.add"},
        {"an unknown method keeps its message", "[1].foo(x: 1);",
         "error: The method \"foo\" isn't defined for the type \"List<dynamic>\"."},
    });
    EXPECT_EQ(run("var l = [1]; l.add(2, at: 0);"), "error: No named parameter \"at\" in function List.add");
    // Checks refuse them too.
    runTable({
        {"check of a placeholder", "void f(List<int> l) { l.firstWhere((x) => true, orelse: () => 0); }",
         "error: No named parameter \"orelse\" in function List.firstWhere"},
        {"check of a known name", "void f(List<int> l) { int x = l.firstWhere((x) => true, orElse: () => 0); }", "ok"},
    },
             OperationType::checkOnly);
}

TEST(CoreMethodsTest, MapEntries)
{
    runTable({
        {"for-in over entries",
         "var m = {'a': 1, 'b': 2}; var s = ''; for (var e in m.entries) { s += '${e.key}=${e.value};'; } s;",
         "a=1;b=2;"},
        {"text of an entry", "var m = {'a': 1}; m.entries.first;", "MapEntry(a: 1)"},
        {"text of the entries", "var m = {'a': 1, 'b': [2]}; m.entries;", "(MapEntry(a: 1), MapEntry(b: [2]))"},
        {"constructor and fromEntries", "Map.fromEntries([MapEntry('x', 1), MapEntry('y', 2)]);", "{x: 1, y: 2}"},
        {"addEntries", "var m = {'a': 1}; m.addEntries({'b': 2}.entries); m;", "{a: 1, b: 2}"},
        {"Map.map", "var m = {'a': 1, 'b': 2}; m.map((k, v) => MapEntry(v, k));", "{1: a, 2: b}"},
        {"sorting entries", "var l = {'b': 2, 'a': 1}.entries.toList(); l.sort((x, y) => x.key.compareTo(y.key)); l.first.key;",
         "a"},
        {"typed entry", "Map<String, int> m = {'a': 1}; MapEntry<String, int> e = m.entries.first; e.value + 1;", "2"},
        {"fromEntries needs entries", "Map.fromEntries([1]);",
         "error: Invalid Argument for Map.fromEntries. expected \"MapEntry\" but got \"int\""},
        {"Map.map needs entries", "var m = {'a': 1}; m.map((k, v) => v);",
         "error: The function given to Map.map must return a MapEntry, got int."},
        {"removeWhere", "var m = {'a': 1, 'b': 2}; m.removeWhere((k, v) => v > 1); m;", "{a: 1}"},
    });
    EXPECT_EQ(run("void f(Map<String, int> m) { for (var e in m.entries) { var k = e.key; } }", OperationType::checkOnly),
              "ok");
}
