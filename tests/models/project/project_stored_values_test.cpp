#include <gtest/gtest.h>

#include "common/app_exception.h"
#include "models/project/project_documents.h"
#include "models/project/project_model.h"
#include "models/vyk_ui_core/component/custom_component.h"
#include "project_fixtures.h"

namespace brevane {
namespace {

Json customDocument(const std::string &id, const std::string &name, Json root)
{
    return Json{{"id", id}, {"name", name}, {"userId", "u"}, {"type", "stateless"}, {"root", std::move(root)}};
}

Json box(const std::string &id, Json child = nullptr)
{
    return Json{{"id", id}, {"name", "Container"}, {"child", std::move(child)}};
}

// A map nested `depth` levels, built in place (a copy would recurse).
void nestInPlace(Json &into, int depth)
{
    Json *at = &into;
    for (int i = 0; i < depth; ++i)
        at = &((*at)["k"] = Json::object());
}

TEST(ProjectStoredValues, NumbersAreKeptOrRefusedNeverChanged)
{
    // A version beyond the signed range would come back as -1.
    const Json big = *parseJson(R"j({"id":"p","name":"P","schemaVersion":18446744073709551615})j");
    try {
        VykProject::fromJson(big);
        ADD_FAILURE() << "accepted";
    } catch (const AppException &e) {
        EXPECT_NE(std::string(e.what()).find("schemaVersion"), std::string::npos) << e.what();
    }
    const Json largest = *parseJson(R"j({"id":"p","name":"P","schemaVersion":9223372036854775807})j");
    EXPECT_EQ(dumpJson(VykProject::fromJson(largest)->toJson()["schemaVersion"]), "9223372036854775807");
    EXPECT_THROW(Screen::fromJson(*parseJson(R"j({"id":"s","name":"S","schemaVersion":9223372036854775808})j"), nullptr),
                 AppException);

    // App colours: a 32-bit colour is the app's; any other number is kept
    // as it was stored.
    const Json apps = *parseJson(R"j([{"id":"default","name":"A","color":4294967295},
                                      {"id":"b","name":"B","color":8589934591},
                                      {"id":"c","name":"C","color":-1}])j");
    const auto read = ProjectApp::listFromJson(apps);
    ASSERT_EQ(read.size(), 3u);
    EXPECT_EQ(read[0].colorValue, 0xFFFFFFFFu);
    EXPECT_FALSE(read[1].colorValue);
    EXPECT_FALSE(read[2].colorValue);
    for (size_t i = 0; i < read.size(); ++i) {
        EXPECT_EQ(dumpJson(read[i].toJson()["color"]), dumpJson(apps[i]["color"])) << i;
        EXPECT_EQ(dumpJson(read[i].clone({}).toJson()["color"]), dumpJson(apps[i]["color"])) << i;
    }
}

TEST(ProjectStoredValues, CustomComponentsContainingEachOtherFailTheCopyClearly)
{
    const testing::CatalogueKinds catalogue;
    const Json bundle{
        {"project", {{"id", "p"}, {"name", "P"}}},
        {"pages", Json::array()},
        {"customComponents",
         {customDocument("ccA", "CardA", box("a1", Json{{"id", "b-in-a"}, {"name", "CardB"}})),
          customDocument("ccB", "CardB", box("b1", Json{{"id", "a-in-b"}, {"name", "CardA"}}))}}};
    const auto project = ProjectDocuments::fromBundle(bundle).read();
    ASSERT_EQ(project->customComponents.size(), 2u);
    try {
        project->clone();
        ADD_FAILURE() << "copied";
    } catch (const AppException &e) {
        EXPECT_NE(std::string(e.what()).find("contains itself"), std::string::npos) << e.what();
    }
    // The project itself is untouched and still writes.
    EXPECT_NO_THROW(ProjectDocuments::of(*project).toBundle());
}

TEST(ProjectStoredValues, DeepMapsFailTheWritersClearly)
{
    Json deep = Json::object();
    nestInPlace(deep, 100000);
    EXPECT_THROW(dumpJson(deep), AppException);
    EXPECT_THROW(dumpJson(deep, 1), AppException);
    Json shallow = Json::object();
    nestInPlace(shallow, 1999);
    EXPECT_NO_THROW(dumpJson(shallow));
    EXPECT_TRUE(parseJson(dumpJson(shallow)));

    VykProject project("P");
    project.id = "p";
    auto page = std::make_unique<Screen>("Home", dateTimeNow(), 0, Screen::Options{.project = &project});
    nestInPlace(page->extra, 100000);
    EXPECT_THROW(page->toJson(), AppException);
    project.screens.push_back(std::move(page));
    EXPECT_THROW(ProjectDocuments::bundleText(project), AppException);
    project.screens.clear();
    Json pageDoc{{"id", "s"}, {"name", "S"}, {"extra", Json::object()}};
    nestInPlace(pageDoc["extra"], 100000);
    EXPECT_THROW(Screen::fromJson(pageDoc, &project), AppException);

    Json design = Json::object();
    nestInPlace(design, 100000);
    Json settings{{"systemDesign", Json::object()}};
    nestInPlace(settings["systemDesign"], 100000);
    EXPECT_THROW(ProjectSettingsModel::fromJson(settings), AppException);
    project.settings.setSystemDesign(std::move(design));
    EXPECT_THROW(project.toJson(), AppException);
}

TEST(ProjectStoredValues, CustomComponentNamedLikeACatalogueKind)
{
    const testing::CatalogueKinds catalogue;
    const Json column = *parseJson(R"j({"id":"col-root","name":"Column","parameters":[{"code":"","value":"end"},{"code":"","value":"start"},{"code":"","value":"min"}],"defaultParameters":[null,null,null,null,null,null],"children":[]})j");
    Json custom = customDocument("ccCol", "Column", column);
    custom["arguments"] = *parseJson(R"j([{"name":"title","dataType":{"name":"String","vyk_name":null,"generics":null}}])j");
    const Json instance = *parseJson(R"j({"id":"inst-1","name":"Column","parameters":[],"defaultParameters":[null,null,null,null,null,null],"arguments":["'Hi'"],"argumentValues":{"title":"'Hi'"}})j");
    Json page{{"id", "s1"}, {"name", "One"}, {"root", column}};
    page["root"]["id"] = "col-page";
    page["root"]["children"] = Json::array({dumpJson(instance)});
    const Json bundle{{"project", {{"id", "p"}, {"name", "P"}}}, {"pages", {page}}, {"customComponents", {custom}}};
    const auto project = ProjectDocuments::fromBundle(bundle).read();

    // The definition keeps its own root, a catalogue Column.
    ASSERT_TRUE(project->customComponents[0]->rootComponent());
    EXPECT_EQ(dumpJson(project->customComponents[0]->rootComponent()->toJson()), dumpJson(column));
    // The page's Column keeps its values and its child stays an instance
    // with its arguments.
    const Json written = project->screens[0]->toJson()["root"];
    EXPECT_EQ(written["parameters"], column["parameters"]);
    ASSERT_EQ(written["children"].size(), 1u);
    const Json child = *parseJson(written["children"][0].get<std::string>());
    EXPECT_EQ(child["arguments"], instance["arguments"]);
    EXPECT_EQ(child["argumentValues"], instance["argumentValues"]);
}

TEST(ProjectAnalysis, IdsAndNamesHeldTwiceAreReported)
{
    const testing::CatalogueKinds catalogue;
    const Json bundle{
        {"project", {{"id", "p"}, {"name", "P"}}},
        {"pages",
         {{{"id", "s1"}, {"name", "One"}, {"root", box("dup", box("x1"))}},
          {{"id", "s1"}, {"name", "Two"}, {"root", box("dup")}}}},
        {"customComponents",
         {customDocument("cc1", "Card", box("c1")), customDocument("cc2", "Card", box("c2")),
          customDocument("cc3", "Column", box("c3"))}}};
    const auto project = ProjectDocuments::fromBundle(bundle).read();
    project->analyzeProject();
    std::vector<std::string> titles;
    for (const auto &issue : project->analysisReport->issues)
        titles.push_back(issue.title());
    for (const char *expected : {"Duplicate page id", "Duplicate custom component name",
                                 "Custom component named like a built-in component", "Duplicate component id"})
        EXPECT_NE(std::find(titles.begin(), titles.end(), expected), titles.end()) << expected;

    // The realistic project has none of these.
    const auto shop = ProjectDocuments::fromBundle(testing::loadProjectFixture("shop_two_apps.json")).read();
    shop->analyzeProject();
    for (const auto &issue : shop->analysisReport->issues)
        EXPECT_EQ(issue.title().find("Duplicate"), std::string::npos) << issue.message;
}

} // namespace
} // namespace brevane
