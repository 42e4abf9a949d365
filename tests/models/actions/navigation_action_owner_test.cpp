#include <gtest/gtest.h>

#include "models/actions/vyk_event.h"

#include "models/actions/navigation_action_owner.h"
#include "models/project/project_model.h"
#include "models/screen_model.h"
#include "models/vyk_ui_core/component/custom_component.h"
#include "../vyk_ui_core/test_kinds.h"

namespace brevane {
namespace {

ComponentPtr buttonWith(const std::string &type)
{
    auto button = testing::make("ElevatedButton");
    button->clickable()->actionList().push_back(ActionModel::fromJson(Json{{"type", type}}, "onPressed"));
    return button;
}

TEST(NavigationActionOwner, EveryActionListInWalkOrderWithItsOwner)
{
    VykProject project("Shop");
    project.events.push_back(VykEvent::fromJson(Json{{"id", "ev"}, {"actions", Json::array({Json{{"type", "showSnackBar"}}})}}, ""));
    auto page = std::make_unique<Screen>("Home", dateTimeNow(), 0, Screen::Options{.id = "home", .project = &project});
    auto column = std::make_shared<CColumn>();
    column->addChild(testing::make("ElevatedButton"));  // no actions: not an owner
    column->addChild(buttonWith("haptic_feedback"));
    page->updateRoot(column);
    page->onPageLoad.push_back(ActionModel::fromJson(Json{{"type", "launch_url"}}, "onPageLoad"));
    Screen *home = page.get();
    project.screens.push_back(std::move(page));
    auto card = std::make_shared<StatelessComponent>("cc-card", "Card", 0, std::string(), std::string(),
                                                     CustomComponentScope{.project = &project});
    card->updateRoot(buttonWith("copy_to_clipboard"));
    project.customComponents.push_back(card);

    struct Seen {
        NavigationActionOwnerKind kind;
        std::string name;
        bool component;
        std::string firstStep;
        bool operator==(const Seen &) const = default;
    };
    std::vector<Seen> seen;
    for (const NavigationActionOwner &owner : NavigationActionOwner::all(project)) {
        EXPECT_EQ(owner.page != nullptr, owner.kind == NavigationActionOwnerKind::page);
        EXPECT_EQ(owner.customComponent != nullptr, owner.kind == NavigationActionOwnerKind::customComponent);
        seen.push_back({owner.kind, owner.name, owner.component != nullptr,
                        owner.actions().empty() ? "" : owner.actions().front().canonicalType()});
    }
    using K = NavigationActionOwnerKind;
    EXPECT_EQ(seen, (std::vector<Seen>{{K::project, "Shop", false, "show_snack_bar"},
                                       {K::page, "Home", false, "launch_url"},
                                       {K::page, "Home", true, "haptic_feedback"},
                                       {K::customComponent, "Card", true, "copy_to_clipboard"}}));
    EXPECT_EQ(NavigationActionOwner::all(project)[1].page, home);
}

} // namespace
} // namespace brevane
