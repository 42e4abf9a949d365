#include <gtest/gtest.h>

#include "models/actions/vyk_event.h"

#include "compiler/function_processor.h"
#include "compiler/processor/processor.h"
#include "models/analysis/component_checks.h"
#include "models/analysis/component_checks_actions.h"
#include "models/project/project_model.h"

#include "../vyk_ui_core/test_kinds.h"

namespace brevane {
namespace {

std::vector<std::string> describeIssues(const std::vector<ComponentAnalysisError> &issues)
{
    static const char *areas[] = {"parameter", "code", "variable", "api", "dataSource", "layout", "overflow"};
    std::vector<std::string> out;
    for (const auto &i : issues)
        out.push_back(i.title() + " | " + i.subtitle().value_or("") + " | " + i.message + " | " + areas[int(i.type)] +
                      (i.isFatal ? " | fatal" : "") + (i.issueType == IssueType::warning ? " | warning" : ""));
    return out;
}

std::vector<ActionModel> read(const std::string &text)
{
    std::vector<ActionModel> out;
    for (const Json &a : Json::parse(text))
        out.push_back(ActionModel::fromJson(a, "onPressed"));
    return out;
}

struct ActionsFixture {
    VykProject project{"Shop"};
    Screen *page = nullptr;
    ComponentPtr button = testing::make("ElevatedButton");

    ActionsFixture()
    {
        auto screen = std::make_unique<Screen>("Home", dateTimeNow(), 0, Screen::Options{.id = "home", .project = &project});
        page = screen.get();
        page->updateRoot(button);
        project.screens.push_back(std::move(screen));
        project.events.push_back(VykEvent::fromJson(Json::parse(R"({"id": "ev-b", "name": "B", "inputs": [{"name": ""}]})"), ""));
    }
    std::vector<ActionModel> &steps() { return button->clickable()->actionList(); }
    std::vector<ComponentAnalysisError> run(bool repair, std::vector<ProjectSanitizationIssue> *findings = nullptr)
    {
        std::vector<ComponentAnalysisError> issues;
        declareCheckContext(*page->processor());
        project.recurseComponent(*page->processor(), page, button, issues, repair, findings);
        return issues;
    }
};

TEST(ComponentActionChecks, StepDataflowAndCallbackFindings)
{
    ActionsFixture f;
    f.steps() = read(R"([
      {"type": "attempt", "do": [{"type": "triggerEvent", "eventId": "ev-b"}]},
      {"type": "dataSource", "verb": "save",
       "record": {"source": {"type": "triggerInput", "trigger": "onPressed", "argumentName": "row"}}},
      {"type": "showSnackBar", "message": {"source": {"type": "actionOutput", "outputName": "picked"}}},
      {"type": "dateTimePicker", "outputVariableName": "picked"},
      {"type": "custom", "code": "use(actionOutputs.picked);"}
    ])");
    const auto issues = f.run(false);
    const std::string unavailable = "Trigger Input \"onPressed.row\" is unavailable in \"onPressed\". Choose an input "
                                    "from the current callback or remove the binding.";
    EXPECT_EQ(describeIssues(issues),
              (std::vector<std::string>{
                  "Elevated Button | triggerEvent | Event \"B\" needs attention: Every Event input needs a name. | code",
                  "Collection action cannot be exported | Left out of code export | " + unavailable + " | dataSource",
                  "Save Record cannot be exported | Fatal code-export issue | Choose the Collection that \"Save "
                  "Record\" works on. | dataSource | fatal",
                  "Action Output is not produced | Fails when the flow runs · blocks code export | Show Message reads "
                  "Action Output \"picked\", which \"Date/Time Picker\" has not produced on this path (it is in another "
                  "branch, runs later, or did not finish). Move the producer before this step. No Action Output is in "
                  "scope at this step. | code | fatal",
                  "Action Output may not be ready | Fails when the flow runs · blocks code export | Custom Action "
                  "reads Action Output \"picked\" before \"Date/Time Picker\" has finished. Enable Wait for Completion "
                  "on \"Date/Time Picker\". | code | fatal",
                  "Trigger Input is unavailable | Fails when the flow runs · blocks code export | " + unavailable +
                      " | code | fatal",
              }));
    // Issues name the step, nested ones included.
    ASSERT_TRUE(issues[0].action && issues[1].action);
    EXPECT_EQ(issues[0].action->toJson(), (*f.steps()[0].childActionLists()[0])[0].toJson());
    EXPECT_EQ(issues[1].action->toJson(), f.steps()[1].toJson());

    // The dataflow fix runs inside the editing layer's reversible edit.
    std::vector<std::string> calls;
    ActionEditHooks::instance().reversibleEdit = [&](Viewable *v, const std::function<void()> &change) {
        calls.push_back("edit " + v->viewableName());
        change();
    };
    ActionEditHooks::instance().saveActionChanges = [&](Viewable *) { calls.push_back("save"); };
    ASSERT_TRUE(issues[4].suggestions);
    EXPECT_EQ(issues[4].suggestions->at(0).label, "Enable Wait for Completion on \"Date/Time Picker\"");
    EXPECT_EQ(issues[4].suggestions->at(0).apply(nullptr), f.button);
    ActionEditHooks::instance() = {};
    EXPECT_EQ(calls, (std::vector<std::string>{"edit Home", "save"}));
    EXPECT_TRUE(f.steps()[3].waitForCompletion());
}

TEST(ComponentActionChecks, RepairModeRemovesWhatCannotBeExported)
{
    ActionsFixture f;
    f.steps() = read(R"([
      {"type": "attempt", "do": [{"type": "triggerEvent", "eventId": "ev-b"}]},
      {"type": "triggerEvent", "eventId": "ev-b"},
      {"type": "hapticFeedback"}
    ])");
    std::vector<ProjectSanitizationIssue> findings;
    f.run(true, &findings);
    std::vector<std::string> places;
    for (const auto &finding : findings)
        places.push_back(finding.place + (finding.fatal ? " | fatal" : ""));
    EXPECT_EQ(places, (std::vector<std::string>{"Home › ElevatedButton › Attempt › Trigger Event | fatal",
                                                "Home › ElevatedButton › Trigger Event"}));
    ASSERT_EQ(f.steps().size(), 2u);
    EXPECT_EQ(f.steps()[0].toJson()["do"], Json::array());
}

TEST(ComponentActionChecks, CustomCodeFunctionsAreCheckedOneByOne)
{
    ActionsFixture f;
    f.button->clickable()->functions = {std::make_shared<VykFunction>("onPressed", std::nullopt, std::vector<VykArgument>{})};
    const std::string code = "void onPressed() {\n  missingThing();\n}\n\nvoid onLongPress() {\n  print('x');\n}\n";
    f.steps() = read(R"([{"type": "custom"}])");
    f.steps()[0].setCode(code);
    const auto issues = f.run(false);
    ASSERT_EQ(issues.size(), 1u);
    EXPECT_EQ(issues[0].type, AnalysisErrorType::code);
    EXPECT_FALSE(issues[0].isFatal);
    ASSERT_TRUE(issues[0].action);
    EXPECT_EQ(issues[0].action->toJson(), f.steps()[0].toJson());
    EXPECT_NE(issues[0].message.find("missingThing"), std::string::npos);
    EXPECT_EQ(f.steps()[0].code(), code);

    // In repair mode the broken step goes first (its code does not resolve);
    // a sound one is written back in its rebuilt form.
    std::vector<ProjectSanitizationIssue> findings;
    f.run(true, &findings);
    ASSERT_EQ(findings.size(), 1u);
    EXPECT_EQ(findings[0].message, "Custom action contains invalid or unresolved declaration code.");
    EXPECT_TRUE(f.steps().empty());

    f.steps() = read(R"([{"type": "custom", "code": "void onPressed() { print('x'); }"}])");
    findings.clear();
    f.run(true, &findings);
    EXPECT_TRUE(findings.empty());
    ASSERT_EQ(f.steps().size(), 1u);
    EXPECT_EQ(f.steps()[0].code(), "void onPressed() {\n print('x'); }\n\n\n");
}

} // namespace
} // namespace brevane
