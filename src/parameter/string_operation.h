#pragma once

#include <set>
#include <string>
#include <vector>

namespace brevane {

// Stateless text operations: case conversions of names (identifiers, file
// and class names, display labels) and the making and inspection of Dart
// string literals. Texts are UTF-8; words and identifiers are ASCII, and
// characters outside ASCII letters and digits end a word and are dropped.
struct StringOperation {
    // "myVariableName" -> my, Variable, Name; "JSONParser" -> JSON, Parser;
    // "userID" -> userID (a lone capital joins the word before it).
    static std::vector<std::string> groupIntoWords(const std::string &text);
    // Words joined, each with an upper-case first letter and the rest lower.
    static std::string toCamelCase(const std::string &text, bool startWithLower = false);
    static std::string toSnakeCase(const std::string &text);
    // For display: "main_axis" -> "Main Axis"; "mainAxisSize" -> "Main Axis Size".
    static std::string toNormalCase(const std::string &text);
    // First character upper-cased, the rest unchanged; a text of at most one
    // character is lower-cased.
    static std::string capitalize(const std::string &text);
    // A Dart identifier not among existingNames ("2nd value" -> "var2ndValue").
    static std::string toValidIdentifier(const std::string &text,
                                         const std::set<std::string> &existingNames = {});
    // Comma-separated search tags ("blueSky sunset_beach" -> "blue,Sky,sunset,beach").
    static std::string extractTags(const std::string &text);

    // A plain text, or one already written as a Dart string literal, as a
    // Dart string literal whose live interpolations stay live.
    static std::string formatDartStringLiteral(const std::string &text);
    // Index of the brace that closes an interpolation opened just before
    // `start`, skipping string literals of every quoting form; -1 when none.
    static long findMatchingBrace(const std::string &text, size_t start);
    // Escapes every "$" that cannot start an interpolation.
    static std::string escapeInvalidDollarsInString(const std::string &text);
    // Whether the text holds an unescaped "$name" or "${...}".
    static bool hasInterpolation(const std::string &text);

    // ASCII lower-casing of names.
    static std::string toLower(std::string text);
};

} // namespace brevane
