#include "models/export/typed_export.h"

#include "common/text_utils.h"
#include "models/export/typed_expression_types.h"
#include "models/variable_model.h"

#include <cctype>

namespace brevane {
namespace {

bool isNullTypeName(const DataType &t) { return t.name() == "Null"; }
bool isDynamicTypeName(const DataType &t)
{
    return t.name() == "dynamic" || t.name() == DataType::kGeneric || t.name() == "Object";
}
bool isUnresolvedTypeName(const DataType &t)
{
    return t.name() == DataType::kUndetermined || t.name() == DataType::kUnknown;
}
bool isOpen(const DataType &t) { return isDynamicTypeName(t) || isUnresolvedTypeName(t); }

bool isDigits(std::string_view text)
{
    if (text.empty())
        return false;
    for (char c : text)
        if (!std::isdigit(static_cast<unsigned char>(c)))
            return false;
    return true;
}

// ^-?\d+$
bool isIntegerText(std::string_view text)
{
    if (!text.empty() && text.front() == '-')
        text.remove_prefix(1);
    return isDigits(text);
}

// ^-?\d+\.\d+$
bool isDecimalText(std::string_view text)
{
    if (!text.empty() && text.front() == '-')
        text.remove_prefix(1);
    const size_t dot = text.find('.');
    return dot != std::string_view::npos && isDigits(text.substr(0, dot)) && isDigits(text.substr(dot + 1));
}

bool isStringLiteralText(std::string_view text)
{
    if (text.size() < 2)
        return false;
    const char quote = text.front();
    if ((quote != '"' && quote != '\'') || text.back() != quote)
        return false;
    for (size_t i = 1; i + 1 < text.size(); ++i) {
        if (text[i] == '\\')
            ++i;
        else if (text[i] == quote)
            return false;
    }
    // A closing quote that a backslash skipped does not close the text.
    size_t backslashes = 0;
    for (size_t i = text.size() - 1; i > 0 && text[i - 1] == '\\'; --i)
        ++backslashes;
    return backslashes % 2 == 0;
}

// ^(const\s+)?Color\(0x[0-9a-fA-F]{6,8}\)$
bool isColorText(std::string_view text)
{
    if (text.rfind("const", 0) == 0 && text.size() > 5 && std::isspace(static_cast<unsigned char>(text[5]))) {
        text.remove_prefix(5);
        while (!text.empty() && std::isspace(static_cast<unsigned char>(text.front())))
            text.remove_prefix(1);
    }
    if (text.rfind("Color(0x", 0) != 0 || text.back() != ')')
        return false;
    const std::string_view hex = text.substr(8, text.size() - 9);
    if (hex.size() < 6 || hex.size() > 8)
        return false;
    for (char c : hex)
        if (!std::isxdigit(static_cast<unsigned char>(c)))
            return false;
    return true;
}

// ^[A-Za-z_$][\w$]*(?:\.[A-Za-z_$][\w$]*)*$, optionally with "!" steps.
bool isPlainPath(std::string_view text, bool allowBang)
{
    const auto head = [](char c) { return std::isalpha(static_cast<unsigned char>(c)) || c == '_' || c == '$'; };
    const auto tail = [&](char c) { return head(c) || std::isdigit(static_cast<unsigned char>(c)); };
    size_t i = 0;
    bool expectName = true;
    while (i < text.size()) {
        if (expectName) {
            if (!head(text[i]))
                return false;
            while (i < text.size() && tail(text[i]))
                ++i;
            expectName = false;
            continue;
        }
        if (allowBang && text[i] == '!') {
            ++i;
            continue;
        }
        if (text[i] != '.')
            return false;
        ++i;
        expectName = true;
    }
    return !expectName;
}

std::string receiverOf(const std::string &code)
{
    const std::string trimmed = trimmedText(code);
    return isPlainPath(trimmed, false) ? trimmed : "(" + trimmed + ")";
}

bool isPlainString(const DataType &t) { return t.name() == "String" && !t.vykName() && !t.hasGenerics(); }
bool isDateTime(const DataType &t) { return t.isVykInstance() && t.vykName() == "DateTime"; }

enum class WriteConversion { none, toDouble, toText, orEmptyText };

struct Decision {
    std::optional<std::string> reason;
    WriteConversion write = WriteConversion::none;
};

const char *const kUnprovable =
    "Brevane cannot prove what type this value produces, so it cannot be written into a typed destination. Bind a "
    "typed source (state, page parameter, collection field, Action Output) or enter a fixed value.";

Decision resolve(const ExportValueType &value, const DataType &destination, const std::optional<std::string> &code,
                 TypedExportConversion conversion, TypedSourcePolicy policy)
{
    if (isOpen(destination))
        return {};
    if (conversion == TypedExportConversion::text)
        return {std::nullopt, WriteConversion::orEmptyText};
    const TypeCertainty certainty = value.certainty();
    if (certainty == TypeCertainty::unresolved) {
        if (policy == TypedSourcePolicy::authoredExpression)
            return {};
        return {kUnprovable};
    }
    if (certainty == TypeCertainty::dynamic && policy == TypedSourcePolicy::strict)
        return {"This destination does not accept a dynamic value; bind a value of the expected type."};
    const DataType &type = *value.dataType;
    if (isNullTypeName(type)) {
        if (destination.nullable())
            return {};
        return {"A required value cannot be empty (null)."};
    }
    if (!destination.nullable() && value.nullability == ExportNullability::nullable)
        return {"The value can be empty (null) but the destination is required. Add an explicit fallback or condition "
                "that produces a non-null value, or make the destination nullable."};
    if (certainty == TypeCertainty::dynamic)
        return {};
    const DataType valueType = type.withNullable(false);
    const DataType target = destination.withNullable(false);
    if (BindingNumericTypes::isAssignable(valueType, target))
        return {};
    const auto kind = BindingNumericTypes::kindOf(valueType);
    const auto targetKind = BindingNumericTypes::kindOf(target);
    if (kind == "int" && targetKind == "double" && code && isIntegerText(trimmedText(*code)))
        return {};
    if (conversion == TypedExportConversion::schemaWrite) {
        if (kind == "int" && targetKind == "double")
            return {std::nullopt, WriteConversion::toDouble};
        if (isPlainString(target) && value.nullability == ExportNullability::nonNull &&
            (kind || valueType.name() == "bool" || isDateTime(valueType)))
            return {std::nullopt, WriteConversion::toText};
    }
    return {"Bind a value of the expected type or change the destination type; Brevane does not convert it "
            "automatically."};
}

ExportValueType literal(const DataType &type, ExportNullability nullability = ExportNullability::nonNull)
{
    return {type, nullability, TypeProvenance::literal};
}

ExportValueType withNullability(const DataType &type, ExportNullability nullability, TypeProvenance provenance)
{
    return {type, nullability, provenance};
}

} // namespace

// ---- ExportValueType

TypeCertainty ExportValueType::certainty() const
{
    if (!dataType || isUnresolvedTypeName(*dataType))
        return TypeCertainty::unresolved;
    if (isDynamicTypeName(*dataType))
        return TypeCertainty::dynamic;
    return TypeCertainty::known;
}

std::string ExportValueType::label() const
{
    if (certainty() == TypeCertainty::unresolved)
        return "an expression whose type Brevane cannot determine";
    std::string text = DataType::dataTypeToCode(dataType->withNullable(false));
    if (nullability == ExportNullability::nullable && !isNullTypeName(*dataType))
        text += "?";
    return text;
}

ExportValueType ExportValueType::unresolved()
{
    return {};
}

ExportValueType ExportValueType::declared(const DataType &type)
{
    return {type, type.nullable() ? ExportNullability::nullable : ExportNullability::nonNull,
            TypeProvenance::declaration};
}

// ---- slot and diagnostic

std::string TypedExportSlot::typeLabel() const
{
    return typeLabelOverride ? *typeLabelOverride : DataType::dataTypeToCode(expectedType);
}

std::string TypedExportDiagnostic::message() const
{
    std::string out = slot.label + " \"" + slot.name + "\" of " + slot.owner + " expects " + slot.typeLabel();
    if (!problem.empty())
        return out + ": " + problem + ". " + reason;
    return out + ", but " + subject + " is " + value.label() + ". " + reason;
}

ExportGenerationError TypedExportDiagnostic::toError(const std::string &phase) const
{
    return ExportGenerationError(phase, slot.owner + " \u203A " + slot.name, message());
}

// ---- scope

ExportValueType TypedValueScope::triggerInput(const std::string &trigger, const std::string &argumentName) const
{
    if (!triggerName || *triggerName != trigger || !triggerInputs)
        return ExportValueType::unresolved();
    const auto found = triggerInputs->find(argumentName);
    return found == triggerInputs->end() ? ExportValueType::unresolved() : ExportValueType::declared(found->second);
}

ExportValueType TypedValueScope::actionOutput(const std::string &name) const
{
    if (!actionOutputs)
        return {DataType::dynamicType(), ExportNullability::unknown, TypeProvenance::none};
    const auto found = actionOutputs->find(name);
    return found == actionOutputs->end() ? ExportValueType::unresolved() : ExportValueType::declared(found->second);
}

ExportValueType TypedValueScope::declaredVariable(const VariableModel &variable)
{
    if (variable.isDynamic)
        return ExportValueType::unresolved();
    const bool nullable = variable.effectiveNullable() || variable.dataType.nullable();
    return ExportValueType::declared(variable.dataType.withNullable(nullable));
}

// ---- boundary

bool TypedExportBoundary::accepts(const ExportValueType &value, const DataType &destination,
                                  const std::optional<std::string> &code)
{
    return !resolve(value, destination, code, TypedExportConversion::exact, TypedSourcePolicy::allowDynamic).reason;
}

bool TypedExportBoundary::acceptsType(const DataType &valueType, const std::optional<DataType> &destination)
{
    return !destination || accepts(ExportValueType::declared(valueType), *destination);
}

std::optional<ExportValueType> TypedExportBoundary::typeOfLiteral(const std::string &code)
{
    const std::string text = trimmedText(code);
    if (text == "null")
        return literal(DataType::nullType(), ExportNullability::nullable);
    if (text == "true" || text == "false")
        return literal(DataType::boolType());
    if (isIntegerText(text))
        return literal(DataType::intType());
    if (isDecimalText(text))
        return literal(DataType::doubleType());
    if (isStringLiteralText(text))
        return literal(DataType::stringType());
    if (isColorText(text))
        return literal(DataType::vykInstance("Color"));
    if (text == "DateTime.now()" || (text.rfind("DateTime(", 0) == 0 && text.back() == ')'))
        return literal(DataType::vykInstance("DateTime"));
    return std::nullopt;
}

TypedExportLowering TypedExportBoundary::lower(const ExportValueType &value, const std::string &code,
                                               const TypedExportSlot &slot, const std::string &subject)
{
    const Decision decision = resolve(value, slot.expectedType, code, slot.conversion, slot.policy);
    if (decision.reason)
        return {TypedExportDiagnostic{slot, value, subject, *decision.reason, {}}, std::nullopt};
    const DataType &stringType = DataType::stringType();
    const ExportValueType text{stringType, ExportNullability::nonNull, TypeProvenance::none};
    switch (decision.write) {
    case WriteConversion::none:
        return {std::nullopt, TypedExportExpression{code, value}};
    case WriteConversion::toDouble: {
        const bool mayBeNull = slot.expectedType.nullable() && value.nullability != ExportNullability::nonNull;
        const ExportNullability nullability = mayBeNull ? ExportNullability::nullable : value.nullability;
        return {std::nullopt,
                TypedExportExpression{BindingNumericTypes::toDoubleCode(code, mayBeNull),
                                      {DataType::doubleType().withNullable(mayBeNull), nullability,
                                       TypeProvenance::none}}};
    }
    case WriteConversion::toText:
        return {std::nullopt, TypedExportExpression{receiverOf(code) + ".toString()", text}};
    case WriteConversion::orEmptyText: {
        const bool nonNull = value.nullability == ExportNullability::nonNull;
        std::string out;
        if (value.isKnown() && isPlainString(value.dataType->withNullable(false)))
            out = nonNull ? code : receiverOf(code) + " ?? ''";
        else
            out = nonNull ? receiverOf(code) + ".toString()" : receiverOf(code) + "?.toString() ?? ''";
        return {std::nullopt, TypedExportExpression{out, text}};
    }
    }
    return {std::nullopt, TypedExportExpression{code, value}};
}

std::string TypedExportBoundary::lowerOrThrow(const ExportValueType &value, const std::string &code,
                                              const TypedExportSlot &slot, const std::string &subject)
{
    TypedExportLowering result = lower(value, code, slot, subject);
    if (result.diagnostic)
        throw result.diagnostic->toError();
    return result.expression->code;
}

// ---- numbers

std::optional<std::string> BindingNumericTypes::kindOf(const DataType &type)
{
    if (type.vykName() || type.hasGenerics())
        return std::nullopt;
    if (type.name() == "int" || type.name() == "double" || type.name() == "num")
        return type.name();
    return std::nullopt;
}

bool BindingNumericTypes::isAssignable(const DataType &value, const DataType &target)
{
    if (kindOf(value) == "int" && kindOf(target) == "double")
        return false;
    if (!value.canAssignedTo(target))
        return false;
    const auto &a = value.generics();
    const auto &b = target.generics();
    for (size_t i = 0; i < a.size() && i < b.size(); ++i)
        if (!isAssignable(a[i], b[i]))
            return false;
    return true;
}

bool BindingNumericTypes::widensForSchemaWrite(const DataType &value, const DataType &target)
{
    return kindOf(value) == "int" && kindOf(target) == "double";
}

std::string BindingNumericTypes::toDoubleCode(const std::string &code, bool nullable)
{
    const std::string trimmed = trimmedText(code);
    const std::string receiver = isPlainPath(trimmed, true) ? trimmed : "(" + trimmed + ")";
    return receiver + (nullable ? "?" : "") + ".toDouble()";
}

std::optional<DataType> BindingNumericTypes::numericUnion(const std::vector<DataType> &types)
{
    if (types.empty())
        return std::nullopt;
    bool nullable = false;
    for (const DataType &t : types) {
        if (!kindOf(t))
            return std::nullopt;
        nullable = nullable || t.nullable();
    }
    return DataType::numType().withNullable(nullable);
}

DataType BindingNumericTypes::binary(const std::string &op, const DataType &left, const DataType &right)
{
    if (op == "/")
        return DataType::doubleType();
    const auto l = kindOf(left);
    const auto r = kindOf(right);
    if (l == "double")
        return DataType::doubleType();
    if (l == "int") {
        if (r == "int")
            return DataType::intType();
        if (r == "double")
            return DataType::doubleType();
    }
    return DataType::numType();
}

} // namespace brevane
