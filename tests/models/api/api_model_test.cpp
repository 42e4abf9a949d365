#include <gtest/gtest.h>

#include "common/app_exception.h"
#include "compiler/processor/processor.h"
#include "models/api/api_group_model.h"
#include "models/project/project_model.h"

namespace brevane {
namespace {

Json endpointDocument(Json changes = Json::object())
{
    Json doc{{"id", "ep1"},
             {"arguments", Json::array()},
             {"baseURL", "https://api.example.com/items"},
             {"method", "GET"},
             {"name", "listItems"},
             {"header", Json::array()},
             {"body", {{"type", "Raw"}, {"code", "{}"}}},
             {"mockResponse", nullptr},
             {"ApiSettings", Json::object()},
             {"schemaModel", nullptr}};
    for (const auto &[key, value] : changes.items())
        doc[key] = value;
    return doc;
}

std::vector<std::string> messages(const std::vector<ApiValidationError> &findings)
{
    std::vector<std::string> out;
    for (const auto &f : findings)
        out.push_back((f.isError ? "error: " : "warning: ") + f.message);
    return out;
}

struct ApiFixture : ::testing::Test {
    VykProject project{"Shop"};
    ApiDataPtr read(Json changes = Json::object())
    {
        return project.apiGroupModel->readApi(endpointDocument(std::move(changes)));
    }
};

TEST_F(ApiFixture, EndpointDocumentsRoundTripWithEverythingTheyHold)
{
    const Json stored = endpointDocument(Json{
        {"arguments", Json::array({Json{{"name", "userId"}, {"value", nullptr}, {"dataType", "String"},
                                        {"initialValue", "'u1'"}, {"later", true}}})},
        {"header", Json::array({Json{{"key", "Authorization"}, {"value", "Bearer $token"}, {"note", 1}}})},
        {"body", {{"type", "FormData"}, {"parts", Json::array({Json{{"name", "a"}, {"kind", "text"}, {"value", "1"}}})}}},
        {"mockResponse", {{"body", "{}"}, {"status", 200}}},
        {"schemaModel", {{"type", "object"}, {"name", "root"}, {"fields", Json::array()}}},
        {"resultPath", Json::array({"data", "url"})},
        {"futureKey", {{"kept", true}}}});
    const ApiDataPtr api = project.apiGroupModel->readApi(stored);
    EXPECT_EQ(dumpJson(api->toJson()), dumpJson(stored));
    EXPECT_EQ(api->argumentNames(), std::vector<std::string>{"userId"});
    EXPECT_EQ(api->resultLabel(), "data \u203A url");

    // Settings are written back empty; older form-data "fields" come back as parts.
    const ApiDataPtr older = read(Json{{"ApiSettings", {{"x", 1}}}, {"body", {{"type", "FormData"}, {"fields", {{"a", 1}}}}}});
    EXPECT_EQ(older->toJson()["ApiSettings"], Json::object());
    EXPECT_EQ(older->toJson()["body"],
              (Json{{"type", "FormData"}, {"parts", Json::array({Json{{"name", "a"}, {"kind", "text"}, {"value", "1"}}})}}));
    EXPECT_FALSE(read()->toJson().contains("resultPath"));
}

TEST_F(ApiFixture, MalformedEndpointsFailWithTheKeyTheyLack)
{
    const std::vector<std::pair<Json, std::string>> cases = {
        {Json{{"baseURL", nullptr}}, "baseURL"},
        {Json{{"method", 3}}, "method"},
        {Json{{"ApiSettings", nullptr}}, "ApiSettings"},
        {Json{{"header", Json::array({Json{{"key", "k"}}})}}, "value"},
        {Json{{"arguments", Json::array({Json{{"value", 1}}})}}, "name"},
        {Json{{"body", {{"type", "Xml"}}}}, "Type Xml not found"},
        {Json{{"body", {{"code", "{}"}}}}, "Type null not found"},
        {Json{{"schemaModel", {{"type", "object"}}}}, "name"},
    };
    for (const auto &[changes, expected] : cases) {
        try {
            read(changes);
            ADD_FAILURE() << changes.dump();
        } catch (const AppException &e) {
            EXPECT_NE(std::string(e.what()).find(expected), std::string::npos) << e.what();
        }
    }
}

TEST_F(ApiFixture, GroupReadsOlderKeyAndWritesOnlyItsVariables)
{
    const Json stored{{"variables", Json::array({Json{{"name", "token"}, {"dataType", "String"}, {"initialValue", "'t'"}}})},
                      {"api", Json::array({endpointDocument()})}};
    const auto group = ApiGroupModel::fromJson(stored, project);
    ASSERT_EQ(group->apis.size(), 1u);
    EXPECT_EQ(group->processor()->name, "Api");
    EXPECT_EQ(group->processor()->parentProcessor, project.sharedProcessor());
    EXPECT_EQ(group->apis[0]->processor()->parentProcessor.get(), group->processor());
    const Json written = group->toJson();
    ASSERT_EQ(written.size(), 1u);
    EXPECT_EQ(written["variables"][0]["name"], "token");

    // A copy keeps ids but owns its scopes and its endpoint records.
    const auto copy = group->clone(project);
    ASSERT_EQ(copy->apis.size(), 1u);
    EXPECT_EQ(copy->apis[0]->id, "ep1");
    EXPECT_NE(copy->apis[0]->processor(), group->apis[0]->processor());
    EXPECT_EQ(copy->apis[0]->processor()->name.rfind("api_", 0), 0u);
    EXPECT_NE(copy->variables()[0], group->variables()[0]);
    copy->apis[0]->header.push_back({"k", "v"});
    EXPECT_TRUE(group->apis[0]->header.empty());
}

TEST_F(ApiFixture, ValidationFindingsInOrder)
{
    const ApiDataPtr blank = read(Json{{"name", "  "}, {"baseURL", ""}, {"method", ""}});
    const std::vector<std::string> three = {"error: API endpoint name cannot be empty", "error: Base URL cannot be empty",
                                            "error: HTTP Method cannot be empty"};
    EXPECT_EQ(messages(blank->validate()), three);
    EXPECT_EQ(messages(blank->exportBlockingValidationErrors()), three);

    const ApiDataPtr header = read(Json{{"header", Json::array({Json{{"key", "Authorization"}, {"value", ""}}})}});
    EXPECT_EQ(messages(header->validate()),
              std::vector<std::string>{"warning: Header value for key \"Authorization\" cannot be empty"});
    EXPECT_TRUE(header->exportBlockingValidationErrors().empty());

    const auto unknownName = messages(read(Json{{"baseURL", "https://x/${missingThing}"}})->validate());
    ASSERT_EQ(unknownName.size(), 1u);
    EXPECT_EQ(unknownName[0].rfind("error: Invalid Base URL expression: ", 0), 0u) << unknownName[0];

    EXPECT_EQ(messages(read(Json{{"body", {{"type", "Raw"}, {"code", "[1, 2]"}}}})->validate()),
              std::vector<std::string>{"error: API body must evaluate to a Map"});
    EXPECT_TRUE(read(Json{{"body", {{"type", "Raw"}, {"code", "null"}}}})->validate().empty());

    // A body that does not parse stops the check before the result path.
    const ApiDataPtr broken = read(Json{{"body", {{"type", "Raw"}, {"code", "{'a': }"}}}, {"resultPath", {"data"}}});
    const auto brokenFindings = messages(broken->validate());
    ASSERT_EQ(brokenFindings.size(), 1u);
    EXPECT_EQ(brokenFindings[0].rfind("error: Invalid Body code expression: ", 0), 0u);
    EXPECT_EQ(messages(broken->exportBlockingValidationErrors()), brokenFindings);
    EXPECT_EQ(messages(read(Json{{"resultPath", {"data"}}})->validate()),
              std::vector<std::string>{"error: Result field \"data\" is no longer in the response schema"});
}

TEST_F(ApiFixture, FormDataFilePartsNeedAnArgumentOfTheEndpoint)
{
    project.apiGroupModel->processor()->variables["shared"] =
        std::make_shared<VariableModel>("shared", DataType::dynamicType());
    const Json argument{{"name", "photo"}, {"dataType", "dynamic"}};
    const auto body = [](const Json &parts) { return Json{{"type", "FormData"}, {"parts", parts}}; };
    const ApiDataPtr api = read(Json{
        {"arguments", Json::array({argument})},
        {"body", body(Json::array({Json{{"name", "file"}, {"kind", "file"}, {"value", " photo "}},
                                   Json{{"name", "other"}, {"kind", "file"}, {"value", "shared"}},
                                   Json{{"name", " "}, {"kind", "file"}, {"value", ""}}}))}});
    const std::vector<std::string> expected = {"error: File part \"other\" needs an endpoint argument for its file",
                                               "error: Form Data part name cannot be empty"};
    EXPECT_EQ(messages(api->validate()), expected);
    EXPECT_EQ(messages(api->exportBlockingValidationErrors()), expected);
}

TEST_F(ApiFixture, InvalidEndpointsLeaveTheGroupInOrder)
{
    auto &group = *project.apiGroupModel;
    group.apis = {read(Json{{"id", "a"}}), read(Json{{"id", "b"}, {"name", ""}}), read(Json{{"id", "c"}})};
    std::vector<std::string> removed;
    group.sanitizeInvalidApis([&](ApiDataModel &api, const std::vector<ApiValidationError> &errors) {
        removed.push_back(api.id + ": " + messages(errors).at(0));
    });
    EXPECT_EQ(removed, std::vector<std::string>{"b: error: API endpoint name cannot be empty"});
    ASSERT_EQ(group.apis.size(), 2u);
    EXPECT_EQ(group.apis[0]->id, "a");
    EXPECT_EQ(group.apis[1]->id, "c");
}

TEST(StateReferenceSanitizer, CodeAndTemplates)
{
    const std::set<std::string> appState = {"userName", "token"};
    const std::vector<std::pair<std::string, std::string>> code = {
        {"appState.userName", "appState.userName"},
        {"appState.missing", "null"},
        {"appState", "null"},
        {"appState .userName", "null .userName"},
        {"pageState.count + 1", "null + 1"},
        {"widget.title.length", "null"},
        {"params['id']", "null"},
        {"actionOutputs.step1.body['x']", "null"},
        {"context.size", "null"},
        {"foo(context)", "foo(null)"},
        {"{state: 1}", "{state: 1}"},
        {"params(x)", "params(x)"},
        {"item.state", "item.state"},
        {"appState?.x", "null?.x"},
        {"'Hi ${pageState.name}!'", "'Hi !'"},
        {"1e5 + count", "1e5 + count"},
    };
    for (const auto &[in, out] : code)
        EXPECT_EQ(StateReferenceSanitizer::sanitizeCode(in, {}, appState), out) << in;
    EXPECT_EQ(StateReferenceSanitizer::sanitizeCode("params.id", {"params"}, appState), "params.id");

    const std::vector<std::pair<std::string, std::string>> templates = {
        {"Hello ${pageState.name}", "Hello "},
        {"a$params/b", "a/b"},
        {"${appState.token}", "${appState.token}"},
        {"\\$state", "\\$state"},
        {"$price", "$price"},
        {"x ${unclosed", "x ${unclosed"},
    };
    for (const auto &[in, out] : templates)
        EXPECT_EQ(StateReferenceSanitizer::sanitizeStringContent(in, {}, appState), out) << in;
}

TEST_F(ApiFixture, EndpointStateReferencesAreRewrittenWhereTheyStand)
{
    const ApiDataPtr api = read(Json{
        {"baseURL", "https://x/${pageState.id}/${appState.token}"},
        {"header", Json::array({Json{{"key", "A"}, {"value", "$state"}}, Json{{"key", "B"}, {"value", "b"}}})},
        {"body", {{"type", "Raw"}, {"code", "{'n': widget.name}"}}}});
    project.apiGroupModel->apis = {api, read(Json{{"id", "clean"}})};
    std::vector<std::string> changed;
    project.apiGroupModel->sanitizeStateReferences({"token"}, [&](ApiDataModel &a) { changed.push_back(a.id); });
    EXPECT_EQ(changed, std::vector<std::string>{"ep1"});
    EXPECT_EQ(api->baseURL, "https://x//${appState.token}");
    EXPECT_EQ(api->header[0].value, "");
    EXPECT_EQ(api->header[1].value, "b");
    EXPECT_EQ(api->body.code, "{'n': null}");
    EXPECT_EQ(api->toJson()["body"]["code"], "{'n': null}");
}

} // namespace
} // namespace brevane
