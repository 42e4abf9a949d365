#include "compiler/data_type.h"

#include "common/app_exception.h"
#include "common/json.h"
#include "compiler/classes/vyk_class.h"
#include "compiler/processor/processor.h"

namespace brevane {

namespace {

const std::vector<DataType> &emptyGenerics()
{
    static const std::vector<DataType> empty;
    return empty;
}

void hashCombine(std::size_t &seed, std::size_t value)
{
    seed ^= value + 0x9e3779b97f4a7c15ULL + (seed << 6) + (seed >> 2);
}

// Splits at commas outside quotes and round, square, curly and angle brackets.
std::vector<std::string> splitTopLevelCommas(std::string_view text, bool anglesOnly)
{
    std::vector<std::string> parts;
    int depth = 0;
    char quote = 0;
    std::string current;
    for (char c : text) {
        if (!anglesOnly && quote) {
            current += c;
            if (c == quote)
                quote = 0;
            continue;
        }
        if (!anglesOnly && (c == '\'' || c == '"' || c == '`')) {
            quote = c;
        } else if (c == '<' || (!anglesOnly && (c == '(' || c == '[' || c == '{'))) {
            ++depth;
        } else if (c == '>' || (!anglesOnly && (c == ')' || c == ']' || c == '}'))) {
            --depth;
        } else if (c == ',' && depth == 0) {
            parts.push_back(current);
            current.clear();
            continue;
        }
        current += c;
    }
    parts.push_back(current);
    return parts;
}

std::string trimmed(std::string_view text)
{
    size_t b = 0, e = text.size();
    while (b < e && std::isspace(static_cast<unsigned char>(text[b])))
        ++b;
    while (e > b && std::isspace(static_cast<unsigned char>(text[e - 1])))
        --e;
    return std::string(text.substr(b, e - b));
}

} // namespace

DataType::DataType() : m_name("dynamic") {}

DataType::DataType(std::string name, std::optional<std::string> vykName,
                   std::vector<DataType> generics, bool nullable)
    : m_name(std::move(name)), m_vykName(std::move(vykName)), m_nullable(nullable)
{
    if (!generics.empty())
        m_generics = std::make_shared<const std::vector<DataType>>(std::move(generics));
}

const std::vector<DataType> &DataType::generics() const
{
    return m_generics ? *m_generics : emptyGenerics();
}

#define BREVANE_SHARED_TYPE(fn, ...)          \
    const DataType &DataType::fn()            \
    {                                         \
        static const DataType type{__VA_ARGS__}; \
        return type;                          \
    }
BREVANE_SHARED_TYPE(intType, "int")
BREVANE_SHARED_TYPE(doubleType, "double")
BREVANE_SHARED_TYPE(numType, "num")
BREVANE_SHARED_TYPE(stringType, "String")
BREVANE_SHARED_TYPE(boolType, "bool")
BREVANE_SHARED_TYPE(voidType, "void")
BREVANE_SHARED_TYPE(dynamicType, "dynamic")
BREVANE_SHARED_TYPE(nullType, "Null", std::nullopt, {}, true)
BREVANE_SHARED_TYPE(undetermined, std::string(kUndetermined))
BREVANE_SHARED_TYPE(unknown, std::string(kUnknown))
BREVANE_SHARED_TYPE(vykFunction, std::string(kVykFunction))
BREVANE_SHARED_TYPE(vykColor, std::string(kVykInstance), std::string("Color"))
#undef BREVANE_SHARED_TYPE

DataType DataType::list(std::optional<DataType> element)
{
    return DataType(std::string(kVykInstance), "List", {element.value_or(dynamicType())});
}

DataType DataType::map(std::optional<std::vector<DataType>> generics)
{
    return DataType(std::string(kVykInstance), "Map",
                    generics ? *generics : std::vector<DataType>{dynamicType(), dynamicType()});
}

DataType DataType::set(std::optional<DataType> element)
{
    return DataType(std::string(kVykInstance), "Set", {element.value_or(dynamicType())});
}

DataType DataType::iterable(std::optional<DataType> element)
{
    return DataType(std::string(kVykInstance), "Iterable", {element.value_or(dynamicType())});
}

DataType DataType::future(std::optional<DataType> result)
{
    return DataType(std::string(kFuture), std::nullopt, {result.value_or(dynamicType())});
}

DataType DataType::vykInstance(const std::string &className, std::optional<std::vector<DataType>> generics)
{
    return DataType(std::string(kVykInstance), className, generics.value_or(std::vector<DataType>{}));
}

DataType DataType::vykEnum(const std::string &enumName)
{
    return DataType(std::string(kEnum), enumName);
}

DataType DataType::vykEnumValue(const std::string &enumName)
{
    return DataType(std::string(kEnumValue), enumName);
}

DataType DataType::vykFunctionOf(const DataType &returnType, const std::vector<DataType> &arguments)
{
    std::vector<DataType> generics{returnType};
    generics.insert(generics.end(), arguments.begin(), arguments.end());
    return DataType(std::string(kVykFunction), std::nullopt, std::move(generics));
}

DataType DataType::vykType(const std::string &typeName)
{
    if (typeName == "int")
        return intType();
    if (typeName == "double")
        return doubleType();
    if (typeName == "num")
        return numType();
    if (typeName == "String")
        return stringType();
    if (typeName == "bool")
        return boolType();
    if (typeName == "void")
        return voidType();
    return DataType(std::string(kType), typeName);
}

DataType DataType::dart(const std::string &hostClassName)
{
    return DataType(std::string(kDart), hostClassName);
}

DataType DataType::generic(const std::string &parameterName)
{
    return DataType(std::string(kGeneric), parameterName);
}

DataType DataType::fromDataType(const DataType &type, std::vector<DataType> generics)
{
    return DataType(type.m_name, type.m_vykName, std::move(generics), false);
}

DataType DataType::fromJson(Json &json)
{
    if (json.is_object()) {
        auto it = json.find("name");
        if (it != json.end() && it->is_string() && it->get<std::string>() == "string")
            *it = "String";
    }
    return fromJson(static_cast<const Json &>(json));
}

DataType DataType::fromJson(const Json &json)
{
    if (!json.is_object())
        throw AppException("A type must be a JSON object");
    const Json &name = jsonMember(json, "name");
    if (!name.is_string())
        throw AppException("A type needs a text \"name\"");
    std::string typeName = name.get<std::string>();
    if (typeName == "string")
        typeName = "String";
    const Json &vykName = jsonMember(json, "vyk_name");
    if (!vykName.is_null() && !vykName.is_string())
        throw AppException("The \"vyk_name\" of a type must be text or null");
    const Json &generics = jsonMember(json, "generics");
    if (!generics.is_null() && !generics.is_array())
        throw AppException("The \"generics\" of a type must be a list or null");
    std::vector<DataType> args;
    if (generics.is_array()) {
        for (const Json &item : generics)
            args.push_back(fromJson(item));
    }
    return DataType(std::move(typeName),
                    vykName.is_string() ? std::optional<std::string>(vykName.get<std::string>()) : std::nullopt,
                    std::move(args), false);
}

DataType DataType::copyWith(std::optional<std::vector<DataType>> generics, std::optional<bool> nullable) const
{
    DataType copy = *this;
    if (generics) {
        copy.m_generics = generics->empty() ? nullptr
                                            : std::make_shared<const std::vector<DataType>>(std::move(*generics));
    }
    if (nullable)
        copy.m_nullable = *nullable;
    return copy;
}

bool DataType::equals(const DataType &other) const
{
    if (m_name != other.m_name || m_vykName != other.m_vykName)
        return false;
    if (m_nullable != other.m_nullable && !isDynamic())
        return false;
    if (m_generics == other.m_generics)
        return true;
    const auto &a = generics();
    const auto &b = other.generics();
    if (a.size() != b.size())
        return false;
    for (size_t i = 0; i < a.size(); ++i) {
        if (!a[i].equals(b[i]))
            return false;
    }
    return true;
}

std::size_t DataType::hashCode() const
{
    std::hash<std::string> h;
    if (isDynamic())
        return h(m_name);
    std::size_t seed = h(m_name);
    hashCombine(seed, m_vykName ? h(*m_vykName) : 0x51ed27);
    for (const DataType &g : generics())
        hashCombine(seed, g.hashCode());
    hashCombine(seed, m_nullable ? 1 : 2);
    return seed;
}

std::string DataType::toString() const
{
    std::string text = m_vykName ? *m_vykName : m_name;
    if (hasGenerics()) {
        text += '<';
        bool first = true;
        for (const DataType &g : generics()) {
            if (!first)
                text += ',';
            first = false;
            text += g.toString();
        }
        text += '>';
    }
    if (m_nullable && !isNullType())
        text += '?';
    return text;
}

std::string DataType::getStaticDatatypeToName(const DataType &type)
{
    const std::string &name = type.m_name;
    if (name == kVykInstance || name == kEnum || name == kDart) {
        if (!type.m_vykName)
            throw AppException("The type \"" + name + "\" has no class name");
        return *type.m_vykName;
    }
    if (name == kFuture)
        return "Future";
    if (name == kVykFunction) {
        const auto &g = type.generics();
        std::string r;
        if (!g.empty() && !g[0].equals(dynamicType()))
            r = getStaticDatatypeToName(g[0]) + " ";
        std::string a;
        for (size_t i = 1; i < g.size(); ++i) {
            if (i > 1)
                a += ',';
            a += getStaticDatatypeToName(g[i]);
        }
        std::string text = r + "Function";
        if (!a.empty() || !r.empty())
            text += "(" + a + ")";
        return text;
    }
    if (name == kUndetermined || name == kUnknown)
        return "dynamic";
    if (name == kType)
        return type.m_vykName.value_or(std::string());
    return name;
}

std::string DataType::dataTypeToCode(const DataType &type)
{
    if (type.hasGenerics() && !type.isFunction()) {
        std::string base = getStaticDatatypeToName(type);
        if (base == "dynamic")
            return base;
        base += '<';
        bool first = true;
        for (const DataType &g : type.generics()) {
            if (!first)
                base += ',';
            first = false;
            base += dataTypeToCode(g);
        }
        base += '>';
        if (type.m_nullable)
            base += '?';
        return base;
    }
    std::string text = getStaticDatatypeToName(type);
    if (type.m_nullable && !type.equals(dynamicType()))
        text += '?';
    return text;
}

Json DataType::toJson() const
{
    Json json = Json::object();
    json["name"] = m_name;
    json["vyk_name"] = m_vykName ? Json(*m_vykName) : Json(nullptr);
    if (hasGenerics()) {
        Json list = Json::array();
        for (const DataType &g : generics())
            list.push_back(g.toJson());
        json["generics"] = std::move(list);
    } else {
        json["generics"] = nullptr;
    }
    return json;
}

std::vector<DataType> DataType::values()
{
    return {intType(), doubleType(), stringType(), boolType(), vykColor(), dynamicType()};
}

bool DataType::canAssignedTo(const DataType &target) const
{
    if (equals(nullType()) && target.m_nullable)
        return true;
    if (m_name == "dynamic" || m_name == kGeneric || m_name == kUndetermined)
        return true;
    if (target.m_name == "dynamic")
        return true;
    if (m_nullable && !target.m_nullable)
        return false;
    if (m_name == "int" && (target.m_name == "double" || target.m_name == "num"))
        return true;
    if (m_name == "double" && target.m_name == "num")
        return true;
    bool superset = false;
    if (target.isVykInstance() && m_vykName && target.m_vykName) {
        const auto &subsets = Processor::dataTypeSubsetMap();
        auto it = subsets.find(*m_vykName);
        superset = it != subsets.end() && it->second == *target.m_vykName;
    }
    if (!superset && (m_name != target.m_name || m_vykName != target.m_vykName))
        return false;
    const auto &a = generics();
    const auto &b = target.generics();
    for (size_t i = 0; i < a.size() && i < b.size(); ++i) {
        if (!a[i].canAssignedTo(b[i]))
            return false;
    }
    return true;
}

DataType DataType::codeToDatatype(const std::string &text, const KnownTypes &known)
{
    if (text.size() >= 2 && text.back() == '?')
        return codeToDatatype(text.substr(0, text.size() - 1), known).withNullable(true);
    if (text.size() > 2 && text.back() == '>') {
        size_t lt = text.find('<');
        if (lt != std::string::npos) {
            DataType base = codeToDatatype(text.substr(0, lt), known);
            std::vector<DataType> args;
            for (const std::string &part :
                 splitTopLevelCommas(std::string_view(text).substr(lt + 1, text.size() - lt - 2), false)) {
                if (!part.empty())
                    args.push_back(codeToDatatype(part, known));
            }
            return fromDataType(base, std::move(args));
        }
    }
    if (text == "int")
        return intType();
    if (text == "double")
        return doubleType();
    if (text == "num")
        return numType();
    if (text == "String")
        return stringType();
    if (text == "bool")
        return boolType();
    if (text == "Function")
        return vykFunction();
    if (text == "dynamic")
        return dynamicType();
    if (text == "void")
        return voidType();
    if (text == "List")
        return list();
    if (text == "Map")
        return map();
    if (text == "Set")
        return set();
    if (text == "Widget")
        return vykInstance("Widget");
    if (known.hasClass && known.hasClass(text))
        return vykInstance(text);
    if (known.hasEnum && known.hasEnum(text))
        return vykEnum(text);
    if (text == "Future")
        return future();
    return dynamicType();
}

DataType DataType::fromValue(const Json &value)
{
    if (value.is_string())
        return stringType();
    if (value.is_number_integer())
        return intType();
    if (value.is_number_float())
        return doubleType();
    if (value.is_boolean())
        return boolType();
    if (value.is_array())
        return list(value.empty() ? dynamicType() : fromValue(value.front()));
    if (value.is_object()) {
        if (value.empty())
            return map();
        auto it = value.begin();
        return map(std::vector<DataType>{stringType(), fromValue(it.value())});
    }
    return dynamicType();
}

DataType DataType::fromSchema(const std::string &text)
{
    static const char *basic[] = {"int", "double", "num", "String", "bool", "dynamic", "void"};
    for (const char *b : basic) {
        if (text == b)
            return DataType(text);
    }
    if (text == "List")
        return list();
    if (text == "Map")
        return map();
    if (text == "Set")
        return set();
    if (text == "Future")
        return future();
    if (text == "Widget")
        return vykInstance("Widget");
    if (text == "DateTime")
        return vykInstance("DateTime");
    if (text == "Null")
        return nullType();
    size_t lt = text.find('<');
    if (lt == std::string::npos)
        return dynamicType();
    if (text.back() != '>')
        return dynamicType();
    std::vector<DataType> args;
    for (const std::string &part :
         splitTopLevelCommas(std::string_view(text).substr(lt + 1, text.size() - lt - 2), true)) {
        std::string t = trimmed(part);
        args.push_back(t.empty() ? dynamicType() : fromSchema(t));
    }
    return vykInstance(text.substr(0, lt), std::move(args));
}

DataType DataType::ofType(HostType type)
{
    switch (type) {
    case HostType::text:
    case HostType::image:
        return stringType();
    case HostType::integer:
        return intType();
    case HostType::floating:
        return doubleType();
    case HostType::number:
        return numType();
    case HostType::boolean:
        return boolType();
    case HostType::colour:
        return vykColor();
    case HostType::other:
        break;
    }
    return dynamicType();
}

} // namespace brevane

namespace brevane {

const NamedList<VariableFactory> *DataType::getVariables() const
{
    if (m_name != kVykInstance && m_name != kType)
        return nullptr;
    if (!m_vykName)
        return nullptr;
    auto &classes = Processor::classes();
    auto it = classes.find(*m_vykName);
    if (it == classes.end() || !it->second)
        return nullptr;
    return &it->second->vykVariables;
}

} // namespace brevane
