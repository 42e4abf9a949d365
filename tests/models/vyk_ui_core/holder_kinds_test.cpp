#include "models/vyk_ui_core/test_kinds.h"

#include "common/app_exception.h"
#include "models/vyk_ui_core/component/custom_component.h"

#include <gtest/gtest.h>

namespace brevane {
namespace {

using namespace brevane::testing;

template<typename T>
std::shared_ptr<T> connectedClone(const std::shared_ptr<T> &source)
{
    return std::static_pointer_cast<T>(source->clone(nullptr, false, true));
}

TEST(HolderKinds, TypeCodes)
{
    EXPECT_EQ(make("Text")->type(), 1);
    EXPECT_EQ(make("Column")->type(), 2);
    EXPECT_EQ(make("Container")->type(), 3);
    EXPECT_EQ(make("Scaffold")->type(), 4);
    EXPECT_EQ(make("ListView.builder")->type(), 4);
    EXPECT_EQ(make<MultiHolder>("Row")->childCount(), -1);
}

TEST(HolderKinds, ListHoldersAreVerticalUnlessTheirKindSaysOtherwise)
{
    EXPECT_EQ(std::make_shared<MultiHolder>("Stack", std::vector<ParameterPtr>{})->direction(), Axis::vertical);
    EXPECT_EQ(std::make_shared<CRow>()->direction(), Axis::horizontal);
    auto list = std::make_shared<TListView>();
    list->parameters[1]->compiler.code = "Axis.horizontal";
    EXPECT_EQ(std::static_pointer_cast<MultiHolder>(list)->direction(), Axis::horizontal);
}

TEST(HolderKinds, HolderUpdateChildReachesEveryClone)
{
    auto holder = make<Holder>("Container");
    auto first = connectedClone(holder);
    auto second = connectedClone(holder);
    auto text = make("Text");
    holder->updateChild(text);
    EXPECT_EQ(text->parentComponent(), holder);
    for (const auto &clone : {first, second}) {
        ASSERT_TRUE(clone->child);
        EXPECT_EQ(clone->child->cloneOf.lock(), text);
        EXPECT_EQ(clone->child->parentComponent(), clone);
        EXPECT_EQ(clone->child->id(), text->id());
    }
    holder->updateChild(nullptr);
    EXPECT_FALSE(holder->child);
    EXPECT_FALSE(first->child);
    EXPECT_FALSE(second->child);
    // The previous child keeps its link.
    EXPECT_EQ(text->parentComponent(), holder);
}

TEST(HolderKinds, AddChildClampsIndexHereAndInClones)
{
    struct Case {
        const char *name;
        int index;
        size_t expected;
    };
    for (const auto &c : {Case{"past the end appends", 99, 2}, Case{"negative inserts first", -3, 0},
                          Case{"inside", 1, 1}}) {
        SCOPED_TRACE(c.name);
        auto row = make<MultiHolder>("Row");
        row->addChild(make("Text"));
        row->addChild(make("Text"));
        auto clone = connectedClone(row);
        auto added = make("Icon");
        row->addChild(added, c.index);
        ASSERT_EQ(row->children.size(), 3u);
        EXPECT_EQ(row->children[c.expected], added);
        ASSERT_EQ(clone->children.size(), 3u);
        EXPECT_EQ(clone->children[c.expected]->cloneOf.lock(), added);
        EXPECT_EQ(clone->children[c.expected]->parentComponent(), clone);
    }
}

TEST(HolderKinds, RemoveChildFollowsChainRootsInClones)
{
    auto column = make<MultiHolder>("Column");
    auto a = make("Text"), b = make("Text"), c = make("Text");
    for (auto &x : {a, b, c})
        column->addChild(x);
    auto aligned = connectedClone(column);
    auto shifted = connectedClone(column);
    // The second clone's order differs: b's mirror is no longer in the middle.
    std::swap(shifted->children[0], shifted->children[1]);

    EXPECT_EQ(column->removeChild(b), 1);
    EXPECT_FALSE(b->hasParent());
    EXPECT_EQ(column->children, (ComponentList{a, c}));
    ASSERT_EQ(aligned->children.size(), 2u);
    EXPECT_EQ(aligned->children[0]->getOriginal(), a);
    EXPECT_EQ(aligned->children[1]->getOriginal(), c);
    ASSERT_EQ(shifted->children.size(), 2u);
    EXPECT_EQ(shifted->children[0]->getOriginal(), a);
    EXPECT_EQ(shifted->children[1]->getOriginal(), c);

    EXPECT_EQ(column->removeChild(make("Text")), -1);
    EXPECT_EQ(aligned->children.size(), 2u);
}

TEST(HolderKinds, ReplaceChildInEveryCloneDescendant)
{
    auto column = make<MultiHolder>("Column");
    column->addChild(make("Text"));
    column->addChild(make("Text"));
    auto clone = connectedClone(column);
    auto cloneOfClone = connectedClone(clone);
    auto old = column->children[1];
    auto icon = make("Icon");
    column->replaceChild(old, icon);
    EXPECT_EQ(column->children[1], icon);
    EXPECT_EQ(icon->parentComponent(), column);
    for (const auto &h : {clone, cloneOfClone}) {
        ASSERT_EQ(h->children.size(), 2u);
        EXPECT_EQ(h->children[1]->getOriginal(), icon);
        EXPECT_EQ(h->children[1]->parentComponent(), h);
    }
}

TEST(HolderKinds, NamedSlotKeys)
{
    auto bar = make<CustomNamedHolder>("AppBar");
    auto leading = make("Icon");
    bar->addOrUpdateChildWithKey("leading", leading);
    ComponentList actions{make("Icon"), make("Icon"), make("Icon")};
    bar->updateChildrenWitKey("actions", actions);

    auto key = bar->getKey(leading);
    ASSERT_TRUE(key);
    EXPECT_EQ(key->name, "leading");
    EXPECT_TRUE(key->single);
    key = bar->getKey(actions[1]);
    ASSERT_TRUE(key);
    EXPECT_EQ(key->name, "actions");
    EXPECT_FALSE(key->single);
    EXPECT_FALSE(bar->getKey(make("Icon")));
    // A clone shares its source's id and is found too.
    auto mirrored = actions[1]->clone(nullptr, false, false);
    EXPECT_EQ(bar->getKey(mirrored)->name, "actions");
}

TEST(HolderKinds, ReplaceInListSlotKeepsPositionEverywhere)
{
    auto bar = make<CustomNamedHolder>("AppBar");
    bar->updateChildrenWitKey("actions", {make("Icon"), make("Icon"), make("Icon")});
    auto clone = connectedClone(bar);
    auto old = bar->listSlot("actions")->at(1);
    auto text = make("Text");
    EXPECT_EQ(bar->replaceChild(old, text), "actions");
    for (const auto &h : {bar, clone}) {
        const auto &list = *h->listSlot("actions");
        ASSERT_EQ(list.size(), 3u);
        EXPECT_EQ(list[1]->getOriginal(), text);
        EXPECT_EQ(list[1]->parentComponent(), h);
    }
    EXPECT_FALSE(bar->replaceChild(make("Icon"), text));
}

TEST(HolderKinds, ReplaceSingleSlotWithNothingEmptiesClones)
{
    auto bar = make<CustomNamedHolder>("AppBar");
    auto title = make("Text");
    bar->addOrUpdateChildWithKey("title", title);
    auto clone = connectedClone(bar);
    ASSERT_TRUE(*clone->singleSlot("title"));
    EXPECT_EQ(bar->replaceChild(title, nullptr), "title");
    EXPECT_FALSE(*bar->singleSlot("title"));
    EXPECT_FALSE(*clone->singleSlot("title"));
}

TEST(HolderKinds, NamedSlotEdgeCasesChangeNothing)
{
    auto bar = make<CustomNamedHolder>("AppBar");
    auto stray = make("Icon");
    bar->addOrUpdateChildWithKey("nope", stray);
    bar->addOrUpdateChildWithKey("actions", nullptr);
    bar->updateChildrenWitKey("title", {stray});
    EXPECT_TRUE(bar->listSlot("actions")->empty());
    EXPECT_FALSE(*bar->singleSlot("title"));
    EXPECT_EQ(bar->childMap.size(), 2u);
    EXPECT_EQ(bar->childrenMap.size(), 1u);
    // Removing what no slot holds only clears the link.
    stray->setParent(ComponentPtr(bar));
    bar->updateChild(stray);
    EXPECT_FALSE(stray->hasParent());
}

TEST(HolderKinds, NamedUpdateChildRemovesFromClones)
{
    auto bar = make<CustomNamedHolder>("AppBar");
    bar->updateChildrenWitKey("actions", {make("Icon"), make("Icon")});
    bar->addOrUpdateChildWithKey("title", make("Text"));
    auto clone = connectedClone(bar);
    bar->updateChild(bar->listSlot("actions")->at(0));
    bar->updateChild(*bar->singleSlot("title"));
    EXPECT_EQ(clone->listSlot("actions")->size(), 1u);
    EXPECT_FALSE(*clone->singleSlot("title"));
}

TEST(HolderKinds, ForEachStopsAndVisitsOnce)
{
    auto column = make<MultiHolder>("Column");
    auto button = make<Holder>("ElevatedButton");
    button->updateChild(make("Text"));
    column->addChild(make("Icon"));
    column->addChild(button);
    column->addChild(make("Text"));

    std::vector<std::string> seen;
    EXPECT_TRUE(column->forEach([&](const ComponentPtr &c) {
        seen.push_back(c->name);
        return c->name == "Text";
    }));
    EXPECT_EQ(seen, (std::vector<std::string>{"Column", "Icon", "ElevatedButton", "Text"}));

    // A definition and its instance share one root: each node once.
    auto custom = std::make_shared<StatelessComponent>("cc1", "Card");
    custom->updateRoot(column);
    custom->createInstance(nullptr);
    std::map<const Component *, int> counts;
    EXPECT_FALSE(custom->forEach([&](const ComponentPtr &c) {
        ++counts[c.get()];
        return false;
    }));
    EXPECT_EQ(counts.size(), 7u); // definition, instance, column and its 4 descendants
    for (auto &[c, n] : counts)
        EXPECT_EQ(n, 1);
}

TEST(HolderKinds, ForEachRefusesChangesToWalkedLists)
{
    auto column = make<MultiHolder>("Column");
    column->addChild(make("Text"));
    column->addChild(make("Text"));
    EXPECT_THROW(column->forEach([&](const ComponentPtr &c) {
        if (c->name == "Text")
            column->addChild(make("Icon"));
        return false;
    }),
                 AppException);
}

TEST(HolderKinds, ComponentParametersAreWalked)
{
    auto button = make("IconButton");
    ASSERT_EQ(button->componentParameters.size(), 1u);
    button->componentParameters[0]->addComponent(make("Icon"));
    int icons = 0;
    button->forEach([&](const ComponentPtr &c) {
        icons += c->name == "Icon";
        return false;
    });
    EXPECT_EQ(icons, 1);
    auto icon = button->componentParameters[0]->components[0];
    EXPECT_EQ(Component::getParent(*icon), button);
}

TEST(HolderKinds, BuilderSlots)
{
    auto loop = make<BuilderComponent>("ForLoop");
    EXPECT_TRUE(loop->slotDeclaresIndex("itemBuilder"));
    EXPECT_FALSE(loop->slotDeclaresItem("itemBuilder"));
    EXPECT_FALSE(loop->declaredDataCollection("itemBuilder"));
    EXPECT_FALSE(loop->slotDeclaresIndex("other"));

    auto templ = make("Text");
    loop->updateChildWitKey("itemBuilder", templ);
    loop->init();
    auto item = loop->buildItem("itemBuilder", 3);
    EXPECT_EQ(loop->slotOf(item), "itemBuilder");
    EXPECT_EQ(loop->slotOf(templ), "itemBuilder");
    EXPECT_FALSE(loop->slotOf(make("Text")));
    EXPECT_EQ(templ->clones.size(), 1u);

    int visits = 0;
    loop->forEach([&](const ComponentPtr &) { return ++visits, false; });
    EXPECT_EQ(visits, 2); // built items are not walked
    visits = 0;
    loop->forEachWithClones([&](const ComponentPtr &) { return ++visits, false; });
    EXPECT_EQ(visits, 3);

    loop->init();
    EXPECT_TRUE(templ->clones.empty());
    EXPECT_TRUE(loop->builtComponents["itemBuilder"].empty());
}

TEST(HolderKinds, CustomInstanceRootFollowsListHolder)
{
    auto custom = std::make_shared<StatelessComponent>("cc2", "Badge");
    auto root = make<Holder>("Container");
    auto deep = make("Text");
    root->updateChild(deep);
    custom->updateRoot(root);
    auto column = make<MultiHolder>("Column");
    auto instance = custom->createInstance(nullptr);
    column->addChild(instance);
    EXPECT_EQ(instance->rootComponent()->parentComponent(), column);
    EXPECT_EQ(getCustomComponentRoot(deep), instance);

    auto plain = make<MultiHolder>("Column");
    auto leaf = make("Text");
    plain->addChild(leaf);
    EXPECT_EQ(getCustomComponentRoot(leaf), plain);
}

} // namespace
} // namespace brevane
