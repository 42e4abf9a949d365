#include "compiler/dart_syntax/dart_syntax.h"
#include "models/project/project_shell_export.h"

#include <gtest/gtest.h>

namespace brevane {
namespace {

TEST(ProjectShellExport, ExtensionsFileParsesAndHoldsItsHelpers)
{
    const std::string &text = projectExtensionsCode();
    EXPECT_EQ(dart_syntax::describeErrors(dart_syntax::checkDart(text)), "");
    EXPECT_EQ(text.rfind("    import 'package:intl/intl.dart';\n    import '../main.dart';\nextension MyNum on num {", 0), 0u);
    for (const char *piece : {"double get w => dw*toDouble();", "T bvDefaultIfNull<T>(T? value, T Function() fallback)",
                              "String bvTextReplace(String text, String from, String to) => text.replaceAll(from, to);\n"}) {
        EXPECT_NE(text.find(piece), std::string::npos) << piece;
    }
}

} // namespace
} // namespace brevane
