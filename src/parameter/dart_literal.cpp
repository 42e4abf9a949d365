#include "parameter/dart_literal.h"

#include <cctype>
#include <charconv>
#include <string_view>

namespace brevane {

std::string DartLiteral::string(const std::string &text)
{
    static const char hex[] = "0123456789abcdef";
    std::string out;
    out.reserve(text.size() + 2);
    out.push_back('\'');
    for (char ch : text) {
        const unsigned char c = static_cast<unsigned char>(ch);
        switch (c) {
        case 8: out += "\\b"; break;
        case 9: out += "\\t"; break;
        case 10: out += "\\n"; break;
        case 11: out += "\\v"; break;
        case 12: out += "\\f"; break;
        case 13: out += "\\r"; break;
        case '$': out += "\\$"; break;
        case '\'': out += "\\'"; break;
        case '\\': out += "\\\\"; break;
        default:
            if (c < 32 || c == 127) {
                out += "\\x";
                out.push_back(hex[c >> 4]);
                out.push_back(hex[c & 15]);
            } else {
                out.push_back(ch);
            }
        }
    }
    out.push_back('\'');
    return out;
}

namespace {

std::string_view trimmedView(std::string_view text)
{
    while (!text.empty() && std::isspace(static_cast<unsigned char>(text.front())))
        text.remove_prefix(1);
    while (!text.empty() && std::isspace(static_cast<unsigned char>(text.back())))
        text.remove_suffix(1);
    return text;
}

} // namespace

std::optional<int64_t> DartLiteral::durationMicroseconds(const std::string &code)
{
    std::string_view text = trimmedView(code);
    if (text.substr(0, 6) == "const " || text.substr(0, 6) == "const\t")
        text = trimmedView(text.substr(6));
    if (text == "Duration.zero")
        return 0;
    if (text.substr(0, 9) != "Duration(" || text.back() != ')')
        return std::nullopt;
    std::string_view inside = text.substr(9, text.size() - 10);
    static const std::pair<std::string_view, int64_t> units[] = {
        {"days", 86400000000LL}, {"hours", 3600000000LL}, {"minutes", 60000000LL},
        {"seconds", 1000000LL},  {"milliseconds", 1000LL}, {"microseconds", 1LL}};
    int64_t total = 0;
    bool seen[6] = {};
    while (!trimmedView(inside).empty()) {
        const size_t comma = inside.find(',');
        std::string_view argument = trimmedView(inside.substr(0, comma));
        inside = comma == std::string_view::npos ? std::string_view() : inside.substr(comma + 1);
        const size_t colon = argument.find(':');
        if (colon == std::string_view::npos)
            return std::nullopt;
        const std::string_view name = trimmedView(argument.substr(0, colon));
        const std::string_view number = trimmedView(argument.substr(colon + 1));
        size_t unit = 0;
        while (unit < 6 && units[unit].first != name)
            ++unit;
        if (unit == 6 || seen[unit] || number.empty())
            return std::nullopt;
        seen[unit] = true;
        int64_t amount = 0;
        const auto [end, error] = std::from_chars(number.data(), number.data() + number.size(), amount);
        if (error != std::errc() || end != number.data() + number.size())
            return std::nullopt;
        int64_t part = 0;
        if (__builtin_mul_overflow(amount, units[unit].second, &part) || __builtin_add_overflow(total, part, &total))
            return std::nullopt;
    }
    return total;
}

} // namespace brevane
