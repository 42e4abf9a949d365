#pragma once

#include <set>
#include <string>

namespace brevane {

// Case conversions of names shown in the editor and written into exported
// Dart code. ASCII only: names of parameters, components and variables are
// identifiers.
struct StringOperation {
    // "main_axis" -> "Main Axis"; "text value" -> "Text Value";
    // "mainAxisSize" -> "Main Axis Size".
    static std::string toNormalCase(const std::string &text);
    // Words joined capitalised; the first lower-cased with startWithLower.
    static std::string toCamelCase(const std::string &text, bool startWithLower = false);
    static std::string toSnakeCase(const std::string &text);
    static std::string toValidIdentifier(const std::string &text,
                                         const std::set<std::string> &existingNames = {});
    static std::string toLower(std::string text);
};

} // namespace brevane
