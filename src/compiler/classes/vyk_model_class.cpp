#include "compiler/classes/vyk_model_class.h"
#include "common/name_words.h"

#include "common/app_exception.h"
#include "compiler/function_processor.h"
#include "compiler/processor/processor.h"
#include "compiler/vyk_variable.h"

namespace brevane {

using vyk::Value;

namespace {

bool isUpper(char c) { return c >= 'A' && c <= 'Z'; }
bool isLower(char c) { return c >= 'a' && c <= 'z'; }
char lower(char c) { return isUpper(c) ? static_cast<char>(c - 'A' + 'a') : c; }
char upper(char c) { return isLower(c) ? static_cast<char>(c - 'a' + 'A') : c; }


std::string typeCode(const DataType &type)
{
    try {
        return DataType::dataTypeToCode(type);
    } catch (...) {
        return type.toString();
    }
}

std::string publicName(const std::string &name)
{
    return !name.empty() && name[0] == '_' ? name.substr(1) : name;
}

[[noreturn]] void typeError(const std::string &key, const std::string &what)
{
    throw AppException("Type error in data model: \"" + key + "\" must be " + what);
}

} // namespace

VykModelClass::VykModelClass(std::string className, NamedList<std::shared_ptr<VykFunction>> functions,
                             NamedList<VariableFactory> variables, std::optional<Json> rows)
    : VykClass(std::move(className), std::move(functions), std::move(variables)), values(std::move(rows))
{
    listVariableName = defaultListName(name);
}

std::string VykModelClass::defaultListName(const std::string &className)
{
    std::string out;
    auto parts = nameWords(className);
    for (size_t i = 0; i < parts.size(); ++i) {
        std::string w = parts[i];
        for (size_t k = 0; k < w.size(); ++k)
            w[k] = i == 0 || k > 0 ? lower(w[k]) : upper(w[k]);
        out += w;
    }
    return out + "List";
}

std::shared_ptr<VykModelClass> VykModelClass::create(const std::string &className,
                                                     const std::vector<std::shared_ptr<VykFunction>> &functions,
                                                     NamedList<VariableFactory> variables)
{
    NamedList<std::shared_ptr<VykFunction>> table;
    for (auto &f : functions)
        table.set(f->name, f);
    return std::make_shared<VykModelClass>(className, std::move(table), std::move(variables));
}

std::shared_ptr<VykModelClass> VykModelClass::fromJson(const Json &json)
{
    if (!json.is_object())
        throw AppException("Type error in data model: the model must be an object");
    auto name = json.find("name");
    if (name == json.end() || !name->is_string())
        typeError("name", "a text");
    auto listName = json.find("list_name");
    if (listName == json.end() || !listName->is_string())
        typeError("list_name", "a text");
    std::optional<Json> rows;
    auto v = json.find("values");
    if (v != json.end() && !v->is_null()) {
        if (!v->is_array())
            typeError("values", "a list");
        rows = *v;
    }
    auto vars = json.find("variables");
    if (vars == json.end() || !vars->is_array())
        typeError("variables", "a list");
    NamedList<VariableFactory> fields;
    for (const Json &element : *vars) {
        if (!element.is_object())
            typeError("variables", "a list of objects");
        auto read = VykVariable::fromJson(element);
        read->dataType = read->dataType.withNullable(true);
        auto copy = read->copyWith(std::nullopt, true);
        std::string fieldName = element.at("name").get<std::string>();
        fields.set(fieldName, [copy] { return copy->clone(); });
    }
    auto model = std::make_shared<VykModelClass>(name->get<std::string>(), NamedList<std::shared_ptr<VykFunction>>(),
                                                 std::move(fields), std::move(rows));
    model->listVariableName = listName->get<std::string>();
    model->createConstructor();
    Processor::classes()[model->name] = model;
    Processor::structureChanged();
    return model;
}

Json VykModelClass::toJson() const
{
    Json out = Json::object();
    out["list_name"] = listVariableName;
    out["name"] = name;
    Json vars = Json::array();
    for (auto &f : vykVariables)
        vars.push_back(f.second()->toJson());
    out["variables"] = std::move(vars);
    Json rows = Json::array();
    for (auto &record : records) {
        Json list = Json::array();
        for (auto &f : vykVariables)
            list.push_back(vyk::valueToJson(record->fieldValue(f.first).value_or(Value())));
        Json row = Json::object();
        row["var_list"] = std::move(list);
        rows.push_back(std::move(row));
    }
    out["values"] = std::move(rows);
    return out;
}

void VykModelClass::createConstructor()
{
    std::vector<std::shared_ptr<VykVariable>> fields;
    for (auto &f : vykVariables)
        fields.push_back(f.second());

    std::vector<VykArgument> params;
    for (auto &f : fields)
        params.emplace_back("this." + f->name, f->dataType, VykArgumentType::optionalNamed, Value(), true);
    auto ctor = std::make_shared<VykFunction>(name, std::string(), params);
    ctor->returnType = DataType::vykInstance(name);

    std::string map = "{";
    for (size_t i = 0; i < fields.size(); ++i) {
        const VykVariable &f = *fields[i];
        std::string expression = f.name;
        if (f.dataType.isVykInstance()) {
            Value current = f.value();
            if (current.isInstance() && current.as<VykInstance>()->vykClass->vykFunctions.contains("toJson"))
                expression += ".toJson()";
        }
        map += (i ? "," : "") + std::string("\"") + f.name + "\":" + expression;
    }
    map += "}";
    auto toJsonFn = std::make_shared<VykFunction>("toJson", "return@" + map + ";", std::vector<VykArgument>());
    toJsonFn->returnType = DataType::map(std::vector<DataType>{DataType::stringType(), DataType::dynamicType()});
    toJsonFn->exportConfig = ExportConfig{"return " + map + ";", {}};

    std::string arguments;
    for (size_t i = 0; i < params.size(); ++i) {
        const VykArgument &p = params[i];
        const std::string n = p.argName();
        std::string text = n + ":map[\"" + n + "\"]";
        const std::string cls = p.dataType.vykName().value_or("");
        if (p.dataType.isVykInstance() && cls != "List" && cls != "Map" && cls != "Timestamp")
            text += "!=null?" + cls + ".fromJson(map[\"" + n + "\"]):null";
        arguments += (i ? "," : "") + text;
    }
    const std::string fromJsonName = name + ".fromJson";
    auto fromJsonFn = std::make_shared<VykFunction>(
        fromJsonName, "return@" + name + "(" + arguments + ");",
        std::vector<VykArgument>{VykArgument("map", DataType::map(std::vector<DataType>{DataType::stringType(), DataType::dynamicType()}),
                                             VykArgumentType::placed, Value(), false)});
    fromJsonFn->isFactory = true;
    fromJsonFn->returnType = DataType::vykInstance(name);
    fromJsonFn->exportConfig = ExportConfig{"return " + name + "(" + arguments + ");", {}};

    vykFunctions.set(name, ctor);
    vykFunctions.set("toJson", toJsonFn);
    vykFunctions.set(fromJsonName, fromJsonFn);
}

std::string VykModelClass::fileName() const
{
    std::string out;
    for (const auto &w : nameWords(name)) {
        if (!out.empty())
            out.push_back('_');
        for (char c : w)
            out.push_back(lower(c));
    }
    return out;
}

bool VykModelClass::isSyntheticCollectionModel() const
{
    return vykVariables.contains("_rowNumber") && vykVariables.contains("_pkValue");
}

std::string VykModelClass::implCode(const std::string &importBlock) const
{
    std::vector<std::shared_ptr<VykVariable>> fields;
    bool privateField = false;
    for (auto &f : vykVariables) {
        fields.push_back(f.second());
        privateField = privateField || (!f.first.empty() && f.first[0] == '_');
    }
    std::string declarations;
    std::string params;
    for (size_t i = 0; i < fields.size(); ++i) {
        const VykVariable &f = *fields[i];
        const std::string type = typeCode(f.dataType);
        declarations += (i ? "\n" : "") + std::string("final ") + type + " " + publicName(f.name) + ";";
        bool optional = (!type.empty() && type.back() == '?') || type == "dynamic";
        params += (i ? "," : "") + std::string(optional ? "" : "required ") + "this." + publicName(f.name);
    }
    std::string ctorLine = fields.empty() ? name + "();" : name + "({" + params + "});";
    std::string methods;
    if (!privateField) {
        bool first = true;
        for (auto &f : vykFunctions) {
            if (!f.second->code || f.second->code->empty())
                continue;
            methods += (first ? "" : "\n") + f.second->getImplCode();
            first = false;
        }
    }
    return "  " + importBlock + "\n  class " + name + " {\n  " + declarations + "\n  " + ctorLine + "\n  " + methods
        + "\n\n  }\n  ";
}

} // namespace brevane
