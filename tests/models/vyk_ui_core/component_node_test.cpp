#include "models/vyk_ui_core/test_kinds.h"

#include "compiler/processor/runtime.h"
#include "models/vyk_ui_core/component/custom_component.h"

#include <gtest/gtest.h>

#include <regex>

namespace brevane {
namespace {

using namespace brevane::testing;

TEST(ComponentNode, IdsAreLazyAndRegistered)
{
    auto text = make("Text");
    EXPECT_TRUE(std::regex_match(text->uniqueId, std::regex("Text-[A-Za-z0-9]{5}")));
    EXPECT_FALSE(text->hasStoredId());
    const std::string id = text->id();
    EXPECT_TRUE(std::regex_match(id, std::regex("Text-[A-Za-z0-9]{7}")));
    EXPECT_EQ(id.substr(0, text->uniqueId.size()), text->uniqueId);
    EXPECT_EQ(componentById(id), text);

    // The last to take an id wins; the former holder keeps its stored id.
    auto other = make("Icon");
    other->setId(id);
    EXPECT_EQ(componentById(id), other);
    EXPECT_EQ(text->id(), id);
    // Moving the former holder away does not drop the new holder's entry.
    text->setId("moved-away");
    EXPECT_EQ(componentById(id), other);
}

TEST(ComponentNode, AncestorAndParent)
{
    TestViewable page;
    auto root = make<MultiHolder>("Column");
    page.updateRoot(root);
    auto button = make("IconButton");
    root->addChild(button);
    auto icon = make("Icon");
    button->componentParameters[0]->addComponent(icon);

    EXPECT_EQ(icon->ancestor(), &page);
    EXPECT_EQ(Component::getParent(*icon), button);
    EXPECT_EQ(Component::getParent(*root), nullptr);

    // A root without parent is matched to its owner by id.
    TestViewable other("Settings");
    auto detachedRoot = make<MultiHolder>("Column");
    other.setRootComponent(detachedRoot);
    auto leaf = make("Text");
    detachedRoot->addChild(leaf);
    openProjectViewablesHook() = [&] { return std::vector<Viewable *>{&page, &other}; };
    EXPECT_EQ(leaf->ancestor(), &other);
    auto stray = make<MultiHolder>("Row");
    EXPECT_EQ(stray->ancestor(), nullptr);
    openProjectViewablesHook() = nullptr;
    EXPECT_EQ(leaf->ancestor(), nullptr);
}

TEST(ComponentNode, BoundaryFallsBackToClones)
{
    auto text = make("Text");
    EXPECT_FALSE(text->boundary());
    auto clone = text->clone(nullptr, false, true);
    clone->renderedRect = Rect{10, 20, 30, 40};
    EXPECT_EQ(text->boundary(), (Rect{9, 19, 32, 42}));
}

TEST(ComponentNode, FriendlyAndDisplayNames)
{
    auto scaffold = make("Scaffold");
    EXPECT_EQ(scaffold->friendlyName(), "Screen");
    Component::useFlutterWidgetNames() = true;
    EXPECT_EQ(scaffold->friendlyName(), "Scaffold");
    Component::useFlutterWidgetNames() = false;
    EXPECT_EQ(make("SwitchListTile")->friendlyName(), "Switch List Tile");
    scaffold->definedName = "Main frame";
    EXPECT_EQ(scaffold->displayName(), "Main frame");
}

TEST(ComponentNode, ParamHasUserCode)
{
    auto text = make("Text");
    text->parameters[0]->compiler.code = "  ";
    EXPECT_FALSE(text->paramHasUserCode(0));
    text->parameters[0]->compiler.code = " 'hi' ";
    EXPECT_TRUE(text->paramHasUserCode(0));
    EXPECT_FALSE(text->paramHasUserCode(-1));
    EXPECT_FALSE(text->paramHasUserCode(7));
}

TEST(ComponentNode, EffectiveValueBinder)
{
    EXPECT_EQ(make("Text")->effectiveValueBinder(), nullptr);
    auto field = make("TextField");
    auto *implicit = field->effectiveValueBinder();
    ASSERT_NE(implicit, nullptr);
    EXPECT_EQ(field->effectiveValueBinder(), implicit); // made once

    field->parameters[0]->compiler.code = "'typed'";
    EXPECT_EQ(field->effectiveValueBinder(), nullptr);
    field->dataBinders.push_back(
        std::make_unique<CollectionFieldBinder>(Json{{"type", "collection"}, {"collection", "users"}}));
    EXPECT_EQ(field->effectiveValueBinder(), field->dataBinders[0].get());

    auto disabled = make("TextField");
    disabled->defaultBindingDisabled = true;
    EXPECT_EQ(disabled->effectiveValueBinder(), nullptr);
}

TEST(ComponentNode, ReadWidgetStateThroughTheBinder)
{
    // No bindable value, or user code in place of the value: nothing.
    EXPECT_TRUE(make("Text")->readWidgetState().isNull());
    auto typed = make("TextField");
    typed->parameters[0]->compiler.code = "'typed'";
    EXPECT_TRUE(typed->readWidgetState().isNull());

    auto field = make("TextField");
    EXPECT_TRUE(field->readWidgetState().isNull());
    field->effectiveValueBinder();
    field->implicitBinder->storedValue = true;
    field->implicitValue = std::make_shared<vyk::Value>(vyk::Value::string(u"Ada"));
    EXPECT_EQ(vyk::toDisplayUtf8(nullptr, field->readWidgetState()), "Ada");

    // A component binder reads its target in the same tree; binders
    // pointing at each other read nothing instead of looping.
    auto row = std::dynamic_pointer_cast<MultiHolder>(make("Row"));
    auto mirror = make("TextField");
    mirror->dataBinders.push_back(std::make_unique<ComponentValueBinder>(field->id()));
    EXPECT_TRUE(mirror->readWidgetState().isNull());
    row->addChild(field);
    row->addChild(mirror);
    EXPECT_EQ(vyk::toDisplayUtf8(nullptr, mirror->readWidgetState()), "Ada");
    auto a = make("TextField");
    auto b = make("TextField");
    row->addChild(a);
    row->addChild(b);
    a->dataBinders.push_back(std::make_unique<ComponentValueBinder>(b->id()));
    b->dataBinders.push_back(std::make_unique<ComponentValueBinder>(a->id()));
    EXPECT_TRUE(a->readWidgetState().isNull());
}

TEST(ComponentNode, RecordTriggerInputsOfRecordOptions)
{
    auto field = make("TextField");
    EXPECT_TRUE(field->recordTriggerInputs("onChanged").empty()); // no options
    const Json source{{"type", "collection"}, {"collection", "Products"}};
    field->dynamicOptions = DynamicOptionsBinding::fromJson(Json{{"optionsSource", source}});
    EXPECT_TRUE(field->recordTriggerInputs("onChanged").empty()); // options of no collection
    const Json options{{"optionsSource", source}, {"targetCollection", " Products "}};
    field->dynamicOptions = DynamicOptionsBinding::fromJson(options);
    EXPECT_TRUE(field->recordTriggerInputs("onTap").empty());
    const auto inputs = field->recordTriggerInputs("onChanged");
    ASSERT_EQ(inputs.size(), 1u);
    EXPECT_EQ(inputs[0].name, "value");
    EXPECT_EQ(inputs[0].collection, "Products");
    EXPECT_FALSE(inputs[0].many);
    EXPECT_EQ(inputs[0].source, RecordInputSource::selection);
    EXPECT_EQ(inputs[0].candidates, options);
    EXPECT_FALSE(inputs[0].optional);
}

TEST(ComponentNode, ParameterRulesAreTheConstructorsAndCheckTheirPair)
{
    EXPECT_TRUE(make("Text")->paramRules.empty());
    auto width = textParameter("width");
    auto height = textParameter("height");
    ParameterRuleModel rule{width, height, [](Parameter &w, Parameter &h) -> std::optional<std::string> {
                                if (w.compiler.code.empty() || h.compiler.code == w.compiler.code)
                                    return std::nullopt;
                                h.compiler.code = w.compiler.code;
                                return "Height follows width";
                            }};
    Component square("Square", {width, height}, ComponentOptions{.rules = {rule}});
    ASSERT_EQ(square.paramRules.size(), 1u);
    EXPECT_FALSE(square.paramRules[0].evaluate());
    width->compiler.code = "20";
    EXPECT_EQ(square.paramRules[0].evaluate(), "Height follows width");
    EXPECT_EQ(height->compiler.code, "20");
    EXPECT_EQ(square.paramRules[0].message, "Height follows width");
}

TEST(ComponentNode, WidgetStateReferenceIsFoundInBindingsAndActions)
{
    auto column = make<MultiHolder>("Column");
    auto field = make("TextField");
    auto text = make("Text");
    column->addChild(field);
    column->addChild(text);
    EXPECT_FALSE(field->isWidgetStateReferenced());

    text->parameters[0]->binding =
        ValueSource(Json{{"source", {{"type", "widgetState"}, {"componentId", field->id()}}}});
    EXPECT_TRUE(field->isWidgetStateReferenced());

    text->parameters[0]->binding.reset();
    auto button = make<TElevatedButton>("ElevatedButton");
    column->addChild(button);
    button->actionList().push_back(ActionModel::fromJson(
        Json{{"type", "show_snackbar"},
             {"message", {{"source", {{"type", "widgetState"}, {"componentId", field->id()}}}}}},
        "onPressed"));
    EXPECT_TRUE(field->isWidgetStateReferenced());
}

TEST(ComponentNode, HasImageAsset)
{
    EXPECT_FALSE(std::make_shared<Component>("Image.asset", std::vector<ParameterPtr>{})->hasImageAsset());
    EXPECT_TRUE(
        std::make_shared<Component>("Image.asset", std::vector<ParameterPtr>{textParameter("asset")})->hasImageAsset());
    auto source = std::make_shared<ChoiceParameter>(
        std::vector<ParameterPtr>{textParameter("asset"), textParameter("network")}, std::string("source"));
    auto image = std::make_shared<Component>("Image", std::vector<ParameterPtr>{source});
    EXPECT_TRUE(image->hasImageAsset());
    source->val = source->options[1];
    EXPECT_FALSE(image->hasImageAsset());
}

TEST(ComponentNode, ShallowCloneSharesDeepCloneCopies)
{
    auto button = make<TElevatedButton>("ElevatedButton");
    button->updateChild(make("Text"));
    button->actionList().push_back(ActionModel::fromJson(Json{{"type", "navigate_back"}}, "onPressed"));
    button->extra["tags"] = "hero";

    auto shallow = std::static_pointer_cast<TElevatedButton>(button->clone(nullptr, false, true));
    EXPECT_EQ(shallow->id(), button->id());
    EXPECT_EQ(shallow->clickState, button->clickState);
    EXPECT_EQ(shallow->cloneOf.lock(), button);
    EXPECT_EQ(button->clones.back(), shallow);
    EXPECT_EQ(componentById(button->id()), button); // clones never displace

    auto deep = std::static_pointer_cast<TElevatedButton>(button->clone(nullptr, true, false));
    EXPECT_NE(deep->id(), button->id());
    EXPECT_NE(deep->clickState, button->clickState);
    EXPECT_EQ(deep->actionList().size(), 1u);
    EXPECT_EQ(deep->extra, button->extra);
    ASSERT_TRUE(deep->child);
    EXPECT_NE(deep->child->id(), button->child->id());
    EXPECT_EQ(deep->child->parentComponent(), deep);
    EXPECT_FALSE(deep->cloneOf.lock());

    auto all = button->getAllClones();
    EXPECT_EQ(all.size(), 1u);
}

} // namespace
} // namespace brevane
