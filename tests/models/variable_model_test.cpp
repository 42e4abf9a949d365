#include <gtest/gtest.h>

#include "common/app_exception.h"
#include "models/page_parameter_model.h"
#include "models/state_variable_model.h"
#include "models/variable_model.h"

namespace brevane {
namespace {

TEST(VariableModel, NormalizesInitialValueCode)
{
    struct Row {
        const char *name;
        std::string code;
        DataType type;
        std::string expected;
    };
    const Row rows[] = {
        {"empty string", "", DataType::stringType(), "\"\""},
        {"bare word", "hello", DataType::stringType(), "\"hello\""},
        {"dollar escaped", "a$b", DataType::stringType(), "\"a\\$b\""},
        {"single quoted kept", "'hi'", DataType::stringType(), "'hi'"},
        {"quoted line break escaped", "'a\nb'", DataType::stringType(), "'a\\nb'"},
        {"null kept", " null ", DataType::stringType(), "null"},
        {"quoted int", "'5'", DataType::intType(), "5"},
        {"const list", "const [1, 2]", DataType::list(DataType::intType()), "[1, 2]"},
        {"lone quote", "\"", DataType::intType(), "\""},
        {"bool with semicolon", "true;", DataType::boolType(), "true"},
        {"bool in typographic quotes", "\u201Cfalse\u201D", DataType::boolType(), "false"},
        {"bool words disagree", "true false", DataType::boolType(), "true false"},
        {"bool inside word", "trueish", DataType::boolType(), "trueish"},
    };
    for (const Row &row : rows)
        EXPECT_EQ(VariableModel::normalizeInitialValueCode(row.code, row.type), row.expected) << row.name;
}

TEST(VariableModel, ReadsDefaultsAndWritesEveryKeyInOrder)
{
    auto s = VariableModel::fromJson(Json{{"name", "title"}, {"dataType", "string"}});
    EXPECT_EQ(s->initialValue(), "''");
    auto i = VariableModel::fromJson(Json{{"name", "count"}, {"dataType", "INT"}});
    EXPECT_EQ(i->initialValue(), "");
    EXPECT_TRUE(i->hasNullInitialValue());
    auto d = VariableModel::fromJson(Json{{"name", "ratio"}, {"value", 2.5}});
    EXPECT_EQ(d->dataType, DataType::doubleType());
    EXPECT_EQ(d->initialValue(), "2.5");
    EXPECT_TRUE(d->deletable);

    const Json written = d->toJson();
    std::vector<std::string> keys;
    for (const auto &[k, v] : written.items())
        keys.push_back(k);
    EXPECT_EQ(keys, (std::vector<std::string>{"name", "value", "deletable", "description", "dataType", "uiAttached",
                                              "initialValue", "isFinal", "nullable"}));
    EXPECT_EQ(VariableModel::fromJson(written)->toJson(), written);

    for (const Json &bad : {Json{{"dataType", "int"}}, Json{{"name", "x"}, {"isFinal", "yes"}},
                            Json{{"name", "x"}, {"description", 3}}, Json{{"name", "x"}, {"dataType", "Widget"}},
                            Json{{"name", "x"}, {"dataType", Json{{"name", 4}}}}})
        EXPECT_THROW(VariableModel::fromJson(bad), AppException) << bad.dump();
}

TEST(VariableModel, DeclarationCode)
{
    VariableModel::Options o;
    o.isFinal = true;
    o.initialValue = "null";
    EXPECT_EQ(VariableModel("title", DataType::stringType(), o).dartDeclarationCode(), "final String? title = null;");
    EXPECT_EQ(VariableModel("n", DataType::intType(), {.initialValue = "3"}).dartDeclarationCode(), " int n = 3;");
    EXPECT_EQ(VariableModel("n", DataType::intType(), {.isDynamic = true}).dartDeclarationCode(), "late int n;");
    const auto copy = VariableModel("n", DataType::intType(), {.initialValue = "3"}).copyWith({.initialValue = "'4'", .name = "m"});
    EXPECT_EQ(copy->name, "m");
    EXPECT_EQ(copy->initialValue(), "4");
}

TEST(StateVariableModel, ListKeepsOnlyValidNamesAndTheLaterDuplicate)
{
    const Json stored = Json::array({Json{{"name", "state"}}, Json{{"name", "1st"}}, Json{{"name", "a-b"}},
                                     Json{{"name", "cart"}, {"dataType", "int"}, {"initialValue", "1"}}, 5,
                                     Json{{"name", "user"}, {"recordCollection", " users "}},
                                     Json{{"name", "cart"}, {"dataType", "int"}, {"initialValue", "2"}}});
    const auto map = StateVariableModel::mapFromJson(stored, StateScope::page);
    ASSERT_EQ(map.size(), 2u);
    EXPECT_EQ(map.begin()->first, "cart");
    EXPECT_EQ(map.begin()->second->initialValue(), "2");
    const auto &user = *map.find("user");
    EXPECT_EQ(user->recordCollection, "users");
    EXPECT_TRUE(user->nullable);
    EXPECT_EQ(user->typeLabel(), "Record · users");
    EXPECT_EQ(user->toJson()["scope"], "page");
    EXPECT_EQ(user->cloneState()->recordCollection, "users");
    EXPECT_THROW(StateVariableModel::mapFromJson(Json::object(), StateScope::app), AppException);
    EXPECT_TRUE(StateVariableModel::mapFromJson(Json(), StateScope::app).empty());
}

TEST(StateVariableModel, CanPersistJsonShapedTypes)
{
    struct Row {
        const char *name;
        DataType type;
        bool persists;
    };
    const Row rows[] = {
        {"string keyed int map", DataType::map(std::vector<DataType>{DataType::stringType(), DataType::intType()}), true},
        {"int keyed map", DataType::map(std::vector<DataType>{DataType::intType(), DataType::intType()}), false},
        {"untyped list", DataType::list(), true},
        {"list of nullable int", DataType::list(DataType::intType().withNullable(true)), false},
        {"date time", DataType::vykInstance("DateTime"), true},
        {"colour", DataType::vykColor(), false},
        {"nullable bool", DataType::boolType().withNullable(true), false},
    };
    for (const Row &row : rows)
        EXPECT_EQ(StateVariableModel("v", row.type, StateScope::app).canPersist(), row.persists) << row.name;
    EXPECT_FALSE(StateVariableModel::recordList("l", "orders", StateScope::app)->canPersist());
}

TEST(StateVariableName, Rule)
{
    for (const char *good : {"a", "_x", "cart2", "Total_sum"})
        EXPECT_TRUE(isValidStateVariableName(good)) << good;
    for (const char *bad : {"", "pageState", "widget", "2a", "a-b", "é"})
        EXPECT_FALSE(isValidStateVariableName(bad)) << bad;
}

TEST(PageParameterModel, ReadsDefaultsAndDeclares)
{
    const auto bare = PageParameterModel::fromJson(Json{{"name", "id"}});
    EXPECT_TRUE(bare.isRequired);
    EXPECT_FALSE(bare.nullable);
    EXPECT_EQ(bare.dataType, DataType::doubleType());
    EXPECT_EQ(bare.toJson(), (Json{{"name", "id"}, {"dataType", DataType::doubleType().toJson()}, {"isRequired", true}, {"nullable", false}}));

    PageParameterModel p = PageParameterModel::fromJson(Json{{"name", "count"}, {"dataType", "int"}});
    EXPECT_EQ(p.exportParameterDeclaration(), "required int count");
    EXPECT_EQ(p.exportParameterDeclaration(true), "required this.count");
    p.defaultValue = " 3 ";
    EXPECT_EQ(p.exportParameterDeclaration(), "int? count = 3");
    p.defaultValue.reset();
    p.isRequired = false;
    EXPECT_EQ(p.exportParameterDeclaration(), "int? count");
    PageParameterModel withValue = p;
    withValue.value = Json(5);
    EXPECT_TRUE(withValue == p);
}

} // namespace
} // namespace brevane
