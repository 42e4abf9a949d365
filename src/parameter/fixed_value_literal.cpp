#include "parameter/fixed_value_literal.h"
#include "common/text_utils.h"

#include "compiler/processor/runtime.h"

#include <re2/re2.h>

#include <charconv>

namespace brevane {
namespace {

enum class Kind { unknown, string, integer, number, boolean, list, map, color, dateTime, other };

Kind kindOf(const std::optional<DataType> &type)
{
    if (!type || type->isDynamic())
        return Kind::unknown;
    const std::string &name = type->name();
    if (name == "String")
        return Kind::string;
    if (name == "int")
        return Kind::integer;
    if (name == "double" || name == "num")
        return Kind::number;
    if (name == "bool")
        return Kind::boolean;
    if (type->isList())
        return Kind::list;
    if (type->isMap())
        return Kind::map;
    if (type->isVykInstance() && type->vykName() == "Color")
        return Kind::color;
    if (type->isVykInstance() && type->vykName() == "DateTime")
        return Kind::dateTime;
    return Kind::other;
}

bool isNullable(const std::optional<DataType> &type) { return type && type->nullable(); }

std::string trimmed(const std::string &text)
{
    size_t b = 0, e = text.size();
    while (b < e && isAsciiSpace(text[b]))
        ++b;
    while (e > b && isAsciiSpace(text[e - 1]))
        --e;
    return text.substr(b, e - b);
}

bool isInteger(const std::string &t)
{
    size_t i = !t.empty() && t[0] == '-' ? 1 : 0;
    if (i >= t.size())
        return false;
    for (; i < t.size(); ++i)
        if (!isAsciiDigit(t[i]))
            return false;
    return true;
}

// "-?\d+(\.\d+)?": no exponent, no leading plus, no bare decimal point.
bool isNumber(const std::string &t)
{
    size_t i = !t.empty() && t[0] == '-' ? 1 : 0;
    size_t start = i;
    while (i < t.size() && isAsciiDigit(t[i]))
        ++i;
    if (i == start)
        return false;
    if (i == t.size())
        return true;
    if (t[i] != '.')
        return false;
    size_t fraction = ++i;
    while (i < t.size() && isAsciiDigit(t[i]))
        ++i;
    return i > fraction && i == t.size();
}

bool isPlainSingleQuoted(const std::string &t)
{
    if (t.size() < 2 || t.front() != '\'' || t.back() != '\'')
        return false;
    for (size_t i = 1; i + 1 < t.size(); ++i) {
        const char c = t[i];
        if (c == '\'' || c == '\\' || c == '$' || c == '\n' || c == '\r')
            return false;
    }
    return true;
}

bool isQuotedLiteral(const std::string &t)
{
    if (t.size() < 2)
        return false;
    const char quote = t.front();
    if ((quote != '\'' && quote != '"') || t.back() != quote)
        return false;
    const size_t last = t.size() - 1;
    for (size_t i = 1; i < last; ++i) {
        if (t[i] == '\\')
            ++i;
        else if (t[i] == quote)
            return false;
    }
    size_t run = 0;
    for (size_t i = last - 1; i >= 1 && t[i] == '\\'; --i)
        ++run;
    return run % 2 == 0;
}

// Every "$" comes out escaped, so the literal stays a plain text.
std::string escapeInterpolation(const std::string &t)
{
    std::string out;
    out.reserve(t.size() + 4);
    size_t backslashes = 0;
    for (char c : t) {
        if (c == '$' && backslashes % 2 == 0)
            out.push_back('\\');
        out.push_back(c);
        backslashes = c == '\\' ? backslashes + 1 : 0;
    }
    return out;
}

std::optional<Json> decodeCollection(const std::string &t)
{
    const bool list = t.size() >= 2 && t.front() == '[' && t.back() == ']';
    const bool map = t.size() >= 2 && t.front() == '{' && t.back() == '}';
    if (!list && !map)
        return std::nullopt;
    return parseJson(t);
}

std::optional<std::string> decodeJsonString(const std::string &t)
{
    if (t.size() < 2 || t.front() != '"' || t.back() != '"')
        return std::nullopt;
    auto decoded = parseJson(t);
    if (!decoded || !decoded->is_string())
        return std::nullopt;
    return decoded->get<std::string>();
}

std::string numberText(const Json &value)
{
    if (value.is_number_float())
        return vyk::formatDouble(value.get<double>());
    return value.dump();
}

std::string jsonLiteral(const Json &value)
{
    if (value.is_null())
        return "null";
    if (value.is_boolean())
        return value.get<bool>() ? "true" : "false";
    if (value.is_number())
        return numberText(value);
    if (value.is_string())
        return FixedValueLiteral::text(value.get<std::string>());
    if (value.is_array()) {
        std::string out = "[";
        for (size_t i = 0; i < value.size(); ++i) {
            if (i)
                out += ", ";
            out += jsonLiteral(value[i]);
        }
        return out + "]";
    }
    if (value.is_object()) {
        std::string out = "{";
        bool first = true;
        for (auto it = value.begin(); it != value.end(); ++it) {
            if (!first)
                out += ", ";
            first = false;
            out += FixedValueLiteral::text(it.key()) + ": " + jsonLiteral(it.value());
        }
        return out + "}";
    }
    return FixedValueLiteral::text(dumpJson(value));
}

// Guesses what an untyped text meant.
std::string inferredCode(const std::string &text)
{
    const std::string t = trimmed(text);
    if (t.empty())
        return text.empty() ? "''" : FixedValueLiteral::text(text);
    if (isNumber(t) || t == "true" || t == "false" || t == "null")
        return t;
    if (auto collection = decodeCollection(t); collection && (collection->is_array() || collection->is_object()))
        return jsonLiteral(*collection);
    if (auto decoded = decodeJsonString(t))
        return FixedValueLiteral::text(*decoded);
    if (isQuotedLiteral(t))
        return escapeInterpolation(t);
    return FixedValueLiteral::text(text);
}

// Reverses `text`: the content of a double-quoted literal, or none.
std::optional<std::string> untext(const std::string &code)
{
    if (code.size() < 2 || code.front() != '"' || code.back() != '"')
        return std::nullopt;
    std::string out;
    const size_t end = code.size() - 1;
    for (size_t i = 1; i < end; ++i) {
        if (code[i] != '\\') {
            out.push_back(code[i]);
            continue;
        }
        if (i + 1 == end)
            return std::nullopt;
        const char next = code[++i];
        out.push_back(next == 'n' ? '\n' : next == 'r' ? '\r' : next);
    }
    return out;
}

} // namespace

std::string FixedValueLiteral::text(const std::string &value)
{
    std::string out;
    out.reserve(value.size() + 2);
    out.push_back('"');
    for (char c : value) {
        switch (c) {
        case '\n': out += "\\n"; break;
        case '\r': out += "\\r"; break;
        case '"': out += "\\\""; break;
        case '$': out += "\\$"; break;
        case '\\': out += "\\\\"; break;
        default: out.push_back(c);
        }
    }
    out.push_back('"');
    return out;
}

bool FixedValueLiteral::isColorLiteral(const std::string &text)
{
    static const RE2 pattern("^Color\\(0x[0-9a-fA-F]{8}\\)$");
    return RE2::FullMatch(text, pattern);
}

bool FixedValueLiteral::isDateTimeLiteral(const std::string &text)
{
    static const RE2 fixed("^DateTime\\(\\d{1,4},\\s*\\d{1,2},\\s*\\d{1,2},\\s*\\d{1,2},\\s*\\d{1,2}\\)$");
    static const RE2 today("^DateTime\\(DateTime\\.now\\(\\)\\.year,\\s*DateTime\\.now\\(\\)\\.month,\\s*"
                           "DateTime\\.now\\(\\)\\.day,\\s*\\d{1,2},\\s*\\d{1,2}\\)$");
    static const RE2 now("^DateTime\\(\\d{1,4},\\s*\\d{1,2},\\s*\\d{1,2},\\s*DateTime\\.now\\(\\)\\.hour,\\s*"
                         "DateTime\\.now\\(\\)\\.minute\\)$");
    return text == "DateTime.now()" || RE2::FullMatch(text, fixed) || RE2::FullMatch(text, today) ||
           RE2::FullMatch(text, now);
}

std::string FixedValueLiteral::code(const std::string &text, const std::optional<DataType> &targetType,
                                    bool readLegacyQuotedText)
{
    const Kind kind = kindOf(targetType);
    const std::string t = trimmed(text);
    if (t == "null" && (kind == Kind::unknown || isNullable(targetType)))
        return "null";
    switch (kind) {
    case Kind::string:
        if (readLegacyQuotedText && isQuotedLiteral(t))
            return inferredCode(t);
        return FixedValueLiteral::text(text);
    case Kind::integer:
        if (isInteger(t))
            return t;
        break;
    case Kind::number:
        if (isNumber(t))
            return t;
        break;
    case Kind::boolean:
        if (t == "true" || t == "false")
            return t;
        break;
    case Kind::color:
        if (isColorLiteral(t))
            return t;
        break;
    case Kind::dateTime:
        if (isDateTimeLiteral(t))
            return t;
        break;
    case Kind::list:
    case Kind::map: {
        auto decoded = decodeCollection(t);
        if (decoded && (kind == Kind::list ? decoded->is_array() : decoded->is_object()))
            return jsonLiteral(*decoded);
        break;
    }
    case Kind::unknown:
    case Kind::other:
        break;
    }
    return inferredCode(text);
}

std::optional<std::string> FixedValueLiteral::invalidReason(const std::string &text,
                                                            const std::optional<DataType> &type)
{
    const std::string t = trimmed(text);
    if (t == "null" && isNullable(type))
        return std::nullopt;
    switch (kindOf(type)) {
    case Kind::integer:
        if (!isInteger(t))
            return "must be a whole number";
        break;
    case Kind::number:
        if (!isNumber(t))
            return "must be a number";
        break;
    case Kind::boolean:
        if (t != "true" && t != "false")
            return "must be true or false";
        break;
    case Kind::list: {
        auto decoded = decodeCollection(t);
        if (!decoded || !decoded->is_array())
            return "must be a JSON list such as [\"a\", \"b\"]";
        break;
    }
    case Kind::map: {
        auto decoded = decodeCollection(t);
        if (!decoded || !decoded->is_object())
            return "must be a JSON map such as {\"key\": \"value\"}";
        break;
    }
    case Kind::color:
        if (!isColorLiteral(t))
            return "must be a color such as Color(0xff2196f3)";
        break;
    case Kind::dateTime:
        if (!isDateTimeLiteral(t))
            return "must be a date and time";
        break;
    case Kind::string:
    case Kind::other:
    case Kind::unknown:
        break;
    }
    return std::nullopt;
}

DataType FixedValueLiteral::inferType(const std::string &text)
{
    const std::string t = trimmed(text);
    if (t == "true" || t == "false")
        return DataType::boolType();
    if (t == "null")
        return DataType::nullType();
    if (isNumber(t))
        return t.find('.') != std::string::npos ? DataType::doubleType() : DataType::intType();
    if (auto decoded = decodeCollection(t)) {
        if (decoded->is_array())
            return DataType::list(DataType::dynamicType());
        if (decoded->is_object())
            return DataType::map(std::vector<DataType>{DataType::dynamicType(), DataType::dynamicType()});
    }
    return DataType::stringType();
}

Json FixedValueLiteral::toJsonValue(const std::string &text, const std::optional<DataType> &targetType)
{
    const std::string t = trimmed(text);
    const Kind kind = kindOf(targetType);
    if (t == "null" && (kind == Kind::unknown || isNullable(targetType)))
        return nullptr;
    if (kind == Kind::string)
        return text;
    if (t == "null")
        return nullptr;
    if (t == "true" || t == "false")
        return t == "true";
    if (isInteger(t)) {
        int64_t value = 0;
        auto [end, error] = std::from_chars(t.data(), t.data() + t.size(), value);
        if (error == std::errc() && end == t.data() + t.size())
            return value;
        // Beyond 64 bits: keep it as a number all the same.
        return std::strtod(t.c_str(), nullptr);
    }
    if (isNumber(t))
        return std::strtod(t.c_str(), nullptr);
    if (auto decoded = decodeCollection(t); decoded && (decoded->is_array() || decoded->is_object()))
        return *decoded;
    if (auto decoded = decodeJsonString(t))
        return *decoded;
    if (t.size() >= 2 && t.front() == '\'' && t.back() == '\'')
        return t.substr(1, t.size() - 2);
    return text;
}

std::string FixedValueLiteral::fromJsonValue(const Json &value, const std::optional<DataType> &targetType)
{
    if (value.is_null())
        return "null";
    if (value.is_boolean())
        return value.get<bool>() ? "true" : "false";
    if (value.is_number())
        return numberText(value);
    if (value.is_string())
        return kindOf(targetType) != Kind::unknown ? value.get<std::string>() : dumpJson(value);
    if (value.is_array() || value.is_object())
        return dumpJson(value);
    return fromJsonValue(Json(dumpJson(value)), targetType);
}

std::optional<std::string> FixedValueLiteral::fixedValueOf(const std::string &code,
                                                           const std::optional<DataType> &type)
{
    const std::string t = trimmed(code);
    if (t.empty())
        return std::nullopt;
    const std::string s = isPlainSingleQuoted(t) ? text(t.substr(1, t.size() - 2)) : t;
    std::vector<std::string> candidates;
    if (auto plain = untext(s))
        candidates.push_back(*plain);
    if (candidates.empty() || candidates.front() != t)
        candidates.push_back(t);
    for (const auto &candidate : candidates) {
        if (!invalidReason(candidate, type) && FixedValueLiteral::code(candidate, type) == s)
            return candidate;
    }
    return std::nullopt;
}

std::string FixedValueLiteral::escapeLineBreaks(const std::string &code)
{
    if (code.find_first_of("\r\n") == std::string::npos || !isQuotedLiteral(code))
        return code;
    std::string out;
    out.reserve(code.size() + 8);
    bool oddRun = false;
    for (size_t i = 0; i < code.size(); ++i) {
        const char c = code[i];
        if (c == '\r' && i + 1 < code.size() && code[i + 1] == '\n')
            continue;
        if (c == '\n' || c == '\r') {
            out += oddRun ? "n" : "\\n";
            oddRun = false;
            continue;
        }
        out.push_back(c);
        oddRun = c == '\\' ? !oddRun : false;
    }
    return out;
}

} // namespace brevane
