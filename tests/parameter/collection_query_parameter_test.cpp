#include <gtest/gtest.h>

#include "common/app_exception.h"
#include "models/api/api_group_model.h"
#include "models/project/project_model.h"
#include "parameter/collection_query_data_loader_future_parameter.h"
#include "parameter/endpoint_file_input_parameter.h"

namespace brevane {
namespace {

Json column(const char *name, const char *type)
{
    return Json{{"name", name}, {"dataType", type}};
}

std::unique_ptr<DataCollectionRecord> collection(const char *name, const char *source)
{
    return std::make_unique<DataCollectionRecord>(DataCollectionRecord{
        Json{{"collection", name},
             {"source", {{"type", source}}},
             {"columns", Json::array({column("Price", "int"), column("Due Date", "date"), column("Done", "bool"),
                                      column("Status", "string"), column("age", "int")})}}});
}

std::shared_ptr<CollectionQueryDataLoaderFutureParameter> query(const Json &stored)
{
    auto p = std::make_shared<CollectionQueryDataLoaderFutureParameter>(ParameterInfo::named("future", true),
                                                                        DataLoaderFutureMode::dataCollection, true);
    ComponentReadContext context;
    p->fromJson(stored, context);
    return p;
}

Json condition(const char *field, const char *op, const char *value = "")
{
    Json c = {{"field", field}, {"operator", op}};
    if (*value)
        c["value"] = value;
    return c;
}

Json group(const char *logic, Json children)
{
    return Json{{"kind", "group"}, {"logic", logic}, {"children", std::move(children)}};
}

TEST(CollectionQueryParameter, QueryIssues)
{
    VykProject project("Shop");
    project.dataCollections.push_back(collection("tasks", "local"));
    project.dataCollections.push_back(collection("notes", "firestore"));
    project.dataCollections.push_back(collection("people", "supabase"));
    const auto base = [](const char *name) { return Json{{"mode", "dataCollection"}, {"collection", name}}; };
    const auto with = [&](const char *name, const char *key, Json value) {
        Json j = base(name);
        j[key] = std::move(value);
        return j;
    };
    Json deep = condition("Price", "equals", "1");
    for (int i = 0; i < 17; ++i)
        deep = group("and", Json::array({deep}));
    Json wide = Json::array();
    for (int i = 0; i < 256; ++i)
        wide.push_back(condition("Price", "equals", "1"));
    const std::vector<std::pair<Json, std::vector<std::string>>> cases = {
        {with("Tasks", "filter", condition("gone", "equals", "1")), {"Collection \"Tasks\" no longer exists"}},
        {with("tasks", "where", group("and", Json::array())), {}},
        {with("tasks", "where", group("and", Json::array({group("or", Json::array())}))),
         {"A \"Match any\" group has no conditions. Add a condition or remove the group."}},
        {with("tasks", "filter", condition("dueDate", "greaterThanOrEqual", "today")), {}},
        {with("tasks", "filter", condition("Done", "in", "[true]")),
         {"\"Done is one of\" is not available for bool fields."}},
        {with("tasks", "filter", condition("Price", "equals")), {"Condition \"Price equals\" needs a value."}},
        {with("tasks", "filter", condition("Price", "isNull")), {}},
        {with("tasks", "filter", condition("Status", "in", "open, closed")),
         {"Condition \"Status is one of\" needs a list of values."}},
        {with("tasks", "filter", condition("Status", "in", "['open', 'closed']")), {}},
        {with("tasks", "filter", condition("Status", "in", "statuses")), {}},
        {with("tasks", "filter", condition("Status", "in", "3")), {"Condition \"Status is one of\" needs a list of values."}},
        {with("tasks", "filter", condition("gone", "equals", "1")), {"Filter field \"gone\" no longer exists in \"tasks\""}},
        {with("tasks", "sorts", Json::array({{{"field", "Status"}}, {{"field", "Status"}}, {{"field", "gone"}}})),
         {"Sort field \"Status\" is used more than once.", "Sort field \"gone\" no longer exists in \"tasks\""}},
        {with("tasks", "where", deep), {"Condition groups are nested too deeply."}},
        {with("tasks", "filters", wide), {"This query has too many conditions."}},
        // Source support.
        {[&] {
             Json j = with("notes", "filter", condition("Price", "equals", "1"));
             j["sort"] = {{"field", "Price"}};
             return j;
         }(),
         {}},
        {with("notes", "sorts", Json::array({{{"field", "Price"}}, {{"field", "Status"}}})),
         {"Firestore collection \"notes\" cannot run \"Match any\" groups, nested groups, empty/not-empty checks, \"is "
          "one of\" lists or multiple sort fields completely. Use a Supabase, Local or Google Sheets collection, or "
          "simplify this query to \"Match all\" conditions with at most one sort field."}},
        {with("people", "filter", condition("age", "contains", "4")),
         {"\"Contains\" is only available for text fields (age)."}},
    };
    for (const auto &[stored, issues] : cases)
        EXPECT_EQ(query(stored)->queryIssues(&project), issues) << stored.dump();
    // Only collection-mode queries with a collection are checked.
    auto code = query(Json{{"mode", "code"}, {"collection", "gone"}, {"filter", condition("x", "equals", "1")}});
    code->mode = DataLoaderFutureMode::code;
    EXPECT_TRUE(code->queryIssues(&project).empty());
}

TEST(CollectionQueryParameter, OptionsBindingsAndRoundTrip)
{
    const Json binding = {{"source", {{"type", "pageParameter"}, {"name", "minimum"}}}};
    const Json stored = {{"mode", "dataCollection"},
                         {"collection", "tasks"},
                         {"limit", {{"value", "params.minimum"}, {"binding", binding}}},
                         {"where", group("or", Json::array({Json{{"kind", "condition"}, {"field", "Price"}, {"operator", "greaterThan"}, {"value", "params.minimum"}, {"binding", binding.dump()}}}))},
                         {"offset", 10}};
    auto p = query(stored);
    EXPECT_TRUE(p->hasCollectionOptions());
    EXPECT_TRUE(p->hasFilter() && p->hasLimit() && p->hasOffset());
    EXPECT_EQ(p->offsetCode, "10");
    int bindings = 0;
    p->visitValueSources([&](const ValueSource &) { ++bindings; });
    EXPECT_EQ(bindings, 2);  // the condition's and the limit's
    EXPECT_EQ(p->toJson(), query(p->toJson())->toJson());
    for (const auto &[key, value] : stored.items())
        EXPECT_EQ(p->toJson()[key], value) << key;

    // An unfinished condition is no option.
    auto unfinished = query(Json{{"mode", "dataCollection"}, {"collection", "tasks"}, {"filter", condition(" ", "equals", "1")}});
    EXPECT_FALSE(unfinished->hasCollectionOptions());
}

TEST(CollectionQueryParameter, CopiesTakeOverTheQuery)
{
    const Json binding = {{"source", {{"type", "pageParameter"}, {"name", "minimum"}}}};
    Json first = condition("Price", "greaterThan", "params.minimum");
    first["binding"] = binding;
    const Json stored = {{"mode", "dataCollection"},
                         {"collection", "tasks"},
                         {"where", group("and", Json::array({group("or", Json::array({first})),
                                                             condition("Done", "isNull")}))},
                         {"sorts", Json::array({{{"field", "Due Date"}, {"descending", true}},
                                                {{"field", "Price"}, {"descending", false}}})},
                         {"limit", {{"value", "5"}}},
                         {"offset", 10}};
    auto source = query(stored);

    // A whole query copies over whole, and writes the same document.
    auto copy = query(Json{{"mode", "dataCollection"}, {"collection", "notes"}, {"sort", {{"field", "x"}}}});
    copy->cloneOf(*source);
    EXPECT_EQ(copy->toJson(), source->toJson());
    EXPECT_EQ(copy->offsetCode, "10");
    ASSERT_EQ(copy->sorts.size(), 2u);

    // A single-condition loader takes the first condition and sort.
    DataLoaderFutureParameter simple(ParameterInfo::named("future", true));
    simple.cloneOf(*source);
    EXPECT_EQ(simple.mode, DataLoaderFutureMode::dataCollection);
    EXPECT_EQ(simple.collection, "tasks");
    EXPECT_EQ(simple.filterField, "Price");
    EXPECT_EQ(simple.filterOperator, DataLoaderFilterOperator::greaterThan);
    EXPECT_EQ(simple.filterValueCode, "params.minimum");
    EXPECT_EQ(simple.filterValueBinding, ValueSource::fromJson(binding));
    EXPECT_EQ(simple.sortField, "Due Date");
    EXPECT_TRUE(simple.sortDescending);
    EXPECT_EQ(simple.limitCode, "5");

    // A loader without a query leaves a query parameter with none.
    DataLoaderFutureParameter plain(ParameterInfo::named("future", true));
    plain.filterField = "Status";
    source->cloneOf(plain);
    EXPECT_FALSE(source->where);
    EXPECT_TRUE(source->sorts.empty());
    EXPECT_TRUE(source->offsetCode.empty());
    EXPECT_EQ(source->mode, DataLoaderFutureMode::dataCollection); // collection-only stays so

    // Any two loaders fit each other; a plain simple parameter of the same type does not.
    EXPECT_TRUE(plain.equals(*copy));
    EXPECT_FALSE(plain.equals(SimpleParameter("future", "Future")));
    // Loaders are not read back from Dart code.
    EXPECT_THROW(plain.fromCode("future:loadTasks()", nullptr), AppException);
}

TEST(EndpointFileInputParameter, Validate)
{
    VykProject project("Shop");
    const auto endpoint = [](const char *id, Json parts, Json arguments) {
        return Json{{"id", id},
                    {"arguments", std::move(arguments)},
                    {"baseURL", "https://example.com/upload"},
                    {"method", "POST"},
                    {"name", std::string("up ") + id},
                    {"header", Json::array()},
                    {"body", {{"type", "FormData"}, {"parts", std::move(parts)}}},
                    {"mockResponse", nullptr},
                    {"ApiSettings", Json::object()},
                    {"schemaModel", nullptr}};
    };
    const Json file = {{"name", "file"}, {"kind", "file"}, {"value", "photo"}};
    const Json second = {{"name", "file2"}, {"kind", "file"}, {"value", "scan"}};
    const Json photo = {{"name", "photo"}, {"dataType", {{"name", "dynamic"}}}};
    const Json scan = {{"name", "scan"}, {"dataType", {{"name", "dynamic"}}}};
    const Json title = {{"name", "title"}, {"dataType", {{"name", "String"}}}, {"nullable", false}};
    const Json endpoints = Json::array({endpoint("one", Json::array({file}), Json::array({photo, title})),
                                        endpoint("two", Json::array({file, second}), Json::array({photo, scan})),
                                        endpoint("none", Json::array(), Json::array({title}))});
    project.apiGroupModel = ApiGroupModel::fromJson(Json{{"apis", endpoints}}, project);
    ASSERT_EQ(project.apiGroupModel->apis.size(), 3u);

    EndpointFileInputParameter p;
    EXPECT_EQ(p.validate(&project), "Choose the endpoint that uploads the file (Upload using).");
    p.endpointId = "gone";
    EXPECT_EQ(p.validate(&project), "The upload endpoint no longer exists. Choose a replacement.");
    p.endpointId = "none";
    EXPECT_EQ(p.validate(&project), "Endpoint \"up none\" has no file input. Add a Form Data file part in Endpoint Connector.");
    p.selectEndpoint(endpoints[1]);
    EXPECT_EQ(p.fileInput, "");
    EXPECT_EQ(p.validate(&project), "Choose which file input of \"up two\" receives the picked file.");
    p.fileInput = "scan";
    EXPECT_EQ(p.validate(&project), std::nullopt);

    p.inputs.emplace_back("gone", *ValueSource::fromJson(Json{{"source", {{"type", "variable"}, {"name", "a"}}}}));
    p.selectEndpoint(endpoints[0]);  // another endpoint drops the bindings
    EXPECT_TRUE(p.inputs.empty());
    EXPECT_EQ(p.fileInput, "photo");
    EXPECT_EQ(p.validate(&project), "Input \"title\" is required. Enter a value or bind app data.");
    p.inputs.emplace_back("title", *ValueSource::fromJson(Json{{"source", {{"type", "variable"}, {"name", "a"}}}}));
    p.inputs.emplace_back("old", *ValueSource::fromJson(Json{{"source", {{"type", "variable"}, {"name", "b"}}}}));
    EXPECT_EQ(p.validate(&project), "Endpoint inputs changed. Review: old");

    // The meta keys round-trip; the parameter has no code.
    const Json json = p.toJson();
    EndpointFileInputParameter back;
    ComponentReadContext context;
    Json withCode = json;
    withCode["code"] = "ignored";
    back.fromJson(withCode, context);
    EXPECT_EQ(back.toJson(), json);
    EXPECT_EQ(back.compiler.code, "");
}

} // namespace
} // namespace brevane
