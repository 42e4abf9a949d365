#include "models/vyk_ui_core/component/custom_component.h"
#include "models/project/project_fixtures.h"

#include "components/built_in/app_structure.h"
#include "models/project/project_documents.h"
#include "models/api/api_group_model.h"
#include "models/project/project_model.h"
#include "models/vyk_ui_core/data_binder.h"
#include "common/service_registry.h"
#include "parameter/user_project_collection.h"

#include <gtest/gtest.h>

#include <set>

namespace brevane {
namespace {

std::set<std::string> componentIds(const ComponentPtr &root)
{
    std::set<std::string> ids;
    if (root)
        root->forEach([&](const ComponentPtr &c) {
            ids.insert(c->id());
            return false;
        });
    return ids;
}

TEST(ProjectCopy, EveryComponentGetsANewIdAndReferencesFollowTheCopies)
{
    const testing::CatalogueKinds catalogue;
    auto source = ProjectDocuments::fromBundle(testing::loadProjectFixture("shop_two_apps.json")).read();
    Screen &home = *source->screens[0];
    auto scaffold = std::static_pointer_cast<CScaffold>(home.rootComponent());
    const ComponentPtr body = *scaffold->singleSlot("body");
    // A reference inside the page: the body's value follows the page frame.
    body->dataBinders.push_back(std::make_unique<ComponentValueBinder>(scaffold->id(), "Scaffold"));
    // A page-load step that opens another page of the project.
    home.onPageLoad.push_back(ActionModel::fromJson(Json{{"type", "navigate"}, {"screenId", source->screens[1]->id()}}, "onLoad"));

    const auto copy = source->clone();
    std::set<std::string> sourceIds = componentIds(source->rootComponent());
    for (const auto &page : source->screens)
        sourceIds.merge(componentIds(page->rootComponent()));
    ASSERT_GT(sourceIds.size(), 5u);
    const std::string copyText = dumpJson(ProjectDocuments::of(*copy).toBundle());
    for (const std::string &id : sourceIds)
        EXPECT_EQ(copyText.find("\"" + id + "\""), std::string::npos) << id;
    // Ids inside encoded list children are new too.
    for (const std::string &id : {"ProductCard-p1c2d", "ElevatedButton-b7t8n", "InkWell-1nk0w"})
        EXPECT_EQ(copyText.find(id), std::string::npos) << id;

    Screen &homeCopy = *copy->screens[0];
    auto scaffoldCopy = std::static_pointer_cast<CScaffold>(homeCopy.rootComponent());
    const ComponentPtr bodyCopy = *scaffoldCopy->singleSlot("body");
    ASSERT_EQ(bodyCopy->dataBinders.size(), 1u);
    EXPECT_EQ(static_cast<ComponentValueBinder &>(*bodyCopy->dataBinders[0]).targetComponentId, scaffoldCopy->id());
    ASSERT_EQ(homeCopy.onPageLoad.size(), 1u);
    EXPECT_EQ(homeCopy.onPageLoad[0].toJson()["screenId"], copy->screens[1]->id());
    // The source keeps its own references.
    EXPECT_EQ(static_cast<ComponentValueBinder &>(*body->dataBinders[0]).targetComponentId, scaffold->id());
    EXPECT_EQ(home.onPageLoad[0].toJson()["screenId"], source->screens[1]->id());
}

TEST(ProjectCopy, PageCopyRefersToItsOwnComponents)
{
    const testing::CatalogueKinds catalogue;
    auto project = ProjectDocuments::fromBundle(testing::loadProjectFixture("shop_two_apps.json")).read();
    Screen &home = *project->screens[0];
    auto scaffold = std::static_pointer_cast<CScaffold>(home.rootComponent());
    const ComponentPtr body = *scaffold->singleSlot("body");
    body->dataBinders.push_back(std::make_unique<ComponentValueBinder>(body->id(), "Column"));
    const auto page = home.clone(9, "Home copy", project.get());
    const ComponentPtr bodyCopy = *std::static_pointer_cast<CScaffold>(page->rootComponent())->singleSlot("body");
    EXPECT_NE(bodyCopy->id(), body->id());
    EXPECT_EQ(static_cast<ComponentValueBinder &>(*bodyCopy->dataBinders[0]).targetComponentId, bodyCopy->id());
    EXPECT_TRUE(componentIds(page->rootComponent()).count(bodyCopy->id()));
}

TEST(ProjectCopy, CustomComponentTreesGetNewIds)
{
    const testing::CatalogueKinds catalogue;
    const auto source = ProjectDocuments::fromBundle(testing::loadProjectFixture("shop_two_apps.json")).read();
    const auto copy = source->clone(Json{{"userId", "u2"}});
    ASSERT_EQ(copy->customComponents.size(), 1u);
    const Json root = copy->customComponents[0]->toMainJson()["root"];
    ASSERT_TRUE(root.is_object());
    EXPECT_NE(root["id"], "Card-k4r9d");
    EXPECT_EQ(root["name"], "Card");
    // Its navigation opens the copied cart page.
    EXPECT_NE(dumpJson(root).find(copy->screens[1]->id()), std::string::npos);
}

TEST(NewProject, StartsEmptyAndBecomesTheOpenProjectWhenActivated)
{
    auto collection = std::make_shared<UserProjectCollection>();
    sl().registerSingleton<UserProjectCollection>(collection);
    const Json user{{"userId", "u1"}, {"email", "a@b.c"}};
    const auto quiet = VykProject::createNewProject("Draft", user, false);
    EXPECT_FALSE(collection->project);
    const auto fresh = VykProject::createNewProject("Fresh", user);
    EXPECT_EQ(UserProjectCollection::openProject(), fresh.get());
    EXPECT_EQ(*fresh->platforms, TargetPlatformSet{TargetPlatformType::mobile});
    EXPECT_TRUE(std::dynamic_pointer_cast<CMaterialApp>(fresh->rootComponent()));
    EXPECT_TRUE(fresh->screens.empty() && fresh->screenIds.empty() && fresh->variables.empty());
    EXPECT_TRUE(fresh->apiGroupModel->isEmpty());
    EXPECT_EQ(fresh->creatorUserId(), "u1");
    EXPECT_NE(fresh->id, quiet->id);
    collection->project.reset();
}

} // namespace
} // namespace brevane
