#include "models/vyk_ui_core/test_kinds.h"

#include "common/app_exception.h"
#include "compiler/function_processor.h"
#include "compiler/processor/processor.h"
#include "compiler/processor/runtime.h"
#include "compiler/classes/vyk_class.h"
#include "models/model_scopes.h"
#include "models/variable_model.h"
#include "models/vyk_ui_core/component/custom_component.h"

#include <gtest/gtest.h>

namespace brevane {
namespace {

using namespace brevane::testing;

Json definitionDoc(const Json &type)
{
    Json doc = {{"id", "cc-28"}, {"name", "ProfileCard"}, {"index", 2}, {"userId", "u1"}, {"previewEnable", true}};
    if (!type.is_null())
        doc["type"] = type;
    doc["createdAt"] = "Timestamp(seconds=1700000000, nanoseconds=123456000)";
    doc["arguments"] = Json::array({Json{{"name", "title"}, {"dataType", "String"}}, 5,
                                    Json{{"name", "count"}, {"dataType", "int"}}});
    doc["actionCode"] = "";
    return doc;
}

TEST(CustomComponent, KindsAndDefaultCode)
{
    struct Case {
        Json type;
        bool stateful;
    };
    for (const auto &c : {Case{0, false}, Case{"stateless", false}, Case{1, true}, Case{"stateful", true},
                          Case{nullptr, true}}) {
        auto custom = CustomComponent::fromJson(definitionDoc(c.type));
        EXPECT_EQ(custom->isStateful(), c.stateful) << c.type;
        EXPECT_EQ(custom->actionCode, custom->defaultCode());
        EXPECT_EQ(custom->type(), 5);
    }
    EXPECT_EQ(StatelessComponent("x", "A").actionCode,
              "   void build(context){\n      // this will be called when the component is built\n   }\n      ");
}

TEST(CustomComponent, DocumentRoundTripKeepsCreationTimeAndArguments)
{
    auto custom = CustomComponent::fromJson(definitionDoc(0));
    ASSERT_EQ(custom->declaredArgumentNames(), (std::vector<std::string>{"title", "count"}));
    Json written = custom->toMainJson();
    EXPECT_EQ(written["createdAt"], "Timestamp(seconds=1700000000, nanoseconds=123456000)");
    EXPECT_EQ(written["type"], 0);
    EXPECT_EQ(written["index"], 2);
    auto again = CustomComponent::fromJson(written);
    EXPECT_EQ(again->createdAtMicros, custom->createdAtMicros);
    EXPECT_EQ(again->toMainJson()["arguments"], written["arguments"]);

    EXPECT_THROW(CustomComponent::fromJson(Json{{"name", "X"}}), AppException);
    EXPECT_THROW(CustomComponent::fromJson(Json{{"id", "x"}, {"name", 3}}), AppException);
}

TEST(CustomComponent, ArgumentValuesByName)
{
    auto custom = CustomComponent::fromJson(definitionDoc(0));
    auto instance = custom->createInstance(nullptr);
    EXPECT_EQ(instance->arguments, (std::vector<std::string>{"", ""}));
    instance->arguments[0] = "'Hello'";
    Json doc = instance->toJson();
    EXPECT_EQ(doc["name"], "ProfileCard");
    EXPECT_EQ(doc["argumentValues"], (Json{{"title", "'Hello'"}}));
    EXPECT_FALSE(doc.contains("parameters") && !doc["parameters"].empty());

    std::vector<std::shared_ptr<CustomComponent>> customs{custom};
    ComponentReadContext context;
    context.customs = &customs;
    auto read = std::static_pointer_cast<CustomComponent>(Component::fromJson(doc, context));
    EXPECT_EQ(read->arguments, (std::vector<std::string>{"'Hello'", ""}));
    EXPECT_EQ(read->cloneOf.lock(), custom);

    // Without declared arguments the values are kept by name and written back.
    auto bare = std::make_shared<StatelessComponent>("cc-bare", "ProfileCard");
    std::vector<std::shared_ptr<CustomComponent>> bareCustoms{bare};
    ComponentReadContext bareContext;
    bareContext.customs = &bareCustoms;
    auto kept = Component::fromJson(doc, bareContext);
    EXPECT_EQ(kept->toJson()["argumentValues"], doc["argumentValues"]);
}

Json argumentsDoc(const Json &type)
{
    Json doc = {{"id", "cc-args"}, {"name", "Badge"}, {"type", type}, {"actionCode", ""}};
    doc["arguments"] = Json::array({Json{{"name", "title"}, {"dataType", "String"}, {"initialValue", "null"}},
                                    Json{{"name", "count"}, {"dataType", "int"}, {"value", 3}}});
    doc["variables"] = Json::array({Json{{"name", "shown"}, {"dataType", "bool"}, {"value", "true"}}});
    return doc;
}

TEST(CustomComponent, ScopeAndClassFromTheDocument)
{
    auto custom = CustomComponent::fromJson(argumentsDoc(0));
    ASSERT_TRUE(custom->processor());
    EXPECT_EQ(custom->processor()->name, "Badge");
    EXPECT_EQ(custom->processor()->parentProcessor, systemScope());
    EXPECT_TRUE(custom->processor()->variables.count("shown"));
    EXPECT_FALSE(custom->processor()->functions.count("setState"));

    // Without a default the argument is placed, with one optional named.
    const auto arguments = custom->fromVariablesToArguments();
    ASSERT_EQ(arguments.size(), 2u);
    EXPECT_EQ(arguments[0].argumentType, VykArgumentType::placed);
    EXPECT_EQ(arguments[1].argumentType, VykArgumentType::optionalNamed);
    EXPECT_EQ(arguments[1].defaultValue.asInt(), 3);
    ASSERT_TRUE(custom->componentClass);
    EXPECT_EQ(custom->componentClass->name, "Badge");
    const auto *constructor = custom->componentClass->vykFunctions.find("Badge");
    ASSERT_TRUE(constructor);
    EXPECT_EQ((*constructor)->arguments[0].name, "this.title");
    EXPECT_TRUE(custom->componentClass->vykVariables.contains("count"));

    // Given parent variables make a private parent scope holding them.
    auto shared = std::make_shared<VariableModel>("accent", DataType::stringType());
    auto withParentVars = CustomComponent::fromJson(argumentsDoc(1), nullptr, {shared});
    auto parent = withParentVars->processor()->parentProcessor;
    ASSERT_TRUE(parent);
    EXPECT_NE(parent, mainScope());
    EXPECT_EQ(parent->variables.at("accent"), shared);

    // Instances share the declared arguments after they change.
    auto instance = custom->createInstance(nullptr);
    custom->argumentVariables = std::make_shared<CustomArgumentList>();
    custom->updateClassVariables();
    EXPECT_EQ(instance->argumentVariables, custom->argumentVariables);
    EXPECT_FALSE(custom->componentClass->vykVariables.contains("count"));
}

TEST(CustomComponent, ArgumentsReachTheCodeByKind)
{
    auto host = Processor::build("host");
    host->declareVariable("name", vyk::Value::string(u"Ada"), DataType::stringType(), false, false);
    for (const Json type : {Json(0), Json(1)}) {
        auto definition = CustomComponent::fromJson(argumentsDoc(type));
        auto instance = definition->createInstance(nullptr);
        instance->arguments = {"name + '!'", ""};
        instance->applyVariables(host.get());
        Processor &scope = *instance->processor();
        if (definition->isStateful()) {
            // Fields of "widget"; the empty code takes the default.
            EXPECT_EQ(vyk::toDisplayUtf8(nullptr, scope.cleanAndExecute("widget.title")), "Ada!");
            EXPECT_EQ(scope.cleanAndExecute("widget.count").asInt(), 3);
            EXPECT_FALSE(scope.variables.count("title"));
        } else {
            EXPECT_EQ(vyk::toDisplayUtf8(nullptr, scope.cleanAndExecute("title")), "Ada!");
            EXPECT_EQ(scope.cleanAndExecute("count").asInt(), 3);
            EXPECT_FALSE(scope.variables.count("widget"));
        }
    }
    // A failing argument code reaches the caller.
    auto definition = CustomComponent::fromJson(argumentsDoc(0));
    auto instance = definition->createInstance(nullptr);
    instance->arguments = {"missingName", ""};
    EXPECT_THROW(instance->applyVariables(host.get()), VykProcessError);
}

TEST(CustomComponent, StatefulSetStateRunsTheCallbackAndAsksForARefresh)
{
    auto custom = CustomComponent::fromJson(argumentsDoc(1));
    std::vector<std::string> requests;
    auto saved = Processor::apiHook();
    Processor::apiHook() = [&](const std::string &request, const std::vector<vyk::Value> &) {
        requests.push_back(request);
    };
    custom->processor()->executeCode("var n = 0;\nsetState(() { n = n + 1; });");
    Processor::apiHook() = saved;
    EXPECT_EQ(custom->processor()->cleanAndExecute("n").asInt(), 1);
    EXPECT_EQ(requests, (std::vector<std::string>{"api:refresh|cc-args"}));
}

} // namespace
} // namespace brevane
