#include "compiler/dart_syntax/dart_model.h"
#include "compiler/dart_syntax/dart_syntax.h"

#include <gtest/gtest.h>

using namespace brevane::dart_syntax;

TEST(DartModel, OutlineOfFunctionsClassesAndTheRest)
{
    const char *source = R"dart(// page code
int counter = 0;

Future<List<T>> load<T>(int a, {String? b}) async {
  // a brace in a comment }
  final s = '}';
  return [];
}

dynamic build(context) {
  print('x');
}

String label(int n) => 'n=$n';

class Helper {
  void run() {}
}
)dart";
    DartCodeModel model = parseDartModel(source);
    ASSERT_EQ(model.functions.size(), 3u);
    const DartFunctionModel &load = model.functions[0];
    EXPECT_EQ(load.name, "load");
    EXPECT_EQ(load.returnType, "Future<List<T>>");
    EXPECT_EQ(load.typeParameters, "<T>");
    EXPECT_EQ(load.parameters, "int a, {String? b}");
    EXPECT_TRUE(load.isAsync);
    EXPECT_NE(load.body.find("final s = '}';"), std::string::npos);
    EXPECT_EQ(source[load.endIndex], '}');
    EXPECT_EQ(model.functions[1].returnType, ""); // dynamic is not written
    EXPECT_FALSE(model.functions[1].isAsync);
    EXPECT_EQ(model.functions[2].body, "\n  return 'n=$n';\n");
    ASSERT_EQ(model.classes.size(), 1u);
    EXPECT_EQ(model.classes[0].name, "Helper");
    EXPECT_EQ(model.remaining, "// page code\nint counter = 0;");
    ASSERT_NE(model.function("build"), nullptr);
    EXPECT_EQ(model.function("initState"), nullptr);

    model.function("build")->returnType = "Widget";
    std::string written = convertModelToDart(model);
    EXPECT_NE(written.find("Widget build(context) {\n"), std::string::npos);
    EXPECT_NE(written.find("Future<List<T>> load<T>(int a, {String? b}) async {\n"), std::string::npos);
    EXPECT_EQ(describeErrors(checkDart(written)), "");
    // Written back and read again, the outline stays the same.
    DartCodeModel again = parseDartModel(written);
    ASSERT_EQ(again.functions.size(), 3u);
    EXPECT_EQ(again.functions[0].name, "load");
    EXPECT_EQ(again.functions[0].body.substr(1), load.body); // the emitter starts the body on a new line
    EXPECT_EQ(again.remaining, model.remaining);
}

TEST(DartModel, BrokenOrEmptySourceGivesWhatItCan)
{
    EXPECT_TRUE(parseDartModel("").functions.empty());
    DartCodeModel model = parseDartModel("void build(context) {\n  print(1);\n}\nvoid broken( {");
    ASSERT_FALSE(model.functions.empty());
    EXPECT_EQ(model.functions[0].name, "build");
}
