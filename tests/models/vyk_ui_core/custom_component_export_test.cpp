#include "models/vyk_ui_core/test_kinds.h"

#include "compiler/dart_syntax/dart_syntax.h"
#include "compiler/processor/processor.h"
#include "compiler/processor/vyk_process_error.h"
#include "models/state_variable_model.h"
#include "models/variable_model.h"
#include "models/vyk_ui_core/component/custom_component.h"
#include "models/export/typed_export.h"

#include <gtest/gtest.h>

namespace brevane {
namespace {

using namespace brevane::testing;
using dart_syntax::checkDart;
using dart_syntax::describeErrors;

Json exportArgument(const std::string &name, const std::string &type, bool nullable, const std::string &initial = "null")
{
    return Json{{"name", name}, {"dataType", type}, {"nullable", nullable}, {"initialValue", initial}};
}

std::shared_ptr<CustomComponent> component(bool stateful, std::vector<Json> arguments, std::string code = {})
{
    std::shared_ptr<CustomComponent> c;
    if (stateful)
        c = std::make_shared<StatefulComponent>("cc-1", "Profile Card");
    else
        c = std::make_shared<StatelessComponent>("cc-1", "Profile Card");
    if (!code.empty())
        c->actionCode = code;
    for (const Json &a : arguments)
        c->argumentVariables->push_back(VariableModel::fromJson(a));
    return c;
}

TEST(CustomComponentExport, ArgumentDeclarations)
{
    auto c = component(false, {exportArgument("count", "int", false), exportArgument("title", "String", true),
                               exportArgument("size", "double", false, "12.0")});
    auto args = c->declaredArguments();
    ASSERT_EQ(args.size(), 3u);
    EXPECT_TRUE(CustomComponent::argumentRequiresValue(*args[0]));
    EXPECT_FALSE(CustomComponent::argumentRequiresValue(*args[1]));
    EXPECT_FALSE(CustomComponent::argumentRequiresValue(*args[2]));
    EXPECT_EQ(CustomComponent::argumentParameterDeclaration(*args[0]), "required int count");
    EXPECT_EQ(CustomComponent::argumentParameterDeclaration(*args[1], true), "this.title");
    EXPECT_EQ(CustomComponent::argumentParameterDeclaration(*args[2]), "double size=12.0");
    EXPECT_EQ(c->argumentDeclarationCode(), "final int count;\nfinal String? title;\nfinal double size;");
    EXPECT_EQ(c->argumentConstructorCode(), "required this.count,this.title,this.size=12.0,");
    EXPECT_EQ(component(false, {})->argumentConstructorCode(), "");
}

TEST(CustomComponentExport, FilesParseAndChooseTheirKind)
{
    struct Case {
        const char *name;
        bool stateful;
        std::string code;
        bool root;
        bool expectStateful;
    };
    const Case cases[] = {
        {"plain stateless", false, "", false, false},
        {"stateless calling setState", false, "void tap() {\n  setState(() {});\n}\n", true, true},
        {"stateful with initState", true, "void initState() {\n  print('hi');\n}\nvoid build(context) {\n}\n", true, true},
    };
    for (const Case &c : cases) {
        auto custom = component(c.stateful, {exportArgument("count", "int", false), exportArgument("title", "String", true)}, c.code);
        if (c.root) {
            auto column = make<MultiHolder>("Column");
            auto text = make("Text");
            text->parameters[0]->compiler.code = "${title ?? ''}";
            column->addChild(text);
            custom->updateRoot(column);
        }
        std::string file = custom->implementationCode(nullptr);
        EXPECT_EQ(describeErrors(checkDart(file)), "") << c.name << "\n" << file;
        EXPECT_EQ(file.find("extends StatefulWidget") != std::string::npos, c.expectStateful) << c.name << "\n" << file;
        EXPECT_NE(file.find("required this.count,this.title,Key? key"), std::string::npos) << c.name;
        if (c.expectStateful && c.root && c.code.find("build") != std::string::npos)
            EXPECT_NE(file.find("${widget.title ?? ''}"), std::string::npos) << c.name << "\n" << file;
    }

    // No root: build returns a placeholder; the stateless file is exact.
    auto bare = component(false, {}, "void build(context) {\n}\n");
    EXPECT_EQ(bare->implementationCode(nullptr),
              "    import 'package:flutter/material.dart';\n    \n\n    class ProfileCard extends StatelessWidget {\n"
              "         \n          ProfileCard({Key? key}) : super(key: key);\n\n           "
              "Widget build(context) {\n        \n\n     return const Offstage();\n    }\n\n\n\n\n         }\n    ");
}

TEST(CustomComponentExport, ComponentStateMakesAStateClassAndIsReadPlainly)
{
    auto custom = component(false, {}, "void build(context) {\n  print(state.taps);\n}\n");
    custom->componentState.put("taps", StateVariableModel::fromJson(Json{{"name", "taps"}, {"dataType", "int"},
                                                                         {"initialValue", "0"}},
                                                                    StateScope::component));
    const std::string file = custom->implementationCode(nullptr);
    EXPECT_EQ(describeErrors(checkDart(file)), "") << file;
    EXPECT_NE(file.find("extends StatefulWidget"), std::string::npos) << file;
    EXPECT_NE(file.find("int taps = 0;"), std::string::npos) << file;
    EXPECT_NE(file.find("print(taps);"), std::string::npos) << file;
    EXPECT_EQ(file.find("state.taps"), std::string::npos) << file;
}

TEST(CustomComponentExport, CollectionAndRolesOfTheTree)
{
    registerTestKinds();
    auto custom = component(false, {});
    auto column = make<MultiHolder>("Column");
    auto fieldOf = [](const std::string &collection) {
        auto field = make("TextField");
        field->dataBinders.push_back(std::make_unique<CollectionFieldBinder>(
            Json{{"type", "collection"}, {"collection", collection}, {"field", "name"}}));
        return field;
    };
    column->addChild(fieldOf("orders"));
    auto button = make("IconButton");
    button->clickable()->actionList().push_back(
        ActionModel::fromJson(Json{{"type", "data_source"}, {"collection", "orders"}, {"verb", "save"}}, "onPressed"));
    column->addChild(button);
    custom->updateRoot(column);
    // One collection in the tree: it is the file's, and saving it needs
    // the add and edit roles.
    EXPECT_EQ(custom->exportCollection(), "orders");
    EXPECT_EQ(custom->exportRolesFor("orders"),
              (std::vector<ViewableBindingRole>{ViewableBindingRole::add, ViewableBindingRole::edit}));
    EXPECT_TRUE(custom->exportRolesFor("").empty());
    column->addChild(fieldOf("users"));
    EXPECT_EQ(custom->exportCollection(), "");
    EXPECT_TRUE(custom->exportRolesFor("users").empty());
    // A binding names the collection and its roles.
    custom->dataBinding = ViewableDataBinding{"users", {ViewableBindingRole::view}, true};
    EXPECT_EQ(custom->exportCollection(), "users");
    EXPECT_EQ(custom->exportRolesFor("users"), std::vector<ViewableBindingRole>{ViewableBindingRole::view});

    EXPECT_EQ(component(false, {})->exportRootComponent(nullptr, ""), "const Offstage()");
}

TEST(CustomComponentExport, CodeIsCheckedOnceWithoutRunning)
{
    auto broken = component(false, {}, "void build(context) {\n  int x = 'text';\n}\n");
    const OperationType before = Processor::operationType;
    EXPECT_FALSE(broken->checkCodeOnly().empty());
    EXPECT_EQ(Processor::operationType, before);
    // The file is still written; the analysis reports the code.
    EXPECT_NE(broken->implementationCode(nullptr).find("class ProfileCard extends StatelessWidget"), std::string::npos);
    EXPECT_TRUE(component(false, {}, "void build(context) {\n  print('a');\n}\n")->checkCodeOnly().empty());
}

TEST(CustomComponentExport, StateClassReadsArgumentsFromTheWidget)
{
    const std::set<std::string> names{"title", "count"};
    const std::pair<const char *, const char *> cases[] = {
        {"Text(title)", "Text(widget.title)"},
        {"Text(title: title, count: count + 1)", "Text(title: widget.title, count: widget.count + 1)"},
        {"a ? title : count", "a ? widget.title : widget.count"},
        {"x.title + titles", "x.title + titles"},
        {"Text('title is $title and ${count + 1}')", "Text('title is ${widget.title} and ${widget.count + 1}')"},
        {"Text(r'$title', \"a\\\"title\") // title", "Text(r'$title', \"a\\\"title\") // title"},
        {"f({a: {title}})", "f({a: {widget.title}})"},
    };
    for (const auto &[code, expected] : cases)
        EXPECT_EQ(rewriteWidgetArguments(code, names), expected) << code;
}

TEST(CustomComponentExport, ArgumentIssuesAndDefaultConstruction)
{
    auto definition = component(false, {exportArgument("a", "int", false), exportArgument("b", "int", false),
                                        exportArgument("c", "String", true)});
    auto instance = definition->createInstance(nullptr);
    instance->arguments = {"", "2 +", ""};
    auto issues = instance->argumentIssues();
    ASSERT_EQ(issues.size(), 2u);
    EXPECT_EQ(issues[0].slot.name, "a");
    EXPECT_EQ(issues[0].problem, "no value");
    EXPECT_EQ(issues[0].reason, "Enter a value for this argument in the component's properties.");
    EXPECT_EQ(issues[0].slot.owner, "component \"Profile Card\"");
    EXPECT_EQ(issues[1].slot.name, "b");
    EXPECT_NE(issues[1].problem.find("not a valid expression"), std::string::npos);

    try {
        definition->requireDefaultConstructible();
        FAIL() << "expected an export error";
    } catch (const ExportGenerationError &e) {
        EXPECT_EQ(e.phase(), "component target");
        EXPECT_EQ(e.reason(), "Component \"Profile Card\" cannot be opened without values for \"a\", \"b\". "
                              "Give those arguments default values or make them nullable.");
    }
    EXPECT_NO_THROW(component(false, {exportArgument("c", "String", true)})->requireDefaultConstructible());
}

TEST(CustomComponentExport, TreesExportAsConstructorCalls)
{
    auto container = make<Holder>("Container");
    container->parameters[0]->compiler.code = "10.0";
    static_cast<SimpleParameter &>(*container->parameters[0]).enable = true;
    auto row = make<MultiHolder>("Row");
    auto text = make("Text");
    text->parameters[0]->compiler.code = "'a'";
    row->addChild(text);
    container->updateChild(row);
    std::string code = container->exportCode();
    EXPECT_EQ(code, "Container(width:10.0,child:Row(children:[Text(\"a\",),],))");
    auto *axis = dynamic_cast<ChoiceValueParameter *>(row->parameters[0].get());
    ASSERT_TRUE(axis);
    axis->selectedKey = "center";
    EXPECT_EQ(row->exportCode(), "Row(mainAxisAlignment:MainAxisAlignment.center,children:[Text(\"a\",),],)");
    EXPECT_EQ(describeErrors(dart_syntax::checkDartExpression(code)), "");

    auto scaffold = make<CustomNamedHolder>("Scaffold");
    scaffold->addOrUpdateChildWithKey("body", make("Text"));
    EXPECT_EQ(describeErrors(dart_syntax::checkDartExpression(scaffold->exportCode())), "") << scaffold->exportCode();
}

} // namespace
} // namespace brevane
