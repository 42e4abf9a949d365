#include "models/project/project_fixtures.h"

#include "models/project/project_documents.h"
#include "models/project/project_model.h"
#include "models/vyk_ui_core/component/custom_component.h"

#include <gtest/gtest.h>

namespace brevane {
namespace {

size_t positionOf(const VykProject &project, const std::string &pageId)
{
    for (size_t i = 0; i < project.screens.size(); ++i)
        if (project.screens[i]->id() == pageId)
            return i;
    return project.screens.size();
}

std::unique_ptr<VykProject> shop()
{
    return ProjectDocuments::fromBundle(testing::loadProjectFixture("shop_two_apps.json")).read();
}

TEST(ProjectCopyAudit, PageListMainPageAndSignInPageFollowPositions)
{
    const testing::CatalogueKinds catalogue;
    auto source = shop();
    ASSERT_EQ(source->screens.size(), 4u);
    ASSERT_TRUE(source->mainScreen);
    const size_t main = positionOf(*source, source->mainScreen->id());
    const size_t afterLogin = positionOf(*source, *source->settings.afterLoginScreenId());
    ASSERT_LT(afterLogin, 4u);
    // A listed page that does not exist, and an existing page left unlisted.
    source->screenIds = {"pgGone", source->screens[2]->id(), source->screens[0]->id(), source->screens[1]->id()};
    const auto copy = source->clone();
    ASSERT_EQ(copy->screens.size(), 4u);
    EXPECT_EQ(copy->screenIds, (std::vector<std::string>{copy->screens[2]->id(), copy->screens[0]->id(),
                                                         copy->screens[1]->id(), copy->screens[3]->id()}));
    EXPECT_EQ(copy->mainScreen, copy->screens[main].get());
    EXPECT_EQ(copy->settings.afterLoginScreenId(), copy->screens[afterLogin]->id());
    for (size_t i = 0; i < copy->screens.size(); ++i)
        EXPECT_NE(copy->screens[i]->id(), source->screens[i]->id());

    source->mainScreen = nullptr;
    source->settings.setAfterLoginScreenId(std::string("pgGone"));
    const auto bare = source->clone();
    EXPECT_EQ(bare->mainScreen, nullptr);
    EXPECT_FALSE(bare->settings.afterLoginScreenId());
}

TEST(ProjectCopyAudit, OwnerEventsAndPublicCopies)
{
    const testing::CatalogueKinds catalogue;
    const auto source = shop();
    const auto anonymous = source->clone();
    EXPECT_FALSE(anonymous->createdBy);
    EXPECT_FALSE(anonymous->creatorUserId());
    EXPECT_EQ(anonymous->customComponents.at(0)->toMainJson()["userId"], "user_8fK2mQ");
    EXPECT_NE(anonymous->id, source->id);
    EXPECT_EQ(anonymous->id.size(), 28u);
    EXPECT_NE(anonymous->customComponents[0]->viewableId(), source->customComponents[0]->viewableId());
    EXPECT_TRUE(anonymous->isDraft);
    // Events keep their ids; their steps open the copied pages.
    const size_t cart = positionOf(*source, "pgCart0000000000000000000002");
    ASSERT_LT(cart, 4u);
    const Json events = ProjectDocuments::of(*anonymous).toBundle()["project"]["events"];
    ASSERT_EQ(events.size(), 1u);
    EXPECT_EQ(events[0]["id"], "evCheckout");
    EXPECT_EQ(events[0]["actions"][0]["screenId"], anonymous->screens[cart]->id());
    EXPECT_EQ(ProjectDocuments::of(*source).toBundle()["project"]["events"][0]["actions"][0]["screenId"],
              "pgCart0000000000000000000002");

    const auto owned = source->clone(Json{{"userId", "u2"}, {"email", "b@c.d"}},
                                     ProjectCloneOptions{.isPublic = true, .name = std::string("Shop copy")});
    EXPECT_EQ(owned->name, "Shop copy");
    EXPECT_EQ(owned->creatorUserId(), "u2");
    EXPECT_EQ(owned->customComponents.at(0)->toMainJson()["userId"], "u2");
    EXPECT_TRUE(owned->settings.collaborators().empty());
    EXPECT_FALSE(owned->settings.firebaseEnabled());
    EXPECT_FALSE(owned->settings.supabaseEnabled());
    EXPECT_FALSE(source->settings.collaborators().empty());
}

} // namespace
} // namespace brevane
