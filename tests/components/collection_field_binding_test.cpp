#include "components/render_fixture.h"

#include "compiler/classes/vyk_class.h"
#include "compiler/processor/code_operations.h"
#include "compiler/processor/processor.h"
#include "compiler/processor/runtime.h"
#include "models/data_sources/collection_vyk_cache.h"
#include "models/vyk_ui_core/collection_form_state.h"
#include "models/vyk_ui_core/collection_row_scope.h"
#include "models/vyk_ui_core/data_binder.h"
#include "models/vyk_ui_core/record_type.h"
#include "parameter/parameter.h"

#include <gtest/gtest.h>

namespace brevane {
namespace {

using namespace brevane::testing;
using vyk::Value;

// An input whose bindable value has the given type (none: a text input).
class TestField : public Component {
public:
    TestField(std::optional<std::string> type, std::optional<std::string> byDefault = std::nullopt,
              bool nullToDefault = false)
        : Component("TestField", {std::make_shared<SimpleParameter>("value", "dynamic", false, ParameterInfo::named("value"))}),
          type(std::move(type)), byDefault(std::move(byDefault)), nullToDefault(nullToDefault)
    {
    }
    std::optional<BindableValue> bindableValue() const override
    {
        if (!type)
            return std::nullopt;
        BindableValue b{0, "value", "onChanged", *type, byDefault};
        b.nullToDefault = nullToDefault;
        return b;
    }
    toolkit::WidgetRef create(toolkit::Element &context) override
    {
        lastContext = &context;
        return toolkit::SizedBox::make({.width = 10.0, .height = 10.0});
    }
    std::optional<std::string> type;
    std::optional<std::string> byDefault;
    bool nullToDefault;
    toolkit::Element *lastContext = nullptr;
};

std::string showValue(const Value &v)
{
    switch (v.kind()) {
    case Value::Kind::null: return "null";
    case Value::Kind::boolean: return v.asBool() ? "bool:true" : "bool:false";
    case Value::Kind::integer: return "int:" + std::to_string(v.asInt());
    case Value::Kind::floating: return "double:" + vyk::toDisplayUtf8(nullptr, v);
    case Value::Kind::string: return "text:" + vyk::toUtf8(v.asString());
    default: return "other";
    }
}

class CollectionFieldBindingTest : public ::testing::Test {
protected:
    void TearDown() override
    {
        CollectionFormState::clearAll();
        CollectionVykCache::clear();
    }
};

TEST_F(CollectionFieldBindingTest, FormValueReadAsTheBindableType)
{
    struct Case {
        const char *name;
        std::optional<std::string> type;
        std::optional<std::string> byDefault;
        ColumnType column;
        std::optional<Value> stored;
        std::string expected;
    };
    const Case cases[] = {
        {"switch, bool text", "bool", "false", ColumnType::boolean, Value::utf8(" yes "), "bool:true"},
        {"switch, unreadable", "bool", std::nullopt, ColumnType::boolean, Value::utf8("maybe"), "bool:false"},
        {"switch, default true", "bool", "true", ColumnType::boolean, std::nullopt, "bool:true"},
        {"slider, number text", "double", "0.0", ColumnType::integer, Value::utf8("2.5"), "double:2.5"},
        {"slider, not a number", "double", "1.5", ColumnType::integer, Value::utf8("abc"), "double:1.5"},
        {"slider, nothing stored", "double", std::nullopt, ColumnType::decimal, std::nullopt, "double:0.0"},
        {"stepper reads text", "int", "0", ColumnType::integer, Value::utf8("7"), "text:7"},
        {"dynamic, int column", "dynamic", std::nullopt, ColumnType::integer, Value::utf8("42"), "int:42"},
        {"dynamic, int column, blank", "dynamic", std::nullopt, ColumnType::integer, Value::utf8(""), "null"},
        {"dynamic, string column", "dynamic", std::nullopt, ColumnType::string, Value::utf8("red"), "text:red"},
        {"text input", std::nullopt, std::nullopt, ColumnType::string, Value::utf8("Ann"), "text:Ann"},
        {"text input, nothing", std::nullopt, std::nullopt, ColumnType::string, std::nullopt, "null"},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        CollectionFormState::clearAll();
        if (c.stored)
            CollectionFormState::setField("tasks", "field", *c.stored);
        CollectionFieldBinder binder("tasks", "field");
        binder.dataType = c.column;
        TestField component(c.type, c.byDefault);
        EXPECT_EQ(showValue(binder.readValue(component, nullptr)), c.expected);
    }
}

TEST_F(CollectionFieldBindingTest, BoundInputShowsTheFormValueAndWritesEditsBack)
{
    RenderHarness h;
    h.mode = RuntimeMode::run;
    auto tile = std::make_shared<TestField>("bool", "false", true);
    auto done = std::make_unique<CollectionFieldBinder>("tasks", "done");
    done->dataType = ColumnType::boolean;
    tile->dataBinders.push_back(std::move(done));
    CollectionFormState::populate("tasks", {{"done", Value::utf8("true")}});
    h.show(tile);
    EXPECT_EQ(showValue(tile->boundValue(*tile->lastContext)), "bool:true");

    EXPECT_TRUE(tile->writeBoundValue(*tile->lastContext, Value::boolean(false)));
    EXPECT_EQ(showValue(*CollectionFormState::getField("tasks", "done")), "text:false");
    EXPECT_EQ(showValue(tile->boundValue(*tile->lastContext)), "bool:false");
    // A null from the change callback stores the default.
    CollectionFormState::setField("tasks", "done", Value::utf8("true"));
    tile->performWithBinding(*tile->lastContext, Value());
    EXPECT_EQ(showValue(*CollectionFormState::getField("tasks", "done")), "text:false");

    // Edit mode shows the parameter and leaves the record alone.
    RenderHarness edit;
    auto other = std::make_shared<TestField>("bool", "false");
    other->parameters[0]->setCode("true");
    other->dataBinders.push_back(std::make_unique<CollectionFieldBinder>("tasks", "done"));
    edit.show(other);
    EXPECT_EQ(showValue(other->boundValue(*other->lastContext)), "bool:true");
    EXPECT_FALSE(other->writeBoundValue(*other->lastContext, Value::boolean(true)));
    EXPECT_EQ(showValue(*CollectionFormState::getField("tasks", "done")), "text:false");
}

// A list of "tasks" rows as the preview's item scopes see them: `data` with
// the typed rows and the raw rows above, `index` in each item's scope.
struct TaskList {
    std::shared_ptr<Processor> list = Processor::build("TaskListScope");
    std::vector<Value> rawRows;
    std::vector<Value> models;

    TaskList()
    {
        for (const char *text : {R"({"_pkValue":"a","price":3})", R"({"_pkValue":"b","price":5})"}) {
            const Json json = Json::parse(text);
            Value raw = Value::map();
            for (const auto &[key, value] : json.items())
                raw.mapObj()->put(Value::utf8(key), value.is_string() ? Value::utf8(value.get<std::string>())
                                                                      : Value::integer(value.get<int>()));
            rawRows.push_back(raw);
            models.push_back(CodeOperations::jsonToModel(json, list.get(), RecordType::modelClassName("tasks")));
        }
        Value data = CodeOperations::jsonToModel(Json::parse(R"({"bodyModel":[],"bodyList":[]})"), list.get(),
                                                 "ApiResponse");
        *data.as<VykInstance>()->field("bodyModel") = Value::list(models);
        *data.as<VykInstance>()->field("bodyList") = Value::list(rawRows);
        list->localValues["data"] = VykCacheValue{data, DataType::dynamicType()};
    }
    ~TaskList()
    {
        Processor::classes().erase(RecordType::modelClassName("tasks"));
        Processor::classes().erase("ApiResponse");
    }

    std::shared_ptr<Processor> item(int index)
    {
        Processor::BuildOptions options;
        options.parent = list;
        options.weak = true;
        auto scope = Processor::build("TaskItem" + std::to_string(index), options);
        scope->localValues["index"] = VykCacheValue{Value::integer(index), DataType::intType()};
        return scope;
    }
};

TEST_F(CollectionFieldBindingTest, ListItemReadsAndWritesItsOwnRow)
{
    TaskList tasks;
    auto second = tasks.item(1);
    const Value cached = CollectionVykCache::adoptRows("tasks", Value::list(tasks.rawRows));
    CollectionFormState::setField("tasks", "price", Value::utf8("99"));

    auto row = CollectionRowScope::resolve(second.get(), "tasks");
    ASSERT_TRUE(row);
    EXPECT_EQ(row->index, 1);
    EXPECT_FALSE(CollectionRowScope::resolve(second.get(), "projects")) << "rows of another collection";
    EXPECT_FALSE(CollectionRowScope::resolve(tasks.list.get(), "tasks")) << "no item above the list";

    CollectionFieldBinder binder("tasks", "price");
    binder.dataType = ColumnType::integer;
    TestField slider("double", "0.0");
    EXPECT_EQ(showValue(binder.readValue(slider, second.get())), "double:5.0");
    TestField any("dynamic");
    EXPECT_EQ(showValue(binder.readValue(any, second.get())), "int:5");

    // Written as the column's type to the row, its raw map and the cache.
    const int version = CollectionVykCache::versionOf("tasks");
    binder.writeValue(slider, Value::floating(7.9), second.get());
    EXPECT_EQ(showValue(*tasks.models[1].as<VykInstance>()->fieldValue("price")), "int:7");
    EXPECT_EQ(showValue(*tasks.rawRows[1].mapObj()->find(Value::utf8("price"))), "int:7");
    EXPECT_EQ(CollectionVykCache::versionOf("tasks"), version + 1);
    EXPECT_EQ(showValue(*tasks.models[0].as<VykInstance>()->fieldValue("price")), "int:3");
    EXPECT_EQ(showValue(*CollectionFormState::getField("tasks", "price")), "text:99") << "the form is not the row";
    EXPECT_EQ(cached.listObj()->items[1].identity(), tasks.rawRows[1].identity());

    // Outside any item the form holds the value.
    binder.writeValue(slider, Value::floating(1.5), tasks.list.get());
    EXPECT_EQ(showValue(*CollectionFormState::getField("tasks", "price")), "text:1.5");
}

} // namespace
} // namespace brevane
