#include <gtest/gtest.h>

#include "models/actions/action_model.h"
#include "models/project/project_model.h"
#include "models/vyk_ui_core/component/component_callbacks.h"
#include "models/vyk_ui_core/component/widget_state_spec.h"

#include "../vyk_ui_core/test_kinds.h"

namespace brevane {
namespace {

Json source(Json origin)
{
    return Json{{"source", std::move(origin)}};
}

// A page "Home" with a text field (which exposes its value) and a button.
struct Page {
    VykProject project{"Shop"};
    ComponentPtr field = testing::make("TextField");
    ComponentPtr button = testing::make("ElevatedButton");

    Page()
    {
        auto page = std::make_unique<Screen>("Home", dateTimeNow(), 0, Screen::Options{.id = "home", .project = &project});
        field->setId("field-1");
        auto column = std::make_shared<CColumn>();
        column->addChild(field);
        column->addChild(button);
        page->updateRoot(column);
        project.screens.push_back(std::move(page));
    }
};

TEST(ActionExportIssue, BindingsTheStepCannotReadWhereItRunsBlockTheExport)
{
    Page page;
    ASSERT_TRUE(page.field->widgetState());
    const Json gone = source({{"type", "widgetState"}, {"componentId", "gone-1"}, {"componentName", "Old field"}});
    const std::string goneLabel = ValueSource(gone).displayLabel();
    const std::string noWidget =
        "\", but no widget on this page exposes that state, so the exported app would receive no value. Bind it again "
        "to a widget on this page.";
    struct Case {
        Json message;
        std::optional<std::string> issue;
    };
    const std::vector<Case> cases = {
        {source({{"type", "widgetState"}, {"componentId", "field-1"}}), std::nullopt},
        {gone, "Show Message reads \"" + goneLabel + noWidget},
        // Code that names a component counts as well.
        {source({{"type", "custom"}, {"code", "widgetStateField(\"gone-2\", 'name')"}}),
         "Show Message reads \"Widget State · gone-2" + noWidget},
        {source({{"type", "custom"}, {"code", "widgetState('field-1')"}}), std::nullopt},
    };
    const ComponentActionEvent event = ComponentActionEvent::of(*page.button, "onPressed");
    for (const Case &c : cases) {
        const ActionModel step = ActionModel::fromJson(Json{{"type", "showSnackBar"}, {"message", c.message}}, "onPressed");
        const auto issue = step.exportIssue(&page.project, &event);
        EXPECT_EQ(issue ? std::optional<std::string>(issue->message) : std::nullopt, c.issue) << c.message.dump();
        if (issue)
            EXPECT_TRUE(issue->blocking);
    }

    const ActionModel readsGone = ActionModel::fromJson(Json{{"type", "showSnackBar"}, {"message", gone}}, "onPressed");
    // Without a component, or with one on no page, there is no page to ask.
    EXPECT_FALSE(readsGone.exportIssue(&page.project, nullptr));
    auto loose = testing::make("ElevatedButton");
    const ComponentActionEvent looseEvent = ComponentActionEvent::of(*loose, "onPressed");
    EXPECT_FALSE(readsGone.exportIssue(&page.project, &looseEvent));

    // A Current Item read outside a repeating list blocks too, with or
    // without a component.
    const ActionModel readsItem = ActionModel::fromJson(
        Json{{"type", "showSnackBar"}, {"message", source({{"type", "listItem"}, {"builderId", "list-1"}})}},
        "onPressed");
    for (const ComponentActionEvent *e : {&event, static_cast<const ComponentActionEvent *>(nullptr)}) {
        const auto issue = readsItem.exportIssue(&page.project, e);
        ASSERT_TRUE(issue);
        EXPECT_TRUE(issue->blocking);
        EXPECT_NE(issue->message.find("is only available inside the item template of a repeating list"),
                  std::string::npos);
    }
}

} // namespace
} // namespace brevane
