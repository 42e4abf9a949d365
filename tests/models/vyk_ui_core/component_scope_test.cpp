#include "models/vyk_ui_core/test_kinds.h"

#include "common/service_registry.h"
#include "compiler/processor/processor.h"

#include <gtest/gtest.h>

namespace brevane {
namespace {

using namespace brevane::testing;

class ScopedViewable : public TestViewable {
public:
    Processor *processor() const override { return scope.get(); }
    std::shared_ptr<Processor> scope = Processor::build("HomePage");
};

class ComponentScope : public ::testing::Test {
protected:
    void SetUp() override
    {
        sl().reset();
        system = Processor::build("System");
        sl().registerSingleton<Processor>(system, "system");
        Processor::BuildOptions options;
        options.parent = system;
        main = Processor::build("MainScope", options);
        sl().registerSingleton<Processor>(main);
    }
    void TearDown() override { sl().reset(); }
    std::shared_ptr<Processor> system, main;
};

TEST_F(ComponentScope, ParentsLeadToTheOwnersScope)
{
    auto column = make<MultiHolder>("Column");
    auto text = make("Text");
    column->addChild(text);
    EXPECT_EQ(text->parentProcessor(), main); // no owner: the project's scope

    ScopedViewable page;
    EXPECT_EQ(text->parentProcessor(&page), page.scope);
    page.updateRoot(column);
    EXPECT_EQ(text->parentProcessor(), page.scope);

    auto button = make<TIconButton>("IconButton");
    ASSERT_FALSE(button->componentParameters.empty());
    auto icon = button->componentParameters[0]->components.empty() ? nullptr
                                                                    : button->componentParameters[0]->components[0];
    if (icon)
        EXPECT_EQ(icon->parentProcessor(&page), page.scope);

    // A recorded build scope wins over the walk.
    auto recorded = Processor::build("Recorded");
    processorWithComp()[text->id()] = recorded;
    EXPECT_EQ(processorOfComponent(*text), recorded);
    processorWithComp().erase(text->id());
    EXPECT_EQ(processorOfComponent(*text), page.scope);

    // A parent that is gone leaves only the system scope.
    auto orphan = make("Text");
    orphan->setParent(ComponentPtr(make("Text")));
    EXPECT_EQ(orphan->parentProcessor(), system);
}

TEST_F(ComponentScope, BuilderSlotsGetAScopeUnderTheBuilder)
{
    auto list = make<BuilderComponent>("ListView.builder");
    auto item = make("Text");
    list->addOrUpdateChildWithKey("itemBuilder", item);
    list->function("itemBuilder")->code = "var shown = 1;";
    auto scope = item->parentProcessor();
    ASSERT_TRUE(scope);
    EXPECT_EQ(scope->name, "itemBuilder");
    EXPECT_EQ(scope->parentProcessor, main);
    EXPECT_NE(scope->findVariable("shown"), nullptr);
    EXPECT_TRUE(list->slotProcessors.empty()); // only the builder's own build stores slot scopes

    auto stored = Processor::build("stored");
    list->slotProcessors["itemBuilder"] = stored;
    EXPECT_EQ(item->parentProcessor(), stored);
}

} // namespace
} // namespace brevane
