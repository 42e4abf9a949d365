#include "models/vyk_ui_core/test_kinds.h"

#include "common/app_exception.h"
#include "common/logger.h"
#include "models/vyk_ui_core/component/custom_component.h"
#include "components/built_in/app_structure.h"
#include "components/built_in/not_recognized.h"
#include "models/project/project_fixtures.h"

#include <gtest/gtest.h>

namespace brevane {
namespace {

using namespace brevane::testing;

Json textDoc(const std::string &id, const std::string &code)
{
    auto text = make("Text");
    text->setId(id);
    text->parameters[0]->compiler.code = code;
    return text->toJson();
}

TEST(ComponentJson, RowRoundTripWritesChildrenAsTexts)
{
    auto row = make<MultiHolder>("Row");
    auto a = make("Text");
    a->parameters[0]->compiler.code = "'a'";
    row->addChild(a);
    row->addChild(make("Text"));
    EXPECT_FALSE(row->hasStoredId());
    Json doc = row->toJson();
    EXPECT_TRUE(row->hasStoredId());
    ASSERT_EQ(doc["children"].size(), 2u);
    EXPECT_TRUE(doc["children"][0].is_string());

    auto read = Component::fromJson(doc);
    EXPECT_EQ(read->toJson(), doc);
    EXPECT_EQ(componentById(row->id()), read); // reading registers the stored id
    auto readRow = std::static_pointer_cast<MultiHolder>(read);
    EXPECT_EQ(readRow->children[0]->parentComponent(), read);

    // Children given as maps read the same.
    Json asMaps = doc;
    for (auto &c : asMaps["children"])
        c = *parseJson(c.get<std::string>());
    EXPECT_EQ(Component::fromJson(asMaps)->toJson(), doc);
}

TEST(ComponentJson, KeyOrderOfTheDocument)
{
    auto button = make<TElevatedButton>("ElevatedButton");
    button->definedName = "Save";
    button->updateChild(make("Text"));
    button->extra["tags"] = "primary";
    button->actionList().push_back(ActionModel::fromJson(Json{{"type", "navigate_back"}}, "onPressed"));
    button->defaultBindingDisabled = true;
    button->dataBinders.push_back(std::make_unique<ComponentValueBinder>("Other-1234567"));
    Json doc = button->toJson();
    std::vector<std::string> keys;
    for (auto it = doc.begin(); it != doc.end(); ++it)
        keys.push_back(it.key());
    EXPECT_EQ(keys, (std::vector<std::string>{"id", "name", "definedName", "parameters", "extra",
                                              "defaultParameters", "child", "dataBinders",
                                              "defaultBindingDisabled", "actions"}));
    EXPECT_EQ(doc["defaultParameters"].size(), 6u);
    EXPECT_EQ(doc["dataBinders"][0], (Json{{"type", "component"}, {"targetComponentId", "Other-1234567"}}));
    EXPECT_EQ(doc["actions"][0]["on"], "onPressed");
    EXPECT_EQ(Component::fromJson(doc)->toJson(), doc);
}

TEST(ComponentJson, NamedSlotsAndRequiredDefaults)
{
    registerTestKinds();
    // A slot the document lacks is empty; a missing childMap keeps what the
    // constructor made.
    auto scaffold = std::static_pointer_cast<CustomNamedHolder>(
        Component::fromJson(Json{{"name", "Scaffold"}, {"childMap", {{"body", textDoc("T-1", "'x'")}}}}));
    EXPECT_FALSE(*scaffold->singleSlot("appBar"));
    ASSERT_TRUE(*scaffold->singleSlot("body"));
    EXPECT_EQ((*scaffold->singleSlot("body"))->parentComponent(), scaffold);

    auto tile = std::static_pointer_cast<CustomNamedHolder>(
        Component::fromJson(Json{{"name", "SwitchListTile"}, {"childMap", {{"title", nullptr}}}}));
    ASSERT_TRUE(*tile->singleSlot("title"));
    EXPECT_EQ((*tile->singleSlot("title"))->name, "Text");
    EXPECT_EQ((*tile->singleSlot("title"))->parentComponent(), tile);

    auto bar = std::static_pointer_cast<CustomNamedHolder>(Component::fromJson(
        Json{{"name", "NavigationBar"}, {"childrenMap", {{"destinations", Json::array()}}}}));
    ASSERT_EQ(bar->listSlot("destinations")->size(), 2u);
    for (auto &d : *bar->listSlot("destinations"))
        EXPECT_EQ(d->parentComponent(), bar);

    auto button = std::static_pointer_cast<Holder>(Component::fromJson(Json{{"name", "ElevatedButton"}}));
    ASSERT_TRUE(button->child);
    EXPECT_EQ(button->child->name, "Text");

    auto iconButton = Component::fromJson(Json{{"name", "IconButton"}});
    ASSERT_EQ(iconButton->componentParameters[0]->components.size(), 1u);
    EXPECT_EQ(iconButton->componentParameters[0]->components[0]->name, "Icon");
}

TEST(ComponentJson, BuilderFunctionsAcceptTextOrMap)
{
    registerTestKinds();
    auto list = std::static_pointer_cast<BuilderComponent>(Component::fromJson(
        Json{{"name", "ListView.builder"}, {"functions", {{"itemBuilder", {{"code", "print(index);"}}}, {"x", "y"}}}}));
    EXPECT_EQ(list->function("itemBuilder")->code, "print(index);");
    Json doc = list->toJson();
    EXPECT_EQ(doc["functions"], (Json{{"itemBuilder", "print(index);"}}));
    EXPECT_EQ(Component::fromJson(doc)->toJson(), doc);
}

TEST(ComponentJson, ParameterBindingsByPath)
{
    registerTestKinds();
    Json binding = {{"source", {{"type", "variable"}, {"name", "title"}}}};
    auto text = Component::fromJson(Json{{"name", "Text"},
                                         {"parameterBindings",
                                          {{"text", binding},
                                           {"style.fontsize", binding},
                                           {"text.nested", binding},
                                           {"nothing", binding},
                                           {"style", "not a map"}}}});
    ASSERT_TRUE(text->parameters[0]->binding);
    auto *style = static_cast<ComplexParameter *>(text->parameters[1].get());
    EXPECT_TRUE(style->enable);
    ASSERT_TRUE(style->params[0]->binding);
    EXPECT_TRUE(static_cast<SimpleParameter *>(style->params[0].get())->enable);
    EXPECT_FALSE(style->params[1]->binding);

    // The compact form finds the value under the same dotted path.
    style->params[0]->compiler.code = "14.0";
    Json shrink = text->toShrinkJson();
    EXPECT_EQ(shrink["props"]["style.fontsize"], "14.0");
    EXPECT_TRUE(shrink["parameterBindings"].contains("style.fontsize"));
    EXPECT_TRUE(shrink["parameterBindings"].contains("text"));
}

TEST(ComponentJson, OnlyTheFirstCustomCodeActionSurvives)
{
    registerTestKinds();
    auto button = std::static_pointer_cast<TElevatedButton>(Component::fromJson(
        Json{{"name", "ElevatedButton"},
             {"meta",
              {{"actions", Json::array({Json{{"type", "custom"}, {"code", "  "}},
                                        Json{{"type", "custom"}, {"code", "first();"}},
                                        Json{{"type", "navigate_back"}},
                                        Json{{"type", "custom"}, {"code", "second();"}}})}}}}));
    ASSERT_EQ(button->actionList().size(), 2u);
    EXPECT_EQ(button->actionList()[0].code(), "first();");
    EXPECT_EQ(button->actionList()[0].on(), "");
    EXPECT_EQ(button->actionList()[1].on(), "onPressed");
}

TEST(ComponentJson, CompactFormCarriesCompiledCallbacksAndActions)
{
    registerTestKinds();
    auto button = std::static_pointer_cast<TElevatedButton>(Component::fromJson(
        Json{{"name", "ElevatedButton"},
             {"actions", Json::array({Json{{"type", "custom"}, {"code", "void onPressed() { print('hi'); }"}},
                                      Json{{"type", "navigate_back"}, {"on", "onLongPress"}},
                                      Json{{"type", "show_snackbar"}, {"on", "onLongPress"}}})}}));
    const Json props = button->toShrinkJson()["props"];
    ASSERT_TRUE(props.contains("onPressed"));
    EXPECT_NE(props["onPressed"].get<std::string>().find("print("), std::string::npos) << props["onPressed"];
    ASSERT_TRUE(props["onLongPress"].is_array());
    EXPECT_EQ(props["onLongPress"].size(), 2u);

    // Code that does not compile gives no callback and no failure.
    auto broken = std::static_pointer_cast<TElevatedButton>(Component::fromJson(
        Json{{"name", "ElevatedButton"}, {"actions", Json::array({Json{{"type", "custom"}, {"code", "void onPressed( {"}}})}}));
    EXPECT_FALSE(broken->toShrinkJson()["props"].contains("onPressed"));
}

TEST(ComponentJson, OtherShapesOfADocument)
{
    registerTestKinds();
    std::vector<std::string> printed;
    auto previous = setDebugPrintSink([&](std::string_view line) { printed.emplace_back(line); });

    auto column = Component::fromJson(Json::array({textDoc("T-a", "'a'"), dumpJson(textDoc("T-b", "'b'"))}));
    EXPECT_EQ(column->name, "Column");
    EXPECT_EQ(std::static_pointer_cast<MultiHolder>(column)->children.size(), 2u);
    EXPECT_EQ(Component::fromJson(Json::array())->name, "Container");
    EXPECT_EQ(Component::fromJson(Json::array({1, 2}))->name, "Container");

    EXPECT_EQ(Component::fromJson(Json{{"name", "Gizmo"}})->name, "Gizmo");
    EXPECT_NE(std::find(printed.begin(), printed.end(), "Custom-Component Gizmo not found!!"), printed.end());
    EXPECT_EQ(Component::fromJson(Json("Column(children:[])"))->name, "Column");
    setDebugPrintSink(previous);

    // Map children without a name are dropped; a text child is ignored.
    auto row = std::static_pointer_cast<MultiHolder>(
        Component::fromJson(Json{{"name", "Row"}, {"children", Json::array({Json{{"x", 1}}, textDoc("T-c", "")})}}));
    EXPECT_EQ(row->children.size(), 1u);
    auto box = std::static_pointer_cast<Holder>(Component::fromJson(Json{{"name", "Container"}, {"child", "Text()"}}));
    EXPECT_FALSE(box->child);
}

// Kinds the catalogue does not know keep their whole document: name,
// parameters, unknown keys and key order, with children read as components.
TEST(ComponentJson, UnknownKindsKeepTheirDocument)
{
    registerTestKinds();
    struct Case {
        const char *name;
        const char *text;
        int storageKind;
    };
    const Case cases[] = {
        {"leaf with actions and odd keys",
         R"j({"id":"Gauge-1","name":"Gauge","parameters":[{"code":"3","extra":1}],"defaultParameters":[null,null,null,null,null,null],"actions":[{"type":"navigate","screenId":"p1"}],"future":{"a":[1,2]}})j",
         1},
        {"single child with a known child",
         R"j({"name":"Tilt","id":"Tilt-1","child":{"id":"Row-1","name":"Row","parameters":[{"code":"","value":null},{"code":"","value":null},{"code":"","value":null}],"defaultParameters":[null,null,null,null,null,null],"children":[]},"angle":5})j",
         3},
        {"list children stored as maps",
         R"j({"id":"Carousel-1","name":"Carousel","parameters":[],"children":[{"id":"Gauge-2","name":"Gauge"}]})j", 2},
        {"list children stored as texts",
         R"j({"id":"Carousel-2","name":"Carousel","children":["{\"id\":\"Gauge-3\",\"name\":\"Gauge\"}"]})j", 2},
        {"named slots, some empty",
         R"j({"id":"Split-1","name":"Split","childMap":{"left":{"id":"Gauge-4","name":"Gauge"},"right":null},"childrenMap":{"tools":[{"id":"Gauge-5","name":"Gauge"}]},"functions":{"x":"y"}})j",
         4},
        {"single child kept as a code text", R"j({"id":"Tilt-2","name":"Tilt","child":"Text('a')"})j", 3},
        {"no parameter lists", R"j({"name":"Gauge","id":"Gauge-6"})j", 1},
        {"list children beside a single child",
         R"j({"id":"Pair-1","name":"Pair","children":[{"id":"Gauge-7","name":"Gauge"}],"child":{"id":"Gauge-8","name":"Gauge"}})j",
         2},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.name);
        const Json doc = *parseJson(c.text);
        auto read = Component::fromJson(doc);
        EXPECT_EQ(read->type(), c.storageKind);
        EXPECT_EQ(dumpJson(read->toJson()), dumpJson(doc));
        // Copies keep the document too; deep copies take new ids only.
        EXPECT_EQ(dumpJson(read->clone(nullptr)->toJson()), dumpJson(doc));
        Json deep = read->clone(nullptr, true)->toJson();
        deep.erase("id");
        Json expected = doc;
        expected.erase("id");
        if (c.storageKind == 1)
            EXPECT_EQ(dumpJson(deep), dumpJson(expected));
    }

    // Walks reach the children of unknown kinds.
    auto split = Component::fromJson(*parseJson(cases[4].text));
    std::vector<std::string> ids;
    split->forEach([&](const ComponentPtr &c) { return ids.push_back(c->id()), false; });
    EXPECT_EQ(ids, (std::vector<std::string>{"Split-1", "Gauge-4", "Gauge-5"}));
    // A nameless map still reads as an empty Container.
    EXPECT_EQ(Component::fromJson(Json{{"id", "x"}})->name, "Container");
}

TEST(ComponentJson, AppStructureKinds)
{
    // Other tests put stand-ins under these names; use the catalogue's own.
    struct Restore {
        std::map<std::string, ComponentFactory> saved = componentList();
        ~Restore() { componentList() = saved; }
    } restore;
    componentList() = builtInComponentList();
    auto app = std::dynamic_pointer_cast<CMaterialApp>(createCatalogueComponent("MaterialApp"));
    ASSERT_TRUE(app);
    ASSERT_EQ(app->parameters.size(), 5u);
    EXPECT_EQ(app->parameters[CMaterialApp::titleIndex]->compiler.code, "'App'");
    auto theme = std::static_pointer_cast<ComplexParameter>(app->parameters[CMaterialApp::themeIndex]);
    auto dark = std::static_pointer_cast<ComplexParameter>(app->parameters[CMaterialApp::darkThemeIndex]);
    EXPECT_TRUE(theme->enable);
    EXPECT_FALSE(dark->enable);
    EXPECT_EQ(theme->params.size(), 17u);
    EXPECT_EQ(app->singleSlotNames, (std::vector<std::string>{"home"}));
    EXPECT_FALSE(app->wrapInKeyedSubtree);

    auto scaffold = std::dynamic_pointer_cast<CScaffold>(createCatalogueComponent("Scaffold"));
    ASSERT_TRUE(scaffold);
    EXPECT_EQ(scaffold->singleSlotNames,
              (std::vector<std::string>{"appBar", "body", "drawer", "endDrawer", "floatingActionButton",
                                        "bottomNavigationBar", "bottomSheet"}));
    // A stored scaffold without a body gets its Column back; everything else
    // round-trips.
    scaffold->addOrUpdateChildWithKey("appBar", createCatalogueComponent("Container"));
    Json doc = scaffold->toJson();
    doc["childMap"]["body"] = nullptr;
    auto read = std::static_pointer_cast<CScaffold>(Component::fromJson(doc));
    ASSERT_TRUE(*read->singleSlot("body"));
    EXPECT_EQ((*read->singleSlot("body"))->name, "Column");
    EXPECT_EQ((*read->singleSlot("body"))->parentComponent(), read);
    Json again = read->toJson();
    again["childMap"]["body"] = nullptr;
    EXPECT_EQ(dumpJson(again), dumpJson(doc));
}

TEST(ComponentJson, BadDocumentsFailWithTheirPlace)
{
    registerTestKinds();
    struct Case {
        const char *name;
        Json doc;
        const char *message;
    };
    const Case cases[] = {
        {"flag of wrong type", Json{{"name", "Text"}, {"id", "T-1"}, {"defaultBindingDisabled", "yes"}},
         "Component \"Text\" (id T-1): \"defaultBindingDisabled\" is not a boolean"},
        {"parameter not a map", Json{{"name", "Text"}, {"parameters", Json::array({5})}},
         "Component \"Text\": \"parameters\" entry 0 is not a map"},
        {"code not a text", Json{{"name", "Text"}, {"parameters", Json::array({Json{{"code", 3}}})}},
         "Component \"Text\": Parameter \"Text\": \"code\" is not a text"},
        {"child text not JSON", Json{{"name", "Row"}, {"children", Json::array({"{oops"})}},
         "Component \"Row\": \"children\" entry 0 is not JSON"},
        {"unknown binder", Json{{"name", "Text"}, {"dataBinders", Json::array({Json{{"type", "magic"}}})}},
         "Component \"Text\": Unknown DataBinder type: magic"},
        {"nested error names the inner component",
         Json{{"name", "Container"}, {"child", {{"name", "Text"}, {"id", "inner"}, {"defaultBindingDisabled", 1}}}},
         "Component \"Text\" (id inner): \"defaultBindingDisabled\" is not a boolean"},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.name);
        try {
            Component::fromJson(c.doc);
            ADD_FAILURE() << "no error";
        } catch (const AppException &e) {
            EXPECT_EQ(std::string(e.what()), c.message);
        }
    }
}

TEST(ComponentJson, ToleratesMissingAndOddOptionalKeys)
{
    registerTestKinds();
    auto text = Component::fromJson(Json{{"name", "Text"},
                                         {"parameters", "none"},
                                         {"extra", 3},
                                         {"dataBinders", Json::array({1, "x"})},
                                         {"dynamicOptions", {{"labelExpression", "x"}}},
                                         {"defaultParameters", Json::array({nullptr, 4})}});
    EXPECT_TRUE(text->extra.empty());
    EXPECT_TRUE(text->dataBinders.empty());
    EXPECT_FALSE(text->dynamicOptions);
    EXPECT_EQ(Component::fromJson(Json{{"noName", true}})->name, "Container");
    EXPECT_EQ(Component::fromJson(Json(42))->name, "Container");
}

TEST(ComponentJson, DeepNestingIsRefused)
{
    Json doc = {{"name", "Container"}};
    for (int i = 0; i < kMaxComponentDepth + 5; ++i)
        doc = Json{{"name", "Container"}, {"child", std::move(doc)}};
    EXPECT_THROW(Component::fromJson(doc), AppException);
}

TEST(ComponentJson, CompactFormOfNetworkImages)
{
    registerTestKinds();
    std::map<std::string, std::string> refs;
    Component::stockImageReferenceHook() = [&](const std::string &k, const std::string &v) { refs[k] = v; };
    auto image = make("Image.network");
    image->parameters[0]->compiler.code = "'https://img.example/cat.png'";
    image->extra["tags"] = "cat, animal";
    Json shrink = image->toShrinkJson(true);
    const std::string key = "donotchange_" + image->id();
    EXPECT_EQ(shrink["props"]["imageRef"], key);
    EXPECT_EQ(shrink["props"]["imageTags"], "cat, animal");
    EXPECT_FALSE(shrink["props"].contains("url"));
    EXPECT_EQ(refs[key], "'https://img.example/cat.png'");

    image->extra["tags"] = "donotchange_x";
    EXPECT_FALSE(image->toShrinkJson()["props"].contains("imageTags"));
    Component::stockImageReferenceHook() = nullptr;
}

TEST(ComponentJson, CompactFormOfHolders)
{
    registerTestKinds();
    auto scaffold = make<CustomNamedHolder>("Scaffold");
    auto body = make<MultiHolder>("Column");
    body->addChild(make("Text"));
    scaffold->addOrUpdateChildWithKey("body", body);
    Json shrink = scaffold->toShrinkJson();
    EXPECT_FALSE(shrink.contains("id"));
    EXPECT_EQ(shrink["name"], "Scaffold");
    EXPECT_EQ(shrink["slots"].size(), 2u); // empty single slots are left out
    EXPECT_EQ(shrink["slots"]["body"]["children"][0]["name"], "Text");
    EXPECT_EQ(shrink["slots"]["persistentFooterButtons"], Json::array());
    // Empty values do not reach the props.
    EXPECT_FALSE(shrink["slots"]["body"]["children"][0]["props"].contains("text"));
}

// Stored parameter lists of the catalogue's kinds, in their full order;
// the kinds build only some of them yet.
TEST(ComponentJson, KnownKindsNeverDropOrMoveAStoredParameter)
{
    const testing::CatalogueKinds catalogue;
    struct Case {
        const char *name;
        const char *parameters;
        // Argument name to the code the built parameter must read.
        std::map<std::string, std::string> read;
    };
    const Case cases[] = {
        {"Column",
         R"j([{"code":"MainAxisAlignment.center","value":"center"},{"code":"","value":"start"},{"code":"","value":"min"},{"code":"12"},{"code":"","value":"alphabetic"}])j",
         {{"mainaxisalignment", "MainAxisAlignment.center"}}},
        {"Row", R"j([{"code":"","value":"start"},{"code":"","value":"center"},{"code":"","value":"min"},{"code":"8.5"}])j", {}},
        {"Container",
         R"j([{"code":"EdgeInsets.all(4)","value":"all"},{"code":"120"},{"code":"40"},{"code":"","value":"none"},null,{"code":"","params":[]},{"code":"","value":"none"}])j",
         {{"width", "120"}, {"height", "40"}}},
        {"Flex",
         R"j([{"code":"","value":"end"},{"code":"","value":"start"},{"code":"","value":"max"},{"code":"","value":"vertical"},{"code":"4"},null,{"code":"later"}])j",
         {}},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(std::string(c.name) + " " + c.parameters);
        Json doc = Component::fromJson(Json{{"name", c.name}})->toJson();
        doc["parameters"] = *parseJson(c.parameters);
        auto read = Component::fromJson(doc);
        for (const auto &[argument, code] : c.read) {
            const Parameter *found = nullptr;
            for (const auto &p : read->parameters)
                if (p && p->idName() == argument)
                    found = p.get();
            ASSERT_NE(found, nullptr) << argument;
            EXPECT_EQ(found->compiler.code, code) << argument;
        }
        // Written back in place, through copies too.
        EXPECT_EQ(dumpJson(read->toJson()["parameters"]), dumpJson(doc["parameters"]));
        EXPECT_EQ(dumpJson(read->clone(nullptr, true)->toJson()["parameters"]), dumpJson(doc["parameters"]));
        EXPECT_EQ(dumpJson(copyThroughJson(read)->toJson()), dumpJson(read->toJson()));
    }
    Json flex = Component::fromJson(Json{{"name", "Flex"}})->toJson();
    flex["parameters"] = *parseJson(cases[3].parameters);
    EXPECT_EQ(std::static_pointer_cast<CFlex>(Component::fromJson(flex))->direction(), Axis::vertical);
    // A fresh Container puts its size where stored documents hold it.
    auto box = Component::fromJson(Json{{"name", "Container"}});
    box->parameters[0]->compiler.code = "33";
    EXPECT_EQ(box->toJson()["parameters"][1]["code"], "33");
    EXPECT_TRUE(box->toJson()["parameters"][0].is_null());
}

// A stored list shorter than the kind's parameters is written back as long
// as it was, until a parameter past its end changes.
TEST(ComponentJson, ShortStoredParameterListsKeepTheirLength)
{
    const testing::CatalogueKinds catalogue;
    struct Case {
        const char *name;
        const char *parameters;
        size_t changed;       // index into the built parameters, changed after the read
        size_t writtenLength; // of the list once it changed
    };
    const Case cases[] = {
        {"Container", R"j([{"code":"","enable":false},{"code":"","enable":false}])j", 1, 3}, // height sits at 2
        {"Container", R"j([])j", 0, 2},
        {"Column", R"j([{"code":"","value":"start"}])j", 2, 3},
        {"Row", R"j([])j", 0, 1},
        {"Flex", R"j([{"code":"","value":"end"}])j", 0, 4}, // direction sits at 3
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(std::string(c.name) + " " + c.parameters);
        Json doc = Component::fromJson(Json{{"name", c.name}})->toJson();
        doc["parameters"] = *parseJson(c.parameters);
        auto read = Component::fromJson(doc);
        EXPECT_EQ(dumpJson(read->toJson()), dumpJson(doc));
        EXPECT_EQ(dumpJson(read->clone(nullptr, true)->toJson()["parameters"]), dumpJson(doc["parameters"]));

        read->parameters[c.changed]->compiler.code = "7";
        const Json written = read->toJson()["parameters"];
        ASSERT_EQ(written.size(), c.writtenLength);
        EXPECT_EQ(written.back()["code"], "7");
        for (size_t i = 0; i < doc["parameters"].size(); ++i)
            EXPECT_EQ(written[i], doc["parameters"][i]) << i;
    }
}

} // namespace
} // namespace brevane
