#include "models/vyk_ui_core/tree_builder.h"

#include <gtest/gtest.h>

#include <cmath>

namespace brevane {
namespace {

using namespace brevane::testing;

// A holder whose required child comes from `factory`, with an optional
// simple parameter that declares an initial text inside a complex one.
class DefaultHolder : public Holder {
public:
    explicit DefaultHolder(RequiredDefaultFactory factory)
        : Holder("DefaultHolder", {nestedInitial()}, ComponentOptions{std::nullopt, std::nullopt, {{"child", factory}}})
    {
    }
    static ParameterPtr nestedInitial()
    {
        auto gap = std::make_shared<SimpleParameter>("gap", "double", false, ParameterInfo::named("gap"));
        gap->initialValue = "12.0";
        return std::make_shared<ComplexParameter>(std::vector<ParameterPtr>{gap}, std::string("spacing"));
    }
    SimpleParameter &gap()
    {
        return static_cast<SimpleParameter &>(*static_cast<ComplexParameter &>(*parameters[0]).params[0]);
    }
};

ComponentPtr iconButton()
{
    return make("IconButton");
}

size_t iconsOf(const ComponentPtr &button)
{
    return button->componentParameters.at(0)->components.size();
}

TEST(FreshComponent, RequiredSlotsAndParameters)
{
    // A factory that yields nothing stands in an Offstage.
    auto empty = std::make_shared<DefaultHolder>([] { return RequiredDefaultValue{}; });
    empty->onFreshAdded(true);
    ASSERT_TRUE(empty->child);
    EXPECT_EQ(empty->child->name, "Offstage");

    // Without fitting no slot is filled, but initial texts still apply.
    auto unfit = std::make_shared<DefaultHolder>([] { return RequiredDefaultValue::one(iconButton()); });
    unfit->onFreshAdded(false);
    EXPECT_FALSE(unfit->child);
    EXPECT_EQ(unfit->gap().compiler.code, "12.0");
    EXPECT_TRUE(unfit->gap().enable);

    // A default child with a required component parameter is prepared
    // once: one icon, not two.
    auto fit = std::make_shared<DefaultHolder>([] { return RequiredDefaultValue::one(iconButton()); });
    fit->onFreshAdded(true);
    ASSERT_TRUE(fit->child);
    EXPECT_EQ(iconsOf(fit->child), 1u);
    auto button = iconButton();
    button->onFreshAdded(false);
    EXPECT_EQ(iconsOf(button), 1u);

    // A list slot that already holds components keeps them.
    auto bar = make<CustomNamedHolder>("NavigationBar");
    auto mine = make("Icon");
    bar->updateChildrenWitKey("destinations", {mine});
    bar->onFreshAdded(true);
    ASSERT_EQ(bar->listSlot("destinations")->size(), 1u);
    EXPECT_EQ(bar->listSlot("destinations")->front(), mine);
    auto freshBar = make<CustomNamedHolder>("NavigationBar");
    freshBar->onFreshAdded(true);
    EXPECT_EQ(freshBar->listSlot("destinations")->size(), 2u);

    // A named single slot is filled with its prepared default.
    auto tile = make<CustomNamedHolder>("SwitchListTile");
    tile->onFreshAdded(true);
    ASSERT_TRUE(tile->singleSlot("title") && *tile->singleSlot("title"));
    EXPECT_EQ((*tile->singleSlot("title"))->name, "Text");
}

TEST(FreshComponent, TreeFillWalksIntoTheDefaultsItAdds)
{
    // The filled child's own required icon is filled by the same walk.
    auto root = make<MultiHolder>("ListView");
    auto holder = std::make_shared<DefaultHolder>([] { return RequiredDefaultValue::one(iconButton()); });
    root->addChild(holder);
    Component::ensureRequiredDefaultsTree(root);
    ASSERT_TRUE(holder->child);
    EXPECT_EQ(holder->child->name, "IconButton");
    EXPECT_EQ(iconsOf(holder->child), 1u);
    // Filling twice changes nothing.
    Component::ensureRequiredDefaultsTree(root);
    EXPECT_EQ(iconsOf(holder->child), 1u);
}

TEST(FreshComponent, ResizeHelpersAndHistoryLinkId)
{
    const struct {
        const char *name;
        double current, dx, dy;
        bool symmetric;
        const char *code; // "" when nothing changes
    } cases[] = {
        {"grows by the change, two decimals", 100, 0.4, 0, false, "100.40"},
        {"below 0.01 is ignored", 0.01, -0.005, 0, false, ""},
        {"not a number is ignored", std::nan(""), 1, 0, false, ""},
        {"symmetric takes y when x is 0", 24, 0, 12, true, "36.00"},
        {"symmetric prefers x", 24, -4, 12, true, "20.00"},
    };
    for (const auto &tc : cases) {
        SCOPED_TRACE(tc.name);
        SimpleParameter size("size", "double", false, ParameterInfo::named("size"));
        size.enable = false;
        size.compiler.code = "old";
        if (tc.symmetric)
            symmetricChange(size, tc.dx, tc.dy, tc.current);
        else
            linearChange(size, tc.current, tc.dx);
        const bool changed = *tc.code != 0;
        EXPECT_EQ(size.compiler.code, changed ? tc.code : "old");
        EXPECT_EQ(size.enable, changed);
    }

    auto text = make("Text");
    EXPECT_EQ(text->historyLinkId(), text->id());
    text->aiLinkId = "hero-title";
    EXPECT_EQ(text->historyLinkId(), "hero-title");
}

} // namespace
} // namespace brevane

namespace brevane {
namespace {

TEST(FreshComponent, ParameterRulesAfterAnEdit)
{
    using namespace brevane::testing;
    auto shape = textParameter("shape");
    auto radius = textParameter("radius");
    auto border = textParameter("border");
    auto unrelated = textParameter("colour");
    // A circle takes no corner radius: the rule reports and clears it.
    ParameterRuleModel circle{shape, radius, [](Parameter &s, Parameter &r) -> std::optional<std::string> {
                                  if (s.compiler.code != "circle" || r.compiler.code.empty())
                                      return std::nullopt;
                                  r.compiler.code.clear();
                                  return "Circle box-shape can not have Border-Radius";
                              }};
    ParameterRuleModel noBorder{shape, border, [](Parameter &s, Parameter &) -> std::optional<std::string> {
                                    return s.compiler.code == "circle" ? std::optional<std::string>("no border")
                                                                       : std::nullopt;
                                }};
    Component box("Box", {shape, radius, border, unrelated}, ComponentOptions{.rules = {circle, noBorder}});

    EXPECT_EQ(box.validateParameters(*unrelated), nullptr);
    EXPECT_EQ(box.validateParameters(*shape), nullptr) << "nothing broken yet";

    shape->compiler.code = "circle";
    radius->compiler.code = "8";
    // The first broken rule is given; its check repaired the radius.
    ParameterRuleModel *broken = box.validateParameters(*shape);
    ASSERT_EQ(broken, &box.paramRules[0]);
    EXPECT_EQ(broken->message, "Circle box-shape can not have Border-Radius");
    EXPECT_EQ(radius->compiler.code, "");
    // A change of the second parameter runs the rules that hold it only.
    EXPECT_EQ(box.validateParameters(*border), &box.paramRules[1]);
    EXPECT_EQ(box.paramRules[1].message, "no border");
    // With the radius cleared, the circle rule passes and the next one reports.
    EXPECT_EQ(box.validateParameters(*shape), &box.paramRules[1]);
    EXPECT_FALSE(box.paramRules[0].message);
}

} // namespace
} // namespace brevane
