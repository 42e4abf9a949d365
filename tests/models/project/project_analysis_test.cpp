#include <gtest/gtest.h>

#include "compiler/processor/processor.h"
#include "models/project/project_analysis.h"
#include "models/project/project_model.h"

namespace brevane {
namespace {

std::vector<std::string> titles(const VykProject &project)
{
    std::vector<std::string> out;
    for (const auto &issue : project.analysisReport->issues)
        out.push_back(issue.title() + " | " + issue.subtitle().value_or("") + " | " + issue.message);
    return out;
}

VariablePtr variable(const std::string &name, const std::string &code, bool nullable = false)
{
    return std::make_shared<VariableModel>(name, DataType::intType(),
                                           VariableModel::Options{.initialValue = code, .nullable = nullable, .uiAttached = true});
}

TEST(ProjectAnalysis, NullInitialisersRecordStateAndBindingsInWalkOrder)
{
    VykProject::Options o;
    o.variableList = {variable("empty", ""), variable("nullText", "null"), variable("capitals", "NULL"),
                      variable("fine", "1"), variable("optional", "", true)};
    VykProject project("P", std::move(o));
    project.appState.put("count", std::make_shared<StateVariableModel>("count", DataType::intType(), StateScope::app));
    auto page = std::make_unique<Screen>("Home", dateTimeNow(), 0, Screen::Options{.id = "home", .project = &project});
    page->putVariable(variable("pageVar", "null"));
    page->pageState.put("order", StateVariableModel::record("order", "orders", StateScope::page));
    page->pageState.put("items", StateVariableModel::recordList("items", "gone", StateScope::page));
    page->dataBinding = ViewableDataBinding{.collection = "missing"};
    project.screens.push_back(std::move(page));

    project.analyzeProject();
    EXPECT_EQ(titles(project),
              (std::vector<std::string>{
                  "Variable: empty | Project variable | \"empty\" is non-nullable but its starting value is null.",
                  "Variable: nullText | Project variable | \"nullText\" is non-nullable but its starting value is null.",
                  "Variable: count | App State | \"count\" is non-nullable but its starting value is null.",
                  "Collection screen binding cannot be exported | Left out of code export | Collection \"missing\" is not connected to this project. Re-enable or reconnect it, or remove this binding.",
                  "Page State: order | Page State · Home | Record Page State \"order\": Collection \"orders\" is not connected to this project. Re-enable or reconnect it, or remove this binding.",
                  "Page State: items | Page State · Home | Record list Page State \"items\": Collection \"gone\" is not connected to this project. Re-enable or reconnect it, or remove this binding.",
                  "Variable: pageVar | Screen variable · Home | \"pageVar\" is non-nullable but its starting value is null.",
              }));
    EXPECT_EQ(project.analysisReport->issues[6].viewable, project.screens[0].get());
    EXPECT_EQ(project.analysisReport->issues[0].viewable, &project);

    // A second run replaces the report with an equal one.
    const auto first = titles(project);
    project.analyzeProject();
    EXPECT_EQ(titles(project), first);
}

TEST(ProjectAnalysis, MakeVariableNullableFix)
{
    std::vector<std::string> dismissed, errors;
    int saves = 0;
    AnalysisFixHooks &hooks = AnalysisFixHooks::instance();
    const AnalysisFixHooks installed = hooks;
    hooks.dismissVariableIssue = [&](Viewable *, const std::string &name) { dismissed.push_back(name); };
    hooks.save = [&](Viewable *, VariableContainer) { ++saves; };
    hooks.showError = [&](const std::string &m) { errors.push_back(m); };

    VykProject::Options o;
    o.variableList = {variable("total", "")};
    VykProject project("P", std::move(o));
    auto page = std::make_unique<Screen>("Home", dateTimeNow(), 0, Screen::Options{.id = "home", .project = &project});
    page->pageState.put("picked", std::make_shared<StateVariableModel>("picked", DataType::intType(), StateScope::page,
                                                                       StateVariableOptions{.persist = true}));
    Screen *home = page.get();
    project.screens.push_back(std::move(page));
    project.analyzeProject();
    ASSERT_EQ(project.analysisReport->issues.size(), 2u);

    const auto apply = [&](size_t i) { (*project.analysisReport->issues[i].suggestions)[0].apply(nullptr); };
    apply(0);
    EXPECT_TRUE((*project.variables.find("total"))->nullable);
    EXPECT_TRUE(project.processor()->findVariable("total")->nullable);
    apply(1);
    const auto &picked = *home->pageState.find("picked");
    EXPECT_TRUE(picked->nullable);
    EXPECT_TRUE(picked->persist);
    EXPECT_EQ(picked->scope, StateScope::page);
    EXPECT_EQ(dismissed, (std::vector<std::string>{"total", "picked"}));
    EXPECT_EQ(saves, 2);
    // Applied again once the variable is nullable: only dismissed.
    apply(0);
    EXPECT_EQ(saves, 2);
    EXPECT_EQ(dismissed.size(), 3u);
    EXPECT_TRUE(errors.empty());

    hooks.save = [](Viewable *, VariableContainer) { throw std::runtime_error("offline"); };
    project.putVariable(variable("other", "null"));
    project.analyzeProject();
    (*project.analysisReport->issues[0].suggestions)[0].apply(nullptr);
    EXPECT_EQ(errors, (std::vector<std::string>{"Fixed \"other\" but saving failed: offline"}));

    // A save that leaves the editing state in error asks for a retry.
    hooks.save = [](Viewable *, VariableContainer) {};
    hooks.savingFailed = [] { return true; };
    project.putVariable(variable("third", ""));
    project.analyzeProject();
    (*project.analysisReport->issues[0].suggestions)[0].apply(nullptr);
    EXPECT_EQ(errors.back(), "Fixed \"third\" but saving failed, please retry");
    hooks = installed; // later tests see the hooks the process installed
}

TEST(ProjectAnalysis, BackendConfiguration)
{
    struct Row {
        const char *name;
        Json collections;
        Json settings;
        std::vector<std::string> messages;
    };
    const Json firestore{{"collection", "a"}, {"source", Json{{"type", "firestore"}}}};
    const Json boundFirestore{{"collection", "b"}, {"source", Json{{"type", "firestore"}, {"firebaseProjectId", " shop-1 "}}}};
    const Json supabase{{"collection", "c"}, {"source", Json{{"type", "supabase"}}}};
    const Row rows[] = {
        {"no backend collections", Json::array({Json{{"collection", "l"}, {"source", Json{{"type", "local"}}}}}), Json::object(), {}},
        {"firestore without configuration", Json::array({firestore}), Json::object(),
         {"Firestore export is missing Firebase configuration fields: apiKey, projectId"}},
        {"project id from a collection", Json::array({firestore, boundFirestore}),
         Json{{"firebaseConnect", Json{{"json", Json{{"apiKey", "k"}, {"projectId", ""}}}}}}, {}},
        {"plain http in capitals", Json::array({supabase}),
         Json{{"supabaseConnect", Json{{"projectUrl", "HTTP://x.supabase.co"}, {"publishableKey", "k"}}}},
         {"Supabase export is missing configuration: projectUrl (must use HTTPS)"}},
        {"secure url with spaces", Json::array({supabase}),
         Json{{"supabaseConnect", Json{{"projectUrl", "  HTTPS://x.supabase.co "}, {"publishableKey", "k"}}}}, {}},
        {"both missing, firestore first", Json::array({supabase, firestore}),
         Json{{"supabaseConnect", Json{{"projectUrl", ""}}}},
         {"Firestore export is missing Firebase configuration fields: apiKey, projectId",
          "Supabase export is missing configuration: projectUrl, publishableKey"}},
    };
    for (const Row &row : rows) {
        VykProject project("P", VykProject::Options{.settings = ProjectSettingsModel::fromJson(row.settings)});
        for (const Json &c : row.collections)
            project.dataCollections.push_back(std::make_unique<DataCollectionRecord>(DataCollectionRecord{c}));
        project.analyzeProject();
        std::vector<std::string> messages;
        for (const auto &issue : project.analysisReport->issues) {
            messages.push_back(issue.message);
            EXPECT_TRUE(issue.isFatal) << row.name;
            EXPECT_EQ(issue.subtitle(), "Fatal code-export issue") << row.name;
        }
        EXPECT_EQ(messages, row.messages) << row.name;
    }
}

} // namespace
} // namespace brevane
