#include "compiler/data_type.h"

#include "common/app_exception.h"
#include "common/json.h"

#include <gtest/gtest.h>

#include <set>

using namespace brevane;

namespace {

DataType T(const std::string &name) { return DataType(name); }

DataType::KnownTypes known(std::set<std::string> classes, std::set<std::string> enums)
{
    return {[classes](const std::string &n) { return classes.count(n) > 0; },
            [enums](const std::string &n) { return enums.count(n) > 0; }};
}

} // namespace

TEST(DataTypeTest, EqualityAndHashTreatAbsentGenericsAsEmptyAndDynamicNullabilityAsIrrelevant)
{
    DataType a = DataType::list();
    DataType b = DataType::list(DataType::dynamicType());
    DataType c = DataType::vykInstance("List", std::vector<DataType>{DataType::dynamicType()});
    EXPECT_EQ(a, b);
    EXPECT_EQ(b, c);
    EXPECT_EQ(a.hashCode(), c.hashCode());

    DataType dynNull = DataType::dynamicType().withNullable(true);
    EXPECT_EQ(dynNull, DataType::dynamicType());
    EXPECT_EQ(dynNull.hashCode(), DataType::dynamicType().hashCode());
    EXPECT_EQ(DataType::dataTypeToCode(dynNull), "dynamic");
    EXPECT_EQ(dynNull.toString(), "dynamic?");

    EXPECT_NE(DataType::intType(), DataType::intType().withNullable(true));
    EXPECT_EQ(DataType::dataTypeToCode(DataType::intType().withNullable(true)), "int?");
    EXPECT_EQ(T("Person"), DataType("Person", std::nullopt, {}));
    EXPECT_NE(DataType::future(DataType::intType()),
              DataType::vykInstance("Future", std::vector<DataType>{DataType::intType()}));
}

TEST(DataTypeTest, TextForms)
{
    struct Row { const char *label; DataType type; const char *display; const char *code; };
    const Row rows[] = {
        {"list of int", DataType::list(DataType::intType()), "List<int>", "List<int>"},
        {"nullable elements", DataType::list(DataType::intType().withNullable(true)), "List<int?>", "List<int?>"},
        {"nullable map", DataType::map(std::vector<DataType>{DataType::stringType(), DataType::dynamicType()}).withNullable(true),
         "Map<String,dynamic>?", "Map<String,dynamic>?"},
        {"future", DataType::future(DataType::intType()), "Future<int>", "Future<int>"},
        {"void function of int", DataType::vykFunctionOf(DataType::voidType(), {DataType::intType()}),
         "vykFunction<void,int>", "void Function(int)"},
        {"void function", DataType::vykFunctionOf(DataType::voidType(), {}), "vykFunction<void>", "void Function()"},
        {"int function", DataType::vykFunctionOf(DataType::intType(), {DataType::stringType(), DataType::boolType()}),
         "vykFunction<int,String,bool>", "int Function(String,bool)"},
        {"dynamic function", DataType::vykFunctionOf(DataType::dynamicType(), {DataType::intType()}),
         "vykFunction<dynamic,int>", "Function(int)"},
        {"any function", DataType::vykFunction(), "vykFunction", "Function"},
        {"nullable function", DataType::vykFunctionOf(DataType::voidType(), {}).withNullable(true),
         "vykFunction<void>?", "void Function()?"},
        {"enum", DataType::vykEnum("Colors"), "Colors", "Colors"},
        {"nullable string", DataType::stringType().withNullable(true), "String?", "String?"},
        {"Null never shows ?", DataType::nullType(), "Null", "Null?"},
        {"nullable undetermined", DataType::undetermined().withNullable(true), "undetermined?", "dynamic?"},
        {"type parameter", DataType::generic("T"), "T", "Generic"},
        {"class as value", DataType::vykType("Person"), "Person", "Person"},
        {"nullable instance", DataType::vykInstance("Person").withNullable(true), "Person?", "Person?"},
        {"host class", DataType::dart("TextEditingController"), "TextEditingController", "TextEditingController"},
    };
    for (const Row &r : rows) {
        EXPECT_EQ(r.type.toString(), r.display) << r.label;
        EXPECT_EQ(DataType::dataTypeToCode(r.type), r.code) << r.label;
    }
    EXPECT_EQ(DataType::vykType("void"), DataType::voidType());
    EXPECT_EQ(DataType::vykType("Person").name(), "Type");
    EXPECT_THROW(DataType::dataTypeToCode(DataType("vykInstance")), AppException);
}

TEST(DataTypeTest, Predicates)
{
    EXPECT_TRUE(DataType::future(DataType::intType()).isFuture());
    EXPECT_TRUE(DataType::vykInstance("Future", std::vector<DataType>{DataType::intType()}).isFuture());
    EXPECT_TRUE(DataType::list().isList());
    EXPECT_TRUE(DataType::map().isMap());
    EXPECT_FALSE(DataType::set().isList());
    EXPECT_TRUE(DataType::vykType("P").isVykClass());
    EXPECT_TRUE(DataType::vykEnumValue("E").isVykEnumValue());
    ASSERT_EQ(DataType::values().size(), 6u);
    EXPECT_EQ(DataType::values()[4], DataType::vykColor());
}

TEST(DataTypeTest, JsonRoundTripAndTolerance)
{
    Json json = DataType::map().toJson();
    EXPECT_EQ(json.dump(),
              R"({"name":"vykInstance","vyk_name":"Map","generics":[{"name":"dynamic","vyk_name":null,"generics":null},{"name":"dynamic","vyk_name":null,"generics":null}]})");
    EXPECT_EQ(DataType::fromJson(json), DataType::map());

    Json str = {{"name", "string"}};
    EXPECT_EQ(DataType::fromJson(str), DataType::stringType());
    EXPECT_EQ(str["name"], "String");

    DataType back = DataType::fromJson(DataType::intType().withNullable(true).toJson());
    EXPECT_FALSE(back.nullable());

    const Json bad[] = {Json::object(), Json{{"name", 3}}, Json{{"name", "int"}, {"vyk_name", 1}},
                        Json{{"name", "int"}, {"generics", "x"}}, Json(5)};
    for (const Json &b : bad)
        EXPECT_THROW(DataType::fromJson(b), AppException) << b.dump();
}

TEST(DataTypeTest, Assignability)
{
    const DataType i = DataType::intType(), d = DataType::doubleType(), n = DataType::numType(),
                   s = DataType::stringType();
    struct Row { const char *label; DataType from, to; bool ok; };
    const Row rows[] = {
        {"Null to nullable", DataType::nullType(), s.withNullable(true), true},
        {"Null to non-null", DataType::nullType(), s, false},
        {"stored Null only to Null", DataType::fromJson(DataType::nullType().toJson()), s.withNullable(true), false},
        {"dynamic source", DataType::dynamicType(), s, true},
        {"type parameter", DataType::generic("T"), i, true},
        {"undetermined", DataType::undetermined(), i, true},
        {"dynamic target", s.withNullable(true), DataType::dynamicType(), true},
        {"nullable to non-null", i.withNullable(true), i, false},
        {"int to int?", i, i.withNullable(true), true},
        {"int to double", i, d, true},
        {"int to num", i, n, true},
        {"double to num", d, n, true},
        {"double to int", d, i, false},
        {"num to int", n, i, false},
        {"List to Iterable", DataType::list(i), DataType::iterable(i), true},
        {"Set to Iterable", DataType::set(s), DataType::iterable(s), true},
        {"Iterable to List", DataType::iterable(i), DataType::list(i), false},
        {"List<int> to List<num>", DataType::list(i), DataType::list(n), true},
        {"List<num> to List<int>", DataType::list(n), DataType::list(i), false},
        {"List<int> to bare List", DataType::list(i), DataType::vykInstance("List"), true},
        {"map values", DataType::map(std::vector<DataType>{s, i}), DataType::map(), true},
        {"subclass", DataType::vykInstance("Dog"), DataType::vykInstance("Animal"), false},
        {"enum to enum value", DataType::vykEnum("Colors"), DataType::vykEnumValue("Colors"), false},
        {"function to any function", DataType::vykFunctionOf(i, {s}), DataType::vykFunction(), true},
        {"future", DataType::future(i), DataType::future(n), true},
        {"int to String", i, s, false},
    };
    for (const Row &r : rows)
        EXPECT_EQ(r.from.canAssignedTo(r.to), r.ok) << r.label;
}

TEST(DataTypeTest, TypeTexts)
{
    auto k = known({"Future", "Person", "Both"}, {"Colors", "Both"});
    auto none = known({}, {});
    struct Row { const char *text; DataType::KnownTypes *tables; DataType type; };
    const Row rows[] = {
        {"int?", &k, DataType::intType().withNullable(true)},
        {"?", &k, DataType::dynamicType()},
        {"List<int>", &k, DataType::list(DataType::intType())},
        {"Map<String,List<int>>", &k,
         DataType::map(std::vector<DataType>{DataType::stringType(), DataType::list(DataType::intType())})},
        {"Future<int>", &k, DataType::vykInstance("Future", std::vector<DataType>{DataType::intType()})},
        {"Future<int>", &none, DataType::future(DataType::intType())},
        {"Function", &k, DataType::vykFunction()},
        {"Colors", &k, DataType::vykEnum("Colors")},
        {"Both", &k, DataType::vykInstance("Both")},
        {"Person?", &k, DataType::vykInstance("Person").withNullable(true)},
        {"Widget", &none, DataType::vykInstance("Widget")},
        {"Mystery", &k, DataType::dynamicType()},
        {"Future", &none, DataType::future()},
    };
    for (const Row &r : rows)
        EXPECT_EQ(DataType::codeToDatatype(r.text, *r.tables), r.type) << r.text;
    EXPECT_EQ(DataType::codeToDatatype("Map<String,Map<String,int>>", k).generics().size(), 2u);
}

TEST(DataTypeTest, InferenceFromJsonSchemaAndHostTypes)
{
    EXPECT_EQ(DataType::fromValue(Json::parse("[1,\"a\"]")), DataType::list(DataType::intType()));
    EXPECT_EQ(DataType::fromValue(Json::parse("[]")), DataType::list());
    EXPECT_EQ(DataType::fromValue(Json::parse(R"({"a":1.5})")),
              DataType::map(std::vector<DataType>{DataType::stringType(), DataType::doubleType()}));
    EXPECT_EQ(DataType::fromValue(Json()), DataType::dynamicType());
    EXPECT_EQ(DataType::fromValue(Json(true)), DataType::boolType());

    struct Row { const char *text; DataType type; };
    const Row rows[] = {
        {"int", DataType::intType()},
        {"int?", DataType::dynamicType()},
        {"string", DataType::dynamicType()},
        {"Null", DataType::nullType()},
        {"DateTime", DataType::vykInstance("DateTime")},
        {"List<int>", DataType::list(DataType::intType())},
        {"Map<String, Map<String, int>>",
         DataType::map(std::vector<DataType>{DataType::stringType(),
                                             DataType::map(std::vector<DataType>{DataType::stringType(), DataType::intType()})})},
        {"Future<int>", DataType::vykInstance("Future", std::vector<DataType>{DataType::intType()})},
        {"List<int", DataType::dynamicType()},
    };
    for (const Row &r : rows)
        EXPECT_EQ(DataType::fromSchema(r.text), r.type) << r.text;
    EXPECT_TRUE(DataType::fromSchema("Future<int>").isFuture());

    EXPECT_EQ(DataType::ofType(DataType::HostType::image), DataType::stringType());
    EXPECT_EQ(DataType::ofType(DataType::HostType::colour), DataType::vykColor());
    EXPECT_EQ(DataType::ofType(DataType::HostType::other), DataType::dynamicType());
}
