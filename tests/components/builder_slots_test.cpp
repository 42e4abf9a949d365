#include "components/render_fixture.h"

#include "components/rendering/builder_slots.h"

#include "compiler/processor/processor.h"
#include "toolkit/widgets/flex.h"

#include <gtest/gtest.h>

namespace brevane {
namespace {

using namespace brevane::testing;

// Three items from "itemBuilder", each call running the slot's function.
class CodedList : public BuilderComponent {
public:
    explicit CodedList(std::string code)
        : BuilderComponent("CodedList", {}, {"itemBuilder"}, {},
                           {{"itemBuilder", SlotFunction{"itemBuilder",
                                                         {{"context", "BuildContext"}, {"index", "int"}},
                                                         std::move(code)}}})
    {
    }
    toolkit::WidgetRef create(toolkit::Element &context) override
    {
        init();
        toolkit::WidgetList items;
        for (int i = 0; i < 3; ++i)
            items.push_back(builder(context, "itemBuilder", {vyk::Value(), vyk::Value::integer(i)},
                                    {{"item", vyk::Value::integer(10 * (i + 1))}}));
        return toolkit::Column::make({.mainAxisSize = toolkit::MainAxisSize::min, .children = std::move(items)});
    }
    std::vector<SlotArgument> extraSlotLocals(const std::string &) const override { return {{"item", "int"}}; }
};

int64_t readInt(Processor &scope, const std::string &name)
{
    return scope.cleanAndExecute(name).asInt();
}

TEST(BuilderSlotFunction, RunsPerCallWithItsArgumentsAndLocals)
{
    const struct {
        const char *name;
        const char *code;
        int64_t total;
    } cases[] = {
        {"the declared index argument", "total = total + index;", 0 + 1 + 2},
        {"the item local of the slot scope", "total = total + item;", 10 + 20 + 30},
        {"statement errors do not stop the items", "missingFunction(); total = total + 1;", -1},
    };
    for (const auto &tc : cases) {
        SCOPED_TRACE(tc.name);
        RenderHarness h;
        h.scope->declareVariable("total", vyk::Value::integer(0), DataType::intType(), false, false);
        Processor::structureChanged();
        auto list = std::make_shared<CodedList>(tc.code);
        list->updateChildWitKey("itemBuilder", std::make_shared<TestBox>(40, 20));
        h.show(list);
        EXPECT_TRUE(h.tester.takeErrors().empty());
        EXPECT_EQ(list->builtComponents["itemBuilder"].size(), 3u);
        if (tc.total >= 0)
            EXPECT_EQ(readInt(*h.scope, "total"), tc.total);
        // Each call keeps its own scope below the provided one.
        ASSERT_TRUE(list->slotProcessors["itemBuilder"]);
        EXPECT_EQ(list->slotProcessors["itemBuilder"]->parentProcessor, h.scope);
    }
}

TEST(BuilderSlotFunction, SetStateSkipsTheRebuildInCheckOnlyRuns)
{
    auto scope = Processor::build("SetStateCheckScope");
    scope->declareVariable("n", vyk::Value::integer(0), DataType::intType(), false, false);
    scope->functions["setState"] = setStateFunction();
    Processor::structureChanged();
    int rebuilds = 0;
    bindSetStateFunction([&rebuilds] { ++rebuilds; });

    Processor::ExecuteOptions check;
    check.type = OperationType::checkOnly;
    scope->executeCode("setState(() { n = n + 1; });", check);
    EXPECT_EQ(rebuilds, 0);

    scope->executeCode("setState(() { n = n + 1; });");
    EXPECT_EQ(rebuilds, 1);
    EXPECT_GE(readInt(*scope, "n"), 1);
    bindSetStateFunction(nullptr);
}

} // namespace
} // namespace brevane
