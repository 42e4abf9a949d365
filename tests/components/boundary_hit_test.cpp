#include "components/render_fixture.h"

#include "components/rendering/builder_slots.h"

#include "models/variable_model.h"
#include "models/vyk_ui_core/component/custom_component.h"
#include "toolkit/widgets/flex.h"

#include <gtest/gtest.h>

namespace brevane {
namespace {

using namespace brevane::testing;

// A list-like builder: one item per index from the "itemBuilder" slot.
class TestListBuilder : public BuilderComponent {
public:
    TestListBuilder(std::vector<SlotArgument> arguments = {{"context", "BuildContext"}, {"index", "int"}})
        : BuilderComponent("TestList", {}, {"itemBuilder"}, {},
                           {{"itemBuilder", SlotFunction{"itemBuilder", std::move(arguments), ""}}})
    {
    }
    toolkit::WidgetRef create(toolkit::Element &context) override
    {
        init();
        toolkit::WidgetList items;
        for (int i = 0; i < count; ++i) {
            std::vector<vyk::Value> args = {vyk::Value()};
            if (!onlyContext)
                args.push_back(vyk::Value::integer(i));
            if (extraInt)
                args.push_back(vyk::Value::integer(99));
            std::map<std::string, vyk::Value> locals;
            if (withLocals)
                locals["item"] = vyk::Value::integer(10 * (i + 1));
            items.push_back(builder(context, "itemBuilder", args, locals));
        }
        return toolkit::Column::make({.mainAxisSize = toolkit::MainAxisSize::min,
                                      .crossAxisAlignment = toolkit::CrossAxisAlignment::start,
                                      .children = std::move(items)});
    }
    std::vector<SlotArgument> extraSlotLocals(const std::string &) const override { return {{"item", "int"}}; }
    int count = 3;
    bool extraInt = false;
    bool onlyContext = false;
    bool withLocals = false;
};

std::shared_ptr<MultiHolder> column(ComponentList kids)
{
    auto c = std::dynamic_pointer_cast<MultiHolder>(createCatalogueComponent("Column"));
    dynamic_cast<ChoiceValueParameter &>(*c->parameters.at(0)).selectedKey = "start";
    dynamic_cast<ChoiceValueParameter &>(*c->parameters.at(1)).selectedKey = "start";
    dynamic_cast<ChoiceValueParameter &>(*c->parameters.at(2)).selectedKey = "min";
    for (auto &k : kids)
        c->addChild(k);
    return c;
}

std::vector<Component *> hitsAt(RenderHarness &h, const ComponentPtr &root, double x, double y,
                                std::vector<std::string> *keys = nullptr)
{
    std::vector<HitRecord> results;
    root->searchTappedComponent("", &h.viewable, h.viewable, x, y, results);
    std::vector<Component *> out;
    for (const auto &r : results) {
        out.push_back(r.component);
        if (keys)
            keys->push_back(r.boundaryKey);
    }
    return out;
}

TEST(HitSearch, DeepestFirstAlongTheHitBranch)
{
    RenderHarness h;
    auto a = std::make_shared<TestBox>(50, 30), b = std::make_shared<TestBox>(50, 30);
    auto root = column({a, b});
    h.show(root);
    EXPECT_EQ(hitsAt(h, root, 10, 40), (std::vector<Component *>{b.get(), root.get()}));
    EXPECT_EQ(hitsAt(h, root, 10, 5), (std::vector<Component *>{a.get(), root.get()}));
    EXPECT_TRUE(hitsAt(h, root, 120, 5).empty());
}

TEST(HitSearch, StaleBoundaryOfAnUnmountedComponentFails)
{
    RenderHarness h;
    auto a = std::make_shared<TestBox>(50, 30), b = std::make_shared<TestBox>(50, 30);
    auto root = column({a, b});
    h.show(root);
    ASSERT_NE(h.boundary(b->id()), nullptr);
    root->removeChild(b);
    h.bloc->add({root->id(), RuntimeMode::edit});
    h.tester.pump();
    ASSERT_NE(h.boundary(b->id()), nullptr); // kept until overwritten
    EXPECT_FALSE(h.boundary(b->id())->contains(10, 40));
}

TEST(HitSearch, RenderedForFindsEveryRendering)
{
    RenderHarness h;
    auto list = std::make_shared<TestListBuilder>();
    auto templ = std::make_shared<TestBox>(40, 20);
    list->updateChildWitKey("itemBuilder", templ);
    h.show(list);
    EXPECT_EQ(templ->renderedFor(h.viewable).size(), 3u);
}

TEST(BuilderSlots, EachItemHasItsOwnCloneAndBoundary)
{
    RenderHarness h;
    auto list = std::make_shared<TestListBuilder>();
    auto templ = std::make_shared<TestBox>();
    list->updateChildWitKey("itemBuilder", templ);
    h.show(list);
    ASSERT_EQ(list->builtComponents["itemBuilder"].size(), 3u);
    const std::string id = list->builtComponents["itemBuilder"][0]->id();
    for (int i = 0; i < 3; ++i) {
        const RenderedBoundary *b = h.boundary(std::to_string(i) + id);
        ASSERT_NE(b, nullptr) << i;
        EXPECT_EQ(b->rect, (Rect{0, 30.0 * i, 50, 30}));
    }
    std::vector<std::string> keys;
    auto hits = hitsAt(h, list, 5, 35, &keys);
    ASSERT_EQ(hits.size(), 2u);
    EXPECT_EQ(hits[0], list->builtComponents["itemBuilder"][1].get());
    EXPECT_EQ(keys[0], "1" + id);
    EXPECT_EQ(hits[1], list.get());
}

TEST(BuilderSlots, IndexComesFromTheDeclaredIndexArgument)
{
    struct Case {
        const char *name;
        std::vector<SlotArgument> arguments;
        bool extraInt, onlyContext;
        std::vector<int> expectedIndexes;
    };
    const Case cases[] = {
        {"declared index wins over a later integer", {{"context", ""}, {"index", "int"}, {"other", "int"}}, true,
         false, {0, 1, 2}},
        {"no index: the last integer argument", {{"context", ""}}, true, false, {99}},
        {"only the context: every call is item 0", {{"context", ""}}, false, true, {0}},
    };
    for (const auto &tc : cases) {
        SCOPED_TRACE(tc.name);
        RenderHarness h;
        auto list = std::make_shared<TestListBuilder>(tc.arguments);
        list->extraInt = tc.extraInt;
        list->onlyContext = tc.onlyContext;
        list->updateChildWitKey("itemBuilder", std::make_shared<TestBox>(40, 20));
        h.show(list);
        std::vector<int> indexes;
        for (const auto &[i, item] : list->builtComponents["itemBuilder"])
            indexes.push_back(i);
        EXPECT_EQ(indexes, tc.expectedIndexes);
    }
}

TEST(BuilderSlots, ItemLocalsAreReadableInTheTemplate)
{
    RenderHarness h;
    auto list = std::make_shared<TestListBuilder>();
    list->withLocals = true;
    auto templ = std::make_shared<TestBox>(40, 20);
    templ->defaultParameters.at(0)->setCode("item");
    list->updateChildWitKey("itemBuilder", templ);
    h.show(list);
    const std::string id = list->builtComponents["itemBuilder"][0]->id();
    EXPECT_EQ(h.boundary("0" + id)->rect.width, 10);
    EXPECT_EQ(h.boundary("2" + id)->rect.width, 30);
}

TEST(BuilderSlots, MissingTemplateRendersAContainer)
{
    RenderHarness h;
    auto list = std::make_shared<TestListBuilder>();
    h.show(list);
    EXPECT_EQ(list->builtComponents["itemBuilder"][0]->name, "Container");
    EXPECT_TRUE(h.tester.takeErrors().empty());
}

TEST(BuilderSlots, EachCallHasItsOwnScopeWithTheGenerics)
{
    RenderHarness h;
    auto list = std::make_shared<TestListBuilder>();
    list->generics = {"T"};
    h.show(list);
    const auto &scope = list->slotProcessors["itemBuilder"];
    ASSERT_TRUE(scope && scope->generics);
    EXPECT_EQ(scope->generics->count("T"), 1u);
    EXPECT_EQ(scope->parentProcessor, h.scope);
}

TEST(BuilderSlots, SetStateReachesTheBuilderBoundLast)
{
    auto scope = Processor::build("SetStateScope");
    scope->declareVariable("n", vyk::Value::integer(0), DataType::intType(), false, false);
    scope->functions["setState"] = setStateFunction();
    Processor::structureChanged();
    auto count = [&] { return scope->cleanAndExecute("n").asInt(); };
    bindSetStateFunction(nullptr);
    scope->executeCode("setState(() { n = n + 1; });");
    EXPECT_EQ(count(), 0); // nothing is bound yet

    int first = 0, second = 0;
    bindSetStateFunction([&first] { ++first; });
    bindSetStateFunction([&second] { ++second; });
    scope->executeCode("setState(() { n = n + 1; });");
    EXPECT_EQ(count(), 1);
    EXPECT_EQ(first, 0);
    EXPECT_EQ(second, 1);
    bindSetStateFunction(nullptr);
}

// ---- custom component instances

std::shared_ptr<CustomComponent> placeInstance(const std::shared_ptr<CustomComponent> &definition,
                                              const std::string &id)
{
    auto instance = definition->createInstance(nullptr);
    instance->setId(id);
    return instance;
}

TEST(CustomInstances, EachInstanceKeysItsTreeWithItsId)
{
    RenderHarness h;
    auto definition = std::make_shared<StatelessComponent>("cc-card", "Card");
    auto inner = std::make_shared<TestBox>(60, 25);
    definition->updateRoot(inner);
    auto first = placeInstance(definition, "instA"), second = placeInstance(definition, "instB");
    auto root = column({first, second});
    h.show(root);
    ASSERT_TRUE(first->rootComponent());
    const std::string innerId = first->rootComponent()->id();
    ASSERT_NE(h.boundary("instA" + innerId), nullptr);
    ASSERT_NE(h.boundary("instB" + innerId), nullptr);
    EXPECT_EQ(h.boundary("instB" + innerId)->rect, (Rect{0, 25, 60, 25}));
    // The hit search enters the instance with its prefix and owner.
    std::vector<HitRecord> results;
    root->searchTappedComponent("", &h.viewable, h.viewable, 5, 30, results);
    ASSERT_EQ(results.size(), 3u);
    EXPECT_EQ(results[0].boundaryKey, "instB" + innerId);
    EXPECT_EQ(results[0].owner, second.get());
    EXPECT_EQ(results[1].component, second.get());
}

TEST(CustomInstances, ArgumentsAndErrors)
{
    RenderHarness h;
    auto definition = std::make_shared<StatelessComponent>("cc-sized", "Sized");
    definition->argumentVariables->push_back(VariableModel::fromJson(Json{{"name", "size"}, {"dataType", "int"}, {"value", 15}}));
    auto inner = std::make_shared<TestBox>(10, 10);
    inner->defaultParameters.at(0)->setCode("size");
    definition->updateRoot(inner);
    auto withText = placeInstance(definition, "instText");
    withText->arguments = {"20 + 5"};
    auto withoutText = placeInstance(definition, "instStored");
    auto broken = placeInstance(definition, "instBroken");
    broken->actionCode = "var x = ;";
    std::vector<std::string> reported;
    auto onError = std::make_shared<const std::function<void(const VykProcessError &)>>(
        [&reported](const VykProcessError &e) { reported.push_back(e.message()); });
    auto root = column({withText, withoutText, broken});
    h.tester.pumpWidget(ConfigurationProvider::make({.onError = onError, .child = h.wrap(root)}));
    h.tester.pump();
    const std::string innerId = withText->rootComponent()->id();
    EXPECT_EQ(h.boundary("instText" + innerId)->rect.width, 25);
    EXPECT_EQ(h.boundary("instStored" + innerId)->rect.width, 15);
    EXPECT_EQ(reported.size(), 1u);
}

TEST(CustomInstances, WithoutRootRendersInsideTheProviders)
{
    RenderHarness h;
    auto definition = std::make_shared<StatelessComponent>("cc-empty", "Empty");
    auto instance = placeInstance(definition, "instEmpty");
    h.show(column({instance}));
    EXPECT_NE(h.boundary("instEmpty"), nullptr);
    EXPECT_TRUE(h.tester.takeErrors().empty());
}

} // namespace
} // namespace brevane
