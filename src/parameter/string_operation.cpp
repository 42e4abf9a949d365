#include "parameter/string_operation.h"
#include "common/name_words.h"

#include <cctype>
#include <vector>

namespace brevane {
namespace {

bool isUpper(char c) { return c >= 'A' && c <= 'Z'; }
bool isLower(char c) { return c >= 'a' && c <= 'z'; }
bool isDigit(char c) { return c >= '0' && c <= '9'; }
char upper(char c) { return isLower(c) ? char(c - 'a' + 'A') : c; }
char lower(char c) { return isUpper(c) ? char(c - 'A' + 'a') : c; }

std::string capitalised(const std::string &word)
{
    if (word.empty())
        return word;
    std::string out = word;
    out[0] = upper(out[0]);
    return out;
}


} // namespace

std::string StringOperation::toLower(std::string text)
{
    for (char &c : text)
        c = lower(c);
    return text;
}

std::string StringOperation::toNormalCase(const std::string &text)
{
    if (text.find('_') != std::string::npos) {
        std::string out;
        size_t start = 0;
        while (start <= text.size()) {
            size_t end = text.find('_', start);
            if (end == std::string::npos)
                end = text.size();
            std::string part = text.substr(start, end - start);
            if (!part.empty()) {
                if (!out.empty())
                    out.push_back(' ');
                out += capitalised(part);
            }
            start = end + 1;
        }
        return out;
    }
    if (text.find(' ') != std::string::npos) {
        std::string out;
        bool startOfWord = true;
        for (char c : text) {
            out.push_back(startOfWord ? upper(c) : c);
            startOfWord = c == ' ';
        }
        return out;
    }
    std::string out;
    for (size_t i = 0; i < text.size(); ++i) {
        char c = text[i];
        if (i == 0) {
            out.push_back(upper(c));
        } else {
            if (isUpper(c))
                out.push_back(' ');
            out.push_back(c);
        }
    }
    return out;
}

std::string StringOperation::toCamelCase(const std::string &text, bool startWithLower)
{
    std::string out;
    auto parts = nameWords(text);
    for (size_t i = 0; i < parts.size(); ++i) {
        std::string w = parts[i];
        if (i == 0 && startWithLower) {
            out += toLower(w);
        } else {
            out += capitalised(w);
        }
    }
    return out;
}

std::string StringOperation::toSnakeCase(const std::string &text)
{
    std::string out;
    for (const auto &w : nameWords(text)) {
        if (!out.empty())
            out.push_back('_');
        out += toLower(w);
    }
    return out;
}

std::string StringOperation::toValidIdentifier(const std::string &text,
                                               const std::set<std::string> &existingNames)
{
    std::string camel = toCamelCase(text, true);
    std::string base;
    for (char c : camel) {
        if (isUpper(c) || isLower(c) || isDigit(c) || c == '_')
            base.push_back(c);
    }
    if (base.empty() || isDigit(base[0]))
        base = "var" + base;
    std::string result = base;
    for (int n = 2; existingNames.count(result); ++n)
        result = base + std::to_string(n);
    return result;
}

} // namespace brevane
