#include "common/name_words.h"

namespace brevane {

namespace {
bool isUpper(char c) { return c >= 'A' && c <= 'Z'; }
bool isLower(char c) { return c >= 'a' && c <= 'z'; }
bool isDigit(char c) { return c >= '0' && c <= '9'; }
} // namespace

std::vector<std::string> nameWords(std::string_view text)
{
    std::vector<std::string> out;
    std::string current;
    for (char c : text) {
        if (c == ' ' || c == '_' || c == '-' || c == '\t' || c == '\n') {
            if (!current.empty())
                out.push_back(std::move(current));
            current.clear();
            continue;
        }
        if (isUpper(c) && !current.empty() && (isLower(current.back()) || isDigit(current.back()))) {
            out.push_back(std::move(current));
            current.clear();
        }
        current.push_back(c);
    }
    if (!current.empty())
        out.push_back(std::move(current));
    return out;
}

} // namespace brevane
