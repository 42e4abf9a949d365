#include "models/model_names.h"

#include <cctype>

namespace brevane {

std::vector<std::string> splitNameWords(std::string_view text)
{
    std::vector<std::string> words;
    std::string current;
    auto flush = [&] {
        if (!current.empty())
            words.push_back(std::move(current));
        current.clear();
    };
    for (size_t i = 0; i < text.size(); ++i) {
        const unsigned char c = static_cast<unsigned char>(text[i]);
        if (!std::isalnum(c)) {
            flush();
            continue;
        }
        if (std::isupper(c) && !current.empty()) {
            const unsigned char prev = static_cast<unsigned char>(current.back());
            const bool nextLower = i + 1 < text.size() && std::islower(static_cast<unsigned char>(text[i + 1]));
            if (std::islower(prev) || std::isdigit(prev) || (std::isupper(prev) && nextLower))
                flush();
        }
        current.push_back(char(c));
    }
    flush();
    return words;
}

std::string toSnakeCaseName(std::string_view text)
{
    std::string out;
    for (const std::string &word : splitNameWords(text)) {
        if (!out.empty())
            out += '_';
        for (char c : word)
            out += char(std::tolower(static_cast<unsigned char>(c)));
    }
    return out;
}

std::string toCamelCaseName(std::string_view text, bool startWithLower)
{
    std::string out;
    bool first = true;
    for (const std::string &word : splitNameWords(text)) {
        for (size_t i = 0; i < word.size(); ++i) {
            const unsigned char c = static_cast<unsigned char>(word[i]);
            if (i == 0)
                out += char(first && startWithLower ? std::tolower(c) : std::toupper(c));
            else
                out += char(std::tolower(c));
        }
        first = false;
    }
    return out;
}

} // namespace brevane
