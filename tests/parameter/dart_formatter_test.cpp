#include "parameter/dart_formatter.h"

#include "common/app_exception.h"
#include "parameter/operation_cubit.h"

#include <gtest/gtest.h>

namespace brevane {
namespace {

TEST(DartFormatter, LaysOutByNestingAndKeepsTokens)
{
    const struct {
        const char *name;
        const char *source;
        const char *formatted;
    } rows[] = {
        {"indentation by brackets",
         "void onTap() {\nif (a) {\n      print([\n1,\n2,\n]);\n} else {\nprint(2);\n  }\n}",
         "void onTap() {\n  if (a) {\n    print([\n      1,\n      2,\n    ]);\n  } else {\n    print(2);\n  }\n}\n"},
        {"blank runs and trailing blanks",
         "\n\nvoid a() {}   \n\n\n\nvoid b() {}\n\n",
         "void a() {}\n\nvoid b() {}\n"},
        {"brackets in strings and comments are text",
         "void a() {\nprint('{(');  // ) }\n/* { */ print(\"]\");\n}",
         "void a() {\n  print('{(');  // ) }\n  /* { */ print(\"]\");\n}\n"},
        {"multi-line strings keep their lines",
         "void a() {\nfinal s = '''\n   keep { this\n''';\n  print(s);\n}",
         "void a() {\n  final s = '''\n   keep { this\n''';\n  print(s);\n}\n"},
    };
    for (const auto &row : rows) {
        SCOPED_TRACE(row.name);
        const std::string once = DartFormatter::componentModel().format(row.source);
        EXPECT_EQ(once, row.formatted);
        EXPECT_EQ(DartFormatter::componentModel().format(once), once) << "formatting is stable";
    }
    EXPECT_EQ(DartFormatter::componentModel().languageVersion(), "3.9.0");
    EXPECT_EQ(OperationCubit::formatDartCode("void a() {\nreturn;\n}"), "void a() {\n  return;\n}\n");
}

TEST(DartFormatter, CodeThatIsNotDartIsRefused)
{
    for (const char *source : {"void a() {", "void a() { print(1) }", "class {"}) {
        SCOPED_TRACE(source);
        try {
            (void)OperationCubit::formatDartCode(source);
            ADD_FAILURE() << "formatted";
        } catch (const AppException &error) {
            EXPECT_NE(std::string(error.what()).find("could not be parsed"), std::string::npos) << error.what();
        }
    }
}

} // namespace
} // namespace brevane
