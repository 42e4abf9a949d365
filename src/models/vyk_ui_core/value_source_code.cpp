// The interpreter code of a binding, whether a code text is one of its
// forms, and its rewrite into the exported app's Dart.

#include "models/vyk_ui_core/value_source.h"
#include "models/vyk_ui_core/value_transform.h"
#include "common/text_utils.h"

#include "compiler/data_type.h"
#include "parameter/binding_export.h"
#include "parameter/dart_literal.h"
#include "parameter/fixed_value_literal.h"

#include <re2/re2.h>

namespace brevane {
namespace {

std::string L(const std::string &text)
{
    return DartLiteral::string(text);
}

bool wrapped(const std::string &text)
{
    return text.size() >= 3 && text.rfind("${", 0) == 0 && text.back() == '}';
}

std::string unwrapped(const std::string &text)
{
    return wrapped(text) ? trimmedText(text.substr(2, text.size() - 3)) : text;
}

void replaceAll(std::string &text, const std::string &from, const std::string &to)
{
    if (from.empty())
        return;
    for (size_t at = text.find(from); at != std::string::npos; at = text.find(from, at + to.size()))
        text.replace(at, from.size(), to);
}

void replacePattern(std::string &text, const char *pattern, const char *rewrite)
{
    RE2 re(pattern);
    RE2::GlobalReplace(&text, re, rewrite);
}

std::optional<DataType> declaredTypeOf(const Json &binding)
{
    const Json &type = jsonMember(binding, "sourceDataType");
    if (type.is_null())
        return std::nullopt;
    try {
        return DataType::fromJson(type);
    } catch (...) {
        return std::nullopt;
    }
}

std::string staticLiteral(const Json &value, const std::optional<DataType> &type)
{
    const std::string text = value.is_string() ? value.get<std::string>() : value.is_null() ? "" : value.dump();
    return FixedValueLiteral::code(text, type, true);
}

bool isKnownAuthField(const std::string &field)
{
    static const char *const known[] = {"isLoggedIn", "isLoading", "user.id", "user.email", "user.emailVerified",
                                        "user.displayName"};
    for (const char *k : known)
        if (field == k)
            return true;
    return false;
}

// The reference of a state variable ("appState.<name>" ...).
std::string stateReference(const Json &ref)
{
    const std::string scope = jsonString(ref, "scope");
    const std::string prefix = scope == "app" ? "appState." : scope == "page" ? "pageState." : "state.";
    return prefix + jsonString(ref, "name");
}

std::string originCode(const Json &origin, const std::optional<DataType> &type)
{
    const std::string kind = jsonString(origin, "type");
    const std::string field = jsonString(origin, "field");
    if (kind == "state") {
        const std::string r = stateReference(jsonMember(origin, "ref"));
        if (const std::string record = jsonString(origin, "recordField"); !record.empty())
            return "(" + r + " == null ? null : " + r + "." + record + ")";
        if (!field.empty())
            return "(" + r + " == null || " + r + ".length == 0 ? null : " + r + "[0][" + L(field) + "])";
        return r;
    }
    if (kind == "variable")
        return jsonString(origin, "name");
    if (kind == "collection") {
        const std::string collection = jsonString(origin, "collection");
        const std::string aggregate = jsonString(origin, "aggregate");
        if (aggregate == "first")
            return "collectionFirst(" + L(collection) + ")";
        if (aggregate == "count")
            return "collections(" + L(collection) + ").length";
        if (aggregate == "fieldOfFirst")
            return "collectionField(" + L(collection) + ", " + L(field) + ")";
        if (aggregate == "itemField")
            return "data.bodyModel[index]." + field;
        if (aggregate == "formField")
            return collection + "Form." + field;
        if (aggregate == "currentRecord")
            return "data.bodyModel[index]";
        if (aggregate == "formRecord")
            return collection + "Record";
        return "collections(" + L(collection) + ")";
    }
    if (kind == "random") {
        const std::string random = jsonString(origin, "kind");
        if (random == "double")
            return "randDouble()";
        if (random == "uuid")
            return "randUuid()";
        if (random == "bool")
            return "randBool()";
        return "randInt(2147483648)";
    }
    if (kind == "widgetState") {
        const std::string id = L(jsonString(origin, "componentId"));
        const std::string record = jsonString(origin, "record");
        if (record.empty())
            return field.empty() ? "widgetState(" + id + ")" : "widgetStateField(" + id + ", " + L(field) + ")";
        return field.empty() ? "widgetStateRecord(" + id + ", " + L(record) + ")"
                             : "widgetStateRecordField(" + id + ", " + L(record) + ", " + L(field) + ")";
    }
    if (kind == "staticValue")
        return staticLiteral(jsonMember(origin, "value"), type);
    if (kind == "custom")
        return jsonString(origin, "code");
    if (kind == "responsive") {
        std::string code = "res(" + staticLiteral(jsonMember(origin, "large"), type) + ", " +
                           staticLiteral(jsonMember(origin, "medium"), type);
        if (const std::string small = jsonString(origin, "small"); !trimmedText(small).empty())
            code += ", " + staticLiteral(small, type);
        return code + ")";
    }
    if (kind == "pageParameter")
        return "params." + jsonString(origin, "name");
    if (kind == "actionOutput") {
        const std::string name = jsonString(origin, "outputName");
        if (const Json &responseType = jsonMember(origin, "responseType"); responseType.is_string()) {
            std::string path;
            const Json &elements = jsonMember(origin, "responsePath");
            if (elements.is_array())
                for (const auto &p : elements)
                    path += (path.empty() ? "" : ", ") + L(p.is_string() ? p.get<std::string>() : p.dump());
            const std::string typeName = responseType.get<std::string>();
            return "apiValueAt(actionOutputs." + name + ", [" + path + "], " +
                   L(typeName.empty() ? "dynamic" : typeName) + ")";
        }
        return "actionOutputs." + name + (field.empty() ? "" : "." + field);
    }
    if (kind == "triggerInput") {
        const std::string input = "triggerInputs." + jsonString(origin, "trigger") + "." +
                                  jsonString(origin, "argumentName");
        return field.empty() ? input : "(" + input + " == null ? null : " + input + "." + field + ")";
    }
    if (kind == "listItem") {
        if (jsonBool(origin, "index", false))
            return "index";
        if (!field.empty())
            return "item." + field;
        if (const std::string key = jsonString(origin, "key"); !key.empty())
            return "(item.containsKey(" + L(key) + ") ? item[" + L(key) + "] : null)";
        return "item";
    }
    if (kind == "related") {
        std::string code = std::string(jsonBool(origin, "many", false) ? "relatedList" : "related") + "(" +
                           L(jsonString(origin, "relationship")) + ", " +
                           L(jsonString(origin, "direction") == "inverse" ? "inverse" : "forward");
        if (auto nested = ValueSource::fromJson(jsonMember(origin, "record")))
            code += ", " + nested->codeFor(false);
        if (!field.empty())
            code += ", " + L(field);
        return code + ")";
    }
    return {};
}

// The origin's code, its transform (in the older receiver form with
// `legacyMemberReceiver`), then its date format.
std::string bindingCode(const Json &binding, bool includeDateTimeFormat, bool legacyMemberReceiver)
{
    const Json &origin = jsonMember(binding, "source");
    if (jsonString(origin, "type") == "authentication") {
        // An unknown field reads nothing, with no transform or format applied.
        if (!isKnownAuthField(jsonString(origin, "field")))
            return {};
    }
    const std::optional<DataType> type = declaredTypeOf(binding);
    std::string code = jsonString(origin, "type") == "authentication" ? "Auth." + jsonString(origin, "field")
                                                                        : originCode(origin, type);
    if (auto operation = ValueTransform::fromJson(jsonMember(binding, "operation")))
        code = legacyMemberReceiver ? operation->applyLegacyTo(code, type) : operation->applyTo(code, type);
    const std::string format = jsonString(binding, "dateTimeFormat");
    if (includeDateTimeFormat && !format.empty())
        code = "DateFormat(" + L(format) + ").format(" + code + ")";
    return code;
}

} // namespace

std::string ValueSource::generateVykCode(bool includeDateTimeFormat) const
{
    return bindingCode(m_json, includeDateTimeFormat, false);
}

std::string ValueSource::codeFor(bool stringCode) const
{
    const std::string code = generateVykCode();
    if (!stringCode)
        return code;
    const Json &origin = jsonMember(m_json, "source");
    const std::string kind = jsonString(origin, "type");
    const bool plain = !ValueTransform::of(*this) && jsonString(m_json, "dateTimeFormat").empty();
    const bool mayBeNull = (kind == "listItem" && !jsonString(origin, "key").empty() &&
                            jsonString(origin, "field").empty() && !jsonBool(origin, "index", false)) ||
                           (kind == "widgetState" && !jsonString(origin, "record").empty() &&
                            !jsonString(origin, "field").empty()) ||
                           (kind == "triggerInput" && !jsonString(origin, "field").empty());
    return "${" + code + (plain && mayBeNull ? " ?? ''" : "") + "}";
}

std::optional<std::string> ValueSource::canonicalCodeFor(const std::string &code) const
{
    // 1-2. One of the binding's own forms.
    const std::string t = trimmedText(code);
    const bool w = wrapped(t);
    if (t == codeFor(w) || t == codeFor(false) || t == codeFor(true))
        return codeFor(w);
    // 3. The custom origin's own expression, with or without a wrapper.
    const Json &origin = jsonMember(m_json, "source");
    if (jsonString(origin, "type") == "custom") {
        const std::string k = trimmedText(jsonString(origin, "code"));
        if (k.empty())
            return std::nullopt;
        if (unwrapped(k) == unwrapped(t) || t == k)
            return codeFor(w);
    }
    // 4. The date format as older versions wrote it, in double quotes.
    if (const std::string format = jsonString(m_json, "dateTimeFormat"); !format.empty()) {
        std::string f;
        for (char c : format) {
            if (c == '\\' || c == '"')
                f += '\\';
            f += c;
        }
        for (bool legacy : {false, true}) {
            const std::string a = "DateFormat(\"" + f + "\").format(" + bindingCode(m_json, false, legacy) + ")";
            if (t == a || t == "${" + a + "}")
                return codeFor(w);
        }
    }
    // 5. The transform as older versions wrote it.
    if (ValueTransform::of(*this)) {
        const std::string g = bindingCode(m_json, true, true);
        if (t == (w ? "${" + g + "}" : g))
            return codeFor(w);
    }
    return std::nullopt;
}

std::string ValueSource::rewriteForDartExport(const std::string &code, bool requireNonNullFormReceiver) const
{
    std::string x = code;
    const Json &origin = jsonMember(m_json, "source");
    const std::string kind = jsonString(origin, "type");
    const std::string field = jsonString(origin, "field");
    // 1. The list item's record id.
    if (kind == "listItem" && field == "_pkValue" && requireNonNullFormReceiver)
        replacePattern(x, R"(\bitem\._pkValue\b)", "item.pkValue!");
    // 2. Related records through the exported app's readers (parameter/binding_export).
    if (kind == "related")
        replaceAll(x, originCode(origin, declaredTypeOf(m_json)), relatedRecordDartExpression(origin));
    // 3. A trigger input's field, null-safe.
    if (kind == "triggerInput" && !field.empty()) {
        const std::string input = "triggerInputs." + jsonString(origin, "trigger") + "." +
                                  jsonString(origin, "argumentName");
        const std::string member = field == "_pkValue" ? "pkValue" : field == "_rowNumber" ? "rowNumber" : field;
        replaceAll(x, "(" + input + " == null ? null : " + input + "." + field + ")", input + "?." + member);
    }
    // 4. An action output's record id.
    if (kind == "actionOutput" && field == "_pkValue") {
        const std::string name = jsonString(origin, "outputName");
        replaceAll(x, "actionOutputs." + name + "._pkValue", "actionOutputs." + name + ".pkValue!");
    }
    // 5. Every origin: reserved members, typed sums, null-tolerant formats.
    replacePattern(x, R"(\._rowNumber\b)", ".rowNumber");
    replacePattern(x, R"(\._pkValue\b)", ".pkValue");
    replacePattern(x, R"(\.fold\(0, \(_total_)", ".fold<num>(0, (num _total_");
    replacePattern(x, R"((\bDateFormat\([^()]*\))\.format\()", R"(\1.formatOrEmpty()");
    // 6. A form field of a collection.
    if (kind == "collection" && jsonString(origin, "aggregate") == "formField" && !field.empty()) {
        const std::string collection = jsonString(origin, "collection");
        const std::string f = field == "_rowNumber" ? "rowNumber" : field == "_pkValue" ? "pkValue" : field;
        replaceAll(x, collection + "Form." + f,
                   collection + (requireNonNullFormReceiver ? "Form!." : "Form?.") + f);
    }
    // 7. Page parameters come from the page's own configuration.
    if (kind == "pageParameter") {
        const std::string name = jsonString(origin, "name");
        replaceAll(x, "params." + name, "widget." + name);
    }
    return x;
}

std::optional<ValueSource> BoundCode::afterCodeEdit(const std::optional<ValueSource> &binding, const std::string &code)
{
    if (binding && binding->matchesCode(code))
        return binding;
    return std::nullopt;
}

std::string BoundCode::exportCode(const std::optional<ValueSource> &binding, const std::string &code)
{
    if (!binding || !binding->matchesCode(code))
        return code;
    return binding->rewriteForDartExport(code);
}

} // namespace brevane
