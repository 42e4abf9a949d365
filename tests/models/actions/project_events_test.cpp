#include <gtest/gtest.h>

#include "models/actions/vyk_event.h"
#include "models/project/project_model.h"

#include "../project/project_fixtures.h"
#include "../vyk_ui_core/test_kinds.h"

namespace brevane {
namespace {

Json eventSource(Json origin)
{
    return Json{{"source", std::move(origin)}};
}

TEST(ProjectEvents, StoredEventsReadAsModelsAndWriteBackInTheirForm)
{
    const testing::CatalogueKinds catalogue;
    struct Case {
        const char *stored;
        const char *written;
    };
    const Case cases[] = {
        // The written form itself comes back unchanged, key order included.
        {R"({"id":"ev","name":"Pay","description":"Charge","scope":"global",
             "inputs":[{"id":"in1","name":"total","dataType":{"name":"int"},"nullable":false}],
             "returnType":{"name":"bool"},"returnNullable":true,
             "returnValue":{"source":{"type":"actionOutput","outputName":"ok"}},
             "actions":[{"type":"navigate","on":"onEvent","screenId":"pg"}]})",
         R"({"id":"ev","name":"Pay","description":"Charge","scope":"global",
             "inputs":[{"id":"in1","name":"total","dataType":{"name":"int"},"nullable":false}],
             "returnType":{"name":"bool"},"returnNullable":true,
             "returnValue":{"source":{"type":"actionOutput","outputName":"ok"}},
             "actions":[{"type":"navigate","on":"onEvent","screenId":"pg"}]})"},
        // Older forms: no id or name, the single data input, steps without
        // their trigger, a result value without a result type.
        {R"({"includeEventData":true,"dataType":{"name":"String"},"nullable":true,
             "returnValue":{"source":{"type":"fixed"}},"actions":[{"type":"hapticFeedback"},7]})",
         R"({"id":"legacy_event_1","name":"Event","description":null,"scope":"local",
             "inputs":[{"id":"legacy_event_data","name":"data","dataType":{"name":"String"},"nullable":true}],
             "actions":[{"type":"hapticFeedback","on":"onEvent"}]})"},
        {R"({})",
         R"({"id":"legacy_event_2","name":"Event","description":null,"scope":"local","inputs":[],"actions":[]})"},
    };
    Json document{{"id", "p"}, {"name", "P"}, {"events", Json::array()}};
    for (const Case &c : cases)
        document["events"].push_back(Json::parse(c.stored));
    const auto project = VykProject::fromJson(document);
    ASSERT_EQ(project->events.size(), 3u);
    EXPECT_EQ(project->events[1].inputs.at(0).name, "data");

    const Json written = project->toJson()["events"];
    for (size_t i = 0; i < std::size(cases); ++i)
        EXPECT_EQ(dumpJson(written[i]), dumpJson(Json::parse(cases[i].written))) << i;
    // Read again, nothing moves.
    document["events"] = written;
    EXPECT_EQ(VykProject::fromJson(document)->toJson()["events"], written);

    // What is written is the model, not a stored copy.
    project->events[2].name = "Renamed";
    project->events[0].actions.clear();
    const Json edited = project->toJson()["events"];
    EXPECT_EQ(edited[2]["name"], "Renamed");
    EXPECT_EQ(edited[0]["actions"], Json::array());
}

TEST(ProjectEvents, ACopyKeepsEventIdsAndPointsStepsAndResultAtTheCopiedPage)
{
    VykProject project("Shop");
    project.id = "shop";
    auto page = std::make_unique<Screen>("Home", dateTimeNow(), 0, Screen::Options{.id = "home", .project = &project});
    auto field = testing::make("TextField");
    field->setId("field-1");
    page->updateRoot(field);
    project.screens.push_back(std::move(page));
    project.mainScreen = project.screens[0].get();
    project.events.push_back(VykEvent::fromJson(
        Json{{"id", "ev"},
             {"returnType", {{"name", "String"}}},
             {"returnValue", eventSource({{"type", "widgetState"}, {"componentId", "field-1"}})},
             {"actions", Json::array({Json{{"type", "openScreen"}, {"name", "home"}}})}},
        ""));

    const auto copy = project.clone(Json{{"userId", "u"}, {"email", "u@example.com"}});
    ASSERT_EQ(copy->events.size(), 1u);
    const VykEvent &event = copy->events[0];
    EXPECT_EQ(event.id, "ev");
    const std::string pageId = copy->screens[0]->id();
    const std::string fieldId = copy->screens[0]->rootComponent()->id();
    EXPECT_NE(pageId, "home");
    EXPECT_EQ(jsonString(event.actions.at(0).toJson(), "name"), pageId);
    EXPECT_EQ(jsonString((*event.returnValue)["source"], "componentId"), fieldId);
    // The source keeps its own references.
    EXPECT_EQ(jsonString((*project.events[0].returnValue)["source"], "componentId"), "field-1");
    EXPECT_EQ(jsonString(project.events[0].actions[0].toJson(), "name"), "home");
}

} // namespace
} // namespace brevane
