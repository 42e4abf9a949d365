#include "models/vyk_ui_core/test_kinds.h"

#include "compiler/dart_syntax/dart_syntax.h"
#include "models/project/project_model.h"
#include "models/variable_model.h"
#include "models/vyk_ui_core/component/custom_component.h"

#include <gtest/gtest.h>

namespace brevane {
namespace {

using namespace brevane::testing;

TEST(ComponentClone, LinkedCopiesShareStateAndIds)
{
    auto text = make<TText>("Text");
    auto linked = text->clone(nullptr, false, true);
    EXPECT_EQ(linked->id(), text->id());
    EXPECT_EQ(componentById(text->id()), text);
    EXPECT_EQ(linked->cloneOf.lock(), text);
    ASSERT_EQ(text->clones.size(), 1u);

    // A value changed through the copy is the source's value.
    linked->parameters[0]->compiler.code = "'shared'";
    EXPECT_EQ(text->parameters[0]->compiler.code, "'shared'");

    // The binders are the source's own objects.
    text->dataBinders.push_back(std::make_shared<ComponentValueBinder>("Other-1"));
    auto bound = text->clone(nullptr, false, true);
    ASSERT_EQ(bound->dataBinders.size(), 1u);
    EXPECT_EQ(bound->dataBinders[0], text->dataBinders[0]);
    text->clones.pop_back();

    // Not connected: shares everything, recorded nowhere.
    auto loose = text->clone(nullptr, false, false);
    EXPECT_EQ(text->clones.size(), 1u);
    bool seen = false;
    text->forEachWithClones([&](const ComponentPtr &c) {
        seen = seen || c == loose;
        return false;
    });
    EXPECT_FALSE(seen);

    // Children of a linked holder are the copy's own.
    auto row = make<MultiHolder>("Row");
    row->addChild(make("Text"));
    auto rowCopy = std::static_pointer_cast<MultiHolder>(row->clone(nullptr, false, true));
    ASSERT_EQ(rowCopy->children.size(), 1u);
    EXPECT_NE(rowCopy->children[0], row->children[0]);
    EXPECT_EQ(rowCopy->children[0]->parentComponent(), rowCopy);
    rowCopy->children[0] = make("Icon");
    EXPECT_EQ(row->children[0]->name, "Text");
}

TEST(ComponentClone, DeepCopiesAreIndependent)
{
    auto text = make<TText>("Text");
    text->parameters[0]->compiler.code = "'a'";
    auto copy = text->clone(nullptr, true, false);
    // The copy's parameters are its own, holding the source's values.
    EXPECT_NE(copy->parameters[0], text->parameters[0]);
    EXPECT_EQ(copy->parameters[0]->compiler.code, "'a'");
    copy->parameters[0]->compiler.code = "'b'";
    EXPECT_EQ(text->parameters[0]->compiler.code, "'a'");
    // No id until read, then a new one.
    EXPECT_FALSE(copy->hasStoredId());
    EXPECT_NE(copy->id(), text->id());
    EXPECT_TRUE(text->clones.empty());

    // Binders are copies; a self binder starts without a stored value.
    auto field = make<TText>("Text");
    field->dataBinders.push_back(std::make_shared<ComponentValueBinder>("Other-1", "other"));
    auto self = std::make_shared<SelfValueBinder>();
    self->storedValue = true;
    field->dataBinders.push_back(self);
    auto fieldCopy = field->clone(nullptr, true, false);
    ASSERT_EQ(fieldCopy->dataBinders.size(), 2u);
    EXPECT_NE(fieldCopy->dataBinders[0], field->dataBinders[0]);
    EXPECT_EQ(fieldCopy->dataBinders[0]->toJson(), field->dataBinders[0]->toJson());
    auto *selfCopy = dynamic_cast<SelfValueBinder *>(fieldCopy->dataBinders[1].get());
    ASSERT_TRUE(selfCopy);
    EXPECT_FALSE(selfCopy->storedValue);
    EXPECT_TRUE(self->storedValue);
}

TEST(ComponentClone, ComponentParametersHoldTheirOwnComponents)
{
    auto button = make<TIconButton>("IconButton");
    auto param = std::static_pointer_cast<ComponentParameter>(button->parameters[0]);
    param->addComponent(make("Icon"));
    for (bool deep : {false, true}) {
        auto copy = button->clone(nullptr, deep, !deep);
        auto copied = std::dynamic_pointer_cast<ComponentParameter>(copy->parameters[0]);
        ASSERT_TRUE(copied);
        EXPECT_NE(copied, param);
        ASSERT_EQ(copied->components.size(), 1u);
        const ComponentPtr &icon = copied->components[0];
        EXPECT_NE(icon, param->components[0]);
        EXPECT_EQ(icon->parentParameter(), copied);
        EXPECT_EQ(copied->parent.lock(), copy);
        // A linked copy's components are connected copies of the source's.
        EXPECT_EQ(icon->cloneOf.lock() == param->components[0], !deep) << deep;
        ASSERT_EQ(copy->componentParameters.size(), 1u);
        EXPECT_EQ(copy->componentParameters[0], copied);
    }
}

TEST(ComponentClone, CustomComponentCopies)
{
    auto definition = std::make_shared<StatelessComponent>("cc-1", "Card");
    definition->argumentVariables->push_back(VariableModel::fromJson(Json{{"name", "title"}, {"dataType", "String"}}));
    auto column = make<MultiHolder>("Column");
    column->addChild(make("Text"));
    definition->updateRoot(column);

    auto deep = std::static_pointer_cast<CustomComponent>(definition->clone(nullptr, true, false));
    EXPECT_EQ(deep->viewableId().size(), 28u);
    EXPECT_NE(deep->rootComponent(), column);
    EXPECT_NE(deep->argumentVariables, definition->argumentVariables);

    // A linked copy is recorded even without connect, and the walk visits an
    // instance met twice once.
    auto linked = definition->clone(nullptr, false, false);
    EXPECT_EQ(linked->cloneOf.lock(), definition);
    auto instance = definition->createInstance(nullptr);
    int visits = 0;
    definition->forEachWithClones([&](const ComponentPtr &c) {
        visits += c == instance;
        return false;
    });
    EXPECT_EQ(visits, 1);
}

TEST(CustomComponentNames, ClassAndVariableNamesAvoidPagesAndRecords)
{
    VykProject project("Shop");
    project.screens.push_back(std::make_unique<Screen>("profile card", DateTime(), 0));
    auto card = std::make_shared<StatelessComponent>("cc-1", "Profile Card");
    EXPECT_EQ(card->getClassName(), "ProfileCard");
    card->project = &project;
    EXPECT_EQ(card->getClassName(), "ProfileCardComponent");
    EXPECT_EQ(card->getVariableName(), "profileCardComponent");

    auto record = std::make_shared<StatelessComponent>("cc-2", "Order");
    record->project = &project;
    auto collection = std::make_unique<DataCollectionRecord>();
    collection->json = Json{{"name", "order"}};
    project.dataCollections.push_back(std::move(collection));
    EXPECT_EQ(record->getClassName(), "OrderComponent");
    EXPECT_EQ(record->getVariableName(), "order");
}

TEST(CustomComponentNames, FactoriesAndInstances)
{
    auto card = std::make_shared<StatelessComponent>("cc-1", "Profile Card");
    EXPECT_EQ(card->widgetFactoryDeclaration(), "Widget profileCard() => ProfileCard();");
    EXPECT_EQ(card->exportDefaultConstructorCall(), "ProfileCard()");
    EXPECT_EQ(card->exportDefaultWidgetExpression(), "App.widgets.profileCard()");

    card->argumentVariables->push_back(VariableModel::fromJson(Json{{"name", "count"}, {"dataType", "int"}, {"nullable", false}, {"initialValue", "null"}}));
    card->argumentVariables->push_back(VariableModel::fromJson(Json{{"name", "title"}, {"dataType", "String"}, {"nullable", true}, {"initialValue", "null"}}));
    const std::string factory = card->widgetFactoryDeclaration();
    EXPECT_EQ(factory, "Widget profileCard({required int count, String? title}) => ProfileCard(count: count, title: title);");
    EXPECT_EQ(dart_syntax::describeErrors(dart_syntax::checkDart(factory)), "");
    EXPECT_THROW(card->exportDefaultConstructorCall(), ExportGenerationError);

    // Blank values write nothing; a missing required value stops the export.
    auto instance = card->createInstance(nullptr);
    instance->arguments = {"3", "  "};
    EXPECT_EQ(instance->exportCode(), "ProfileCard(count:3,)");
    instance->arguments = {"", "'x'"};
    try {
        instance->exportCode();
        FAIL();
    } catch (const ExportGenerationError &e) {
        EXPECT_EQ(e.phase(), "component arguments");
        EXPECT_EQ(e.place(), "component \"Profile Card\" \u203A count");
    }
}

TEST(CustomComponentNames, ArgumentChangesKeepInstancesInStep)
{
    auto card = std::make_shared<StatelessComponent>("cc-1", "Card");
    auto argument = [](const std::string &name) { return VariableModel::fromJson(Json{{"name", name}}); };
    card->updateArgument(CustomComponent::UpdateType::add, argument("a"));
    card->updateArgument(CustomComponent::UpdateType::add, argument("b"));
    auto older = card->createInstance(nullptr);
    older->arguments = {"1"}; // fewer values than declarations
    card->updateArgument(CustomComponent::UpdateType::add, argument("c"));
    EXPECT_EQ(older->arguments, (std::vector<std::string>{"1", "", ""}));

    older->arguments = {"1", "2", "3"};
    card->updateArgument(CustomComponent::UpdateType::remove, argument("b"));
    EXPECT_EQ(card->declaredArgumentNames(), (std::vector<std::string>{"a", "c"}));
    EXPECT_EQ(older->arguments, (std::vector<std::string>{"1", "3"}));
    EXPECT_EQ(older->argumentVariables, card->argumentVariables);

    card->updateArgument(CustomComponent::UpdateType::update, VariableModel::fromJson(Json{{"name", "c"}, {"dataType", "int"}}));
    EXPECT_EQ(older->arguments, (std::vector<std::string>{"1", ""}));
    EXPECT_EQ(card->argumentVariables->at(1)->dataType, DataType::intType());

    // Unknown names change nothing.
    card->updateArgument(CustomComponent::UpdateType::remove, argument("zzz"));
    EXPECT_EQ(older->arguments.size(), 2u);
}

} // namespace
} // namespace brevane
