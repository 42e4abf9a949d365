#include "parameter/string_operation.h"
#include "common/text_utils.h"

#include <QString>

namespace brevane {
namespace {

bool isUpper(char c) { return c >= 'A' && c <= 'Z'; }
bool isLower(char c) { return c >= 'a' && c <= 'z'; }
bool isLetter(char c) { return isUpper(c) || isLower(c); }
bool isAlnum(char c) { return isLetter(c) || isAsciiDigit(c); }
char upper(char c) { return isLower(c) ? char(c - 'a' + 'A') : c; }
char lower(char c) { return isUpper(c) ? char(c - 'A' + 'a') : c; }
bool isIdentifierChar(char c) { return isAlnum(c) || c == '_'; }

bool startsAt(const std::string &text, size_t i, std::string_view what)
{
    return i <= text.size() && text.compare(i, what.size(), what) == 0 && text.size() - i >= what.size();
}

std::vector<std::string> splitAt(const std::string &text, char separator)
{
    std::vector<std::string> parts;
    size_t start = 0;
    while (true) {
        size_t end = text.find(separator, start);
        parts.push_back(text.substr(start, end == std::string::npos ? std::string::npos : end - start));
        if (end == std::string::npos)
            return parts;
        start = end + 1;
    }
}

std::string joined(const std::vector<std::string> &parts, const std::string &separator)
{
    std::string out;
    for (size_t i = 0; i < parts.size(); ++i) {
        if (i)
            out += separator;
        out += parts[i];
    }
    return out;
}

// Index just past the closing delimiter; backslashes escape the next character.
size_t skipStringLiteral(const std::string &text, size_t start, std::string_view delimiter)
{
    size_t i = start;
    while (i < text.size()) {
        if (text[i] == '\\') {
            i += 2;
            continue;
        }
        if (startsAt(text, i, delimiter))
            return i + delimiter.size();
        ++i;
    }
    return text.size();
}

// Whether the first and last characters enclose the whole text: the quote
// does not occur unescaped inside it, interpolations excepted.
bool isMatchingEnclosingQuote(const std::string &text, char quote)
{
    if (text.size() < 2)
        return false;
    const size_t last = text.size() - 1;
    size_t i = 1;
    while (i < last) {
        const char c = text[i];
        if (c == '\\') {
            i += 2;
            continue;
        }
        if (c == '$' && i + 1 < last && text[i + 1] == '{') {
            long close = StringOperation::findMatchingBrace(text, i + 2);
            if (close >= 0) {
                i = size_t(close) + 1;
                continue;
            }
        }
        if (c == quote)
            return false;
        ++i;
    }
    return true;
}

bool isAllUppercaseLetters(const std::string &text)
{
    for (char c : text)
        if (!isUpper(c))
            return false;
    return true;
}

} // namespace

std::string StringOperation::toLower(std::string text)
{
    for (char &c : text)
        c = lower(c);
    return text;
}

namespace {

// Calls `piece(text, startsWord)` for each run of letters and digits that
// makes up a word: a run shorter than two characters joins the word before
// it. Pieces are views into `text`, so a conversion copies it once.
template<typename Piece>
void forEachWordPiece(const std::string &text, Piece piece)
{
    const QString whole = QString::fromUtf8(text);
    const bool allCapitals = whole.toUpper() == whole;
    if (allCapitals && whole.size() >= 2 && isAllUppercaseLetters(text)) {
        piece(std::string_view(text), true);
        return;
    }
    bool first = true;
    size_t start = std::string::npos;
    for (size_t i = 0; i < text.size(); ++i) {
        const char c = text[i];
        if (!isAlnum(c))
            continue;
        if (start == std::string::npos)
            start = i;
        const bool last = i + 1 == text.size();
        const bool ends = last || !isAlnum(text[i + 1]) || (isUpper(text[i + 1]) && !allCapitals);
        if (!ends)
            continue;
        const std::string_view run(text.data() + start, i + 1 - start);
        piece(run, run.size() >= 2 || first);
        first = false;
        start = std::string::npos;
    }
}

} // namespace

std::vector<std::string> StringOperation::groupIntoWords(const std::string &text)
{
    std::vector<std::string> words;
    forEachWordPiece(text, [&](std::string_view run, bool startsWord) {
        if (startsWord)
            words.emplace_back(run);
        else
            words.back() += run;
    });
    return words;
}

std::string StringOperation::toCamelCase(const std::string &text, bool startWithLower)
{
    std::string out;
    out.reserve(text.size());
    bool firstWord = true;
    forEachWordPiece(text, [&](std::string_view run, bool startsWord) {
        for (size_t i = 0; i < run.size(); ++i)
            out.push_back(startsWord && i == 0 && !(firstWord && startWithLower) ? upper(run[i]) : lower(run[i]));
        firstWord = false;
    });
    return out;
}

std::string StringOperation::toSnakeCase(const std::string &text)
{
    std::string out;
    out.reserve(text.size() + text.size() / 4);
    forEachWordPiece(text, [&](std::string_view run, bool startsWord) {
        if (startsWord && !out.empty())
            out.push_back('_');
        for (char c : run)
            out.push_back(lower(c));
    });
    return out;
}

std::string StringOperation::capitalize(const std::string &text)
{
    const QString whole = QString::fromUtf8(text);
    if (whole.size() <= 1)
        return whole.toLower().toStdString();
    // A surrogate pair is one character for case mapping.
    const qsizetype head = whole.at(0).isHighSurrogate() ? 2 : 1;
    return QString(whole.left(head).toUpper() + whole.mid(head)).toStdString();
}

std::string StringOperation::toNormalCase(const std::string &text)
{
    if (text.find('_') != std::string::npos || text.find(' ') != std::string::npos) {
        const char separator = text.find('_') != std::string::npos ? '_' : ' ';
        auto parts = splitAt(text, separator);
        for (auto &part : parts)
            part = capitalize(part);
        return joined(parts, " ");
    }
    if (text.empty())
        return text;
    std::string out;
    out.reserve(text.size() + 8);
    size_t i = 0;
    if (!isUpper(text[0]) && static_cast<unsigned char>(text[0]) < 0x80) {
        // Plain ASCII needs no round trip through QString (parameters are
        // named on every component read).
        out.push_back(upper(text[0]));
        i = 1;
    } else if (!isUpper(text[0])) {
        // The first character may span several bytes.
        size_t length = 1;
        while (length < text.size() && (static_cast<unsigned char>(text[length]) & 0xC0) == 0x80)
            ++length;
        out += QString::fromUtf8(text.data(), qsizetype(length)).toUpper().toStdString();
        i = length;
    }
    for (; i < text.size(); ++i) {
        if (i > 0 && isUpper(text[i]))
            out.push_back(' ');
        out.push_back(text[i]);
    }
    return out;
}

std::string StringOperation::toValidIdentifier(const std::string &text, const std::set<std::string> &existingNames)
{
    std::string base;
    for (char c : toCamelCase(text, true)) {
        if (isIdentifierChar(c))
            base.push_back(c);
    }
    if (base.empty() || isAsciiDigit(base[0]))
        base = "var" + base;
    std::string result = base;
    for (int n = 2; existingNames.count(result); ++n)
        result = base + std::to_string(n);
    return result;
}

std::string StringOperation::extractTags(const std::string &text)
{
    if (text.rfind("http://", 0) == 0 || text.rfind("https://", 0) == 0)
        return text;
    std::string marked;
    marked.reserve(text.size() + 8);
    for (size_t i = 0; i < text.size();) {
        if (i + 1 < text.size() && isLower(text[i]) && isUpper(text[i + 1])) {
            marked.push_back(text[i]);
            marked.push_back(',');
            marked.push_back(text[i + 1]);
            i += 2;
        } else {
            marked.push_back(text[i++]);
        }
    }
    auto isSeparator = [](char c) {
        return c == '_' || c == '|' || c == ',' || c == ' ' || c == '\t' || c == '\n' || c == '\r' || c == '\v' ||
               c == '\f';
    };
    std::vector<std::string> tags;
    std::string current;
    for (char c : marked) {
        if (isSeparator(c)) {
            if (!current.empty())
                tags.push_back(std::move(current));
            current.clear();
        } else {
            current.push_back(c);
        }
    }
    if (!current.empty())
        tags.push_back(std::move(current));
    return joined(tags, ",");
}

long StringOperation::findMatchingBrace(const std::string &text, size_t start)
{
    int depth = 1;
    size_t i = start;
    auto pastPlain = [&](size_t from, std::string_view quote) {
        size_t at = text.find(quote, from);
        return at == std::string::npos ? text.size() : at + quote.size();
    };
    while (i < text.size()) {
        if (startsAt(text, i, "'''")) {
            i = skipStringLiteral(text, i + 3, "'''");
        } else if (startsAt(text, i, "\"\"\"")) {
            i = skipStringLiteral(text, i + 3, "\"\"\"");
        } else if (startsAt(text, i, "r'''")) {
            i = pastPlain(i + 4, "'''");
        } else if (startsAt(text, i, "r\"\"\"")) {
            i = pastPlain(i + 4, "\"\"\"");
        } else if (startsAt(text, i, "r'")) {
            i = pastPlain(i + 2, "'");
        } else if (startsAt(text, i, "r\"")) {
            i = pastPlain(i + 2, "\"");
        } else if (text[i] == '\'' || text[i] == '"') {
            const char quote[2] = {text[i], 0};
            i = skipStringLiteral(text, i + 1, quote);
        } else if (text[i] == '{') {
            ++depth;
            ++i;
        } else if (text[i] == '}') {
            if (depth == 1)
                return long(i);
            --depth;
            ++i;
        } else {
            ++i;
        }
    }
    return -1;
}

std::string StringOperation::formatDartStringLiteral(const std::string &text)
{
    if (text.empty())
        return "\"\"";
    std::string s = text;
    const size_t n = text.size();
    if (n >= 2) {
        const char first = text.front();
        const char last = text.back();
        if (n >= 6 && startsAt(text, 0, "\"\"\"") && startsAt(text, n - 3, "\"\"\""))
            s = text.substr(3, n - 6);
        else if (n >= 6 && startsAt(text, 0, "'''") && startsAt(text, n - 3, "'''"))
            s = text.substr(3, n - 6);
        else if (first == last && (first == '"' || first == '\'') && isMatchingEnclosingQuote(text, first))
            s = text.substr(1, n - 2);
    }

    std::string out;
    out.reserve(s.size() + 8);
    size_t i = 0;
    while (i < s.size()) {
        const char c = s[i];
        if (c == '\\') {
            if (i + 1 >= s.size()) {
                out += "\\\\";
                i += 1;
                continue;
            }
            const char next = s[i + 1];
            if (next == '$') {
                out += "\\$";
                i += 2;
            } else if (next == '\\' && i + 2 < s.size() && s[i + 2] == '$') {
                out += "\\$";
                i += 3;
            } else if (next == '\\') {
                out += "\\\\";
                i += 2;
            } else if (next == '"') {
                out += "\\\"";
                i += 2;
            } else if (next == '\'') {
                out += "'";
                i += 2;
            } else {
                out.push_back(c);
                out.push_back(next);
                i += 2;
            }
            continue;
        }
        if (c == '"') {
            out += "\\\"";
            ++i;
            continue;
        }
        if (c == '$') {
            if (i + 1 < s.size() && s[i + 1] == '{') {
                long close = findMatchingBrace(s, i + 2);
                if (close >= 0) {
                    out += "${";
                    out += s.substr(i + 2, size_t(close) - (i + 2));
                    out += "}";
                    i = size_t(close) + 1;
                    continue;
                }
            }
            if (i + 1 < s.size() && (isLetter(s[i + 1]) || s[i + 1] == '_')) {
                size_t end = i + 1;
                while (end < s.size() && isIdentifierChar(s[end]))
                    ++end;
                out += s.substr(i, end - i);
                i = end;
                continue;
            }
            out += "\\$";
            ++i;
            continue;
        }
        out.push_back(c);
        ++i;
    }
    if (out.find('\n') != std::string::npos)
        return "'''" + out + "'''";
    return "\"" + out + "\"";
}

std::string StringOperation::escapeInvalidDollarsInString(const std::string &text)
{
    std::string out;
    out.reserve(text.size() + 4);
    size_t i = 0;
    while (i < text.size()) {
        const char c = text[i];
        if (c != '$') {
            out.push_back(c);
            ++i;
            continue;
        }
        const bool last = i + 1 == text.size();
        if (!last && text[i + 1] == '{') {
            long close = findMatchingBrace(text, i + 2);
            if (close >= 0) {
                out += text.substr(i, size_t(close) + 1 - i);
                i = size_t(close) + 1;
                continue;
            }
        }
        if (i > 0 && text[i - 1] == '\\')
            out.push_back('$');
        else if (last)
            out += "\\$";
        else if (text[i + 1] == '{')
            out.push_back('$');
        else if (!isLetter(text[i + 1]) && text[i + 1] != '_')
            out += "\\$";
        else
            out.push_back('$');
        ++i;
    }
    return out;
}

bool StringOperation::hasInterpolation(const std::string &text)
{
    for (size_t i = 0; i + 1 < text.size(); ++i) {
        if (text[i] != '$')
            continue;
        if (i > 0 && text[i - 1] == '\\')
            continue;
        const char next = text[i + 1];
        if (next == '{' || isLetter(next) || next == '_')
            return true;
    }
    return false;
}

} // namespace brevane
