#include <gtest/gtest.h>

#include "models/api/api_data_model.h"

#include "models/analysis/component_analysis_error.h"
#include "models/project/project_model.h"

namespace brevane {
namespace {

struct RecordingNavigator : IssueNavigator {
    void reveal(const ComponentPtr &, Viewable *, const ParameterPtr &) override { log += "reveal;"; }
    void openEndpointEditor(const std::shared_ptr<ApiDataModel> &endpoint) override
    {
        log += "endpoint " + endpoint->name + ";";
    }
    bool openActionFix(const ComponentPtr &, const ActionModel &, Viewable *) override
    {
        log += "fix;";
        return true;
    }
    std::string log;
};

TEST(ComponentAnalysisError, TitlesAndTapActions)
{
    RecordingNavigator nav;
    const auto endpoint = std::make_shared<ApiDataModel>("listOrders", "", "GET", BodyModel(),
                                                         std::vector<HeaderTile>{}, nullptr);
    ComponentAnalysisError api(nullptr, nullptr, "Base URL cannot be empty", AnalysisErrorType::api,
                               {.apiModel = endpoint});
    EXPECT_EQ(api.title(), "API: listOrders");
    EXPECT_EQ(api.subtitle(), "Endpoint Connector");
    EXPECT_FALSE(api.canReveal());
    api.onTap(nav)();
    EXPECT_EQ(nav.log, "endpoint listOrders;");

    ComponentAnalysisError nothing(nullptr, nullptr, "m", AnalysisErrorType::code);
    EXPECT_FALSE(nothing.onTap(nav));
    EXPECT_FALSE(nothing.subtitle());

    // A component outside any tree cannot be revealed.
    auto loose = std::make_shared<Component>("Text", std::vector<ParameterPtr>{});
    ComponentAnalysisError detached(nullptr, loose, "m", AnalysisErrorType::parameter, {.issueTitle = "Custom"});
    EXPECT_EQ(detached.title(), "Custom");
    EXPECT_FALSE(detached.canReveal());
    EXPECT_FALSE(detached.onTap(nav));

    nav.log.clear();
    bool tapped = false;
    std::function<void()> tap;
    {
        ComponentAnalysisError custom(nullptr, nullptr, "m", AnalysisErrorType::variable,
                                      {.issueOnTap = [&] { tapped = true; }});
        tap = custom.onTap(nav);
    }
    tap();  // the tap outlives the issue value
    EXPECT_TRUE(tapped);
    EXPECT_EQ(nav.log, "");
}

TEST(ComponentAnalysisError, SortsBySeverityKeepingOrder)
{
    std::vector<ComponentAnalysisError> issues;
    for (auto [msg, type] : {std::pair{"i1", IssueType::info}, {"w1", IssueType::warning}, {"e1", IssueType::error},
                             {"w2", IssueType::warning}, {"e2", IssueType::error}})
        issues.emplace_back(nullptr, nullptr, msg, AnalysisErrorType::code, ComponentAnalysisError::Options{.issueType = type});
    sortIssuesBySeverity(issues);
    std::string order;
    for (const auto &i : issues)
        order += i.message + " ";
    EXPECT_EQ(order, "e1 e2 w1 w2 i1 ");
}

TEST(ProjectCollections, ReferenceCheck)
{
    VykProject p("P");
    p.dataCollections.push_back(std::make_unique<DataCollectionRecord>(
        DataCollectionRecord{Json{{"collection", "orders"}, {"columns", {{{"name", "Total Price"}}}}}}));
    p.dataCollections.push_back(std::make_unique<DataCollectionRecord>(DataCollectionRecord{Json{{"collection", "empty"}}}));
    struct Row {
        std::string collection;
        std::optional<std::string> field;
        std::optional<std::string> expected;
    };
    const Row rows[] = {
        {" ", std::nullopt, "This collection binding has no collection selected."},
        {"users", std::nullopt, "Collection \"users\" is not connected to this project. Re-enable or reconnect it, or remove this binding."},
        {"empty", std::nullopt, "Collection \"empty\" has no schema columns. Review its schema before exporting."},
        {"orders", "total", "Field \"total\" no longer exists in collection \"orders\". Rebind this component to a current field."},
        {"orders", "totalPrice", std::nullopt},
        {" orders ", std::nullopt, std::nullopt},
    };
    for (const Row &row : rows)
        EXPECT_EQ(p.collectionReferenceError(row.collection, row.field), row.expected) << row.collection;
}

} // namespace
} // namespace brevane
