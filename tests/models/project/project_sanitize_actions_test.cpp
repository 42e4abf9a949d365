#include <gtest/gtest.h>

#include "compiler/function_processor.h"
#include "compiler/processor/processor.h"
#include "models/actions/vyk_event.h"
#include "models/analysis/component_checks.h"
#include "models/project/project_model.h"

#include "../vyk_ui_core/test_kinds.h"

namespace brevane {
namespace {

std::vector<std::string> describe(const std::vector<ProjectSanitizationIssue> &findings)
{
    std::vector<std::string> out;
    for (const auto &f : findings)
        out.push_back(f.place + " | " + f.message + (f.fatal ? " | fatal" : ""));
    return out;
}

std::vector<ActionModel> read(const std::string &text, const std::string &trigger = "onPressed")
{
    std::vector<ActionModel> out;
    for (const Json &a : Json::parse(text))
        out.push_back(ActionModel::fromJson(a, trigger));
    return out;
}

Json json(const std::vector<ActionModel> &actions)
{
    Json out = Json::array();
    for (const ActionModel &a : actions)
        out.push_back(a.toJson());
    return out;
}

// A project with a page "Home" whose button runs `steps`, and events.
struct Fixture {
    VykProject project{"Shop"};
    Screen *page = nullptr;
    ComponentPtr button = testing::make("ElevatedButton");

    Fixture()
    {
        auto screen = std::make_unique<Screen>("Home", dateTimeNow(), 0, Screen::Options{.id = "home", .project = &project});
        page = screen.get();
        auto column = std::make_shared<CColumn>();
        column->addChild(button);
        page->updateRoot(column);
        project.screens.push_back(std::move(screen));
    }
    std::vector<ActionModel> &steps() { return button->clickable()->actionList(); }
};

const char *kBrokenEvent = R"({"id": "ev-b", "name": "B", "inputs": [{"name": ""}]})";

TEST(SanitizeActionList, BrokenStepsGoNestedFirstAndAttemptsMakeThemFatal)
{
    Fixture f;
    f.project.events.push_back(VykEvent::fromJson(Json::parse(kBrokenEvent), ""));
    f.steps() = read(R"([
      {"type": "conditional", "true": [{"type": "triggerEvent", "eventId": "ev-b"}, {"type": "hapticFeedback"}]},
      {"type": "attempt", "do": [{"type": "conditional", "false": [{"type": "triggerEvent", "eventId": "ev-b"}]}]},
      {"type": "showSnackBar", "message": {"source": {"type": "triggerInput", "trigger": "onPressed", "argumentName": "row"}}}
    ])");
    std::vector<ProjectSanitizationIssue> findings;
    f.project.sanitizeActionList(f.steps(), "Home › ElevatedButton", &findings, f.button.get());
    const std::string eventIssue = "Event \"B\" needs attention: Every Event input needs a name.";
    EXPECT_EQ(describe(findings),
              (std::vector<std::string>{
                  "Home › ElevatedButton › Conditional › Trigger Event | " + eventIssue,
                  "Home › ElevatedButton › Attempt › Conditional › Trigger Event | " + eventIssue + " | fatal",
                  "Home › ElevatedButton › Show Message | Trigger Input \"onPressed.row\" is unavailable in "
                  "\"onPressed\". Choose an input from the current callback or remove the binding. | fatal",
              }));
    // The conditional stays with the broken step taken out of its branch.
    ASSERT_EQ(f.steps().size(), 2u);
    EXPECT_EQ(json(f.steps())[0]["true"].size(), 1u);
    EXPECT_EQ(json(f.steps())[1]["do"][0]["false"], Json::array());

    // Without a finding list the steps still go.
    auto again = read(R"([{"type": "triggerEvent", "eventId": "ev-b"}])");
    f.project.sanitizeActionList(again, "x", nullptr);
    EXPECT_TRUE(again.empty());
}

TEST(SanitizeEventCalls, EveryCallOfABrokenEventGoesWhereverItIs)
{
    Fixture f;
    // B and C are broken; A calls both and stays sound once the calls go.
    f.project.events.push_back(VykEvent::fromJson(Json::parse(R"({"id": "ev-a", "name": "A", "actions": [
        {"type": "triggerEvent", "eventId": "ev-b"}, {"type": "triggerEvent", "eventId": "ev-c"}]})"), ""));
    f.project.events.push_back(VykEvent::fromJson(Json::parse(kBrokenEvent), ""));
    f.project.events.push_back(VykEvent::fromJson(Json::parse(R"({"id": "ev-c", "name": "C", "inputs": [{"name": "total"}],
        "actions": [{"type": "colorPicker", "outputVariableName": "total"}]})"), ""));
    f.steps() = read(R"([{"type": "triggerEvent", "eventId": "ev-c"}, {"type": "triggerEvent", "eventId": "ev-a"}])");
    f.page->onPageLoad = read(R"([{"type": "triggerEvent", "eventId": "ev-b"}])", "onPageLoad");

    f.project.sanitizeEventCalls();
    const std::string b = "Event \"B\" needs attention: Every Event input needs a name.";
    const std::string c = "Event \"C\" needs attention: The action output \"total\" has the same name as an Event "
                          "input. Rename one of them.";
    EXPECT_EQ(describe(f.project.sanitizationIssues),
              (std::vector<std::string>{
                  "Home › On Page Load › Trigger Event | " + b,
                  "Home › ElevatedButton › Trigger Event | " + c,
                  "Shop › Event › A › Trigger Event | " + b,
                  "Shop › Event › A › Trigger Event | " + c,
              }));
    EXPECT_EQ(json(f.steps()), Json::parse(R"([{"type": "triggerEvent", "eventId": "ev-a", "on": "onPressed"}])"));
    EXPECT_TRUE(f.project.events[0].actions.empty());
    EXPECT_TRUE(f.page->onPageLoad.empty());
}

TEST(VisitActionSurfaces, OrderPlacesAndEventsLast)
{
    Fixture f;
    f.project.events.push_back(VykEvent::fromJson(Json::parse(R"({"id": "ev-a", "name": "A", "actions": [{"type": "hapticFeedback"}]})"), ""));
    f.steps() = read(R"([{"type": "hapticFeedback"}])");
    f.page->onPageLoad = read(R"([{"type": "hapticFeedback"}])", "onPageLoad");
    std::vector<std::string> places;
    const auto collect = [&](std::vector<ActionModel> &, const std::string &place, Component *component) {
        places.push_back(place + (component ? " (component)" : ""));
    };
    f.project.visitActionSurfaces(collect, false);
    EXPECT_EQ(places, (std::vector<std::string>{"Home › On Page Load", "Home › ElevatedButton (component)"}));
    places.clear();
    f.project.visitActionSurfaces(collect);
    EXPECT_EQ(places.back(), "Shop › Event › A");
    // The visit hands out the event's own list.
    f.project.visitActionSurfaces([](std::vector<ActionModel> &actions, const std::string &, Component *) {
        actions.clear();
    });
    EXPECT_TRUE(f.project.events[0].actions.empty());
}

TEST(SanitizeCustomActionList, BrokenCodeStepsGoWithAWarning)
{
    Fixture f;
    auto *clickable = f.button->clickable();
    clickable->functions = {std::make_shared<VykFunction>(
        "onPressed", std::nullopt,
        std::vector<VykArgument>{VykArgument("count", DataType("int"), VykArgumentType::placed, vyk::Value(), false)})};
    f.steps() = read(R"([
      {"type": "custom", "code": "void helper() { missingCall(); }"},
      {"type": "custom", "code": "void fine() { print('ok'); }"},
      {"type": "customAction", "code": "print(count + 1);"},
      {"type": "parallel", "branches": [[{"type": "customAction", "code": "print(count.unknownMember());"}],
                                        [{"type": "customAction", "code": "if (count > 1 {"}]]},
      {"type": "customAction", "code": "   "}
    ])");
    std::vector<ProjectSanitizationIssue> findings;
    declareCheckContext(*f.page->processor());
    VykProject::sanitizeCustomActionList(f.steps(), *f.button, *f.page->processor(), f.page, &findings);
    const std::string callback = "Custom action contains invalid or unresolved callback code.";
    EXPECT_EQ(describe(findings),
              (std::vector<std::string>{
                  "Home › ElevatedButton › Custom Action | Custom action contains invalid or unresolved declaration code.",
                  "Home › ElevatedButton › Custom Action | " + callback,
                  "Home › ElevatedButton › Custom Action | " + callback,
              }));
    const Json kept = json(f.steps());
    ASSERT_EQ(kept.size(), 4u);
    EXPECT_EQ(kept[0]["code"], "void fine() { print('ok'); }");
    EXPECT_EQ(kept[1]["code"], "print(count + 1);");
    EXPECT_EQ(kept[2]["branches"], Json::parse("[[],[]]"));
}

TEST(CodeValidity, TriggeredCodeIsCheckedInItsCallback)
{
    Fixture f;
    f.button->clickable()->functions = {std::make_shared<VykFunction>(
        "onPressed", std::nullopt,
        std::vector<VykArgument>{VykArgument("count", DataType("int"), VykArgumentType::placed, vyk::Value(), false)})};
    f.steps() = read(R"([{"type": "customAction", "code": "print(count);"}])");
    Processor &scope = *f.page->processor();
    const auto check = [&](const std::string &code) {
        f.steps()[0].setCode(code);
        return VykProject::hasTriggeredCodeErrors(scope, *f.button, f.steps()[0]);
    };
    EXPECT_FALSE(check("  "));
    EXPECT_FALSE(check("print(count);"));
    EXPECT_TRUE(check("print(missing);"));
    EXPECT_TRUE(check("print(count;"));
    // The callback's argument does not leak into the scope.
    EXPECT_EQ(scope.variables.count("count"), 0u);
}

} // namespace
} // namespace brevane
