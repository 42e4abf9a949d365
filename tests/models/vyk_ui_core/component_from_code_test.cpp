#include "models/vyk_ui_core/test_kinds.h"

#include "common/app_exception.h"
#include "common/logger.h"
#include "models/vyk_ui_core/component/component_from_code.h"
#include "models/variable_model.h"
#include "models/vyk_ui_core/component/custom_component.h"

#include <gtest/gtest.h>

namespace brevane {
namespace {

using namespace brevane::testing;

struct PrintCapture {
    PrintCapture() { previous = setDebugPrintSink([this](std::string_view l) { lines.emplace_back(l); }); }
    ~PrintCapture() { setDebugPrintSink(previous); }
    bool saw(const std::string &line) const { return std::find(lines.begin(), lines.end(), line) != lines.end(); }
    std::vector<std::string> lines;
    std::function<void(std::string_view)> previous;
};

ComponentPtr read(const std::string &code)
{
    registerTestKinds();
    ComponentReadContext context;
    return componentFromCode(code, context);
}

// What a parameter read: a backquoted argument's code, else a literal's value.
std::string readOf(const ParameterPtr &p)
{
    if (!p->compiler.code.empty())
        return p->compiler.code;
    auto *simple = dynamic_cast<SimpleParameter *>(p.get());
    if (const auto *text = simple ? paramAs<std::string>(simple->val) : nullptr)
        return *text;
    if (const auto *number = simple ? paramAs<double>(simple->val) : nullptr)
        return std::to_string(*number);
    return {};
}

std::string textOf(const ComponentPtr &c) { return readOf(c->parameters[0]); }

TEST(ComponentFromCode, HoldersReadTheirChildrenAndMeta)
{
    auto column = std::dynamic_pointer_cast<MultiHolder>(read("Column(children:[Text('a'),Text('b')])"));
    ASSERT_TRUE(column);
    ASSERT_EQ(column->children.size(), 2u);
    EXPECT_EQ(column->children[0]->name, "Text");
    EXPECT_EQ(textOf(column->children[0]), "a");
    EXPECT_EQ(textOf(column->children[1]), "b");
    EXPECT_EQ(column->children[1]->parentComponent(), column);

    auto empty = std::dynamic_pointer_cast<MultiHolder>(read("Column(children:[])"));
    ASSERT_TRUE(empty);
    EXPECT_TRUE(empty->children.empty());

    auto container = std::dynamic_pointer_cast<Holder>(read("Container[id=abc](child:Text('x'),width:12.0)"));
    ASSERT_TRUE(container && container->child);
    EXPECT_EQ(container->child->name, "Text");
    EXPECT_EQ(container->child->parentComponent(), container);
    EXPECT_EQ(container->id(), "abc");
    EXPECT_EQ(componentById("abc"), container);
    EXPECT_EQ(readOf(container->parameters[0]), "12.000000");

    // Named parameters, inner objects and commas inside quotes.
    auto text = read("Text('a, b',style:TextStyle(fontSize:14.0))");
    EXPECT_EQ(textOf(text), "a, b");
    auto *style = dynamic_cast<ComplexParameter *>(text->parameters[1].get());
    ASSERT_TRUE(style);
    EXPECT_EQ(readOf(style->params[0]), "14.000000");
    EXPECT_EQ(textOf(read("Text(`'x' + y`)")), "'x' + y");
}

TEST(ComponentFromCode, NamedSlotsAndBuilders)
{
    auto scaffold = std::dynamic_pointer_cast<CustomNamedHolder>(
        read("Scaffold(body:Text('1'),body:Text('2'),persistentFooterButtons:[Text('a')],"
             "persistentFooterButtons:[Text('b'),Text('c')])"));
    ASSERT_TRUE(scaffold);
    ComponentPtr *body = scaffold->singleSlot("body");
    ASSERT_TRUE(body && *body);
    EXPECT_EQ(textOf(*body), "1"); // the second "body" is no slot any more
    EXPECT_EQ((*body)->parentComponent(), scaffold);
    ComponentList *footer = scaffold->listSlot("persistentFooterButtons");
    ASSERT_TRUE(footer);
    ASSERT_EQ(footer->size(), 2u); // the second list replaces the first
    EXPECT_EQ(textOf(footer->at(0)), "b");

    auto list = std::dynamic_pointer_cast<BuilderComponent>(
        read("ListView.builder[len=10](itemBuilder:`final v = index;`returnText(v);,scrollDirection:Axis.vertical)"));
    ASSERT_TRUE(list);
    ComponentPtr *item = list->singleSlot("itemBuilder");
    ASSERT_TRUE(item && *item);
    EXPECT_EQ(textOf(*item), "v");
    EXPECT_EQ(list->function("itemBuilder")->code, "final v = index;");
    EXPECT_EQ(readOf(list->parameters[0]), "10");
    EXPECT_EQ(readOf(list->parameters[2]), "Axis.vertical");
}

TEST(ComponentFromCode, CustomInstanceTakesEveryArgumentInOrder)
{
    auto definition = std::make_shared<StatelessComponent>("cc-1", "Card");
    definition->argumentVariables->push_back(VariableModel::fromJson(Json{{"name", "title"}}));
    definition->argumentVariables->push_back(VariableModel::fromJson(Json{{"name", "count"}}));
    std::vector<std::shared_ptr<CustomComponent>> customs{definition};
    ComponentReadContext context;
    context.customs = &customs;
    auto instance =
        std::dynamic_pointer_cast<CustomComponent>(componentFromCode("Card(title:`'Hi'`,other:`3`,`x+1`)", context));
    ASSERT_TRUE(instance);
    EXPECT_EQ(instance->arguments, (std::vector<std::string>{"'Hi'", "3", "x+1"}));
}

TEST(ComponentFromCode, BadTextsFallBackOrFail)
{
    PrintCapture printed;
    EXPECT_EQ(read(""), nullptr);
    EXPECT_EQ(read("Row"), nullptr);
    EXPECT_TRUE(printed.saw("Cant Generate from Code: Row"));
    EXPECT_EQ(Component::fromJson(Json("Row"))->name, "Container");

    // A blank before "(" is part of the name.
    auto spaced = read("Row (children:[])");
    EXPECT_EQ(spaced->name, "Container");
    EXPECT_TRUE(printed.saw("Custom-Component Row  not found!!"));
    auto unknown = std::dynamic_pointer_cast<Holder>(read("Gizmo(child:Text('a'))"));
    ASSERT_TRUE(unknown && unknown->child);
    EXPECT_EQ(unknown->child->name, "Text");

    struct Case {
        const char *name;
        const char *code;
    };
    const Case failures[] = {
        {"empty child of a list", "Column(children:[Text('a'),Row])"},
        {"meta entry without =", "Container[id](child:Text('a'))"},
        {"builder argument without colon", "ListView.builder(3)"},
        {"builder slot without template", "ListView.builder(itemBuilder:Text('a'))"},
        {"len on a plain kind", "Container[len=3]()"},
    };
    for (const Case &c : failures) {
        EXPECT_THROW(read(c.code), AppException) << c.name;
        EXPECT_EQ(Component::fromJson(Json(c.code))->name, "Container") << c.name;
    }
    EXPECT_TRUE(printed.saw("Trace: (not available)"));
}

TEST(ComponentFromCode, ActionsAndHostileNesting)
{
    auto button = std::dynamic_pointer_cast<TElevatedButton>(read("ElevatedButton[action=`first:second`](child:Text('x'))"));
    ASSERT_TRUE(button);
    ASSERT_EQ(button->actionList().size(), 2u);
    EXPECT_EQ(button->actionList()[1].code(), "second");
    auto none = std::dynamic_pointer_cast<TElevatedButton>(read("ElevatedButton[action=``](child:Text('x'))"));
    EXPECT_TRUE(none->actionList().empty());

    std::string deep;
    for (int i = 0; i < 600; ++i)
        deep += "Container(child:";
    deep += "Text('a')" + std::string(600, ')');
    EXPECT_THROW(read(deep), AppException);
    EXPECT_EQ(Component::fromJson(Json(deep))->name, "Container");
}

} // namespace
} // namespace brevane
