#include "models/vyk_ui_core/test_kinds.h"

#include "common/app_exception.h"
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

} // namespace
} // namespace brevane
