// Reading parameters back from the argument texts of Dart constructor calls.

#include "common/app_exception.h"
#include "common/logger.h"
#include "compiler/processor/code_operations.h"
#include "models/project/project_model.h"
#include "models/vyk_ui_core/component/component_model.h"
#include "models/vyk_ui_core/component/component_read_context.h"
#include "parameter/parameter.h"
#include "parameter/parameter_value_support.h"

#include <QByteArray>

#include <cstdlib>

namespace brevane {
namespace {

void eraseFirst(std::string &text, const std::string &part)
{
    if (part.empty())
        return;
    size_t at = text.find(part);
    if (at != std::string::npos)
        text.erase(at, part.size());
}

std::string replaceAll(std::string text, const std::string &from, const std::string &to)
{
    for (size_t at = text.find(from); at != std::string::npos; at = text.find(from, at + to.size()))
        text.replace(at, from.size(), to);
    return text;
}

// Reads a leading "[...]" annotation; the text continues after it.
void readMetaPrefix(Parameter &parameter, std::string &text)
{
    if (text.empty() || text.front() != '[')
        return;
    size_t close = text.find(']');
    if (close == std::string::npos)
        return;
    parameter.fromMetaCode(text.substr(0, close + 1));
    text.erase(0, close + 1);
}

bool isCodeArgument(const std::string &text)
{
    return text.size() >= 2 && text.front() == '`' && text.back() == '`';
}

std::optional<int64_t> parseInteger(const std::string &text, bool allowHex)
{
    if (text.empty())
        return std::nullopt;
    const char *begin = text.c_str();
    char *end = nullptr;
    int base = 10;
    if (allowHex && (text.starts_with("0x") || text.starts_with("0X"))) {
        begin += 2;
        base = 16;
    }
    if (*begin == '\0' || *begin == ' ')
        return std::nullopt;
    long long value = std::strtoll(begin, &end, base);
    if (base == 16 && *end != '\0') {
        unsigned long long u = std::strtoull(begin, &end, 16);
        value = static_cast<long long>(u);
    }
    if (*end != '\0')
        return std::nullopt;
    return int64_t(value);
}

// The text a sub-parameter's argument starts with ("" for a positional one).
std::string argumentPrefix(const Parameter &parameter)
{
    std::string code = parameter.info.code("_value_", true);
    size_t at = code.find("_value_");
    return at == std::string::npos ? code : code.substr(0, at);
}

bool recognises(const Parameter &sub, const std::string &part)
{
    if (auto *list = dynamic_cast<const ListParameter *>(&sub)) {
        if (part.starts_with("["))
            return true;
        ParameterPtr fresh = list->generator ? list->generator() : nullptr;
        return fresh && part.starts_with(fresh->info.code("", true));
    }
    std::string prefix = argumentPrefix(sub);
    return !prefix.empty() && part.starts_with(prefix);
}

} // namespace

// ---- argument forms and annotations

std::string ParameterInfo::fromCode(const std::string &input) const
{
    std::string text = input;
    switch (kind) {
    case Kind::simple:
        return text;
    case Kind::named:
        eraseFirst(text, name + ":");
        return text;
    case Kind::innerObject:
        if (!name.empty())
            eraseFirst(text, name + ":");
        eraseFirst(text, className + "(");
        if (!text.empty())
            text.pop_back();
        return text;
    }
    return text;
}

void Parameter::fromMetaCode(const std::string &meta)
{
    if (meta.size() < 3)
        return;
    const std::string inner = meta.substr(1, meta.size() - 2);
    size_t start = 0;
    while (start <= inner.size()) {
        size_t bar = inner.find('|', start);
        std::string entry = inner.substr(start, bar == std::string::npos ? std::string::npos : bar - start);
        start = bar == std::string::npos ? inner.size() + 1 : bar + 1;
        if (entry.empty())
            continue;
        size_t eq = entry.find('=');
        std::string key = entry.substr(0, eq);
        std::string value = eq == std::string::npos ? std::string() : entry.substr(eq + 1);
        if (key == "enable") {
            if (auto *simple = dynamic_cast<SimpleParameter *>(this))
                simple->enable = value == "true";
            else if (auto *complex = dynamic_cast<ComplexParameter *>(this))
                complex->enable = value == "true";
        } else if (key == "choice") {
            if (auto *choice = dynamic_cast<ChoiceParameter *>(this)) {
                std::optional<int64_t> index = parseInteger(value, false);
                if (!index)
                    throw AppException("The choice \"" + value + "\" of \"" + displayName.value_or("parameter") +
                                       "\" is not an integer");
                if (*index == -1)
                    choice->val.reset();
                else if (*index >= 0 && size_t(*index) < choice->options.size())
                    choice->val = choice->options[size_t(*index)];
            }
        } else {
            fromUsableMetaCode(key, value);
        }
    }
}

bool Parameter::fromCode(const std::string &, VykProject *)
{
    throw AppException("Unimplemented " + displayName.value_or("") + " " + parameterKindName(kind()));
}

// The value of a literal text as a host value of `type`.
ParamValue getValueFromCode(const std::string &type, const std::string &text)
{
    if (type == "int") {
        std::optional<int64_t> value = parseInteger(trimText(text), false);
        return value ? ParamValue(*value) : ParamValue();
    }
    if (type == "double") {
        std::optional<double> value = parseNumberText(trimText(text));
        if (!value)
            throw AppException("Invalid double: " + text);
        return *value;
    }
    if (type == "String") {
        std::string value = replaceAll(text, "__quote__", "'");
        if (value.size() >= 2 && value.front() == '\'' && value.back() == '\'')
            value = value.substr(1, value.size() - 2);
        return value;
    }
    if (type == "Color") {
        std::string digits = replaceAll(replaceAll(text, "Color(", ""), ")", "");
        std::optional<int64_t> argb = parseInteger(trimText(digits), true);
        if (!argb)
            throw AppException("Invalid colour: " + text);
        return ColorConverter::fromArgb(*argb);
    }
    if (type == "VykImage") {
        std::string name = replaceAll(replaceAll(text, "'", ""), "\"", "");
        name = replaceAll(replaceAll(name, "\\$", "$"), "__quote__", "'");
        VykImage image;
        image.name = name;
        return image;
    }
    return text;
}

// ---- SimpleParameter

bool SimpleParameter::fromCode(const std::string &code, VykProject *)
{
    try {
        std::string text = info.fromCode(code);
        readMetaPrefix(*this, text);
        if (isCodeArgument(text)) {
            std::string body = text.substr(1, text.size() - 2);
            if (type == "Color" && body.starts_with("#"))
                body = "\"" + body + "\"";
            compiler.code = body;
            // A value read from code switches the parameter on, as typing it does.
            enable = true;
            if (type == "VykImage") {
                std::string expression = replaceAll(replaceAll(replaceAll(body, "'", ""), "\\$", "$"), "__quote__", "'");
                vyk::Value result = ambientProcessor()->process(CodeOperations::trim(expression), ProcessorConfig()).value;
                if (result.isNull()) {
                    val.reset();
                } else if (result.isString()) {
                    VykImage image;
                    image.name = vyk::toUtf8(result.asString());
                    val = image;
                } else {
                    throw AppException("The image code does not give a name");
                }
            }
            binding = BoundCode::afterCodeEdit(binding, compiler.code);
            return true;
        }
        if (text.empty())
            return true;
        val = getValueFromCode(type, text);
        return true;
    } catch (const std::exception &error) {
        debugPrint(std::string("SIMPLE PARAMETER FROM CODE ERROR: ") + error.what());
        return false;
    }
}

// ---- BooleanParameter

bool BooleanParameter::fromCode(const std::string &code, VykProject *)
{
    std::string text = info.fromCode(code);
    readMetaPrefix(*this, text);
    if (isCodeArgument(text)) {
        compiler.code = text.substr(1, text.size() - 2);
        binding = BoundCode::afterCodeEdit(binding, compiler.code);
        return false;
    }
    if (text == "true" || text == "false") {
        val = text == "true";
        return true;
    }
    return false;
}

// ---- ChoiceValueParameter

bool ChoiceValueParameter::fromCode(const std::string &code, VykProject *)
{
    std::string text = info.fromCode(code);
    readMetaPrefix(*this, text);
    if (text == "null" || text == "null()") {
        selectedKey = nullptr;
        return true;
    }
    if (fromCodeToKey) {
        std::optional<std::string> key = fromCodeToKey(text);
        selectedKey = key ? Json(*key) : Json(nullptr);
        return true;
    }
    selectedKey = nullptr;
    for (const auto &[key, value] : options) {
        if (value == text) {
            selectedKey = key;
            break;
        }
    }
    return true;
}

// ---- ChoiceValueListParameter and ConstantValueParameter

bool ChoiceValueListParameter::fromCode(const std::string &code, VykProject *)
{
    std::string text = info.fromCode(code);
    readMetaPrefix(*this, text);
    ParamValue wanted = getValueFromCode("String", text);
    const std::string *name = paramAs<std::string>(wanted);
    auto it = name ? std::find(options.begin(), options.end(), *name) : options.end();
    // A family the list lacks selects nothing, so the default family shows
    // rather than the list's first one.
    val = it == options.end() ? std::nullopt : std::optional<int>(int(it - options.begin()));
    return true;
}

bool ConstantValueParameter::fromCode(const std::string &code, VykProject *)
{
    return code == "BorderSide.none";
}

// ---- ListParameter

bool ListParameter::fromCode(const std::string &code, VykProject *project)
{
    std::string text = info.fromCode(code);
    if (text.starts_with("[usable=")) {
        size_t close = text.find(']');
        if (close != std::string::npos) {
            fromMetaCode(text.substr(0, close + 1));
            text.erase(0, close + 1);
            if (text.empty())
                return true;
        }
    }
    if (text.size() <= 2)
        return true;
    std::vector<std::string> parts = CodeOperations::splitBy(text.substr(1, text.size() - 2));
    if (parts.empty())
        return true;
    size_t next = 0;
    for (const ParameterPtr &item : params) {
        if (next >= parts.size())
            break;
        if (item)
            item->fromCode(parts[next], project);
        ++next;
    }
    const size_t left = parts.size() - next;
    for (; next < parts.size(); ++next) {
        if (parts[next].empty() || !generator)
            continue;
        ParameterPtr item = generator();
        if (!item)
            continue;
        item->fromCode(parts[next], project);
        params.push_back(std::move(item));
    }
    return params.size() >= left;
}

// ---- ComplexParameter

bool ComplexParameter::fromCode(const std::string &code, VykProject *project)
{
    std::string text = info.fromCode(code);
    if (text == "null" && !required) {
        enable = false;
    } else if (text.starts_with("[")) {
        readMetaPrefix(*this, text);
    } else {
        enable = true;
    }
    std::vector<std::string> parts = CodeOperations::splitBy(text);
    for (const ParameterPtr &sub : params) {
        if (!sub)
            continue;
        if (sub->info.isPositional()) {
            if (parts.empty())
                break;
            std::string part = parts.front();
            parts.erase(parts.begin());
            sub->fromCode(part, project);
            continue;
        }
        const std::string prefix = sub->info.name + ":";
        auto it = std::find_if(parts.begin(), parts.end(), [&](const std::string &p) { return p.starts_with(prefix); });
        if (it == parts.end())
            continue;
        std::string part = *it;
        sub->fromCode(part, project);
        parts.erase(std::find(parts.begin(), parts.end(), part));
    }
    if (migrate)
        migrate(params);
    return parts.empty();
}

// ---- ChoiceParameter

bool ChoiceParameter::fromCode(const std::string &code, VykProject *project)
{
    std::string text = info.fromCode(code);
    debugPrint("====== START " + text);
    if (text.starts_with("[")) {
        // The annotation picks the alternative; an unclosed one keeps it.
        readMetaPrefix(*this, text);
    } else {
        val = defaultValue >= 0 && size_t(defaultValue) < options.size() ? options[size_t(defaultValue)] : nullptr;
        if (options.size() > 1) {
            std::vector<std::string> parts;
            bool split = false;
            for (const ParameterPtr &option : options) {
                if (!option)
                    continue;
                debugPrint("TESTING for param " + option->displayName.value_or(""));
                const ParameterInfo &optionInfo = option->info;
                bool match = optionInfo.kind == ParameterInfo::Kind::innerObject &&
                             (text.starts_with(optionInfo.className + "[") ||
                              text.starts_with(optionInfo.className + "("));
                if (!match) {
                    const std::string name = optionInfo.isPositional() || optionInfo.kind == ParameterInfo::Kind::simple
                                                 ? std::string("null")
                                                 : optionInfo.name;
                    match = text.starts_with(name + ":");
                }
                if (!match)
                    match = option->exportCode(project) == text;
                if (!match) {
                    if (auto *complex = dynamic_cast<ComplexParameter *>(option.get())) {
                        if (!split) {
                            parts = CodeOperations::splitBy(text);
                            split = true;
                        }
                        match = !parts.empty() && std::all_of(parts.begin(), parts.end(), [&](const std::string &part) {
                            return std::any_of(complex->params.begin(), complex->params.end(),
                                               [&](const ParameterPtr &sub) { return sub && recognises(*sub, part); });
                        });
                    }
                }
                if (match) {
                    val = option;
                    break;
                }
            }
        }
    }
    if (val) {
        debugPrint("===== FINAL CHOICE " + val->displayName.value_or(""));
        val->fromCode(text, project);
    }
    return true;
}

// ---- NullParameter, CodeParameter, ComponentParameter

bool NullParameter::fromCode(const std::string &code, VykProject *)
{
    std::string lower = code;
    for (char &c : lower)
        if (c >= 'A' && c <= 'Z')
            c = char(c - 'A' + 'a');
    return lower == "null";
}

bool CodeParameter::fromCode(const std::string &code, VykProject *)
{
    if (code.empty())
        return true;
    std::string text = info.fromCode(code);
    if (text.size() < 2)
        throw AppException("The painter code of \"" + displayName.value_or("") + "\" is not quoted");
    QByteArray encoded = QByteArray::fromStdString(text.substr(1, text.size() - 2));
    auto decoded = QByteArray::fromBase64Encoding(encoded, QByteArray::AbortOnBase64DecodingErrors);
    if (!decoded)
        throw AppException("The painter code of \"" + displayName.value_or("") + "\" is not valid Base64");
    // Each decoded byte is one character (Latin-1).
    std::string body;
    for (char byte : *decoded) {
        unsigned char u = static_cast<unsigned char>(byte);
        if (u < 0x80) {
            body += char(u);
        } else {
            body += char(0xC0 | (u >> 6));
            body += char(0x80 | (u & 0x3F));
        }
    }
    actionCode = body;
    return true;
}

bool ComponentParameter::fromCode(const std::string &code, VykProject *project)
{
    std::string text = info.fromCode(code);
    ComponentReadContext context;
    context.project = project;
    ComponentPtr component = Component::fromJson(Json(text), context);
    if (!component)
        return true;
    component->setParent(weak_from_this().lock());
    components.push_back(std::move(component));
    return true;
}

} // namespace brevane
