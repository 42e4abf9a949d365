#include "models/vyk_ui_core/tree_builder.h"

#include "models/vyk_ui_core/component/component_tree_cleaner.h"
#include "models/vyk_ui_core/component/widget_state_spec.h"

#include <gtest/gtest.h>

namespace brevane {
namespace {

using namespace brevane::testing;

TEST(WidgetStateSpec, ControllerNames)
{
    auto field = build(N("TextField"));
    field->setId("TextField-ab3De9Q");
    EXPECT_EQ(WidgetStateSpec::controllerName(*field), "_widgetStateTextFieldab3De9QController");
    field->setId("-- --");
    EXPECT_EQ(WidgetStateSpec::controllerName(*field), "_widgetStateWidgetController");

    WidgetStateSpec spec{"value", DataType(), false, WidgetStateStorage::textController, {}, {}};
    field->dataBinders.push_back(std::make_unique<CollectionFieldBinder>(
        Json{{"type", "collection"}, {"collection", "users"}, {"field", "email"}}));
    EXPECT_EQ(spec.exportReadExpression(*field), "_emailController.text");
    spec.storage = WidgetStateStorage::valueBinder;
    EXPECT_EQ(spec.exportReadExpression(*field), "_emailValue");
}

TEST(WidgetStateSpec, ValueBinderReadExpressions)
{
    WidgetStateSpec spec{"value", DataType(), true, WidgetStateStorage::valueBinder, {}, {}};
    auto column = std::dynamic_pointer_cast<MultiHolder>(build(N("Column", {N("TextField"), N("TextField")})));
    ComponentPtr field = column->children[0];
    ComponentPtr other = column->children[1];
    field->definedName = "name";
    // The implicit value lives in the page's field.
    EXPECT_EQ(spec.exportReadExpression(*field), "nameValue");
    // A value tied to another component is read where that one keeps it.
    other->dataBinders.push_back(std::make_unique<ComponentValueBinder>(field->id(), "TextField"));
    EXPECT_EQ(spec.exportReadExpression(*other), "nameValue");
    other->dataBinders = {std::make_unique<ComponentValueBinder>("")};
    EXPECT_EQ(spec.exportReadExpression(*other), "null");
    // A value parameter holding user code has no binder.
    field->parameters[0]->compiler.code = "userName";
    EXPECT_EQ(spec.exportReadExpression(*field), "null");
}

TEST(DataLoaderCache, ClearingByKey)
{
    auto &cache = DataLoaderWidget::futureCache();
    auto fill = [&] {
        cache.clear();
        for (const char *key : {"data:orders", "data:orders|v2|q1", "data:orderLines", "data:orderLines|v1|q", "fetch()"})
            cache[key] = std::make_shared<int>(1);
    };
    fill();
    DataLoaderWidget::clearCollectionCache("orders");
    EXPECT_FALSE(DataLoaderWidget::hasCachedFuture("data:orders"));
    EXPECT_FALSE(DataLoaderWidget::hasCachedFuture("data:orders|v2|q1"));
    EXPECT_TRUE(DataLoaderWidget::hasCachedFuture("data:orderLines"));
    EXPECT_TRUE(DataLoaderWidget::hasCachedFuture("data:orderLines|v1|q"));
    fill();
    DataLoaderWidget::clearCache("data:orderLines|v1|q");
    EXPECT_EQ(cache.size(), 4u);
    DataLoaderWidget::clearCache("nothing");
    EXPECT_EQ(cache.size(), 4u);
    DataLoaderWidget::clearAllCaches();
    EXPECT_TRUE(cache.empty());
}

TEST(ProcessorProvider, ExecutionScopeLastsForTheRun)
{
    auto *scope = reinterpret_cast<Processor *>(0x10);
    EXPECT_EQ(ProcessorProvider::executionProcessor(), nullptr);
    int seen = ProcessorProvider::runWithProcessor(
        [&] { return ProcessorProvider::executionProcessor() == scope ? 1 : 0; }, scope);
    EXPECT_EQ(seen, 1);
    EXPECT_EQ(ProcessorProvider::executionProcessor(), nullptr);
}

TEST(ComponentTreeCleaner, RepairsGeneratedTrees)
{
    auto repair = componentTreeCleaner().repairGeneratedTree(build(N("Column", {N("ListView")})));
    EXPECT_EQ(repair.appliedFixes, std::vector<std::string>{"Wrap with Expanded"});
    EXPECT_TRUE(repair.unresolvedErrors.empty());
    repair = componentTreeCleaner().repairGeneratedTree(build(N("Wrap", {N("TextField")})));
    EXPECT_EQ(repair.unresolvedErrors.size(), 1u);
    EXPECT_EQ(ComponentTreeCleaner::getFriendlyName("Scaffold"), "Screen");
    EXPECT_EQ(ComponentTreeCleaner::getFriendlyName("Gizmo"), "Gizmo");
}

} // namespace
} // namespace brevane
