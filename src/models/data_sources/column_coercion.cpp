#include "models/data_sources/column_coercion.h"

#include "compiler/processor/runtime.h"
#include "models/vyk_ui_core/record_type.h"

#include <QDateTime>
#include <QString>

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

} // namespace brevane
