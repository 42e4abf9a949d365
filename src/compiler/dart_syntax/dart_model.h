#pragma once

#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace brevane::dart_syntax {

// A top-level function of an outline. Indexes are byte offsets into the
// parsed text.
struct DartFunctionModel {
    std::string name;
    size_t startIndex = 0;
    // The closing brace, or the semicolon ending an expression body.
    size_t endIndex = 0;
    // Empty when none is written or it is "dynamic".
    std::string returnType;
    std::string typeParameters; // "<T>" or ""
    std::string parameters;     // between the parentheses
    bool isAsync = false;
    // Between the braces; an expression body "=> e;" is kept as the
    // statement "return e;".
    std::string body;
};

struct DartClassModel {
    std::string name;
    std::string text;
};

// An outline of Dart source: its top-level functions and classes, and the
// remaining text with those cut out.
struct DartCodeModel {
    std::vector<DartFunctionModel> functions;
    std::vector<DartClassModel> classes;
    std::string remaining;

    DartFunctionModel *function(std::string_view name);
};

[[nodiscard]] DartCodeModel parseDartModel(std::string_view text);

// Writes the outline back: the remaining text, then each function and each
// class, each followed by two line breaks.
[[nodiscard]] std::string convertModelToDart(const DartCodeModel &model);

} // namespace brevane::dart_syntax
