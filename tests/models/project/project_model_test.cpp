#include <gtest/gtest.h>

#include "common/app_exception.h"
#include "models/api/api_group_model.h"
#include "components/built_in/app_structure.h"
#include "models/project/app_scope.h"
#include "models/project/project_documents.h"
#include "models/vyk_ui_core/component/custom_component.h"
#include "project_fixtures.h"

namespace brevane {
namespace {

using testing::loadProjectFixture;

TEST(ProjectDocuments, RealisticProjectRoundTripsExactly)
{
    const testing::CatalogueKinds catalogue;
    const Json bundle = loadProjectFixture("shop_two_apps.json");
    const auto project = ProjectDocuments::fromBundle(bundle).read();
    EXPECT_EQ(project->screens.size(), 4u);
    EXPECT_EQ(project->mainScreen, project->screens[0].get());
    EXPECT_EQ(project->apps.size(), 2u);
    EXPECT_EQ(dumpJson(ProjectDocuments::of(*project).toBundle(), 1), dumpJson(bundle, 1));
}

TEST(ProjectDocuments, OlderDocumentReadsWithDefaultsAndThenRoundTrips)
{
    const testing::CatalogueKinds catalogue;
    const auto project = ProjectDocuments::fromBundle(loadProjectFixture("notes_legacy.json")).read();
    EXPECT_EQ(*project->platforms, (TargetPlatformSet{TargetPlatformType::desktop, TargetPlatformType::web}));
    EXPECT_EQ(project->creatorUserId(), "old_user");
    EXPECT_EQ(project->schemaVersion, 1);
    EXPECT_EQ(project->actionCode, "");
    EXPECT_TRUE((*project->variables.find("fontSize"))->uiAttached);
    ASSERT_EQ(project->events.size(), 2u);
    EXPECT_EQ(project->events[0].id, "legacy_event_0");
    EXPECT_EQ(project->events[0].name, "Event");
    EXPECT_EQ(project->events[1].id, "legacy_event_1");
    EXPECT_EQ(project->events[1].name, "Save");
    EXPECT_EQ(project->dataRelationships.size(), 1u);
    EXPECT_TRUE(project->apps.empty());
    EXPECT_FALSE(project->templateSnapshot);
    EXPECT_EQ(project->appState.size(), 1u);
    EXPECT_EQ((*project->appState.find("notes"))->initialValue(), "[]");

    const Json written = project->toJson();
    EXPECT_EQ(written["schemaVersion"], 1);
    EXPECT_EQ(written["createdBy"], (Json{{"userId", "old_user"}, {"email", "old@example.com"}}));
    EXPECT_EQ(written["apiModel"]["apis"].size(), 1u);
    EXPECT_FALSE(written.contains("apps"));

    const Screen &list = *project->screens[0];
    EXPECT_EQ(list.index, 0);
    EXPECT_EQ(list.schemaVersion, 1);
    EXPECT_EQ(list.pageAccess, PageAccess::isPublic);
    EXPECT_EQ(list.onPageLoad.size(), 1u);
    EXPECT_EQ(list.actionCode, Screen::defaultPageCode());
    const Screen &edit = *project->screens[1];
    EXPECT_EQ(edit.index, -1);
    EXPECT_TRUE(edit.onPageLoad.empty());
    EXPECT_EQ(edit.toJson()["root"], Json());
    EXPECT_FALSE(edit.toJson().contains("appEvents"));

    const ProjectDocuments once = ProjectDocuments::of(*project);
    const ProjectDocuments twice = ProjectDocuments::of(*once.read());
    EXPECT_EQ(dumpJson(twice.toBundle()), dumpJson(once.toBundle()));
}

TEST(ProjectDocuments, CopyKeepsEveryReferenceInsideTheCopy)
{
    const testing::CatalogueKinds catalogue;
    const auto source = ProjectDocuments::fromBundle(loadProjectFixture("shop_two_apps.json")).read();
    const auto copy = source->clone(Json{{"userId", "new_owner"}, {"email", "n@example.com"}});
    const std::string text = dumpJson(ProjectDocuments::of(*copy).toBundle());
    for (const auto &page : source->screens)
        EXPECT_EQ(text.find(page->id()), std::string::npos) << page->id();
    EXPECT_EQ(text.find("ccProductCard000000000000001"), std::string::npos);
    EXPECT_EQ(text.find(source->id), std::string::npos);

    ASSERT_EQ(copy->screens.size(), 4u);
    const std::string cartId = copy->screens[1]->id();
    EXPECT_EQ(copy->screenIds.size(), 4u);
    EXPECT_EQ(copy->mainScreen, copy->screens[0].get());
    EXPECT_EQ(copy->settings.afterLoginScreenId(), copy->screens[3]->id());
    // A navigation inside a list child (stored as encoded text) opens the copied page.
    EXPECT_NE(dumpJson(copy->screens[0]->rootComponent()->toJson()).find(cartId), std::string::npos);
    EXPECT_NE(dumpJson(copy->events[0].toJson()).find(cartId), std::string::npos);
    EXPECT_EQ(copy->events[0].id, "evCheckout");
    EXPECT_EQ(copy->customComponents[0]->userId, "new_owner");
    EXPECT_EQ(copy->apps[1]->entryScreenId, copy->screens[2]->id());
    EXPECT_TRUE(copy->isDraft);
    EXPECT_EQ(copy->creatorUserId(), "new_owner");
    // The source is untouched.
    EXPECT_EQ(dumpJson(ProjectDocuments::of(*source).toBundle(), 1),
              dumpJson(loadProjectFixture("shop_two_apps.json"), 1));
}

TEST(ProjectDocuments, PageAndShellRootsAreComponentTrees)
{
    const testing::CatalogueKinds catalogue;
    const auto project = ProjectDocuments::fromBundle(loadProjectFixture("shop_two_apps.json")).read();
    auto app = std::dynamic_pointer_cast<CMaterialApp>(project->rootComponent());
    ASSERT_TRUE(app);
    EXPECT_EQ(app->parentViewable(), project.get());
    EXPECT_EQ(app->parameters[CMaterialApp::titleIndex]->compiler.code, "'Corner Shop'");
    auto staffRoot = project->scopeOf(project->apps[1].get()).rootComponent();
    ASSERT_TRUE(std::dynamic_pointer_cast<CMaterialApp>(staffRoot));
    EXPECT_NE(staffRoot, project->rootComponent());

    const Screen &home = *project->screens[0];
    auto scaffold = std::dynamic_pointer_cast<CScaffold>(home.rootComponent());
    ASSERT_TRUE(scaffold);
    EXPECT_EQ(scaffold->parentViewable(), &home);
    auto body = std::dynamic_pointer_cast<CColumn>(*scaffold->singleSlot("body"));
    ASSERT_TRUE(body);
    ASSERT_EQ(body->children.size(), 2u);
    // Kinds the catalogue does not have yet are kept whole.
    EXPECT_EQ(body->children[1]->name, "ElevatedButton");
    EXPECT_NE(dumpJson(body->children[1]->toJson()).find("pgCart0000000000000000000002"), std::string::npos);
    auto orders = std::static_pointer_cast<CScaffold>(project->screens[3]->rootComponent());
    EXPECT_EQ((*orders->singleSlot("appBar"))->name, "AppBar");

    // A page copy has its own tree; a new page starts with a Scaffold.
    auto copy = home.clone(5, "Home 2", project.get());
    EXPECT_NE(copy->rootComponent(), home.rootComponent());
    EXPECT_EQ(copy->rootComponent()->parentViewable(), copy.get());
    // Same tree, new component ids.
    EXPECT_NE(copy->rootComponent()->id(), home.rootComponent()->id());
    auto copiedBody = std::dynamic_pointer_cast<CColumn>(
        *std::static_pointer_cast<CScaffold>(copy->rootComponent())->singleSlot("body"));
    ASSERT_TRUE(copiedBody);
    ASSERT_EQ(copiedBody->children.size(), 2u);
    EXPECT_NE(copiedBody->children[1]->id(), body->children[1]->id());
    EXPECT_EQ(copiedBody->children[1]->name, "ElevatedButton");
    auto blank = Screen::otherScreen("Blank", project.get(), 6);
    EXPECT_TRUE(std::dynamic_pointer_cast<CScaffold>(blank->rootComponent()));

    // A broken tree fails the page read with the component's place.
    Json bad = project->screens[1]->toJson();
    bad["root"] = Json{{"name", "Row"}, {"children", Json::array({"{oops"})}};
    try {
        Screen::fromJson(bad, project.get());
        ADD_FAILURE() << "no error";
    } catch (const AppException &e) {
        EXPECT_EQ(std::string(e.what()), "Component \"Row\": \"children\" entry 0 is not JSON");
    }
}

TEST(ProjectDocuments, CopyWithoutUserAndPublicCopy)
{
    const testing::CatalogueKinds catalogue;
    auto source = ProjectDocuments::fromBundle(loadProjectFixture("shop_two_apps.json")).read();
    source->screenIds = {"missing", source->screens[2]->id()};
    const auto copy = source->clone(std::nullopt, {.isPublic = true});
    EXPECT_FALSE(copy->createdBy);
    EXPECT_FALSE(copy->creatorUserId());
    EXPECT_EQ(copy->customComponents[0]->userId, "user_8fK2mQ");
    EXPECT_TRUE(copy->settings.collaborators().empty());
    ASSERT_EQ(copy->screenIds.size(), 4u);
    EXPECT_EQ(copy->screenIds[0], copy->screens[2]->id());
}

TEST(ProjectJson, WrongTypesFailNamingTheKey)
{
    const Json valid{{"id", "p"}, {"name", "P"}};
    struct Row {
        const char *key;
        Json value;
    };
    const Row rows[] = {
        {"id", 5}, {"name", Json::array()}, {"schemaVersion", "3"}, {"variables", Json::object()},
        {"models", 1}, {"events", "x"}, {"dataCollections", Json::object()}, {"settings", Json::array()},
        {"version", "1.0"}, {"apiModel", Json::array()}, {"platforms", Json::array({1})}, {"appState", 4},
    };
    for (const Row &row : rows) {
        Json doc = valid;
        doc[row.key] = row.value;
        try {
            VykProject::fromJson(doc);
            ADD_FAILURE() << row.key << " accepted";
        } catch (const AppException &e) {
            EXPECT_NE(std::string(e.what()).find(row.key), std::string::npos) << e.what();
        }
    }
    for (const char *missing : {"id", "name"}) {
        Json doc = valid;
        doc.erase(missing);
        EXPECT_THROW(VykProject::fromJson(doc), AppException) << missing;
    }
    EXPECT_THROW(VykProject::fromJson(Json::array()), AppException);
}

TEST(ProjectJson, DefaultsOfMinimalAndNewProjects)
{
    const auto minimal = VykProject::fromJson(Json{{"id", "p"}, {"name", "P"}});
    EXPECT_EQ(*minimal->platforms, TargetPlatformSet{TargetPlatformType::mobile});
    EXPECT_FALSE(minimal->isDraft);
    EXPECT_TRUE(std::dynamic_pointer_cast<CMaterialApp>(minimal->rootComponent()));
    const Json written = minimal->toJson();
    EXPECT_FALSE(written.contains("apiModel"));
    EXPECT_FALSE(written.contains("dataCollections"));
    EXPECT_EQ(written["userId"], Json());

    const auto platformsFromList = VykProject::fromJson(Json{{"id", "p"}, {"name", "P"}, {"platforms", {"Web", "toaster"}}});
    EXPECT_EQ(*platformsFromList->platforms, (TargetPlatformSet{TargetPlatformType::mobile, TargetPlatformType::web}));

    const auto fresh = VykProject::createNewProject("Fresh", Json{{"userId", "u1"}, {"email", "e"}});
    EXPECT_EQ(fresh->id.size(), 28u);
    EXPECT_EQ(fresh->schemaVersion, 3);
    EXPECT_EQ(fresh->actionCode.size(), 54u);
    EXPECT_TRUE(fresh->isDraft);
    EXPECT_TRUE(fresh->screens.empty());
    EXPECT_EQ(fresh->toJson()["userId"], "u1");

    // A draft writes its endpoints; once stored in the backend it does not.
    fresh->apiGroupModel->apis.push_back(fresh->apiGroupModel->readApi(Json{
        {"name", "list"}, {"baseURL", "https://x.example"}, {"method", "GET"}, {"body", {{"type", "Raw"}, {"code", "{}"}}},
        {"ApiSettings", Json::object()}}));
    EXPECT_TRUE(fresh->toJson().contains("apiModel"));
    fresh->isDraft = false;
    EXPECT_FALSE(fresh->toJson().contains("apiModel"));
}

TEST(ProjectJson, SmallRecords)
{
    EXPECT_FALSE(TemplateSnapshotRef::fromJson(Json{{"templateId", ""}}));
    EXPECT_EQ(TemplateSnapshotRef::fromJson(Json{{"templateId", "t"}, {"revision", 2.7}})->revision, 2);
    EXPECT_EQ(TemplateSnapshotRef::fromJson(Json{{"templateId", "t"}})->revision, 0);
    EXPECT_TRUE(TemplateSnapshotRef::isSnapshotDocument(Json{{"templateSnapshot", {{"templateId", "t"}}}}));
    const VykImage image = VykImage::fromJson(Json::object());
    EXPECT_EQ(image.toString(), "''");
    EXPECT_EQ(image.toJson(), (Json{{"id", nullptr}, {"name", ""}, {"path", nullptr}}));
}

TEST(ProjectJson, DeepNestingIsCappedOrCarried)
{
    std::string deep;
    for (int i = 0; i < 5000; ++i)
        deep += "{\"child\":";
    deep += "null";
    for (int i = 0; i < 5000; ++i)
        deep += "}";
    EXPECT_FALSE(parseJson("{\"id\":\"p\",\"name\":\"P\",\"rootComponent\":" + deep + "}"));

    // Trees deeper than the component reader takes fail the read; trees
    // within it are carried through copies whole, with new ids.
    auto nestedDoc = [](int depth) {
        std::string nested = "null";
        for (int i = 0; i < depth; ++i)
            nested = "{\"id\":\"c" + std::to_string(i) + "\",\"name\":\"Box\",\"child\":" + nested + "}";
        return parseJson("{\"id\":\"p\",\"name\":\"P\",\"rootComponent\":" + nested + "}");
    };
    const auto tooDeep = nestedDoc(1900);
    ASSERT_TRUE(tooDeep);
    EXPECT_THROW(VykProject::fromJson(*tooDeep), AppException);
    const auto doc = nestedDoc(300);
    ASSERT_TRUE(doc);
    const auto project = VykProject::fromJson(*doc);
    const auto copy = project->clone();
    const Json copied = copy->toJson()["rootComponent"];
    const Json *a = &copied, *b = &(*doc)["rootComponent"];
    int depth = 0;
    for (; a->is_object() && b->is_object(); a = &(*a)["child"], b = &(*b)["child"], ++depth) {
        EXPECT_EQ((*a)["name"], (*b)["name"]);
        EXPECT_NE((*a)["id"], (*b)["id"]);
    }
    EXPECT_EQ(depth, 300);
    EXPECT_TRUE(a->is_null() && b->is_null());
}

} // namespace
} // namespace brevane
