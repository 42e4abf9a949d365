#pragma once

// The component model's Dart formatter: callback code and the editor's
// format command go through it. It checks the code with the Dart grammar and
// lays it out by nesting; it never changes tokens.

#include <string>

namespace brevane {

class DartFormatter {
public:
    explicit DartFormatter(std::string languageVersion) : m_languageVersion(std::move(languageVersion)) {}

    // The one formatter, made on first use.
    static const DartFormatter &componentModel();

    // A compilation unit laid out: two blanks per open bracket, no trailing
    // blanks, at most one empty line in a row, one line break at the end;
    // the inside of multi-line strings is kept as written. Throws
    // AppException naming the first syntax errors when the code is not Dart.
    std::string format(const std::string &source) const;

    const std::string &languageVersion() const { return m_languageVersion; }

private:
    std::string m_languageVersion;
};

} // namespace brevane
