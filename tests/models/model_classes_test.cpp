#include "common/app_exception.h"
#include "compiler/classes/vyk_model_class.h"
#include "compiler/dart_syntax/dart_syntax.h"
#include "compiler/processor/processor.h"
#include "models/model_classes.h"
#include "models/project/project_model.h"

#include <gtest/gtest.h>

namespace brevane {
namespace {

// A model class as persistence stores it: the second row does not fit the
// two fields and never becomes a record.
Json storedModels()
{
    return parseJson(R"([{"list_name":"memberList","name":"Member","variables":[
        {"name":"name","value":null,"dataType":{"name":"String","vyk_name":null,"generics":null},
         "isFinal":false,"nullable":true},
        {"name":"age","value":null,"dataType":{"name":"int","vyk_name":null,"generics":null},
         "isFinal":false,"nullable":true}],
        "values":[{"var_list":["Ann",3]},{"var_list":["half"]},{"var_list":["Bo",4]}]}])")
        .value();
}

Json projectDocument(const Json &models)
{
    Json variable = {{"name", "memberList"}, {"dataType", "dynamic"}};
    return Json{{"id", "p1"}, {"name", "Club"}, {"variables", Json::array({variable})}, {"models", models}};
}

TEST(ModelClasses, ProjectReadsClassesAndMakesRecords)
{
    auto project = VykProject::fromJson(projectDocument(storedModels()));
    ASSERT_EQ(project->models.size(), 1u);
    const VykModelClass &member = *project->models[0];
    EXPECT_EQ(member.name, "Member");
    // The class's list name is no project variable; fitting rows are records.
    EXPECT_FALSE(project->variables.contains("memberList"));
    ASSERT_EQ(member.records.size(), 2u);
    EXPECT_EQ(vyk::toUtf8(member.records[1]->fieldValue("name")->asString()), "Bo");
    EXPECT_TRUE(Processor::classes().count("Member"));
    // The stored list comes back as it was, the unfit row in its place.
    EXPECT_EQ(modelClassesJson(project->models).dump(), Json::parse(storedModels().dump()).dump());
    // The project document itself never carries the models.
    EXPECT_FALSE(project->toJson().contains("models"));
}

TEST(ModelClasses, ChangedRecordsKeepRowsThatNeverFitted)
{
    auto project = VykProject::fromJson(projectDocument(storedModels()));
    VykModelClass &member = *project->models[0];
    member.records.pop_back();
    const Json rows = modelClassJson(member)["values"];
    EXPECT_EQ(rows.dump(), R"([{"var_list":["Ann",3]},{"var_list":["half"]}])");
}

TEST(ModelClasses, BadEntriesFailNamingTheKey)
{
    for (const Json &models : {Json::array({5}), Json::array({Json{{"name", "X"}}})}) {
        try {
            VykProject::fromJson(projectDocument(models));
            FAIL() << models.dump();
        } catch (const AppException &error) {
            EXPECT_NE(std::string(error.what()).find("\"models\""), std::string::npos) << error.what();
        }
    }
    EXPECT_THROW(VykProject::fromJson(projectDocument(Json("x"))), AppException);
}

TEST(ModelClasses, OneDartFilePerClass)
{
    auto project = VykProject::fromJson(projectDocument(storedModels()));
    const auto files = modelClassFiles(*project);
    ASSERT_EQ(files.size(), 1u);
    EXPECT_EQ(files[0].path, "lib/data/models/member.dart");
    EXPECT_NE(files[0].code.find("class Member {"), std::string::npos);
    EXPECT_TRUE(dart_syntax::checkDart(files[0].code).empty()) << files[0].code;
}

} // namespace
} // namespace brevane
