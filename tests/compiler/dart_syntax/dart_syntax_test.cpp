#include "compiler/dart_syntax/dart_syntax.h"

#include <gtest/gtest.h>

#include <string>

using namespace brevane::dart_syntax;

namespace {

const char *kWidgetFile = R"dart(import 'package:flutter/material.dart';

class CounterPage extends StatefulWidget {
  const CounterPage({super.key, required this.title, this.onTap});

  final String title;
  final VoidCallback? onTap;

  @override
  State<CounterPage> createState() => _CounterPageState();
}

class _CounterPageState extends State<CounterPage> {
  int _count = 0;
  late final List<String> _items = <String>['a', 'b'];
  Map<String, dynamic>? data;

  Future<void> _load() async {
    final value = await Future.value(data?['x'] ?? 1);
    setState(() => _count += value as int);
  }

  @override
  Widget build(BuildContext context) {
    return Scaffold(
      appBar: AppBar(title: Text('${widget.title}: $_count')),
      body: Column(
        children: [
          for (final item in _items) Text(item),
          if (_count > 2) const SizedBox(height: 8) else const Divider(),
          ...?data?.keys.map((k) => Text(k)),
        ],
      ),
      floatingActionButton: FloatingActionButton(
        onPressed: () {
          _count++;
          widget.onTap?.call();
        },
        child: const Icon(Icons.add),
      ),
    );
  }
}
)dart";

} // namespace

TEST(DartSyntax, ValidSourcesPass)
{
    EXPECT_EQ(describeErrors(checkDart(kWidgetFile)), "");
    EXPECT_EQ(describeErrors(checkDart("")), "");
    EXPECT_EQ(describeErrors(checkDart("enum Kind { a, b }\nmixin M on Object {}\nextension E on int { int get twice => this * 2; }\n")), "");
    EXPECT_EQ(describeErrors(checkDartExpression("Container(width: 10.0, child: Text('h\\u00e9'))")), "");
    EXPECT_EQ(describeErrors(checkDartExpression("a ?? b..c = 1")), "");
    EXPECT_EQ(describeErrors(checkDartStatements("final a = await f();\nif (a > 1) { print(a); }\nreturn;")), "");
}

TEST(DartSyntax, BrokenSourcesAreCaughtWithTheirPlace)
{
    struct Case {
        const char *name;
        std::string text;
        int line;
    };
    const Case cases[] = {
        {"unclosed class", "class A {\n  int x = 1;\n", 0},
        {"stray token", "void main() {\n  print('a') )\n}\n", 2},
        {"missing semicolon", "void main() {\n  final a = 1\n  print(a);\n}\n", 0},
        {"unterminated string", "void main() {\n  print('abc);\n}\n", 0},
        {"assignment without target", "void main() {\n  var = 3;\n}\n", 2},
    };
    for (const Case &c : cases) {
        std::vector<DartSyntaxError> errors = checkDart(c.text);
        ASSERT_FALSE(errors.empty()) << c.name;
        if (c.line) {
            EXPECT_EQ(errors.front().line, c.line) << c.name << ": " << describeErrors(errors);
        }
        EXPECT_FALSE(errors.front().kind.empty()) << c.name;
    }
}

TEST(DartSyntax, SnippetPositionsAreInsideTheSnippet)
{
    std::vector<DartSyntaxError> errors = checkDartExpression("Text('a',\n  style: ])");
    ASSERT_FALSE(errors.empty());
    EXPECT_EQ(errors.front().line, 2) << describeErrors(errors);
    EXPECT_EQ(errors.front().column, 8) << describeErrors(errors);
    EXPECT_EQ(errors.front().message(), "2:8: Unexpected ': ]'");

    // A snippet must not close the wrapper and go on with its own code.
    std::vector<DartSyntaxError> escaped = checkDartExpression("1);\n}\nvoid evil() {\n(2");
    ASSERT_FALSE(escaped.empty());
    EXPECT_EQ(escaped.front().line, 2) << describeErrors(escaped);
    EXPECT_FALSE(checkDartExpression("1); print(2").empty());
    EXPECT_FALSE(checkDartStatements("}\nvoid other() {").empty());
    EXPECT_FALSE(checkDartStatements("print(1)").empty());
    EXPECT_FALSE(checkDartExpression("").empty());
}

TEST(DartSyntax, ColumnsCountCharacters)
{
    std::vector<DartSyntaxError> errors = checkDartStatements("final s = 'é'; ]");
    ASSERT_FALSE(errors.empty());
    EXPECT_EQ(errors.front().column, 16) << describeErrors(errors);
}

TEST(DartSyntax, HostileInputEndsInErrorsNotACrash)
{
    std::string deep = "void main() { f(" + std::string(1000, '[') + std::string(1000, ']') + "); }";
    EXPECT_EQ(describeErrors(checkDart(deep)), "");
    std::string unclosed = "void main() { f(" + std::string(1000, '(');
    EXPECT_FALSE(checkDart(unclosed).empty());
    EXPECT_FALSE(checkDart(std::string("\0\xff\xfe class", 9)).empty());
    std::string garbage;
    for (int i = 0; i < 500; ++i)
        garbage += "} ) ] ;; class ";
    std::vector<DartSyntaxError> errors = checkDart(garbage);
    EXPECT_FALSE(errors.empty());
    EXPECT_LE(errors.size(), 50u);
}

TEST(DartSyntax, TreeGivesNodesFieldsAndText)
{
    DartTree tree("var w = Text('hi', style: s);\n");
    ASSERT_TRUE(tree.errors().empty());
    DartNode root = tree.root();
    EXPECT_EQ(root.type(), "program");
    // Find the argument list by walking named children.
    std::vector<DartNode> stack{root};
    DartNode args;
    while (!stack.empty() && args.isNull()) {
        DartNode n = stack.back();
        stack.pop_back();
        if (n.type() == "arguments")
            args = n;
        for (int i = 0; i < n.namedChildCount(); ++i)
            stack.push_back(n.namedChild(i));
    }
    ASSERT_FALSE(args.isNull());
    EXPECT_EQ(args.text(), "('hi', style: s)");
    EXPECT_EQ(args.line(), 1);
    EXPECT_EQ(args.namedChildCount(), 2);
    EXPECT_EQ(args.namedChild(1).text(), "style: s");
    EXPECT_FALSE(args.parent().isNull());
    EXPECT_TRUE(args.namedChild(5).isNull());

    DartTree moved = std::move(tree);
    EXPECT_EQ(moved.root().type(), "program");
}
