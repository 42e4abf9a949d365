#include "parameter/dart_formatter.h"

#include "common/app_exception.h"
#include "compiler/dart_syntax/dart_syntax.h"

#include <algorithm>
#include <vector>

namespace brevane {
namespace {

std::string rtrim(const std::string &s)
{
    const auto end = s.find_last_not_of(" \t\r");
    return end == std::string::npos ? std::string() : s.substr(0, end + 1);
}

std::string ltrim(const std::string &s)
{
    const auto begin = s.find_first_not_of(" \t\r");
    return begin == std::string::npos ? std::string() : s.substr(begin);
}

bool isOpen(char c)
{
    return c == '{' || c == '(' || c == '[';
}

bool isClose(char c)
{
    return c == '}' || c == ')' || c == ']';
}

// Where the scan of one line ends: inside a multi-line string (its quote) or
// in code, with the bracket depth changed by the line's code.
struct LineScan {
    // The line's brackets in order: true opens, false closes.
    std::vector<bool> brackets;
    int leadingCloses = 0;
    std::string openString; // "'''" or "\"\"\"" while a multi-line string goes on
    bool blockComment = false;
};

// Scans one line from the state the previous line left; brackets count only
// outside strings and comments.
LineScan scanLine(const std::string &line, const std::string &inString, bool inComment)
{
    LineScan scan;
    scan.openString = inString;
    scan.blockComment = inComment;
    bool leading = inString.empty() && !inComment;
    size_t i = 0;
    while (i < line.size()) {
        const char c = line[i];
        if (scan.blockComment) {
            if (line.compare(i, 2, "*/") == 0) {
                scan.blockComment = false;
                i += 2;
            } else {
                ++i;
            }
            continue;
        }
        if (!scan.openString.empty()) {
            if (c == '\\') {
                i += 2;
            } else if (line.compare(i, 3, scan.openString) == 0) {
                i += 3;
                scan.openString.clear();
            } else {
                ++i;
            }
            continue;
        }
        if (line.compare(i, 2, "//") == 0)
            break;
        if (line.compare(i, 2, "/*") == 0) {
            scan.blockComment = true;
            i += 2;
            leading = false;
            continue;
        }
        if (line.compare(i, 3, "'''") == 0 || line.compare(i, 3, "\"\"\"") == 0) {
            scan.openString = line.substr(i, 3);
            i += 3;
            leading = false;
            continue;
        }
        if (c == '\'' || c == '"') {
            // A one-line string: its brackets are text.
            size_t j = i + 1;
            while (j < line.size() && line[j] != c)
                j += line[j] == '\\' ? 2 : 1;
            i = j + 1;
            leading = false;
            continue;
        }
        if (isOpen(c)) {
            scan.brackets.push_back(true);
            leading = false;
        } else if (isClose(c)) {
            scan.brackets.push_back(false);
            if (leading)
                ++scan.leadingCloses;
        } else if (c != ' ' && c != '\t') {
            leading = false;
        }
        ++i;
    }
    return scan;
}

} // namespace

const DartFormatter &DartFormatter::componentModel()
{
    static const DartFormatter formatter("3.9.0");
    return formatter;
}

std::string DartFormatter::format(const std::string &source) const
{
    const auto errors = dart_syntax::checkDart(source);
    if (!errors.empty()) {
        std::string message = "Could not format because the source could not be parsed:";
        for (size_t i = 0; i < errors.size() && i < 3; ++i)
            message += "\n" + errors[i].message();
        throw AppException(message);
    }
    std::vector<std::string> lines;
    size_t start = 0;
    while (start <= source.size()) {
        const auto end = source.find('\n', start);
        lines.push_back(source.substr(start, end == std::string::npos ? std::string::npos : end - start));
        if (end == std::string::npos)
            break;
        start = end + 1;
    }

    std::string out;
    // The indent of the line on which each open bracket stands: the lines
    // inside it go one level deeper, its closing line back to that level.
    std::vector<size_t> open;
    std::string inString;
    bool inComment = false;
    bool pendingBlank = false;
    for (const std::string &raw : lines) {
        const bool keepAsWritten = !inString.empty();
        const LineScan scan = scanLine(raw, inString, inComment);
        size_t indent = open.empty() ? 0 : open.back() + 1;
        if (scan.leadingCloses > 0)
            indent = size_t(scan.leadingCloses) <= open.size() ? open[open.size() - size_t(scan.leadingCloses)] : 0;
        if (keepAsWritten) {
            // Inside a multi-line string the text is the value.
            out += raw + "\n";
        } else {
            const std::string text = rtrim(ltrim(raw));
            if (text.empty()) {
                pendingBlank = !out.empty();
            } else {
                if (pendingBlank)
                    out += "\n";
                pendingBlank = false;
                out += std::string(indent * 2, ' ') + text + "\n";
            }
        }
        for (bool opens : scan.brackets) {
            if (opens)
                open.push_back(indent);
            else if (!open.empty())
                open.pop_back();
        }
        inString = scan.openString;
        inComment = scan.blockComment;
    }
    return out;
}

} // namespace brevane
