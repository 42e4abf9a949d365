#include "compiler/processor/code_operations.h"

#include "compiler/processor/vyk_process_error.h"

#include <list>
#include <unordered_map>

namespace brevane {

namespace {

constexpr size_t kCacheEntries = 256;
constexpr size_t kCacheMaxText = 65537;

struct CleanCache {
    std::list<std::pair<std::string, std::string>> order;  // newest last
    std::unordered_map<std::string_view, std::list<std::pair<std::string, std::string>>::iterator> index;
};

CleanCache &cache()
{
    static CleanCache instance;
    return instance;
}

bool escaped(std::string_view text, size_t i)
{
    return i > 0 && text[i - 1] == '\\';
}

// Replaces `from` by `to` outside string literals.
std::string replaceOutsideStrings(const std::string &text, std::string_view from, std::string_view to)
{
    std::string out;
    out.reserve(text.size());
    char quote = 0;
    for (size_t i = 0; i < text.size();) {
        char c = text[i];
        if (quote) {
            if (c == quote && !escaped(text, i))
                quote = 0;
            out += c;
            ++i;
            continue;
        }
        if (c == '\'' || c == '"' || c == '`') {
            quote = c;
            out += c;
            ++i;
            continue;
        }
        if (text.compare(i, from.size(), from) == 0) {
            out += to;
            i += from.size();
            continue;
        }
        out += c;
        ++i;
    }
    return out;
}

} // namespace

bool CodeOperations::isVariableChar(int c)
{
    return (c >= 'A' && c <= 'Z') || (c >= 'a' && c <= 'z') || (c >= '0' && c <= '9') || c == '_' || c == '\''
        || c == '"';
}

std::optional<std::string> CodeOperations::checkSyntaxInCode(std::string_view text)
{
    int round = 0, square = 0, curly = 0;
    bool dq = false, sq = false, interp = false;
    size_t interpStart = 0;
    auto backslashesBefore = [&](size_t i) {
        size_t n = 0;
        while (i > n && text[i - 1 - n] == '\\')
            ++n;
        return n;
    };
    for (size_t i = 0; i < text.size(); ++i) {
        char c = text[i];
        if (c == '"') {
            if (!sq && backslashesBefore(i) % 2 == 0)
                dq = !dq;
        } else if (c == '\'') {
            if (!dq && backslashesBefore(i) % 2 == 0)
                sq = !sq;
        } else if (c == '(' || c == ')') {
            if (!dq && !sq)
                round += c == '(' ? 1 : -1;
        } else if (c == '[' || c == ']') {
            if (!dq && !sq)
                square += c == '[' ? 1 : -1;
        } else if (c == '{') {
            if (!dq && !sq) {
                ++curly;
            } else if (i > 0 && text[i - 1] == '$' && backslashesBefore(i - 1) % 2 == 0) {
                interp = true;
                interpStart = i + 1;
            }
        } else if (c == '}') {
            if (!dq && !sq) {
                --curly;
            } else if (interp) {
                if (i > interpStart) {
                    if (auto inner = checkSyntaxInCode(text.substr(interpStart, i - interpStart)))
                        return inner;
                }
                interp = false;
            }
        }
    }
    if (round < 0)
        return "Missing opening round bracket";
    if (round > 0)
        return "Missing closing round bracket";
    if (square < 0)
        return "Missing opening square bracket";
    if (square > 0)
        return "Missing closing square bracket";
    if (curly < 0)
        return "Missing opening curly bracket";
    if (curly > 0)
        return "Missing closing curly bracket";
    if (interp)
        return "Missing curly bracket in string format";
    if (dq)
        return "Missing closing double quote";
    if (sq)
        return "Missing closing single quote";
    return std::nullopt;
}

std::string CodeOperations::removeComments(std::string_view text)
{
    std::string out;
    out.reserve(text.size());
    bool block = false;
    size_t lineStart = 0;
    while (lineStart <= text.size()) {
        size_t lineEnd = text.find('\n', lineStart);
        bool lastLine = lineEnd == std::string_view::npos;
        if (lastLine)
            lineEnd = text.size();
        std::string_view line = text.substr(lineStart, lineEnd - lineStart);
        bool sq = false, dq = false;
        for (size_t i = 0; i < line.size(); ++i) {
            char c = line[i];
            if (block) {
                if (c == '*' && i + 1 < line.size() && line[i + 1] == '/') {
                    block = false;
                    ++i;
                }
                continue;
            }
            if (c == '"' && !escaped(line, i)) {
                if (!sq)
                    dq = !dq;
            } else if (c == '\'' && !escaped(line, i)) {
                if (!dq)
                    sq = !sq;
            } else if (!sq && !dq && c == '/' && i + 1 < line.size()) {
                if (line[i + 1] == '/')
                    break;
                if (line[i + 1] == '*') {
                    block = true;
                    ++i;
                    continue;
                }
            }
            out += c;
        }
        if (!block && !lastLine)
            out += '\n';
        if (lastLine)
            break;
        lineStart = lineEnd + 1;
    }
    return out;
}

std::string CodeOperations::trimAvoidSingleSpace(std::string_view text)
{
    std::string out;
    out.reserve(text.size());
    bool sq = false, dq = false, bq = false;
    size_t pending = 0;
    // A line feed separates words like a blank does, so "return\nx" stays two words.
    for (size_t i = 0; i < text.size(); ++i) {
        char c = text[i];
        bool inString = sq || dq || bq;
        if (!inString && (c == ' ' || c == '\n')) {
            ++pending;
            continue;
        }
        if (!inString && pending > 0) {
            if (!out.empty() && isVariableChar(static_cast<unsigned char>(out.back()))
                && isVariableChar(static_cast<unsigned char>(c)))
                out += '@';
            else
                out += ' ';
            pending = 0;
        }
        if (c == '\'' && !escaped(text, i) && !dq && !bq) {
            sq = !sq;
        } else if (c == '"' && !escaped(text, i) && !sq && !bq) {
            dq = !dq;
        } else if (c == '`' && !sq && !dq) {
            bq = !bq;
        } else if (c == '$' && !bq && i + 1 < text.size() && text[i + 1] == '{') {
            if (auto close = findCloseBracket(text, i + 1, '{', '}')) {
                out += "${";
                out += trimAvoidSingleSpace(text.substr(i + 2, *close - i - 2));
                out += '}';
                i = *close;
                continue;
            }
        }
        out += c;
    }
    // Dart's `in` of a for-each header; string contents stay as written.
    return replaceOutsideStrings(out, "@in@", ":");
}

std::string CodeOperations::trim(std::string_view text)
{
    std::string out;
    out.reserve(text.size());
    bool sq = false, dq = false, bq = false;
    for (size_t i = 0; i < text.size(); ++i) {
        char c = text[i];
        if (c == '\'' && !escaped(text, i) && !dq && !bq) {
            sq = !sq;
        } else if (c == '"' && !escaped(text, i) && !sq && !bq) {
            dq = !dq;
        } else if (c == '`' && !sq && !dq) {
            bq = !bq;
        } else if (c == '$' && !bq && i + 1 < text.size() && text[i + 1] == '{') {
            if (auto close = findCloseBracket(text, i + 1, '{', '}')) {
                out += "${";
                out += trim(text.substr(i + 2, *close - i - 2));
                out += '}';
                i = *close;
                continue;
            }
        }
        if (!sq && !dq && !bq && (c == ' ' || c == '\n'))
            continue;
        out += c;
    }
    return out;
}

std::vector<std::string> CodeOperations::splitBy(std::string_view text, char separator)
{
    std::vector<std::string> pieces;
    char quote = 0;
    int depth = 0;
    size_t start = 0;
    for (size_t i = 0; i < text.size(); ++i) {
        char c = text[i];
        if (quote) {
            if (c == quote)
                quote = 0;
            continue;
        }
        if (c == '"' || c == '\'' || c == '`') {
            quote = c;
            continue;
        }
        if (c == separator && depth == 0) {
            if (i > start)
                pieces.emplace_back(text.substr(start, i - start));
            start = i + 1;
            continue;
        }
        if (c == '(' || c == '[' || c == '{')
            ++depth;
        else if (c == ')' || c == ']' || c == '}')
            --depth;
    }
    if (text.size() > start)
        pieces.emplace_back(text.substr(start));
    return pieces;
}

std::optional<size_t> CodeOperations::findCloseBracket(std::string_view text, size_t start, char open, char close)
{
    bool inString = false;
    int depth = 0;
    for (size_t i = start + 1; i < text.size(); ++i) {
        char c = text[i];
        if ((c == '"' || c == '\'') && !escaped(text, i)) {
            inString = !inString;
            continue;
        }
        if (inString)
            continue;
        if (c == close) {
            if (depth == 0)
                return i;
            --depth;
        } else if (c == open) {
            ++depth;
        }
    }
    return std::nullopt;
}

int CodeOperations::findChar(std::string_view text, size_t start, char target, std::string_view stops)
{
    bool sq = false, dq = false, bq = false;
    int depth = 0, conditionals = 0, angles = 0;
    for (size_t i = start; i < text.size(); ++i) {
        char c = text[i];
        if (c == '\'' && !escaped(text, i) && !dq && !bq) {
            sq = !sq;
            continue;
        }
        if (c == '"' && !escaped(text, i) && !sq && !bq) {
            dq = !dq;
            continue;
        }
        if (c == '`' && !sq && !dq) {
            bq = !bq;
            continue;
        }
        if (sq || dq || bq)
            continue;
        if (c == target && depth == 0 && conditionals == 0 && angles == 0)
            return static_cast<int>(i);
        if (stops.find(c) != std::string_view::npos)
            return -1;
        if (c == '(' || c == '[' || c == '{') {
            ++depth;
        } else if (c == ')' || c == ']' || c == '}') {
            --depth;
        } else if (c == '<') {
            ++angles;
        } else if (c == '>') {
            if (angles > 0)
                --angles;
        } else if (c == '?') {
            if (i + 1 < text.size() && text[i + 1] == '?')
                ++i;
            else
                ++conditionals;
        } else if (c == ':') {
            if (conditionals > 0)
                --conditionals;
        }
    }
    return -1;
}

std::string CodeOperations::cleanCode(const std::string &raw, const std::string &scopeName)
{
    CleanCache &c = cache();
    auto hit = c.index.find(raw);
    if (hit != c.index.end()) {
        c.order.splice(c.order.end(), c.order, hit->second);
        return hit->second->second;
    }
    std::string noComments = removeComments(raw);
    if (auto message = checkSyntaxInCode(noComments))
        throw VykProcessError(*message, scopeName, VykProcessErrorType::syntaxError);
    std::string cleaned = trim(trimAvoidSingleSpace(noComments));
    if (raw.size() < kCacheMaxText) {
        c.order.emplace_back(raw, cleaned);
        auto it = std::prev(c.order.end());
        c.index.emplace(std::string_view(it->first), it);
        if (c.order.size() > kCacheEntries) {
            c.index.erase(std::string_view(c.order.front().first));
            c.order.pop_front();
        }
    }
    return cleaned;
}

void CodeOperations::clearCleanCodeCache()
{
    cache().index.clear();
    cache().order.clear();
}

size_t CodeOperations::cleanCodeCacheSize()
{
    return cache().order.size();
}

bool CodeOperations::cleanCodeCacheContains(const std::string &raw)
{
    return cache().index.count(raw) > 0;
}

} // namespace brevane
