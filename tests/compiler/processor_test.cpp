#include "compiler/processor/processor.h"

#include "compiler/processor/runtime.h"
#include "compiler/vyk_variable.h"

#include <gtest/gtest.h>

using namespace brevane;

namespace {

// Runs code in a fresh scope; answers the text of the last expression's
// value, or "error: <message>" for a failure.
std::string run(const std::string &code, std::vector<std::string> *printed = nullptr)
{
    auto scope = Processor::build("MainScope");
    scope->onEvent = [](const ProcessorEvent &) {};
    auto saved = Processor::printHook();
    std::vector<std::string> lines;
    Processor::printHook() = [&](const std::string &line) { lines.push_back(line); };
    std::string result;
    try {
        Processor::ExecuteOptions options;
        ProcessorConfig config;
        config.returnOutput = true;
        options.config = config;
        VykCacheValue v = scope->executeCode(code, options);
        result = vyk::toDisplayUtf8(nullptr, v.value);
    } catch (const VykProcessError &e) {
        result = "error: " + e.message();
    }
    Processor::printHook() = saved;
    if (printed)
        *printed = lines;
    return result;
}

struct Case {
    const char *label;
    const char *code;
    const char *expected;
};

void runTable(const std::vector<Case> &cases)
{
    for (const Case &c : cases)
        EXPECT_EQ(run(c.code), c.expected) << c.label << "\n" << c.code;
}

} // namespace

TEST(ProcessorTest, ExpressionsAndOperators)
{
    runTable({
        {"precedence of % like Dart", "1+5%3;", "3"},
        {"% and * group from the left", "5%3*2;", "4"},
        {"& binds looser than +", "6&3+1;", "4"},
        {"unary minus after +", "1+-2;", "-1"},
        {"product with negative", "2 * -3 + 1;", "-5"},
        {"euclidean remainder", "-5 % 3;", "1"},
        {"remainder of negative divisor", "5 % -3;", "2"},
        {"truncating division", "-7 ~/ 2;", "-3"},
        {"double truncating division", "7.0 ~/ 2;", "3"},
        {"division gives double", "4 / 2;", "2.0"},
        {"double text", "0.1 + 0.2;", "0.30000000000000004"},
        {"large double", "1e21;", "1e+21"},
        {"text joins number", "'a' + 1;", "a1"},
        {"number joins text", "1 + 'a';", "1a"},
        {"null plus number", "1 + null;", "error: Invalid operand type for \"+\". Expected number, got Null."},
        {"short-circuit and", "false && (1 ~/ 0 == 0);", "false"},
        {"and with int", "true && 1;", "error: Invalid operand type for \"&&\". Expected bool, got int."},
        {"bitwise", "6 ^ 3;", "5"},
        {"bool and", "true & false;", "false"},
        {"shift beyond width", "1 << 64;", "0"},
        {"arithmetic shift", "-8 >> 70;", "-1"},
        {"if-null", "null ?? 3;", "3"},
        {"if-null keeps zero", "0 ?? 3;", "0"},
        {"not of int", "!1;", "error: Invalid operand type for \"logical not\". Expected bool, got int."},
        {"conditional", "1 < 2 ? 'yes' : 'no';", "yes"},
        {"integer wraps", "9223372036854775807 + 1;", "-9223372036854775808"},
        {"division by zero", "1 ~/ 0;", "error: IntegerDivisionByZeroException"},
        {"equality of numbers", "1 == 1.0;", "true"},
        {"is test", "var x = 3; x is num;", "true"},
        {"is not", "'a' is! int;", "true"},
        {"cast failure", "'a' as int;", "error: type 'String' is not a subtype of type 'int' in type cast"},
        {"null assertion", "int? a; a!;", "error: Value of 'a' can't be null"},
        {"huge literal", "123456789012345678901234567890;",
         "error: The integer literal 123456789012345678901234567890 can't be represented in 64 bits."},
        {"compound modulo", "var a = 7; a %= 4; a;", "3"},
        {"left operand read before the right changes it", "int f() { var x = 1; return x + x++; } f();", "2"},
        {"?\?= unsupported", "var a; a ?\?= 1;", "error: \"?\?=\" is not supported"},
    });
}

TEST(ProcessorTest, StringsAndInterpolation)
{
    runTable({
        {"interpolation", "var n = 2; 'n=$n, twice=${n * 2}';", "n=2, twice=4"},
        {"tab escape", "'a\\tb'.length;", "3"},
        {"unicode escape", "'\\u0041\\u{1F600}'.length;", "3"},
        {"utf16 length", "'😀'.length;", "2"},
        {"raw string", "r'a$b\\n';", "a$b\\n"},
        {"adjacent literals", "'a' 'b';", "ab"},
        {"in inside a string", "'x in y';", "x in y"},
        {"digit after $", "'$1';", "error: Expected an identifier."},
        {"empty braces", "'${}';", "error: Invalid syntax in string interpolation: \"${ ... }\"."},
        {"methods", "' Ab '.trim().toUpperCase();", "AB"},
        {"split and join", "'a,b,c'.split(',').join('-');", "a-b-c"},
        {"substring", "'hello'.substring(1, 3);", "el"},
        {"index", "'abc'[1];", "b"},
        {"index out of range", "'abc'[5];", "error: String index 5 out of bounds for string of length 3"},
        {"toString of text", "'abc'.toString();", "abc"},
        {"number methods", "5.toDouble();", "5.0"},
        {"round of int", "5.round();", "5"},
        {"toStringAsFixed", "3.14159.toStringAsFixed(2);", "3.14"},
        {"parse", "int.parse('42') + double.parse('0.5');", "42.5"},
        {"bad parse", "int.tryParse('x');", "null"},
    });
}

TEST(ProcessorTest, VariablesAndTypes)
{
    runTable({
        {"declared int", "int x = 1; x = 2; x;", "2"},
        {"wrong type", "int x = 1; x = 'a';", "error: Can't assign String to int"},
        {"null into non-null", "int x = 1; x = null;", "error: value of x can not be null"},
        {"final", "final x = 1; x = 2;", "error: Cannot change the value of final variable \"x\"."},
        {"int stored as double", "double d = 5; d;", "5.0"},
        {"unknown variable", "y;", "error: Variable \"y\" does not exist in MainScope"},
        {"assign unknown", "y = 1;", "error: Variable \"y\" does not exist."},
        {"local wrong type", "void f() { String s = 'a'; s = 1; } f();", "error: Can't assign int to String"},
        {"list literal type", "<int>['a'];", "error: Cannot store a value of type String in List<int>"},
        {"list index", "var l = [1, 2]; l[1] = 5; l;", "[1, 5]"},
        {"list out of bounds", "[1][3];", "error: List index 3 out of bounds for list of length 1"},
        {"list index type", "[1]['a'];", "error: Invalid type: expected int, got String."},
        {"map write and read", "var m = {'a': 1}; m['b'] = 2; m;", "{a: 1, b: 2}"},
        {"map missing key", "var m = {}; m['x'];", "null"},
        {"set literal", "var s = {1, 2, 2}; s;", "{1, 2}"},
        {"invalid set entry", "var m = {1: 2, 3};", "error: Invalid set entry."},
        {"invalid map entry", "var m = {1, 2: 3};", "error: Invalid map entry."},
        {"increment", "var i = 1; var a = i++; var b = ++i; '$a $b $i';", "1 3 3"},
        {"compound text", "var s = 'a'; s += 1;", "error: Invalid operand type for +=. Expected String?, got int."},
        {"compound double", "var n = 1; n += 2.5; n;", "3.5"},
    });
}

TEST(ProcessorTest, ControlFlow)
{
    runTable({
        {"for loop", "var s = 0; for (var i = 0; i < 5; i++) { s += i; } s;", "10"},
        {"for-in over literal", "var s = 0; for (var e in [1, 2]) { s += e; } s;", "3"},
        {"for-in into an existing variable", "int f() { var last = 0; for (last in [4, 5]) {} return last; } f();", "5"},
        {"for-in into an unknown name", "for (y in [1]) {}", "error: Variable \"y\" does not exist."},
        {"loop body without braces", "var s = 0; for (var i = 0; i < 3; i++) s += 2; s;", "6"},
        {"while without braces", "var i = 0; while (i < 4) i++; i;", "4"},
        {"do while", "var i = 0; do { i++; } while (i < 3); i;", "3"},
        {"break and continue",
         "var s = 0; for (var i = 0; i < 10; i++) { if (i == 5) break; if (i.isOdd) continue; s += i; } s;", "6"},
        {"switch without fall-through",
         "var r = ''; switch (2) { case 1: r += 'a'; case 2: r += 'b'; case 3: r += 'c'; default: r += 'd'; } r;", "b"},
        {"switch empty case falls through", "var r = ''; switch (1) { case 1: case 2: r = 'x'; break; } r;", "x"},
        {"switch default", "var r = 0; switch (9) { case 1: r = 1; break; default: r = 2; } r;", "2"},
        {"while limit", "var i = 0; while (true) { i++; }", "error: While-loop results in an infinite loop."},
        {"missing semicolon", "var a = 1", "error: Missing \";\""},
        {"condition must be bool", "if (1) {}", "error: Conditions must have a static type of 'bool', got int."},
        {"try catch of throw", "var r; try { throw 'bad'; } catch (e) { r = e; } r;", "bad"},
        {"try catch of error", "var r; try { [][1]; } catch (e) { r = 'caught'; } r;", "caught"},
        {"on clause", "var r; try { throw 5; } on String catch (e) { r = 's'; } on int catch (e) { r = 'i'; } r;", "i"},
        {"finally", "var r = ''; try { r += 'a'; } finally { r += 'b'; } r;", "ab"},
        {"uncaught throw", "throw 'boom';", "error: boom"},
        {"throw null", "throw null;", "error: Throw of null."},
        {"closures per loop pass",
         "var fs = []; for (var i = 0; i < 3; i++) { fs.add(() => i); } fs.map((f) => f()).toList();", "[0, 1, 2]"},
    });
}

TEST(ProcessorTest, FunctionsAndLambdas)
{
    runTable({
        {"declaration", "int add(int a, [int b = 2]) { return a + b; } add(1);", "3"},
        {"named parameters", "int f({int a = 1, required int b}) => a + b; f(b: 5);", "6"},
        {"missing required named", "int f({required int b}) => b; f();", "error: Missing argument \"b\" in function f"},
        {"missing positional", "int add(int a) => a; add();", "error: Missing argument \"a\" in function add"},
        {"argument type", "int f(int a) => a; f('x');",
         "error: Invalid Argument \"a\". expected \"int\" but got \"String\" in function f"},
        {"return type", "int f() { return 'a'; } f();",
         "error: Function f has return type of int but returned value is of type String"},
        {"recursion", "int fib(int n) => n < 2 ? n : fib(n - 1) + fib(n - 2); fib(15);", "610"},
        {"deep recursion", "int f(int n) => f(n + 1); f(0);",
         "error: Function \"f\" was called more than 512 levels deep. Check that its recursion reaches a case that "
         "stops calling it."},
        {"lambda", "var twice = (x) => x * 2; twice(4);", "8"},
        {"block lambda returns null without return", "var f = (x) { x * 2; }; f(1);", "null"},
        {"closure counter", "var c = 0; var inc = () { c++; return c; }; inc(); inc();", "2"},
        {"local function", "int outer() { int inner(int x) => x + 1; return inner(1); } outer();", "2"},
        {"higher order", "[3, 1, 2].map((x) => x * 10).toList();", "[30, 10, 20]"},
        {"where prints as iterable", "[1, 2, 3].where((x) => x > 1);", "(2, 3)"},
        {"fold", "[1, 2, 3].fold(0, (a, b) => a + b);", "6"},
        {"sort with comparator", "var l = [3, 1, 2]; l.sort((a, b) => b - a); l;", "[3, 2, 1]"},
        {"remove by value", "var l = [5, 6, 7]; l.remove(5); l;", "[6, 7]"},
    });
}

TEST(ProcessorTest, EverydayDartForms)
{
    runTable({
        {"for-in with final", "var s = 0; for (final x in [1, 2, 3]) { s += x; } s;", "6"},
        {"for-in with final in a function", "int f() { var s = 0; for (final x in [1, 2]) { s += x; } return s; } f();",
         "3"},
        {"for-in with a final type", "var s = ''; for (final String x in ['a', 'b']) { s += x; } s;", "ab"},
        {"final loop variable", "for (final x in [1]) { x = 2; }",
         "error: Cannot change the value of final variable \"x\"."},
        {"@override on a method", "class A { int n = 1; @override String toString() => 'an A'; } '${A()}';", "an A"},
        {"annotation with arguments", "var a = 1; @Deprecated('use g') int f() => 2; f();", "2"},
        {"annotation first in the code", "@pragma('vm:prefer-inline') int f() => 3; f();", "3"},
        {"at sign inside a text", "'a @b';", "a @b"},
        {"null-aware index on null", "Map? m; m?['k'];", "null"},
        {"null-aware index on a map", "var m = {'k': 1}; m?['k'];", "1"},
        {"null-aware index chain", "var m = {'k': [5]}; m?['k']?[0];", "5"},
        {"null-aware index with ??", "Map? m; m?['k'] ?? 'none';", "none"},
        {"null-aware index write on null", "Map? m; m?['k'] = 1; m;", "null"},
        {"conditional with a list branch", "var c = true; c ? [3] : [4];", "[3]"},
        {"conditional with list branches both", "var c = false; c ? [1] : c ? [2] : [3];", "[3]"},
        {"null-aware index inside a conditional", "Map? m; var c = true; c ? m?['k'] : 0;", "null"},
    });
}

TEST(ProcessorTest, ThrowAndCatchOfCoreErrors)
{
    runTable({
        {"on Exception", "var r; try { throw Exception('bad'); } on Exception catch (e) { r = '$e'; } r;",
         "Exception: bad"},
        {"FormatException is an Exception",
         "var r; try { throw FormatException('f'); } on Exception catch (e) { r = 'x'; } r;", "x"},
        {"ArgumentError", "var r; try { throw ArgumentError('bad'); } catch (e) { r = '$e'; } r;",
         "Invalid argument(s): bad"},
        {"RangeError is an ArgumentError",
         "var r; try { throw RangeError('r'); } on ArgumentError catch (e) { r = e.message; } r;", "r"},
        {"StateError is an Error",
         "var r; try { throw StateError('s'); } on Exception catch (e) { r = 'exception'; } on Error catch (e) { "
         "r = 'error'; } r;",
         "error"},
        {"is test", "ArgumentError('x') is Error;", "true"},
        {"texts", "'${Exception()} ${StateError('s')} ${UnimplementedError()} ${UnsupportedError('u')}';",
         "Exception Bad state: s UnimplementedError Unsupported operation: u"},
        {"uncaught", "throw ArgumentError('bad');", "error: Invalid argument(s): bad"},
        {"an undefined name is no catchable failure", "var r = 'none'; try { undefinedName; } catch (e) { r = 'caught'; } r;",
         "error: Variable \"undefinedName\" does not exist in MainScope"},
        {"a runtime failure is", "var r = 'none'; try { [][1]; } catch (e) { r = 'caught'; } r;", "caught"},
        {"a type failure is", "var r = 'none'; try { int x = 1; x = 'a'; } catch (e) { r = 'caught'; } r;", "caught"},
    });
}

TEST(ProcessorTest, DeclarationsAndReturnsAreChecked)
{
    runTable({
        {"int function falling off its end", "int f() { if (false) { return 1; } } f();",
         "error: Function f has return type of int but returned value is null"},
        {"nullable function falling off its end", "int? f() {} f();", "null"},
        {"void function", "void f() {} f();", "null"},
        {"redeclaration", "var a = 1; var a = 2;", "error: Variable \"a\" already exists."},
        {"typed redeclaration", "int a = 1; String a = 'x';", "error: Variable \"a\" already exists."},
        {"local redeclaration", "void f() { var a = 1; var a = 2; } f();", "error: Variable \"a\" already exists."},
        {"shadowing in an inner block", "int f() { var a = 1; if (true) { var a = 2; } return a; } f();", "1"},
        {"final assigned later", "final int n; n = 1; n;", "1"},
        {"final assigned twice", "final int n; n = 1; n = 2;",
         "error: Cannot change the value of final variable \"n\"."},
        {"final assigned later keeps its type", "final int n; n = 'a';", "error: Can't assign String to int"},
        {"local final assigned later", "int f() { final int n; n = 3; return n; } f();", "3"},
        {"local final assigned twice", "int f() { final int n; n = 3; n = 4; return n; } f();",
         "error: Cannot change the value of final variable \"n\"."},
        {"default naming a variable", "var d = 1; int f([int x = d]) => x; f();",
         "error: The default value of an optional parameter must be constant."},
        {"default naming a local variable", "void f() { var d = 1; int g([int x = d]) => x; } f();",
         "error: The default value of an optional parameter must be constant."},
        {"default calling a function", "int g() => 1; int f([int x = g()]) => x; f();",
         "error: The default value of an optional parameter must be constant."},
        {"default naming a final", "final d = 2; int f([int x = d]) => x; f();", "2"},
        {"constant defaults", "int f({int x = 1 + 2, List<int> l = const [1]}) => x + l.length; f();", "4"},
        {"enum default", "enum E { a, b } E f([E e = E.b]) => e; f();", "E.b"},
        {"constructor default", "int f([Duration d = const Duration(seconds: 2)]) => d.inSeconds; f();", "2"},
        {"print without argument", "print();", "error: Missing argument \"object\" in function print"},
        {"print with two", "print(1, 2);", "error: Too many positional arguments in function print: expected 1, got 2"},
    });

    // A new run in the same scope declares again what the earlier runs
    // declared; within one run a name is declared once, and a variable the
    // host put into the scope is never declared over.
    auto scope = Processor::build("Rerun");
    scope->onEvent = [](const ProcessorEvent &) {};
    Processor::ExecuteOptions options;
    ProcessorConfig config;
    config.returnOutput = true;
    options.config = config;
    scope->executeCode("var a = 1;");
    EXPECT_EQ(vyk::toDisplayUtf8(nullptr, scope->executeCode("String a = 'two'; a;", options).value), "two");
    auto failure = [&](const std::string &code) {
        try {
            scope->executeCode(code);
        } catch (const VykProcessError &e) {
            return e.message();
        }
        return std::string("ok");
    };
    EXPECT_EQ(failure("var a = 1; var b = 2; var a = 3;"), "Variable \"a\" already exists.");
    scope->declareVariable("host", vyk::Value::integer(1), DataType::intType(), false, false);
    EXPECT_EQ(failure("var host = 2;"), "Variable \"host\" already exists.");
    scope->destroyProcess();
    EXPECT_EQ(failure("var a = 1;"), "ok");
}

TEST(ProcessorTest, ClassesAndEnums)
{
    runTable({
        {"class with constructor",
         "class P { int x; P(this.x); int twice() => x * 2; } var p = P(3); p.twice();", "6"},
        {"fields are per instance",
         "class A { List<int> l = []; } var a = A(); var b = A(); a.l.add(1); b.l.length;", "0"},
        {"identity equality", "class A { int x = 1; } A() == A();", "false"},
        {"toString override", "class A { String toString() => 'an A'; } '${A()}';", "an A"},
        {"named constructor", "class P { int x = 0; P.origin() { x = 0; } } P.origin().x;", "0"},
        {"static member", "class K { static int n = 3; static int twice() => n * 2; } K.twice();", "6"},
        {"field initialiser sees globals", "var base = 10; class A { int v = base + 1; } A().v;", "11"},
        {"method uses field", "class C { int n = 0; void inc() { n++; } } var c = C(); c.inc(); c.inc(); c.n;", "2"},
        {"inheritance unsupported", "class B extends A {}", "error: Inheritance (\"extends\") is not supported"},
        {"enum", "enum Color { red, green } Color.green.index;", "1"},
        {"enum text", "enum Color { red, green } '${Color.red}';", "Color.red"},
        {"enum values", "enum E { a, b } E.values.length;", "2"},
        {"instance default text", "class Z {} '${Z()}';", "Instance of 'Z'"},
        {"missing field", "class Z {} Z().q;", "error: Reference error: variable \"q\" not found in type \"Z\""},
    });
}

TEST(ProcessorTest, TypedCollectionsCheckWhatTheyStore)
{
    runTable({
        {"declared list types its literal", "List<int> xs = [1, 2]; xs[0] = 'a';",
         "error: Cannot store a value of type String in List<int>"},
        {"declared list checks add", "List<int> xs = []; xs.add('a');",
         "error: Cannot store a value of type String in List<int>"},
        {"int goes into a double slot as a double", "List<double> d = [1]; d[0] = 3; d.add(4); d;", "[3.0, 4.0]"},
        {"text index on a named list", "List<int> xs = [1, 2]; xs['a'];",
         "error: Cannot assign value to non-indexable type: List<int>"},
        {"text index write on a named list", "List<int> xs = [1, 2]; xs['a'] = 3;",
         "error: Cannot assign value to non-indexable type: List<int>"},
        {"text index on a list literal", "[10, 20]['1'];", "error: Invalid type: expected int, got String."},
        {"text index behind a bracket", "var g = [[1]]; g[0]['a'];",
         "error: Invalid key type \"String\" for accessing nested List<dynamic>"},
        {"text index on a named text", "var s = 'abc'; s['a'];",
         "error: Cannot assign value to non-indexable type: String"},
        {"map key type checked on write", "Map<String, int> m = {}; m[1] = 2;",
         "error: Cannot assign value to non-indexable type: Map<String, int>"},
        {"map value type checked on write", "Map<String, int> m = {}; m['a'] = 'b';",
         "error: Cannot store a value of type String in Map<String, int>"},
        {"a failed write stores nothing", "var m = <String, int>{}; try { m[1] = 2; } catch (e) {} m;", "{}"},
        {"map read with another key type gives null", "Map<String, int> m = {'a': 1}; m[1];", "null"},
        {"typed map literal", "<String, int>{1: 2};", "error: Cannot store a value of type int in Map<String, int>"},
        {"typed map keeps working", "Map<String, double> m = {'a': 1}; m['a'] += 1; m['b'] = 2; m;",
         "{a: 2.0, b: 2.0}"},
        {"map methods check entries", "Map<String, int> m = {}; m.putIfAbsent(2, () => 3);",
         "error: Cannot store a value of type int in Map<String, int>"},
        {"map addAll", "Map<String, int> m = {}; m.addAll({'b': 'c'});",
         "error: Cannot store a value of type String in Map<String, int>"},
        {"map update", "Map<String, int> m = {'a': 1}; m.update('a', (v) => 'z');",
         "error: Cannot store a value of type String in Map<String, int>"},
        {"empty braces for a declared set", "Set<int> s = {}; s.add(1); s;", "{1}"},
        {"typed set", "Set<int> s = {}; s.add('x');", "error: Cannot store a value of type String in Set<int>"},
        {"field map", "class A { Map<String, int> counts = {}; } A().counts[3] = 1;",
         "error: Cannot assign value to non-indexable type: Map<String, int>"},
        {"untyped map takes any entry", "var m = {}; m[1] = 'a'; m['b'] = 2; m;", "{1: a, b: 2}"},
    });
}

TEST(ProcessorTest, CallsByName)
{
    runTable({
        {"static function then operator", "static int twice(int x) { return x * 2; } twice(1) + 3;", "5"},
        {"unknown name", "foo(1);", "error: Method foo not found"},
        {"variable holding a function", "var f = (x) => x + 1; f(2);", "3"},
        {"variable holding a number", "var k = 3; k(2);", "error: k is not a Method."},
        {"function-typed variable holding null", "Function? g; g(2);", "error: g is not a Method."},
        {"parameter holding a number", "void t(int f) { f(2); } t(1);", "error: f is not a Method."},
        {"called value", "(1)(2);", "error: 1 is Not a function"},
        {"called call result", "int one() => 1; one()(2);", "error: 1 is Not a function"},
        {"parenthesised variable is called as a value", "var x = 3; (x)(2);", "error: 3 is Not a function"},
        {"parenthesised local", "void g() { var y = [1]; (y)(1); } g();", "error: [1] is Not a function"},
        {"parenthesised function", "int f(int a) => a * 2; (f)(2) + 1;", "5"},
        {"parenthesised property is not a method call", "var s = 'abc'; (s.length)(2);", "error: 3 is Not a function"},
        {"parenthesised method tear-off", "class A { int v = 1; int m(int a) => a + v; } (A().m)(2);", "3"},
        {"call result called", "var add = (a) => (b) => a + b; add(1)(2);", "3"},
        {"class before scope function", "int P(int x) => x; class P { int x = 0; P(this.x); } P(3).x;", "3"},
        {"group", "1 + (2);", "3"},
        {"return of a group", "int r() { return (1) + 1; } r();", "2"},
    });
}

TEST(ProcessorTest, DeclarationsIndexingAndMisplacedCode)
{
    runTable({
        {"bare declaration assigned later", "int y; y = 2; y;", "2"},
        {"bare local declaration", "int f() { int y; y = 2; return y; } f();", "2"},
        {"bare declaration keeps its type", "int y; y = 'a';", "error: Can't assign String to int"},
        {"bare redeclaration", "int x = 1; int x;", "error: Variable \"x\" already exists."},
        {"nested list index", "var g = [[1, 2, 3]]; g[0][5];",
         "error: List index 5 out of bounds for nested list of length 3"},
        {"nested string index", "var g = ['abc']; g[0][5];",
         "error: String index 5 out of bounds for nested string of length 3"},
        {"nested key type", "var g = [true]; g[0][1];", "error: Invalid key type \"int\" for accessing nested bool"},
        {"first index stays plain", "var g = [[1]]; g[1];", "error: List index 1 out of bounds for list of length 1"},
        {"catch without try", "catch (e) {}",
         "error: \"catch\" must follow a try block: try { … } catch (e) { … }."},
        {"compound assignment to a value", "1 += 2;", "error: \"+=\" requires a variable on the left side."},
        {"compound assignment to a call", "int f() => 1; f() *= 2;",
         "error: \"*=\" requires a variable on the left side."},
    });
}

TEST(ProcessorTest, ClassBodiesOnlyDeclare)
{
    runTable({
        {"call", "class Q { print('x'); }", "error: Method call is not allowed in this context."},
        {"call in an expression", "class Q { foo(1) + 2; }", "error: Method call is not allowed in this context."},
        {"if", "class Q { if (true) {} }", "error: The \"if\" statement is not allowed in declarative mode."},
        {"for", "class Q { for (;;) {} }", "error: The \"for\" statement is not allowed in declarative mode."},
        {"while", "class Q { while (true) {} }",
         "error: The \"while\" statement is not allowed in declarative mode."},
        {"switch", "class Q { switch (1) {} }",
         "error: The \"switch\" statement is not allowed in declarative mode."},
        {"try", "class Q { try {} catch (e) {} }", "error: The \"try\" statement is not allowed in declarative mode."},
        {"method without return type", "class Q { foo() { return 1; } bar() => 2; } Q().foo() + Q().bar();", "3"},
    });
}

TEST(ProcessorTest, CallsSearchStaticCommonThenScopeFunctions)
{
    auto parent = Processor::build("CallParent");
    auto scope = Processor::build("CallChild", {.parent = parent});
    Processor::ExecuteOptions options;
    ProcessorConfig config;
    config.returnOutput = true;
    options.config = config;
    auto value = [&](const std::string &code) { return vyk::toDisplayUtf8(nullptr, scope->executeCode(code, options).value); };

    scope->executeCode("String who() => 'scope';");
    EXPECT_EQ(value("who();"), "scope");
    auto source = Processor::build("CommonSource");
    source->executeCode("String who() => 'common';");
    Processor::commonFunctions()["who"] = source->functions.at("who");
    Processor::structureChanged();
    EXPECT_EQ(value("who();"), "common");
    parent->executeCode("static String who() => 'parent static';");
    EXPECT_EQ(value("who();"), "parent static");
    scope->executeCode("static String who() => 'static';");
    EXPECT_EQ(value("who();"), "static");
    Processor::commonFunctions().erase("who");
    Processor::structureChanged();

    // A registered scope called by name runs its own function of that name,
    // inside that scope.
    auto card = Processor::build("CardScope");
    card->executeCode("var title = 'card'; String CardScope(String suffix) => title + suffix;");
    EXPECT_EQ(value("CardScope('!');"), "card!");
    auto bare = Processor::build("BareScope");
    try {
        scope->executeCode("BareScope();");
        FAIL() << "expected an error";
    } catch (const VykProcessError &e) {
        EXPECT_EQ(e.type(), VykProcessErrorType::referenceError);
        EXPECT_EQ(e.message(), "No constructor \"BareScope\" found in class \"BareScope\".");
    }
    for (const char *name : {"CardScope", "BareScope", "CommonSource"})
        Processor::processorMap().erase(name);
}

TEST(ProcessorTest, ErrorsReachTheEventReceiverWithLocation)
{
    auto scope = Processor::build("Loc");
    std::vector<std::string> events;
    scope->onEvent = [&](const ProcessorEvent &e) {
        if (auto *pe = dynamic_cast<const ProcessErrorEvent *>(&e))
            events.push_back(pe->error.toString());
    };
    try {
        scope->executeCode("var a = 1;\nvar b = zz;");
        FAIL() << "expected an error";
    } catch (const VykProcessError &e) {
        EXPECT_EQ(e.type(), VykProcessErrorType::referenceError);
        ASSERT_TRUE(e.location().has_value());
        EXPECT_EQ(e.location()->first, 8);
        EXPECT_EQ(e.code().value_or(""), "var@b=zz;");
    }
    ASSERT_EQ(events.size(), 1u);
    EXPECT_EQ(events[0], "[(8, 9)] Variable \"zz\" does not exist in Loc [ReferenceError] (Loc)");

    // A syntax error of cleaning reaches the caller without an event.
    events.clear();
    EXPECT_THROW(scope->executeCode("foo("), VykProcessError);
    EXPECT_TRUE(events.empty());

    // Inside a try body errors are left to the user's catch.
    events.clear();
    scope->executeCode("try { var q = [][1]; } catch (e) {}");
    EXPECT_TRUE(events.empty());

    // An error leaving a deep recursion is shown once, not once per call.
    events.clear();
    EXPECT_THROW(scope->executeCode("int down(int n) => down(n + 1); down(0);"), VykProcessError);
    EXPECT_EQ(events.size(), 1u);
}

TEST(ProcessorTest, PrintAndScopesPersistAcrossRuns)
{
    std::vector<std::string> printed;
    EXPECT_EQ(run("print('hi'); print(1.5); 0;", &printed), "0");
    EXPECT_EQ(printed, (std::vector<std::string>{"hi", "1.5"}));

    auto scope = Processor::build("Persist");
    scope->executeCode("var total = 1; int add(int x) => total + x;");
    Processor::ExecuteOptions options;
    ProcessorConfig config;
    config.returnOutput = true;
    options.config = config;
    EXPECT_EQ(scope->executeCode("add(2);", options).value.asInt(), 3);
    auto child = Processor::build("Child", Processor::BuildOptions{scope, nullptr, false, false});
    EXPECT_EQ(child->executeCode("total = 5; add(1);", options).value.asInt(), 6);
}

namespace {

// Checks code without running it; answers "ok" or "error: <message>".
std::string check(const std::string &code, std::vector<std::string> *printed = nullptr)
{
    auto scope = Processor::build("CheckScope");
    scope->onEvent = [](const ProcessorEvent &) {};
    std::vector<std::string> lines;
    auto saved = Processor::printHook();
    Processor::printHook() = [&](const std::string &line) { lines.push_back(line); };
    std::string result = "ok";
    try {
        Processor::ExecuteOptions options;
        options.type = OperationType::checkOnly;
        scope->executeCode(code, options);
    } catch (const VykProcessError &e) {
        result = "error: " + e.message();
    }
    Processor::printHook() = saved;
    Processor::operationType = OperationType::regular;
    if (printed)
        *printed = lines;
    return result;
}

} // namespace

TEST(ProcessorTest, CheckOnlyRuns)
{
    struct Row { const char *label; const char *code; const char *expected; };
    const Row rows[] = {
        {"endless loop is checked once", "var i = 0; while (true) { i++; }", "ok"},
        {"endless for loop", "for (;;) { var x = 1; }", "ok"},
        {"both branches are checked", "int x = 1; if (x > 5) { x = 2; } else { x = 'a'; }",
         "error: Can't assign String to int"},
        {"unused function body is checked", "int f(int a) { String s = a; return 1; }",
         "error: Can't assign int to String"},
        {"placeholder arithmetic types", "double f(int a) { double d = a / 2; int i = a ~/ 2; return d; }", "ok"},
        {"placeholder type mismatch", "void f(int a) { String s = a + 1; }", "error: Can't assign int to String"},
        {"recursion is checked once", "int f(int n) => f(n + 1);", "ok"},
        {"throw does not raise", "throw 'x';", "ok"},
        {"catch variable is dynamic", "try { var a = 1; } catch (e) { int n = e; }", "ok"},
        {"members of placeholders", "void f(String s) { int n = s.length; String u = s.toUpperCase(); }", "ok"},
        {"wrong member type", "void f(String s) { String n = s.length; }", "error: Can't assign int to String"},
        {"unknown name still fails", "void f() { q; }", "error: Variable \"q\" does not exist in CheckScope"},
        {"awaited placeholder", "Future<int> g() async => 1; Future<void> f() async { int x = await g(); }", "ok"},
        {"async body", "Future<void> f() async { String s = 1; }", "error: Can't assign int to String"},
        {"awaited type", "Future<int> g() async => 1; Future<void> f() async { var x = await g(); String s = x; }",
         "error: Can't assign int to String"},
        {"awaiting no future", "int h() => 1; Future<void> f() async { var x = await h(); String s = x; }",
         "error: Can't assign int to String"},
        {"awaiting if runs both branches",
         "Future<bool> c() async => false; Future<void> f() async { if (await c()) { int a = 1; } else { String s = 1; } }",
         "error: Can't assign int to String"},
        {"async loop body", "Future<void> f() async { for (var i = 0; i < 3; i++) { await f(); String s = 1; } }",
         "error: Can't assign int to String"},
        {"async catch variable", "Future<void> f() async { try { await f(); } catch (e) { int n = e; String s = e; } }",
         "ok"},
        {"async return type", "Future<String> f() async { return 1; }",
         "error: Function f has return type of Future<String> but returned value is of type int"},
        {"unknown name in an async body", "Future<int> f() async { q; }",
         "error: Variable \"q\" does not exist in CheckScope"},
        {"return ends an async body", "Future<void> f() async { return; String s = 1; }", "ok"},
        {"functions call ones declared below", "int a() => b() + 1; int b() => 2;", "ok"},
        {"a null test guards an empty local", "void f() { String? s; if (s != null) { int n = s.length; } }", "ok"},
        {"a type test guards an empty local", "void f() { Object? o; if (o is String) { int n = o.length; } }", "ok"},
        {"null assertion of an empty local", "void f() { int? n; int m = n!; }", "ok"},
        {"an empty local keeps its type", "void f() { int? n; String t = n; }", "error: Can't assign int to String"},
        {"an empty late final local", "void f(bool b) { final int n; if (b) { n = 1; } }", "ok"},
        {"method body of a class", "class A { int f() { String s = 1; return 1; } }", "error: Can't assign int to String"},
        {"static method body", "class A { static int f() { String s = 1; return 1; } }",
         "error: Can't assign int to String"},
        {"constructor body", "class A { A(int y) { String s = y; } }", "error: Can't assign int to String"},
        {"members see fields and each other",
         "class Q { int x; Q({required this.x}); static int n = 1; int twice() => x * 2 + n; "
         "Q copy({int? x}) => Q(x: x ?? this.x); factory Q.one() { return Q(x: 1); } }",
         "ok"},
        {"calling a text placeholder", "void f(String s) { s(1); }", "error: s is not a Method."},
        {"returns in both branches", "int f(bool b) { if (b) { return 1; } else { return 2; } }", "ok"},
        {"core errors", "void f() { throw StateError('s'); } try { f(); } on StateError catch (e) { print('$e'); }",
         "ok"},
    };
    for (const Row &r : rows)
        EXPECT_EQ(check(r.code), r.expected) << r.label;

    std::vector<std::string> printed;
    EXPECT_EQ(check("print('hidden');", &printed), "ok");
    EXPECT_TRUE(printed.empty());
}

TEST(ProcessorTest, DeclarativeRunsOnlyDeclare)
{
    auto scope = Processor::build("Decl");
    scope->onEvent = [](const ProcessorEvent &) {};
    auto declare = [&](const std::string &code) {
        Processor::ExecuteOptions options;
        options.declarativeOnly = true;
        try {
            scope->executeCode(code, options);
        } catch (const VykProcessError &e) {
            return e.message();
        }
        return std::string("ok");
    };
    EXPECT_EQ(declare("int f() => 2; var x = f();"), "ok");
    EXPECT_EQ(scope->findVariable("x")->storedValue.asInt(), 2);
    EXPECT_EQ(declare("f();"), "Cannot call function \"f\" in declarative mode.");
    EXPECT_EQ(declare("x = 3;"), "Cannot set variable \"x\" in declarative mode.");
    EXPECT_EQ(declare("if (true) {}"), "The \"if\" statement is not allowed in declarative mode.");
    EXPECT_EQ(declare("for (var i in [1]) {}"), "The \"for\" statement is not allowed in declarative mode.");
}
