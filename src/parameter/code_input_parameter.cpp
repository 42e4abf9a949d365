// Evaluation of code inputs and the check of their results against the
// parameter's value type.

#include "parameter/code_input_parameter.h"
#include "common/text_utils.h"

#include "common/app_exception.h"
#include "compiler/classes/vyk_class.h"
#include "compiler/datatype_processor.h"
#include "compiler/processor/code_operations.h"
#include "compiler/processor/runtime.h"
#include "compiler/vyk_converter.h"
#include "models/project/project_model.h"
#include "parameter/parameter.h"
#include "parameter/parameter_value_support.h"
#include "parameter/string_operation.h"
#include "parameter/user_project_collection.h"

#include <re2/re2.h>

#include <cmath>

namespace brevane {
namespace {

std::string trimmedCode(const std::string &text)
{
    size_t b = text.find_first_not_of(" \t\r\n");
    if (b == std::string::npos)
        return {};
    return text.substr(b, text.find_last_not_of(" \t\r\n") - b + 1);
}

bool contains(const std::string &text, const char *part)
{
    return text.find(part) != std::string::npos;
}

// The host type name of a plain value ("int", "String" ...), empty for
// instances and other objects.
std::string hostTypeOf(const vyk::Value &value)
{
    switch (value.kind()) {
    case vyk::Value::Kind::integer: return "int";
    case vyk::Value::Kind::floating: return "double";
    case vyk::Value::Kind::string: return "String";
    case vyk::Value::Kind::boolean: return "bool";
    default: return {};
    }
}

// The value types the hot paths branch on; every other name is `other`.
enum class InputType : unsigned char { intType, doubleType, num, string, boolType, color, image, uint8List, dynamic, other };

InputType inputTypeOf(const std::string &type)
{
    switch (type.size()) {
    case 3:
        return type == "int" ? InputType::intType : type == "num" ? InputType::num : InputType::other;
    case 4:
        return type == "bool" ? InputType::boolType : InputType::other;
    case 5:
        return type == "Color" ? InputType::color : InputType::other;
    case 6:
        return type == "double" ? InputType::doubleType : type == "String" ? InputType::string : InputType::other;
    case 7:
        return type == "dynamic" ? InputType::dynamic : InputType::other;
    case 8:
        return type == "VykImage" ? InputType::image : InputType::other;
    case 9:
        return type == "Uint8List" ? InputType::uint8List : InputType::other;
    default:
        return InputType::other;
    }
}

// Whether a plain value (int, double, String, bool) is exactly of the type.
bool plainValueIs(const vyk::Value &value, InputType type)
{
    switch (value.kind()) {
    case vyk::Value::Kind::integer: return type == InputType::intType;
    case vyk::Value::Kind::floating: return type == InputType::doubleType;
    case vyk::Value::Kind::string: return type == InputType::string;
    case vyk::Value::Kind::boolean: return type == InputType::boolType;
    default: return false;
    }
}

VykCacheValue nullResult()
{
    return VykCacheValue{vyk::Value(), DataType::dynamicType()};
}

bool classOrSuperNamed(const std::shared_ptr<VykClass> &cls, const std::string &name)
{
    int guard = 0;
    for (auto c = cls; c && guard < 64; c = c->subClassOf, ++guard)
        if (c->name == name)
            return true;
    return false;
}

// The plain host value of a language value, for the value types that have one.
ParamValue plainHostValue(const vyk::Value &v, InputType type)
{
    if (v.isNull())
        return {};
    if (type == InputType::dynamic)
        return v;
    if (v.isInt())
        return type == InputType::doubleType ? ParamValue(double(v.asInt())) : ParamValue(v.asInt());
    if (v.isDouble())
        return v.asDouble();
    if (v.isString())
        return vyk::toUtf8(v.asString());
    if (v.isBool())
        return v.asBool();
    return v;
}

// Whether a host value converted from an instance is a T.
bool hostValueIs(const HostValue &host, const std::string &type)
{
    if (std::holds_alternative<HostColor>(host))
        return type == "Color";
    if (std::holds_alternative<HostDuration>(host))
        return type == "Duration";
    if (std::holds_alternative<HostPaint>(host))
        return type == "Paint";
    if (std::holds_alternative<HostRect>(host))
        return type == "Rect";
    if (const auto *value = std::get_if<vyk::Value>(&host)) {
        std::string own = hostTypeOf(*value);
        if (!own.empty())
            return own == type || (type == "num" && (own == "int" || own == "double"));
        if (value->isInstance())
            return value->as<VykInstance>()->vykClass && value->as<VykInstance>()->vykClass->name == type;
        return type == "dynamic";
    }
    return false;
}

ParamValue hostToParamValue(const HostValue &host)
{
    if (const auto *c = std::get_if<HostColor>(&host))
        return *c;
    if (const auto *d = std::get_if<HostDuration>(&host))
        return *d;
    if (const auto *p = std::get_if<HostPaint>(&host))
        return *p;
    if (const auto *r = std::get_if<HostRect>(&host))
        return *r;
    if (const auto *v = std::get_if<vyk::Value>(&host))
        return v->isNull() ? ParamValue() : ParamValue(*v);
    return {};
}

void recordUsedColor(const HostColor &color)
{
    VykProject *project = UserProjectCollection::openProject();
    if (!project)
        return;
    for (const HostColor &known : project->usedColors)
        if (known == color)
            return;
    project->usedColors.push_back(color);
}

// Whether code reads nothing from its scope, so that its result is the same
// in every scope: nothing, true, false, null, a plain quoted text, or
// numbers with arithmetic signs and parentheses.
bool readsNothing(std::string_view text)
{
    if (text.empty() || text == "true" || text == "false" || text == "null")
        return true;
    const char quote = text.front();
    if ((quote == '\'' || quote == '"') && text.size() >= 2 && text.back() == quote)
        return text.substr(1, text.size() - 2).find_first_of(std::string{quote, '$', '\\', '\n', '\r'}) ==
               std::string_view::npos;
    bool digit = false;
    for (size_t i = 0; i < text.size(); ++i) {
        const char c = text[i];
        if (c >= '0' && c <= '9') {
            digit = true;
            continue;
        }
        if ((c == 'e' || c == 'E') && i > 0 && ((text[i - 1] >= '0' && text[i - 1] <= '9') || text[i - 1] == '.'))
            continue;
        if (std::string_view("+-*/(). \t").find(c) == std::string_view::npos)
            return false;
    }
    return digit;
}

} // namespace

struct CodeInputParameter::Memo {
    bool filled = false;
    std::string code;
    bool rawText = false;
    std::string text;
    bool constant = false;
    std::optional<VykCacheValue> result;
    // The plain type the kept result last passed the check for.
    std::optional<InputType> passed;
    // A kept number or boolean after conversion, rules and `evaluate`, with
    // what it was made under: a preview rebuild reads it again unchanged.
    std::optional<ParamValue> stored;
    ParamValue host;
    // Held, not just compared: a freed rule's address may come back.
    SimpleInputOptionPtr storedOptions;
    bool storedEvaluate = false;
};

CodeInputParameter::MemoSlot::MemoSlot() = default;
CodeInputParameter::MemoSlot::MemoSlot(const MemoSlot &) {}
CodeInputParameter::MemoSlot &CodeInputParameter::MemoSlot::operator=(const MemoSlot &)
{
    m_memo.reset();
    return *this;
}
CodeInputParameter::MemoSlot::~MemoSlot() = default;

CodeInputParameter::Memo &CodeInputParameter::MemoSlot::of(const std::string &code, bool rawText)
{
    if (!m_memo)
        m_memo = std::make_unique<Memo>();
    Memo &m = *m_memo;
    if (!m.filled || m.code != code || m.rawText != rawText) {
        m.filled = true;
        m.code = code;
        m.rawText = rawText;
        // Blanks between words survive as the cleaned form's markers ("const Color").
        m.text = rawText ? code : CodeOperations::trim(CodeOperations::trimAvoidSingleSpace(code));
        m.constant = readsNothing(m.text);
        m.result.reset();
        m.passed.reset();
        m.stored.reset();
    }
    return m;
}

double FiniteMinimumPositiveInput::evaluate(double value) const
{
    return std::isfinite(value) && value >= minimum ? value : minimum;
}

void CodeInputParameter::setEvaluate(Conversion conversion)
{
    if (m_evaluate)
        throw AppException("The conversion \"evaluate\" of a parameter is set only once");
    m_evaluate = std::move(conversion);
}

ParamValue CodeInputParameter::evaluate(const ParamValue &value) const
{
    if (isNone(value) || !m_evaluate)
        return value;
    return m_evaluate(value);
}

std::optional<DataType> CodeInputParameter::expectedDataType() const
{
    const std::string &type = inputValueType();
    if (type == "int")
        return DataType::intType();
    if (type == "double")
        return DataType::doubleType();
    if (type == "num")
        return DataType::numType();
    if (type == "String")
        return DataType::stringType();
    if (type == "bool")
        return DataType::boolType();
    return std::nullopt;
}

bool CodeInputParameter::acceptsExportDataType(const DataType &type) const
{
    if (type == DataType::voidType())
        return false;
    std::optional<DataType> expected = expectedDataType();
    return !expected || type.canAssignedTo(*expected);
}

// The fallback of a suppressed mismatch, as a language value: a colour is
// given as the hexadecimal text of black, an image as its empty name.
ParamValue CodeInputParameter::elseReturn() const
{
    const std::string &type = inputValueType();
    if (type == "int")
        return vyk::Value::integer(1);
    if (type == "String" || type == "VykImage")
        return vyk::Value::utf8("");
    if (type == "double")
        return vyk::Value::floating(1.0);
    if (type == "Color")
        return vyk::Value::utf8("#ff000000");
    return {};
}

bool CodeInputParameter::isCoreValueType(const std::string &type)
{
    return type == "int" || type == "double" || type == "num" || type == "String" || type == "bool";
}

std::string CodeInputParameter::parameterTypeLabel(const std::string &hostType)
{
    if (hostType == "VykImage")
        return "Image";
    return hostType;
}

std::string CodeInputParameter::vykValueTypeLabel(const vyk::Value &value)
{
    if (value.isInstance()) {
        auto *instance = value.as<VykInstance>();
        return instance && instance->vykClass ? instance->vykClass->name : std::string("Object");
    }
    std::string host = hostTypeOf(value);
    if (!host.empty())
        return host;
    DataType type = DataTypeProcessor::getDartTypeToDatatype(value);
    if (!type.isDynamic())
        return type.toString();
    return vyk::typeName(value);
}

bool CodeInputParameter::vykInstanceSatisfiesType(const VykInstance &instance, const std::string &type)
{
    if (instance.vykClass && instance.vykClass->name == "Future")
        return true;
    if (type == "Duration" || type == "DateTime" || type == "Color")
        return classOrSuperNamed(instance.vykClass, type);
    HostValue host;
    try {
        host = instance.toDart();
    } catch (const VykProcessError &) {
        return !isCoreValueType(type);
    } catch (const AppException &) {
        return !isCoreValueType(type);
    }
    if (std::holds_alternative<std::monostate>(host) ||
        (std::holds_alternative<vyk::Value>(host) && std::get<vyk::Value>(host).isNull()))
        return !isCoreValueType(type);
    return hostValueIs(host, type);
}

VykCacheValue CodeInputParameter::process(const std::string &code, Processor *processor,
                                          const ProcessorConfig *config, OperationType operationType)
{
    const std::string &type = inputValueType();
    const InputType tag = inputTypeOf(type);
    const bool rawText = tag == InputType::string || tag == InputType::image;
    Processor::operationType = operationType;
    if (!processor && usesAmbientProcessor())
        processor = Parameter::ambientProcessor();
    if (!processor)
        throw AppException("A code input of \"" + inputParameter().displayName.value_or("parameter") +
                           "\" was evaluated without a scope");
    // A kept constant passes the check of the type it passed before.
    if (!processor->destroyed && tag != InputType::other) {
        Memo &memo = m_memo.of(code, rawText);
        if (memo.constant && memo.result && memo.passed == tag)
            return *memo.result;
    }
    ProcessorConfig plain;
    const ProcessorConfig &used = config ? *config : plain;
    std::optional<VykProcessError> mismatch;
    try {
        VykCacheValue result;
        Memo &memo = m_memo.of(code, rawText);
        if (memo.constant && memo.result && !processor->destroyed) {
            result = *memo.result;
        } else if (memo.constant && !processor->destroyed) {
            // Kept only when the run reported nothing, so errors repeat.
            bool reported = false;
            ProcessorConfig watched = used;
            if (used.onError)
                watched.onError = [&reported, &used](const VykProcessError &error) {
                    reported = true;
                    used.onError(error);
                };
            const std::string text = memo.text;
            result = processor->process(text, watched);
            if (Memo &now = m_memo.of(code, rawText); !reported && !processor->destroyed && now.constant)
                now.result = result;
        } else {
            // A copy: the code may evaluate this parameter again with other code.
            const std::string text = memo.text;
            result = processor->process(text, used);
        }
        const vyk::Value &v = result.value;
        if (v.isTest()) {
            // The placeholder carries the type its value stands for.
            if (result.dataType.isDynamic())
                result.dataType = v.as<vyk::TestObj>()->type;
            std::optional<DataType> expected = expectedDataType();
            if (expected && !acceptsExportDataType(result.dataType)) {
                VykProcessError error("Type mismatch: " + result.dataType.toString() + " can't be assigned to " +
                                          expected->toString(),
                                      processor->name, VykProcessErrorType::typeError);
                error.setCode(code);
                if (used.onError)
                    used.onError(error);
                return nullResult();
            }
            return result;
        }
        if (v.isNull() || tag == InputType::dynamic)
            return result;
        if (plainValueIs(v, tag) || (v.isInt() && tag == InputType::doubleType) ||
            (tag == InputType::num && v.isNum())) {
            if (Memo &now = m_memo.of(code, rawText); now.constant && now.result && !processor->destroyed)
                now.passed = tag;
            return result;
        }
        if ((v.isString() && (tag == InputType::color || tag == InputType::image)) ||
            (v.isInstance() && vykInstanceSatisfiesType(*v.as<VykInstance>(), type)))
            return result;
        if (processor->errorSuppress) {
            ParamValue fallback = elseReturn();
            const vyk::Value *fallbackValue = paramAs<vyk::Value>(fallback);
            return VykCacheValue{fallbackValue ? *fallbackValue : vyk::Value(), result.dataType};
        }
        mismatch.emplace("Type mismatch: " + vykValueTypeLabel(v) + " can't be assigned to " +
                             parameterTypeLabel(type),
                         processor->name, VykProcessErrorType::typeError);
    } catch (const VykProcessError &e) {
        // Thrown errors (the parser's) are reported like evaluated ones.
        if (used.onError)
            used.onError(e);
        return nullResult();
    }
    // The mismatch is reported, then absorbed like every interpreter error.
    if (used.onError)
        used.onError(*mismatch);
    return nullResult();
}

ParamValue CodeInputParameter::filter(const ParamValue &value)
{
    ParamValue out = value;
    if (!isNone(value) && options) {
        if (std::optional<double> number = paramNumber(value)) {
            double n = *number;
            std::optional<double> ruled;
            if (auto *minimum = dynamic_cast<const FiniteMinimumPositiveInput *>(options.get())) {
                ruled = minimum->evaluate(n);
            } else if (dynamic_cast<const FinitePositiveInput *>(options.get())) {
                ruled = !std::isfinite(n) ? 0.0 : std::fabs(n);
            } else if (auto *range = dynamic_cast<const RangeInput *>(options.get())) {
                ruled = n > range->max ? range->max : n < range->min ? range->min : n;
            }
            if (ruled && *ruled != n) {
                if (paramAs<int64_t>(value) && std::floor(*ruled) == *ruled && std::isfinite(*ruled))
                    out = int64_t(*ruled);
                else
                    out = *ruled;
            }
        }
    }
    storeInputVal(out);
    return out;
}

ParamValue CodeInputParameter::processCode(Processor *processor)
{
    unresolvedText = false;
    Parameter &parameter = inputParameter();
    const std::string &type = inputValueType();
    const InputType tag = inputTypeOf(type);
    // Numbers and booleans: a constant that passed its check before ends the
    // same way again, so its finished value is kept beside the memo.
    const bool plain = tag == InputType::intType || tag == InputType::doubleType || tag == InputType::num ||
                       tag == InputType::boolType;
    if (plain) {
        Processor *scope = processor ? processor : usesAmbientProcessor() ? Parameter::ambientProcessor() : nullptr;
        if (scope && !scope->destroyed) {
            Memo &memo = m_memo.of(parameter.compiler.code, false);
            if (memo.constant && memo.stored && memo.passed == tag && memo.storedOptions == options &&
                memo.storedEvaluate == hasEvaluate()) {
                Processor::operationType = OperationType::regular;
                storeInputVal(*memo.stored);
                return memo.host;
            }
        }
    }
    vyk::Value v = process(parameter.compiler.code, processor).value;
    storeInputVal({});
    if (!v.isNull()) {
        ParamValue converted = toHostValue(v, type);
        if (tag == InputType::color || tag == InputType::image) {
            storeInputVal(converted);
            if (const HostColor *color = paramAs<HostColor>(converted))
                recordUsedColor(*color);
        } else {
            ParamValue filtered = filter(converted);
            // Only an instance converts to an instance (Uint8List, dynamic).
            if (v.isInstance())
                if (const vyk::Value *still = paramAs<vyk::Value>(filtered); still && still->isInstance())
                    return hostToParamValue(still->as<VykInstance>()->toDart());
        }
    }
    ParamValue current = inputVal();
    if (plain && !isNone(current)) {
        ParamValue host = evaluate(current);
        // Only a result the memo kept (and checked) is kept finished.
        if (Memo &memo = m_memo.of(parameter.compiler.code, false); memo.constant && memo.result && memo.passed == tag) {
            memo.stored = current;
            memo.host = host;
            memo.storedOptions = options;
            memo.storedEvaluate = hasEvaluate();
        }
        return host;
    }
    if (isNone(current) && textFallback && tag == InputType::string && !parameter.compiler.code.empty()) {
        std::string placeholder;
        if (StringOperation::hasInterpolation(parameter.compiler.code)) {
            unresolvedText = true;
            placeholder = resolvePlaceholderForUnevaluatedText();
        } else {
            placeholder = parameter.compiler.code;
            for (size_t at = placeholder.find("\\$"); at != std::string::npos; at = placeholder.find("\\$", at + 1))
                placeholder.erase(at, 1);
        }
        return evaluate(placeholder);
    }
    if (isNone(current)) {
        if (!parameter.required)
            return {};
        ParamValue fallback = inputDefaultValue();
        if (isNone(fallback)) {
            if (tag == InputType::intType)
                fallback = int64_t(0);
            else if (tag == InputType::doubleType)
                fallback = 0.0;
            else if (tag == InputType::string)
                fallback = std::string();
        }
        return evaluate(fallback);
    }
    return evaluate(current);
}

ParamValue CodeInputParameter::toHostValue(const vyk::Value &v, const std::string &type)
{
    if (v.isNull())
        return {};
    const InputType tag = inputTypeOf(type);
    switch (tag) {
    case InputType::color:
        if (v.isInstance()) {
            HostValue host = v.as<VykInstance>()->toDart();
            if (const auto *c = std::get_if<HostColor>(&host))
                return *c;
            return {};
        }
        if (auto color = hexToColor(vyk::toDisplayUtf8(nullptr, v)))
            return *color;
        return {};
    case InputType::image: {
        VykImage image;
        image.name = vyk::toDisplayUtf8(nullptr, v);
        return image;
    }
    case InputType::uint8List:
    case InputType::dynamic:
        return v;
    default:
        break;
    }
    if (tag == InputType::doubleType && v.isInt())
        return double(v.asInt());
    if (v.isInstance()) {
        HostValue host = v.as<VykInstance>()->toDart();
        return hostValueIs(host, type) ? hostToParamValue(host) : ParamValue();
    }
    // An unnamed type takes the values without a host type name as they are.
    if (plainValueIs(v, tag) || (tag == InputType::num && v.isNum()) || (type.empty() && hostTypeOf(v).empty()))
        return plainHostValue(v, tag);
    return {};
}

std::string CodeInputParameter::friendlySampleForField(const std::string &field)
{
    const std::string name = asciiLower(field);
    if (contains(name, "price") || contains(name, "cost") || contains(name, "amount"))
        return "$49.99";
    if (name == "brand")
        return "Brand";
    if (name == "name" || name == "title")
        return "Sample Item";
    if (contains(name, "rating"))
        return "4.8";
    if (contains(name, "review"))
        return "128 reviews";
    if (contains(name, "email"))
        return "jane.doe@example.com";
    if (contains(name, "phone"))
        return "+1 555-0100";
    if (contains(name, "date"))
        return "Oct 24, 2026";
    if (contains(name, "category"))
        return "Category";
    if (contains(name, "description") || contains(name, "desc") || contains(name, "detail"))
        return "Lorem ipsum dolor sit amet";
    if (contains(name, "image") || contains(name, "photo") || contains(name, "avatar") || contains(name, "url"))
        return "";
    return StringOperation::toNormalCase(field);
}

std::optional<std::string> CodeInputParameter::extractSampleFromCode(const std::string &code)
{
    static const RE2 collectionField(R"re(collectionField\(\s*['"][^'"]+['"]\s*,\s*['"]([^'"]+)['"]\s*\))re");
    static const RE2 itemMember(R"re((?:\[index\]|\bitem)\.([a-zA-Z0-9_]+))re");
    static const RE2 quotedKey(R"re(\[['"]([a-zA-Z0-9_]+)['"]\])re");
    const std::string text = trimmedCode(code);
    for (const RE2 *pattern : {&collectionField, &itemMember, &quotedKey}) {
        std::string group;
        if (RE2::PartialMatch(text, *pattern, &group) && !group.empty())
            return friendlySampleForField(group);
    }
    return std::nullopt;
}

std::string CodeInputParameter::resolvePlaceholderForUnevaluatedText()
{
    Parameter &parameter = inputParameter();
    if (parameter.binding) {
        const Json &origin = jsonMember(parameter.binding->toJson(), "source");
        const std::string kind = jsonString(origin, "type");
        auto sampleOf = [&](const char *first, const std::string &second) -> std::optional<std::string> {
            std::string field = jsonString(origin, first);
            if (!field.empty())
                return friendlySampleForField(field);
            if (!second.empty())
                return friendlySampleForField(second);
            return std::nullopt;
        };
        std::optional<std::string> sample;
        if (kind == "custom") {
            sample = extractSampleFromCode(jsonString(origin, "code"));
        } else if (kind == "collection") {
            std::string field = jsonString(origin, "field");
            sample = !field.empty() ? friendlySampleForField(field)
                                    : StringOperation::toNormalCase(jsonString(origin, "collection"));
        } else if (kind == "variable" || kind == "pageParameter") {
            sample = friendlySampleForField(jsonString(origin, "name"));
        } else if (kind == "state") {
            sample = sampleOf("field", jsonString(jsonMember(origin, "ref"), "name"));
        } else if (kind == "actionOutput") {
            sample = sampleOf("field", jsonString(origin, "outputName"));
        }
        if (sample)
            return *sample;
    }
    if (auto sample = extractSampleFromCode(parameter.compiler.code))
        return *sample;
    const std::string code = trimmedCode(parameter.compiler.code);
    if (!code.empty() && code.find_first_of("().[") == std::string::npos)
        return code;
    ParamValue fallback = inputDefaultValue();
    if (!isNone(fallback)) {
        std::string text = paramValueText(fallback);
        if (const std::string *s = paramAs<std::string>(fallback))
            text = *s;
        if (!text.empty())
            return text;
    }
    if (parameter.displayName && !parameter.displayName->empty())
        return StringOperation::toNormalCase(*parameter.displayName);
    return "Text";
}

} // namespace brevane
