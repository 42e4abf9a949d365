#include "support/test_support.h"

#include "compiler/classes/vyk_class.h"
#include "compiler/function_processor.h"
#include "compiler/processor/processor.h"
#include "models/state_variable_model.h"
#include "models/variable_model.h"
#include "models/vyk_ui_core/component/custom_component.h"

#include <gtest/gtest.h>

#include <fstream>
#include <sstream>

namespace brevane {
namespace {

Json badgeDocument()
{
    std::ifstream in(testing::sourceDir() + "/tests/models/vyk_ui_core/fixtures/badge_custom_component.json");
    std::stringstream text;
    text << in.rdbuf();
    return parseJson(text.str()).value_or(Json());
}

Json withoutWriteTime(Json document)
{
    document.erase("updatedAt");
    return document;
}

TEST(CustomComponentModels, DocumentRoundTripsByteForByte)
{
    const Json stored = badgeDocument();
    ASSERT_TRUE(stored.is_object());
    auto badge = CustomComponent::fromJson(stored);
    // Arguments and component state are typed models, not documents.
    ASSERT_EQ(badge->argumentVariables->size(), 2u);
    EXPECT_EQ(badge->argumentVariables->at(1)->dataType, DataType::intType());
    EXPECT_TRUE(badge->argumentVariables->at(0)->nullable);
    const StateVariablePtr *taps = badge->componentState.find("taps");
    ASSERT_TRUE(taps && *taps);
    EXPECT_EQ((*taps)->scope, StateScope::component);
    EXPECT_EQ((*taps)->initialValue(), "0");
    EXPECT_EQ(withoutWriteTime(badge->toMainJson()).dump(2), withoutWriteTime(stored).dump(2));
}

TEST(CustomComponentModels, BadArgumentsAndStateNameTheKey)
{
    Json document = badgeDocument();
    document["arguments"] = Json::array({Json{{"dataType", "int"}}});
    try {
        CustomComponent::fromJson(document);
        FAIL() << "an argument without a name was read";
    } catch (const AppException &error) {
        EXPECT_NE(std::string(error.what()).find("\"arguments\""), std::string::npos) << error.what();
    }
    // Entries without a valid name are skipped; a state that is not a list
    // is ignored like any optional key of the wrong type.
    document = badgeDocument();
    document["componentState"] = Json::array({Json{{"name", "9bad"}}, 3, Json{{"name", "ok"}, {"dataType", "int"}}});
    EXPECT_EQ(CustomComponent::fromJson(document)->componentState.size(), 1u);
    document["componentState"] = "none";
    EXPECT_TRUE(CustomComponent::fromJson(document)->componentState.empty());
}

TEST(CustomComponentModels, CopiesShareOrOwnArgumentsAndState)
{
    auto badge = CustomComponent::fromJson(badgeDocument());
    auto instance = badge->createInstance(nullptr);
    EXPECT_EQ(instance->argumentVariables, badge->argumentVariables);
    EXPECT_EQ(*instance->componentState.find("taps"), *badge->componentState.find("taps"));

    auto deep = std::static_pointer_cast<CustomComponent>(badge->clone(nullptr, true));
    // A new id of the form custom component ids have.
    EXPECT_EQ(deep->viewableId().size(), 28u);
    EXPECT_NE(deep->viewableId(), badge->viewableId());
    ASSERT_EQ(deep->argumentVariables->size(), 2u);
    EXPECT_NE(deep->argumentVariables->at(0), badge->argumentVariables->at(0));
    EXPECT_EQ(deep->argumentVariables->at(0)->name, "title");
    EXPECT_NE(*deep->componentState.find("taps"), *badge->componentState.find("taps"));
    // The copy writes the same arguments and state.
    const Json original = badge->toMainJson(), copied = deep->toMainJson();
    EXPECT_EQ(copied["arguments"], original["arguments"]);
    EXPECT_EQ(copied["componentState"], original["componentState"]);
}

TEST(CustomComponentModels, ArgumentChangesRefreshTheClass)
{
    auto badge = CustomComponent::fromJson(badgeDocument());
    auto constructorArguments = [&] {
        std::vector<std::string> names;
        if (const auto *constructor = badge->componentClass->vykFunctions.find("Badge"))
            for (const auto &a : (*constructor)->arguments)
                names.push_back(a.name);
        return names;
    };
    EXPECT_EQ(constructorArguments(), (std::vector<std::string>{"this.title", "this.count"}));
    badge->updateArgument(CustomComponent::UpdateType::add,
                          VariableModel::fromJson(Json{{"name", "tone"}, {"dataType", "String"}}));
    EXPECT_EQ(constructorArguments(), (std::vector<std::string>{"this.title", "this.count", "this.tone"}));
    EXPECT_TRUE(badge->componentClass->vykVariables.contains("tone"));

    // Removing an argument also drops a scope variable of that name.
    badge->processor()->variables["count"] =
        std::make_shared<VykVariable>("count", vyk::Value::integer(1), DataType::intType());
    badge->updateArgument(CustomComponent::UpdateType::remove, VariableModel::fromJson(Json{{"name", "count"}}));
    EXPECT_EQ(constructorArguments(), (std::vector<std::string>{"this.title", "this.tone"}));
    EXPECT_FALSE(badge->processor()->variables.contains("count"));
}

struct LiveStateHook {
    explicit LiveStateHook(std::shared_ptr<ComponentLiveState> live)
    {
        componentStateOfHook() = [live, this](const std::string &instanceId, const StateVariableMap &) {
            askedFor = instanceId;
            return live;
        };
    }
    ~LiveStateHook() { componentStateOfHook() = nullptr; }
    std::string askedFor;
};

int64_t readInt(Processor &scope, const std::string &code)
{
    return scope.cleanAndExecute(code).asInt();
}

TEST(CustomComponentModels, StateNamespaceReadsAndWrites)
{
    auto badge = CustomComponent::fromJson(badgeDocument());
    auto instance = badge->createInstance(nullptr);
    instance->setId("Badge-inst001");
    Processor &scope = *instance->processor();

    // Without a live store the members are the definition's variables.
    instance->injectComponentStateNamespace();
    EXPECT_EQ(readInt(scope, "state.taps"), 0);
    scope.executeCode("state.taps = 4;");
    EXPECT_EQ((*badge->componentState.find("taps"))->storedValue.asInt(), 4);
    (*badge->componentState.find("taps"))->storedValue = vyk::Value::integer(0);

    // With one, an instance reads its live value, else the definition's,
    // and writes only its live value.
    auto live = std::make_shared<ComponentLiveState>();
    LiveStateHook hook(live);
    instance->injectComponentStateNamespace();
    EXPECT_EQ(hook.askedFor, "Badge-inst001");
    EXPECT_EQ(readInt(scope, "state.taps"), 0);
    scope.executeCode("state.taps = 7;");
    EXPECT_EQ(live->at("taps").asInt(), 7);
    EXPECT_EQ(readInt(scope, "state.taps"), 7);
    EXPECT_EQ((*badge->componentState.find("taps"))->storedValue.asInt(), 0);
}

} // namespace
} // namespace brevane
