#include "models/data_sources/column_coercion.h"

#include "compiler/processor/runtime.h"
#include "models/vyk_ui_core/record_type.h"

#include <QDateTime>
#include <QRegularExpression>
#include <QString>
#include <QUrl>

#include <algorithm>
#include <cmath>

namespace brevane {

namespace {

std::string trimmed(const std::string &text)
{
    const auto first = text.find_first_not_of(" \t\r\n");
    if (first == std::string::npos)
        return {};
    return text.substr(first, text.find_last_not_of(" \t\r\n") - first + 1);
}

std::optional<double> parseNumber(const std::string &text)
{
    bool ok = false;
    const double number = QString::fromStdString(text).toDouble(&ok);
    if (!ok || !std::isfinite(number))
        return std::nullopt;
    return number;
}

// Whole part of a number; null when no int holds it.
vyk::Value wholePart(double number)
{
    if (!std::isfinite(number) || std::fabs(number) >= 9.2e18)
        return {};
    return vyk::Value::integer(int64_t(std::trunc(number)));
}

vyk::Value parseBool(std::string text)
{
    for (auto &c : text)
        c = char(std::tolower(static_cast<unsigned char>(c)));
    if (text == "true" || text == "1" || text == "yes")
        return vyk::Value::boolean(true);
    if (text == "false" || text == "0" || text == "no")
        return vyk::Value::boolean(false);
    return {};
}

vyk::Value isoDate(const std::string &text)
{
    QDateTime moment = QDateTime::fromString(QString::fromStdString(text), Qt::ISODateWithMs);
    if (!moment.isValid())
        return {};
    QString out = moment.toString(QStringLiteral("yyyy-MM-ddTHH:mm:ss.zzz"));
    if (moment.timeSpec() == Qt::UTC)
        out += QLatin1Char('Z');
    return vyk::Value::utf8(out.toStdString());
}

vyk::Value coerceText(const SchemaColumn &column, const vyk::Value &value)
{
    const std::string text = trimmed(vyk::toUtf8(value.asString()));
    if (text.empty())
        return {};
    switch (column.dataType) {
    case ColumnType::string:
    case ColumnType::enumeration:
        return value;
    case ColumnType::integer:
        if (auto number = parseNumber(text))
            return wholePart(*number);
        return {};
    case ColumnType::decimal:
        if (auto number = parseNumber(text))
            return vyk::Value::floating(*number);
        return {};
    case ColumnType::boolean:
        return parseBool(text);
    case ColumnType::date:
    case ColumnType::datetime:
        return isoDate(text);
    }
    return {};
}

} // namespace

vyk::Value coerceColumnValue(const SchemaColumn &column, const vyk::Value &value)
{
    if (value.isNull())
        return {};
    if (value.isString())
        return coerceText(column, value);
    if (column.dataType == ColumnType::integer && value.isNum())
        return value.isInt() ? value : wholePart(value.asDouble());
    if (column.dataType == ColumnType::decimal && value.isNum())
        return vyk::Value::floating(value.asNum());
    if (column.dataType == ColumnType::boolean && value.isBool())
        return value;
    return coerceText(column, vyk::Value::utf8(vyk::toDisplayUtf8(nullptr, value)));
}

std::string stringifyStoredValue(const vyk::Value &value)
{
    if (value.isNull())
        return {};
    if (value.isBool())
        return value.asBool() ? "true" : "false";
    return vyk::toDisplayUtf8(nullptr, value);
}

namespace {

// The field name with its first character in upper case.
std::string fieldLabel(const SchemaColumn &column)
{
    std::string label = column.fieldName();
    if (!label.empty())
        label[0] = char(std::toupper(static_cast<unsigned char>(label[0])));
    return label;
}

// The first failing rule's message; rules read "email", "minLength:3".
std::optional<std::string> ruleMessage(const std::string &rule, const std::string &text, const std::string &label)
{
    const auto colon = rule.find(':');
    const std::string key = rule.substr(0, colon);
    const std::string argument = colon == std::string::npos ? std::string() : rule.substr(colon + 1);
    const double limit = parseNumber(argument).value_or(0.0);
    const QString t = QString::fromStdString(text);
    if (key == "email") {
        static const QRegularExpression email(QStringLiteral(R"(^[^@\s]+@[^@\s]+\.[^@\s]+$)"));
        if (!email.match(t).hasMatch())
            return label + " must be a valid email";
    } else if (key == "phone") {
        static const QRegularExpression phone(QStringLiteral(R"(^[+\d][\d\s\-()]{6,}$)"));
        if (!phone.match(t).hasMatch())
            return label + " must be a valid phone number";
    } else if (key == "url") {
        const QUrl url(t, QUrl::StrictMode);
        if (!url.isValid() || url.scheme().isEmpty())
            return label + " must be a valid URL";
    } else if (key == "minLength" || key == "maxLength") {
        const auto length = int64_t(std::trunc(limit));
        const bool fails = key == "minLength" ? t.size() < length : t.size() > length;
        if (fails)
            return label + " must be " + (key == "minLength" ? "at least " : "at most ") + std::to_string(length) +
                   " characters";
    } else if (key == "min" || key == "max") {
        const auto number = parseNumber(text);
        const bool fails = !number || (key == "min" ? *number < limit : *number > limit);
        if (fails)
            return label + " must be " + (key == "min" ? "at least " : "at most ") + argument;
    }
    return std::nullopt;
}

} // namespace

std::optional<std::string> validateColumnValue(const SchemaColumn &column, const std::optional<std::string> &text)
{
    const std::string t = trimmed(text.value_or(std::string()));
    const std::string label = fieldLabel(column);
    if (t.empty())
        return column.required ? std::optional<std::string>(label + " is required") : std::nullopt;
    if (!column.enumValues.empty() &&
        std::find(column.enumValues.begin(), column.enumValues.end(), t) == column.enumValues.end()) {
        std::string joined;
        for (const std::string &value : column.enumValues)
            joined += (joined.empty() ? "" : ", ") + value;
        return label + " must be one of: " + joined;
    }
    for (const std::string &rule : column.validations)
        if (auto message = ruleMessage(rule, t, label))
            return message;
    switch (column.dataType) {
    case ColumnType::integer: {
        const auto number = parseNumber(t);
        if (!number)
            return label + " must be a number";
        if (*number != std::trunc(*number))
            return label + " must be a whole number";
        break;
    }
    case ColumnType::decimal:
        if (!parseNumber(t))
            return label + " must be a number";
        break;
    case ColumnType::boolean:
        if (parseBool(t).isNull())
            return label + " must be true or false";
        break;
    case ColumnType::date:
    case ColumnType::datetime:
        if (isoDate(t).isNull())
            return label + " must be a valid date";
        break;
    case ColumnType::string:
    case ColumnType::enumeration:
        break;
    }
    return std::nullopt;
}

} // namespace brevane
