#include "models/vyk_ui_core/test_kinds.h"

#include "models/vyk_ui_core/component/component_reference_remap.h"
#include "models/vyk_ui_core/component/custom_component.h"
#include "parameter/data_loader_future_parameter.h"

#include <gtest/gtest.h>

namespace brevane {
namespace {

using namespace brevane::testing;

Json widgetStateBinding(const std::string &id)
{
    return {{"source", {{"type", "widgetState"}, {"componentId", id}}}};
}

TEST(ComponentReferenceRemap, CopyFollowsInsideAndKeepsOutside)
{
    auto outside = make("TextField");
    auto column = make<MultiHolder>("Column");
    auto field = make("TextField");
    auto button = make<TElevatedButton>("ElevatedButton");
    auto text = make("Text");
    column->addChild(field);
    column->addChild(button);
    column->addChild(text);
    button->actionList().push_back(ActionModel::fromJson(
        Json{{"type", "show_snackbar"}, {"message", widgetStateBinding(field->id())}}, "onPressed"));
    text->parameters[0]->binding = ValueSource(widgetStateBinding(outside->id()));
    text->parameters[0]->compiler.code = "widgetStateField( \"" + field->id() + "\", 'x') + '" + field->id() + "'";
    text->dataBinders.push_back(std::make_unique<ComponentValueBinder>(field->id()));
    field->dataBinders.push_back(std::make_unique<ComponentValueBinder>(outside->id()));

    auto copy = std::static_pointer_cast<MultiHolder>(cloneWithInternalReferences(column));
    auto copiedField = copy->children[0];
    auto copiedButton = std::static_pointer_cast<TElevatedButton>(copy->children[1]);
    auto copiedText = copy->children[2];
    ASSERT_NE(copiedField->id(), field->id());

    EXPECT_EQ(copiedButton->actionList()[0].document()["message"], widgetStateBinding(copiedField->id()));
    EXPECT_EQ(button->actionList()[0].document()["message"], widgetStateBinding(field->id()));
    EXPECT_EQ(copiedText->parameters[0]->binding->widgetStateComponentId(), outside->id());
    // Only the quoted id inside the call changes.
    EXPECT_EQ(copiedText->parameters[0]->compiler.code,
              "widgetStateField( \"" + copiedField->id() + "\", 'x') + '" + field->id() + "'");
    EXPECT_EQ(static_cast<ComponentValueBinder &>(*copiedText->dataBinders[0]).targetComponentId, copiedField->id());
    EXPECT_EQ(static_cast<ComponentValueBinder &>(*copiedField->dataBinders[0]).targetComponentId, outside->id());
}

TEST(ComponentReferenceRemap, InstancesAreNotEntered)
{
    auto custom = std::make_shared<StatelessComponent>("cc-remap", "Tag");
    auto inner = make("Text");
    custom->updateRoot(inner);
    auto column = make<MultiHolder>("Column");
    column->addChild(custom->createInstance(nullptr));
    auto copy = column->clone(nullptr, true, false);
    IdMap ids;
    mapClonedComponentIds(column, copy, ids);
    EXPECT_EQ(ids.size(), 1u);
    EXPECT_TRUE(ids.count(column->id()));
    EXPECT_FALSE(ids.count(inner->id()));
}

TEST(ComponentReferenceRemap, CodeRewriteTable)
{
    const IdMap ids{{"A-1", "B-2"}};
    struct Case {
        const char *code;
        const char *expected;
    };
    for (const auto &c : {Case{"widgetState('A-1')", "widgetState('B-2')"},
                          Case{"widgetStateRecordField(\"A-1\", 'f')", "widgetStateRecordField(\"B-2\", 'f')"},
                          Case{"myWidgetState('A-1')", "myWidgetState('A-1')"},
                          Case{"widgetState('A-1\")", "widgetState('A-1\")"},
                          Case{"print('A-1')", "print('A-1')"}, Case{"widgetState('Z')", "widgetState('Z')"}}) {
        EXPECT_EQ(WidgetStateValueOrigin::remapCode(c.code, ids), c.expected) << c.code;
    }
    EXPECT_EQ(WidgetStateValueOrigin::remapCode("widgetState('A-1')", {}), "widgetState('A-1')");
}

TEST(ComponentReferenceRemap, EmptyMapLeavesParametersAlone)
{
    auto text = make("Text");
    text->parameters[0]->binding = ValueSource(widgetStateBinding("A-1"));
    remapParameterWidgetStateReferences(text->parameters, {});
    EXPECT_EQ(text->parameters[0]->binding->widgetStateComponentId(), "A-1");
    remapParameterWidgetStateReferences(text->parameters, {{"A-1", "C-3"}});
    EXPECT_EQ(text->parameters[0]->binding->widgetStateComponentId(), "C-3");
}

TEST(ComponentReferenceRemap, DataLoaderFilterAndLimitFollowTheCopy)
{
    auto loader = std::make_shared<DataLoaderFutureParameter>(ParameterInfo::named("future"),
                                                              DataLoaderFutureMode::dataCollection);
    loader->filterValueBinding = ValueSource(widgetStateBinding("Search-1"));
    loader->filterValueCode = "widgetState('Search-1')";
    loader->limitBinding = ValueSource(widgetStateBinding("Outside-9"));
    loader->limitCode = "widgetState(\"Count-2\")";
    remapParameterWidgetStateReferences({loader}, {{"Search-1", "Search-7"}, {"Count-2", "Count-8"}});
    EXPECT_EQ(loader->filterValueBinding->widgetStateComponentId(), "Search-7");
    EXPECT_EQ(loader->filterValueCode, "widgetState('Search-7')");
    EXPECT_EQ(loader->limitBinding->widgetStateComponentId(), "Outside-9");
    EXPECT_EQ(loader->limitCode, "widgetState(\"Count-8\")");
}

} // namespace
} // namespace brevane
