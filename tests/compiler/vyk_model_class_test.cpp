#include "compiler/classes/vyk_model_class.h"

#include "common/app_exception.h"
#include "compiler/function_processor.h"
#include "compiler/processor/code_operations.h"
#include "compiler/processor/processor.h"
#include "compiler/processor/runtime.h"
#include "compiler/vyk_variable.h"

#include <gtest/gtest.h>

using namespace brevane;
using vyk::Value;

namespace {

Json variable(const std::string &name, const std::string &type)
{
    return Json{{"name", name}, {"value", nullptr}, {"dataType", type}, {"isFinal", false}, {"nullable", false}};
}

VariableFactory field(const std::string &name, const DataType &type, bool nullable, Value initial = Value())
{
    return [=] { return std::make_shared<VykVariable>(name, initial, type, false, nullable); };
}

std::string run(const std::string &code)
{
    auto scope = Processor::build("MainScope");
    scope->onEvent = [](const ProcessorEvent &) {};
    try {
        Processor::ExecuteOptions options;
        ProcessorConfig config;
        config.returnOutput = true;
        options.config = config;
        return vyk::toDisplayUtf8(nullptr, scope->executeCode(code, options).value);
    } catch (const VykProcessError &e) {
        return "error: " + e.message();
    }
}

} // namespace

TEST(VykModelClassTest, JsonRoundTripAndRegistration)
{
    Json doc = {{"list_name", "people"},
                {"name", "Person"},
                {"variables", Json::array({variable("name", "String"), variable("age", "int")})},
                {"values", Json::array({Json{{"var_list", Json::array({"Ann", 3})}}})}};
    auto model = VykModelClass::fromJson(doc);
    EXPECT_EQ(Processor::classes()["Person"], model);
    EXPECT_EQ(model->listVariableName, "people");
    EXPECT_EQ(model->values->size(), 1u);
    EXPECT_EQ(model->fileName(), "person");
    // Every field read back is nullable.
    EXPECT_TRUE(model->vykVariables.find("age")->operator()()->nullable);

    // Calling createConstructor again leaves one of each generated function.
    model->createConstructor();
    EXPECT_EQ(model->vykFunctions.size(), 3u);

    // Records written as var_list rows in field order.
    auto scope = Processor::build("MainScope");
    for (auto [n, a] : {std::pair{"Ann", 3}, std::pair{"Bo", 4}}) {
        Value r = model->createInstance(scope.get(), {Value::utf8(n), Value::integer(a)});
        model->records.push_back(r.shared<VykInstance>());
    }
    Json out = model->toJson();
    EXPECT_EQ(out["values"].dump(), R"([{"var_list":["Ann",3]},{"var_list":["Bo",4]}])");
    EXPECT_EQ(out["list_name"], "people");
    EXPECT_EQ(out["variables"].size(), 2u);
    EXPECT_EQ(std::vector<std::string>({"list_name", "name", "variables", "values"}),
              [&] {
                  std::vector<std::string> keys;
                  for (auto &e : out.items())
                      keys.push_back(e.key());
                  return keys;
              }());

    // The generated functions run in user code.
    EXPECT_EQ(run("var p = Person(name: 'Cy', age: 5); p.toJson()['age'];"), "5");
    EXPECT_EQ(run("Person.fromJson({'name': 'Di', 'age': 7}).name;"), "Di");
    Processor::classes().erase("Person");

    struct Bad {
        const char *label;
        Json doc;
    } bad[] = {
        {"no name", Json{{"list_name", "x"}, {"variables", Json::array()}}},
        {"no list name", Json{{"name", "X"}, {"variables", Json::array()}}},
        {"variables not a list", Json{{"name", "X"}, {"list_name", "x"}, {"variables", 1}}},
        {"variable not an object", Json{{"name", "X"}, {"list_name", "x"}, {"variables", Json::array({1})}}},
        {"values not a list", Json{{"name", "X"}, {"list_name", "x"}, {"variables", Json::array()}, {"values", 2}}},
    };
    for (auto &b : bad) {
        EXPECT_THROW(VykModelClass::fromJson(b.doc), AppException) << b.label;
        EXPECT_FALSE(Processor::classes().count("X")) << b.label;
    }
}

TEST(VykModelClassTest, GeneratedCodeAndExport)
{
    NamedList<VariableFactory> addressFields;
    addressFields.set("city", field("city", DataType::stringType(), true));
    auto address = VykModelClass::create("Address", {}, std::move(addressFields));
    address->createConstructor();
    Processor::classes()["Address"] = address;

    NamedList<VariableFactory> fields;
    fields.set("title", field("title", DataType::stringType(), false));
    auto home = std::make_shared<VykVariable>("home", Value(), DataType::vykInstance("Address").withNullable(true), false, true);
    fields.set("home", [home] { return home->clone(); });
    auto profile = VykModelClass::create("UserProfile", {}, std::move(fields));
    EXPECT_EQ(profile->listVariableName, "userProfileList");
    EXPECT_EQ(profile->fileName(), "user_profile");

    // Without an instance in the field the map writes the name alone.
    profile->createConstructor();
    EXPECT_EQ(*(*profile->vykFunctions.find("toJson"))->code, R"(return@{"title":title,"home":home};)");
    EXPECT_EQ(*(*profile->vykFunctions.find("UserProfile.fromJson"))->code,
              R"(return@UserProfile(title:map["title"],home:map["home"]!=null?Address.fromJson(map["home"]):null);)");

    auto scope = Processor::build("MainScope");
    home->storedValue = address->createInstance(scope.get(), {Value::utf8("Oslo")});
    profile->createConstructor();
    EXPECT_EQ((*profile->vykFunctions.find("toJson"))->exportConfig->code,
              R"(return {"title":title,"home":home.toJson()};)");

    std::string code = profile->implCode("import 'x';");
    EXPECT_NE(code.find("class UserProfile {\n  final String title;\nfinal Address? home;"), std::string::npos) << code;
    EXPECT_NE(code.find("UserProfile({required this.title,this.home});"), std::string::npos) << code;
    EXPECT_NE(code.find("factory  UserProfile.fromJson("), std::string::npos) << code;

    // A private field hides the JSON methods and is exported by its public name.
    NamedList<VariableFactory> synthetic;
    synthetic.set("_rowNumber", field("_rowNumber", DataType::intType(), false));
    auto rows = VykModelClass::create("Rows", {}, std::move(synthetic));
    rows->createConstructor();
    EXPECT_FALSE(rows->isSyntheticCollectionModel());
    std::string rowCode = rows->implCode("");
    EXPECT_NE(rowCode.find("final int rowNumber;"), std::string::npos) << rowCode;
    EXPECT_EQ(rowCode.find("toJson"), std::string::npos) << rowCode;
    rows->vykVariables.set("_pkValue", field("_pkValue", DataType::stringType(), false));
    EXPECT_TRUE(rows->isSyntheticCollectionModel());

    // No fields: a constructor without parameters.
    auto empty = VykModelClass::create("Empty", {}, {});
    empty->createConstructor();
    EXPECT_NE(empty->implCode("").find("Empty();"), std::string::npos);
    EXPECT_EQ(*(*empty->vykFunctions.find("toJson"))->code, "return@{};");
    Processor::classes().erase("Address");
}

TEST(JsonToModelTest, ObjectsBecomeInstancesOfTheirOwnClasses)
{
    auto scope = Processor::build("MainScope");
    for (Json scalar : {Json(5), Json("x"), Json(true), Json(nullptr)})
        EXPECT_EQ(vyk::valueToJson(CodeOperations::jsonToModel(scalar, scope.get(), "Root")), scalar);

    Value items = CodeOperations::jsonToModel(Json::parse(R"([{"a":1},{"a":2}])"), scope.get(), "Item");
    ASSERT_EQ(items.listObj()->items.size(), 2u);
    auto *first = items.listObj()->items[0].as<VykInstance>();
    auto *second = items.listObj()->items[1].as<VykInstance>();
    EXPECT_EQ(first->vykClass->name, "Item");
    EXPECT_NE(first->vykClass, second->vykClass);
    EXPECT_EQ(first->processor->variables["a"]->dataType.name(), "int");
    EXPECT_EQ(vyk::toDisplayUtf8(nullptr, *second->fieldValue("a")), "2");

    Value root = CodeOperations::jsonToModel(Json::parse(R"({"user":{"name":"x"}})"), scope.get(), "Root");
    Value user = *root.as<VykInstance>()->fieldValue("user");
    EXPECT_EQ(user.as<VykInstance>()->vykClass->name, "User");
    EXPECT_EQ(user.as<VykInstance>()->processor->variables["name"]->dataType.name(), "String");
    // Member access works on the converted values.
    scope->declareVariable("root", root, DataType::dynamicType(), false, true);
    EXPECT_EQ(vyk::toDisplayUtf8(nullptr, scope->process("root.user.name", ProcessorConfig{}).value), "x");

    Value empty = CodeOperations::jsonToModel(Json::object(), scope.get(), "Empty");
    EXPECT_TRUE(empty.as<VykInstance>()->fieldNames().empty());

    auto cls = CodeOperations::jsonToClass(Json::parse(R"({"id":1,"name":"x"})"), "Untitled");
    ASSERT_TRUE(cls);
    EXPECT_TRUE(cls->vykVariables.find("id")->operator()()->dataType.isDynamic());
    auto ctor = *cls->vykFunctions.find("Untitled");
    EXPECT_EQ(ctor->arguments[0].name, "this.id");
    EXPECT_EQ(ctor->arguments[1].name, "this.name");
    EXPECT_FALSE(CodeOperations::jsonToClass(Json::parse("[1,2]"), "Untitled"));
    EXPECT_FALSE(CodeOperations::jsonToClass(Json("text"), "Untitled"));
}
