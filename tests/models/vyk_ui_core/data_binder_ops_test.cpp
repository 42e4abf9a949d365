#include "components/render_fixture.h"

#include "compiler/classes/vyk_class.h"
#include "compiler/processor/code_operations.h"
#include "compiler/processor/processor.h"
#include "compiler/processor/runtime.h"
#include "models/data_sources/column_coercion.h"
#include "models/vyk_ui_core/collection_form_state.h"
#include "models/vyk_ui_core/collection_row_scope.h"
#include "models/vyk_ui_core/component/component_callbacks.h"
#include "models/vyk_ui_core/component/component_export.h"
#include "models/vyk_ui_core/component/controller.h"
#include "models/vyk_ui_core/component/widget_state_spec.h"
#include "models/vyk_ui_core/data_binder.h"
#include "models/vyk_ui_core/record_type.h"
#include "parameter/parameter.h"
#include "toolkit/editing/text_editing_controller.h"
#include "toolkit/scheduler/scheduler_binding.h"

#include <gtest/gtest.h>

namespace brevane {
namespace {

using namespace brevane::testing;
using vyk::Value;

// An input kind: a switch (bool, default false), a dropdown (own value in
// parameter 1, no default), a checkbox tile (null becomes false), a
// slider (double, default 0.0) or a stepper (int, default 0).
class Input : public Component {
public:
    enum class Kind { switchKind, dropdown, checkboxTile, slider, stepper };
    explicit Input(Kind kind, std::string name = "Input")
        : Component(std::move(name),
                    {std::make_shared<SimpleParameter>("value", "dynamic", false, ParameterInfo::named("value")),
                     std::make_shared<SimpleParameter>("initial", "int", false, ParameterInfo::named("value"))}),
          kind(kind)
    {
    }
    std::optional<BindableValue> bindableValue() const override
    {
        switch (kind) {
        case Kind::switchKind: return BindableValue{0, "value", "onChanged", "bool", std::string("false")};
        case Kind::dropdown: {
            BindableValue b{0, "value", "onChanged", "dynamic", std::nullopt};
            b.ownValueParameterIndex = 1;
            return b;
        }
        case Kind::checkboxTile: {
            BindableValue b{0, "value", "onChanged", "bool", std::string("false")};
            b.nullToDefault = true;
            return b;
        }
        case Kind::slider: return BindableValue{0, "value", "onChanged", "double", std::string("0.0")};
        case Kind::stepper: return BindableValue{0, "value", "onChanged", "int", std::string("0")};
        }
        return std::nullopt;
    }
    Kind kind;
};

// A text input: no bindable value, its text lives in a "controller".
class TextInput : public Component, public Controller {
public:
    TextInput() : Component("TextField", {})
    {
        assign([this](toolkit::Element &, toolkit::State &) { return std::any(text); });
    }
    Controller *asController() override { return this; }
    toolkit::WidgetRef create(toolkit::Element &) override { return toolkit::SizedBox::make({.width = 10, .height = 10}); }
    toolkit::TextEditingControllerRef text = toolkit::TextEditingController::make();
};

std::string show(const Value &v)
{
    switch (v.kind()) {
    case Value::Kind::null: return "null";
    case Value::Kind::boolean: return v.asBool() ? "true" : "false";
    case Value::Kind::integer: return std::to_string(v.asInt());
    case Value::Kind::floating: return "double:" + vyk::toDisplayUtf8(nullptr, v);
    case Value::Kind::string: return "'" + vyk::toUtf8(v.asString()) + "'";
    default: return "other";
    }
}

class DataBinderOps : public ::testing::Test {
protected:
    void TearDown() override { CollectionFormState::clearAll(); }
};

TEST_F(DataBinderOps, SelfBinderReadsWritesAndResets)
{
    // Each step: "r" reads, "w:<value>" writes ("null", "true", "7"), "x"
    // resets; the reads are listed in order.
    struct Case {
        const char *name;
        Input::Kind kind;
        const char *ownCode;
        std::vector<std::string> steps;
        std::vector<std::string> reads;
    };
    const Case cases[] = {
        {"switch starts at its default", Input::Kind::switchKind, "", {"r", "w:true", "r", "x", "r"},
         {"false", "true", "false"}},
        {"a written null reads the default", Input::Kind::switchKind, "", {"w:null", "r"}, {"false"}},
        {"checkbox stores its default for null", Input::Kind::checkboxTile, "", {"w:true", "w:null", "r"}, {"false"}},
        {"dropdown seeds from its own value once", Input::Kind::dropdown, "3", {"r", "o:4", "r", "w:7", "r", "x", "r"},
         {"3", "3", "7", "4"}},
        {"dropdown keeps a written null", Input::Kind::dropdown, "3", {"w:null", "r"}, {"null"}},
        {"dropdown without own value and default", Input::Kind::dropdown, "", {"r"}, {"null"}},
    };
    auto scope = Processor::build("SelfBinderScope");
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        auto input = std::make_shared<Input>(c.kind);
        input->parameters[1]->setCode(c.ownCode);
        auto *self = dynamic_cast<SelfValueBinder *>(input->effectiveValueBinder());
        ASSERT_TRUE(self);
        EXPECT_EQ(self->type(), DataBinderType::self);
        std::vector<std::string> reads;
        for (const std::string &step : c.steps) {
            if (step == "r") {
                reads.push_back(show(self->readValue(*input, scope.get())));
            } else if (step == "x") {
                input->resetImplicitValue();
            } else if (step.rfind("o:", 0) == 0) {
                input->parameters[1]->setCode(step.substr(2));
            } else {
                const std::string v = step.substr(2);
                self->writeValue(*input, v == "null" ? Value() : v == "true" ? Value::boolean(true)
                                                                               : Value::integer(std::stoi(v)),
                                 scope.get());
            }
        }
        EXPECT_EQ(reads, c.reads);
    }
}

// A row with a switch `a` and a second switch `b`; binders are added per case.
struct Pair {
    std::shared_ptr<MultiHolder> row = std::dynamic_pointer_cast<MultiHolder>(createCatalogueComponent("Row"));
    std::shared_ptr<Input> a = std::make_shared<Input>(Input::Kind::switchKind);
    std::shared_ptr<Input> b = std::make_shared<Input>(Input::Kind::switchKind);
    Pair()
    {
        row->addChild(a);
        row->addChild(b);
    }
};

TEST_F(DataBinderOps, ComponentBinderFollowsTheChainToItsEnd)
{
    {
        // b shows a's value: reads and writes go to a's implicit binder.
        Pair pair;
        auto mirror = std::make_shared<ComponentValueBinder>(pair.a->id());
        pair.b->dataBinders.push_back(mirror);
        EXPECT_EQ(show(mirror->readValue(*pair.b, nullptr)), "false");
        mirror->writeValue(*pair.b, Value::boolean(true), nullptr);
        EXPECT_EQ(show(pair.a->effectiveValueBinder()->readValue(*pair.a, nullptr)), "true");
        EXPECT_EQ(show(mirror->readValue(*pair.b, nullptr)), "true");
        EXPECT_EQ(mirror->exportReadExpression(*pair.b), SelfValueBinder::exportFieldName(*pair.a));
    }
    // Missing target, and two inputs bound to each other: the default, and
    // writes go nowhere.
    for (const bool cycle : {false, true}) {
        SCOPED_TRACE(cycle ? "cycle" : "missing target");
        Pair pair;
        auto toA = std::make_shared<ComponentValueBinder>(cycle ? pair.a->id() : "Switch-gone");
        pair.b->dataBinders.push_back(toA);
        if (cycle)
            pair.a->dataBinders.push_back(std::make_shared<ComponentValueBinder>(pair.b->id()));
        EXPECT_FALSE(toA->chainEnd(*pair.b));
        EXPECT_EQ(show(toA->readValue(*pair.b, nullptr)), "false");
        toA->writeValue(*pair.b, Value::boolean(true), nullptr);
        EXPECT_FALSE(pair.a->implicitValue);
        EXPECT_FALSE(pair.b->implicitValue) << "never falls back to the implicit binder";
        EXPECT_EQ(toA->exportReadExpression(*pair.b), "");
        EXPECT_EQ(toA->exportWriteStatement(*pair.b), "");
    }
    // A target with no bindable value has no binder to end at.
    Pair pair;
    auto text = std::make_shared<Component>("Text", std::vector<ParameterPtr>{});
    pair.row->addChild(text);
    ComponentValueBinder toText(text->id());
    EXPECT_FALSE(toText.chainEnd(*pair.b));
}

// The form field "name" of "people", bound to a text input.
struct NameField {
    std::shared_ptr<TextInput> input = std::make_shared<TextInput>();
    std::shared_ptr<CollectionFieldBinder> binder = std::make_shared<CollectionFieldBinder>("people", "name");
    NameField() { input->dataBinders.push_back(binder); }
};

TEST_F(DataBinderOps, ApplyInitSeedsTheControllerOutsideARowOnly)
{
    // Outside a frame the text is set at once; nothing in the form is text "".
    NameField field;
    DataBinder::ControlValues live{{"controller", field.input->text}};
    field.binder->applyInit(live, nullptr);
    EXPECT_EQ(field.input->text->text(), QString());
    CollectionFormState::setField("people", "name", Value::utf8("Ada"));
    field.binder->applyInit(live, nullptr);
    EXPECT_EQ(field.input->text->text(), QStringLiteral("Ada"));

    // Other control names and kinds of live objects are left alone.
    DataBinder::ControlValues other{{"tabs", field.input->text}, {"controller", std::any(3)}};
    CollectionFormState::setField("people", "name", Value::utf8("Bo"));
    field.binder->applyInit(other, nullptr);
    EXPECT_EQ(field.input->text->text(), QStringLiteral("Ada"));

    // Inside a list item of the collection the row, not the form, holds the
    // value: the controller keeps its text.
    auto list = Processor::build("PeopleList");
    Value rows = Value::list({Value::map()});
    const Json response = Json::parse(R"({"bodyModel":[],"bodyList":[]})");
    auto data = CodeOperations::jsonToModel(response, list.get(), "ApiResponse");
    *data.as<VykInstance>()->field("bodyModel") = Value::list(
        {CodeOperations::jsonToModel(Json::parse(R"({"name":"Row"})"), list.get(), RecordType::modelClassName("people"))});
    *data.as<VykInstance>()->field("bodyList") = rows;
    list->localValues["data"] = VykCacheValue{data, DataType::dynamicType()};
    Processor::BuildOptions options;
    options.parent = list;
    options.weak = true;
    auto item = Processor::build("PeopleItem", options);
    item->localValues["index"] = VykCacheValue{Value::integer(0), DataType::intType()};
    ASSERT_TRUE(CollectionRowScope::resolve(item.get(), "people"));
    field.input->text->setText(QStringLiteral("typed"));
    field.binder->applyInit(live, item.get());
    EXPECT_EQ(field.input->text->text(), QStringLiteral("typed"));
    // ... and its edits do not reach the form.
    field.binder->applyChange(live, item.get());
    EXPECT_EQ(show(*CollectionFormState::getField("people", "name")), "'Bo'");
    Processor::classes().erase(RecordType::modelClassName("people"));
    Processor::classes().erase("ApiResponse");
}

TEST_F(DataBinderOps, ControllerSeedsFromTheFormAndTextChangesReachIt)
{
    RenderHarness harness;
    harness.mode = RuntimeMode::run;
    NameField field;
    CollectionFormState::setField("people", "name", Value::utf8("Grace"));
    harness.show(field.input);
    EXPECT_EQ(field.input->text->text(), QStringLiteral("Grace"));

    // While a frame is drawn the controller changes only after it.
    auto *binding = toolkit::SchedulerBinding::instance();
    ASSERT_TRUE(binding && binding->scheduler());
    CollectionFormState::setField("people", "name", Value::utf8("Ada"));
    DataBinder::ControlValues live{{"controller", field.input->text}};
    binding->scheduler()->handleBeginFrame(binding->scheduler()->currentFrameTimeStamp());
    field.binder->applyInit(live, nullptr);
    EXPECT_EQ(field.input->text->text(), QStringLiteral("Grace"));
    binding->scheduler()->handleDrawFrameDone();
    EXPECT_EQ(field.input->text->text(), QStringLiteral("Ada"));

    // The user types: every binder stores the text, in order.
    auto second = std::make_shared<CollectionFieldBinder>("drafts", "title");
    field.input->dataBinders.push_back(second);
    field.input->text->setText(QStringLiteral("Ada L."));
    field.input->applyChanges(*field.input, harness.scope.get());
    EXPECT_EQ(show(*CollectionFormState::getField("people", "name")), "'Ada L.'");
    EXPECT_EQ(show(*CollectionFormState::getField("drafts", "title")), "'Ada L.'");
}

TEST_F(DataBinderOps, ValidateGivesTheColumnsMessages)
{
    struct Case {
        const char *name;
        ColumnType type;
        bool required;
        std::vector<std::string> rules;
        std::vector<std::string> enumValues;
        std::optional<std::string> text;
        std::optional<std::string> message;
    };
    const Case cases[] = {
        {"required and blank", ColumnType::string, true, {}, {}, "  ", "DueDate is required"},
        {"required and null", ColumnType::integer, true, {}, {}, std::nullopt, "DueDate is required"},
        {"blank and optional", ColumnType::integer, false, {"min:3"}, {"a"}, "", std::nullopt},
        {"enum before rules", ColumnType::string, false, {"email"}, {"low", "high"}, "mid",
         "DueDate must be one of: low, high"},
        {"enum value", ColumnType::string, false, {}, {"low", "high"}, " high ", std::nullopt},
        {"email", ColumnType::string, false, {"email"}, {}, "a@b", "DueDate must be a valid email"},
        {"email ok", ColumnType::string, false, {"email"}, {}, "a@b.io", std::nullopt},
        {"phone", ColumnType::string, false, {"phone"}, {}, "12-34", "DueDate must be a valid phone number"},
        {"phone ok", ColumnType::string, false, {"phone"}, {}, "+47 (22) 33-44", std::nullopt},
        {"url", ColumnType::string, false, {"url"}, {}, "example.com", "DueDate must be a valid URL"},
        {"url ok", ColumnType::string, false, {"url"}, {}, "https://example.com/x", std::nullopt},
        {"first failing rule", ColumnType::string, false, {"minLength:3", "maxLength:4"}, {}, "ab",
         "DueDate must be at least 3 characters"},
        {"max length", ColumnType::string, false, {"minLength:3", "maxLength:4"}, {}, "abcde",
         "DueDate must be at most 4 characters"},
        {"min on a word", ColumnType::integer, false, {"min:1"}, {}, "x", "DueDate must be at least 1"},
        {"max", ColumnType::decimal, false, {"max:2.5"}, {}, "3", "DueDate must be at most 2.5"},
        {"whole number", ColumnType::integer, false, {}, {}, "2.5", "DueDate must be a whole number"},
        {"not a number", ColumnType::integer, false, {}, {}, "two", "DueDate must be a number"},
        {"decimal", ColumnType::decimal, false, {}, {}, "2,5", "DueDate must be a number"},
        {"boolean", ColumnType::boolean, false, {}, {}, "maybe", "DueDate must be true or false"},
        {"boolean word", ColumnType::boolean, false, {}, {}, "Yes", std::nullopt},
        {"date", ColumnType::date, false, {}, {}, "31/12/2024", "DueDate must be a valid date"},
        {"date ok", ColumnType::datetime, false, {}, {}, "2024-12-31T08:00:00", std::nullopt},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        SchemaColumn column;
        column.name = "due_date";
        column.dataType = c.type;
        column.required = c.required;
        column.validations = c.rules;
        column.enumValues = c.enumValues;
        EXPECT_EQ(validateColumnValue(column, c.text), c.message);
    }

    // The binder checks with its own required flag, rules and type when the
    // project has no such column, and the first binder's message wins.
    NameField field;
    field.binder->isRequired = true;
    EXPECT_EQ(field.binder->validate(" "), "Name is required");
    auto age = std::make_shared<CollectionFieldBinder>("people", "age");
    age->dataType = ColumnType::integer;
    field.input->dataBinders.push_back(age);
    EXPECT_EQ(Controller::binderValidation(*field.input, ""), "Name is required");
    EXPECT_EQ(Controller::binderValidation(*field.input, "x"), "Age must be a number");
    EXPECT_EQ(Controller::binderValidation(*field.input, "41"), std::nullopt);
    EXPECT_EQ(ComponentValueBinder("x").validate(""), std::nullopt);
}

TEST_F(DataBinderOps, ExportedStateOfTheBinders)
{
    // The implicit binder's field, its initial value and its writes.
    auto toggle = std::make_shared<Input>(Input::Kind::checkboxTile);
    toggle->definedName = "agree-1";
    SelfValueBinder self;
    EXPECT_EQ(self.exportFieldDeclaration(*toggle), "bool agree1Value = false;");
    EXPECT_EQ(self.exportWriteStatement(*toggle), "setState(() { agree1Value = (value ?? false); });");
    auto dropdown = std::make_shared<Input>(Input::Kind::dropdown);
    dropdown->definedName = "9 sizes";
    dropdown->parameters[1]->setCode("2");
    EXPECT_EQ(self.exportFieldDeclaration(*dropdown), "late dynamic _9sizesValue = 2;");

    // Collection fields in the page's form: value fields and controllers.
    auto slider = std::make_shared<Input>(Input::Kind::slider);
    CollectionFieldBinder price("items", "price");
    price.dataType = ColumnType::decimal;
    EXPECT_EQ(price.exportFieldDeclaration(*slider), "double _priceValue = 0.0;");
    EXPECT_EQ(price.exportReadExpression(*slider), "_priceValue");
    EXPECT_EQ(price.exportWriteStatement(*slider), "setState(() { _priceValue = value; });");
    EXPECT_EQ(price.exportRouteInitialization(*slider, "args.price"), "_priceValue = args.price?.toDouble() ?? 0.0;");
    price.isRequired = true;
    EXPECT_EQ(price.exportRouteInitialization(*slider, "args.price"), "_priceValue = args.price.toDouble();");
    NameField name;
    EXPECT_FALSE(name.binder->exportFieldDeclaration(*name.input));
    EXPECT_EQ(name.binder->exportReadExpression(*name.input), "(_nameController.text.isEmpty ? null : _nameController.text)");
    EXPECT_EQ(name.binder->exportWriteStatement(*name.input),
              "setState(() { _nameController.text = (value?.toString() ?? ''); });");
    EXPECT_EQ(name.binder->exportRouteInitialization(*name.input, "args.name"),
              "_nameController.text = args.name?.toString() ?? '';");

    // A switch cannot hold a text column: the page could not fill it.
    auto toggleOnText = std::make_shared<Input>(Input::Kind::switchKind, "Switch");
    CollectionFieldBinder label("items", "label");
    EXPECT_THROW(label.exportRouteInitialization(*toggleOnText, "args.label"), ExportGenerationError);
}

TEST_F(DataBinderOps, FormBindingsNeedAValueThatHoldsTheColumn)
{
    struct Case {
        const char *name;
        Input::Kind kind;
        ColumnType column;
        bool fits;
    } cases[] = {
        {"double on decimal", Input::Kind::slider, ColumnType::decimal, true},
        {"double on integer", Input::Kind::slider, ColumnType::integer, false},
        {"int on integer", Input::Kind::stepper, ColumnType::integer, true},
        {"int on decimal", Input::Kind::stepper, ColumnType::decimal, false},
        {"bool on boolean", Input::Kind::switchKind, ColumnType::boolean, true},
        {"bool on text", Input::Kind::switchKind, ColumnType::string, false},
        {"dynamic on date", Input::Kind::dropdown, ColumnType::date, true},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        auto input = std::make_shared<Input>(c.kind);
        CollectionFieldBinder binder("items", "price");
        binder.dataType = c.column;
        EXPECT_EQ(!binder.valueSlotTypeIssue(*input), c.fits);
    }
    auto slider = std::make_shared<Input>(Input::Kind::slider, "Slider");
    CollectionFieldBinder count("items", "count");
    count.dataType = ColumnType::integer;
    EXPECT_EQ(count.valueSlotTypeIssue(*slider),
              "Slider holds double, but items.count is a int column (int), so the page can neither load the record's "
              "count into it nor save it back. Bind Slider to a double column, or use an input that edits int values.");
    try {
        count.exportRouteInitialization(*slider, "args.count");
        ADD_FAILURE() << "a slider was filled from an int column";
    } catch (const ExportGenerationError &error) {
        EXPECT_EQ(error.place(), "items.count");
    }
}

// A builder whose item slot declares `index` over rows of a collection.
class RowsOf : public BuilderComponent {
public:
    explicit RowsOf(std::string collection)
        : BuilderComponent("Rows", {}, {"itemBuilder"}, {},
                           {{"itemBuilder", SlotFunction{"itemBuilder", {{"index", "int"}}, {}}}}),
          collection(std::move(collection))
    {
    }
    std::optional<std::string> declaredDataCollection(const std::string &) const override { return collection; }
    std::string collection;
};

TEST_F(DataBinderOps, ExportedRowBindings)
{
    auto rows = std::make_shared<RowsOf>("items");
    auto slider = std::make_shared<Input>(Input::Kind::slider);
    rows->addOrUpdateChildWithKey("itemBuilder", slider);
    CollectionFieldBinder price("items", "price");
    price.dataType = ColumnType::integer;
    EXPECT_FALSE(price.exportFieldDeclaration(*slider));
    // The row's value is converted, so no form type check applies.
    EXPECT_FALSE(price.valueSlotTypeIssue(*slider));
    EXPECT_EQ(price.exportReadExpression(*slider), "(data.bodyModel[index].price ?? 0).toDouble()");
    EXPECT_EQ(price.exportWriteStatement(*slider),
              "setState(() { (() {\n        final updatedRow = SheetCollectionLoaderBinding.updateCollectionField(\n"
              "          'items',\n          field: 'price',\n          value: value,\n"
              "          pkValue: (data.bodyModel[index]?.effectivePk ?? data.bodyModel[index]?.pkValue)?.toString(),\n"
              "          rowNumber: data.bodyModel[index]?.rowNumber,\n          index: index,\n        );\n"
              "        if (updatedRow != null) data.bodyModel[index] = Items.fromRow(updatedRow);\n      })(); });");

    // The page's resolver of live values has no row to read.
    slider->dataBinders.push_back(std::make_shared<CollectionFieldBinder>(price));
    EXPECT_EQ(WidgetStateSpec::valueBinderReadExpression(*slider), "null");

    // A text input in the same place has one controller per page: refused,
    // by the binder and by the export of the component.
    auto text = std::make_shared<TextInput>();
    rows->addOrUpdateChildWithKey("itemBuilder", text);
    CollectionFieldBinder name("items", "name");
    text->dataBinders.push_back(std::make_shared<CollectionFieldBinder>(name));
    EXPECT_THROW(text->exportCode(), ExportStateError);
    try {
        name.exportWriteStatement(*text);
        ADD_FAILURE() << "a row-bound text input was exported";
    } catch (const ExportStateError &error) {
        EXPECT_NE(std::string(error.what()).find("Brevane export blocked a collection binding: TextField cannot bind "
                                                 "items.name inside a items list item: text inputs keep one controller"),
                  std::string::npos)
            << error.what();
    }
}

} // namespace
} // namespace brevane
