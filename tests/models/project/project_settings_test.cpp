#include <gtest/gtest.h>

#include "common/app_exception.h"
#include "models/project/project_model.h"
#include "models/project/project_settings_model.h"

namespace brevane {
namespace {

std::vector<std::string> keysOf(const Json &map)
{
    std::vector<std::string> keys;
    for (auto it = map.begin(); it != map.end(); ++it)
        keys.push_back(it.key());
    return keys;
}

TEST(ProjectSettings, StoredKeysReadAndWriteInTheirOrder)
{
    const Json stored = *parseJson(R"j({
        "usersCollectionName": "people", "is_public": true, "themePresetId": "sea",
        "collaborators": [{"userId": "u2", "email": "b@example.com", "permission": "readOnly"},
                          {"email": "pending@example.com", "permission": "editor"}],
        "firebaseConnect": {"json": {"apiKey": "k", "projectId": "p"}, "cloudFireStoreName": "db2"},
        "supabaseConnect": {"projectUrl": "https://x.supabase.co", "anonKey": "old-key"},
        "versionControl": {"commits": [{"id": "c1", "message": "first", "dateTime": "Timestamp(seconds=1700000000, nanoseconds=123456000)",
                                        "screens": [{"id": "s1", "name": "Home"}], "customComponents": []}]},
        "authenticationEnabled": true, "authenticationProvider": "supabase",
        "isPublic": false, "target": {"web": true}, "somethingNew": 1})j");
    const ProjectSettingsModel settings = ProjectSettingsModel::fromJson(stored);
    EXPECT_TRUE(settings.isPublic());
    ASSERT_EQ(settings.collaborators().size(), 2u);
    EXPECT_EQ(settings.collaborators()[0].permission, ProjectPermission::readOnly);
    EXPECT_FALSE(settings.collaborators()[1].userId);
    EXPECT_EQ(settings.supabaseConnect()->publishableKey, "old-key");
    EXPECT_EQ(settings.authenticationProvider(), AppAuthenticationProvider::supabase);

    const Json written = settings.toJson();
    // Every owned key, null where empty; keys the settings do not own
    // ("isPublic", "target", "somethingNew") are not written back.
    EXPECT_EQ(keysOf(written), (std::vector<std::string>{
                                   "is_public", "collaborators", "firebaseConnect", "firebaseEnabled",
                                   "supabaseConnect", "supabaseEnabled", "versionControl", "logoUrl", "systemDesign",
                                   "themePresetId", "authenticationEnabled", "authenticationProvider",
                                   "afterLoginScreenId", "usersCollectionName"}));
    EXPECT_EQ(written["supabaseConnect"],
              (Json{{"projectUrl", "https://x.supabase.co"}, {"publishableKey", "old-key"}, {"schemaName", "public"}}));
    EXPECT_EQ(written["collaborators"][1]["userId"], Json());
    EXPECT_EQ(written["versionControl"]["commits"][0]["dateTime"],
              "Timestamp(seconds=1700000000, nanoseconds=123456000)");
    EXPECT_EQ(written["afterLoginScreenId"], Json());
    EXPECT_EQ(written["logoUrl"], Json());
    // A second round trip changes nothing.
    EXPECT_EQ(dumpJson(ProjectSettingsModel::fromJson(written).toJson()), dumpJson(written));
}

TEST(ProjectSettings, DefaultsAndClearedValuesAreWrittenAsNull)
{
    ProjectSettingsModel fresh;
    Json written = fresh.toJson();
    EXPECT_EQ(written["is_public"], false);
    EXPECT_EQ(written["collaborators"], Json::array());
    EXPECT_FALSE(written.contains("isPublic"));
    for (const char *key : {"firebaseConnect", "supabaseConnect", "versionControl", "afterLoginScreenId"})
        EXPECT_TRUE(written.contains(key) && written[key].is_null()) << key;

    ProjectSettingsModel s = ProjectSettingsModel::fromJson(Json{{"afterLoginScreenId", "p1"}});
    EXPECT_EQ(s.toJson()["collaborators"], Json()); // no list stays no list
    s.setAfterLoginScreenId(std::nullopt);
    s.setSupabaseConnect(std::nullopt);
    written = s.toJson();
    EXPECT_TRUE(written.contains("afterLoginScreenId") && written["afterLoginScreenId"].is_null());
    EXPECT_TRUE(written.contains("supabaseConnect") && written["supabaseConnect"].is_null());

    // A project stored as public reads as public and is written under the
    // stored key.
    const auto project = VykProject::fromJson(Json{{"id", "p"}, {"name", "P"}, {"settings", {{"is_public", true}}}});
    EXPECT_TRUE(project->settings.isPublic());
    EXPECT_EQ(project->toJson()["settings"]["is_public"], true);
    EXPECT_FALSE(VykProject("New").toJson()["settings"].contains("isPublic"));
}

TEST(ProjectSettings, MalformedRecordsFailTheRead)
{
    const Json bad[] = {
        Json{{"collaborators", {{{"userId", "u"}, {"permission", "editor"}}}}},        // no e-mail
        Json{{"collaborators", {{{"email", "a@b"}, {"permission", "viewer"}}}}},        // unknown permission
        Json{{"collaborators", {{{"email", "a@b"}}}}},                                  // no permission
        Json{{"is_public", "yes"}},
        Json{{"authenticationEnabled", 1}},
        Json{{"authenticationProvider", "auth0"}},
        Json{{"firebaseConnect", {{"cloudFireStoreName", "x"}}}},                      // no configuration
        Json{{"versionControl", {{"commits", {{{"id", "c"}}}}}}},                        // commit without message
    };
    for (const Json &settings : bad) {
        EXPECT_THROW(ProjectSettingsModel::fromJson(settings), AppException) << settings;
        EXPECT_THROW(VykProject::fromJson(Json{{"id", "p"}, {"name", "P"}, {"settings", settings}}), AppException);
    }
    // Null reads as the default.
    EXPECT_FALSE(ProjectSettingsModel::fromJson(Json{{"is_public", nullptr}}).isPublic());
}

TEST(ProjectSettings, Copies)
{
    ProjectSettingsModel s = ProjectSettingsModel::fromJson(*parseJson(R"j({
        "is_public": true, "collaborators": [{"userId": "u", "email": "e", "permission": "editor"}],
        "firebaseConnect": {"json": {"apiKey": "k"}, "cloudFireStoreName": "db2"}, "firebaseEnabled": true,
        "supabaseConnect": {"projectUrl": "u", "publishableKey": "k"}, "supabaseEnabled": true,
        "versionControl": {"commits": []}, "logoUrl": "logo.png", "systemDesign": {"a": {"b": 1}},
        "authenticationEnabled": true})j"));
    ProjectSettingsModel copy = s.clone();
    EXPECT_FALSE(copy.firebaseConnect()->cloudFireStoreName);
    EXPECT_EQ(copy.versionControl(), s.versionControl());
    Json design = *copy.systemDesign();
    design["a"]["b"] = 2;
    copy.setSystemDesign(design);
    EXPECT_EQ((*s.systemDesign())["a"]["b"], 1);

    const ProjectSettingsModel open = s.clonePublic();
    EXPECT_FALSE(open.isPublic());
    EXPECT_TRUE(open.collaborators().empty());
    EXPECT_FALSE(open.firebaseConnect() || open.supabaseConnect() || open.versionControl());
    EXPECT_FALSE(open.firebaseEnabled() || open.supabaseEnabled());
    EXPECT_EQ(open.logoUrl(), "logo.png");
    EXPECT_TRUE(open.authenticationEnabled());

    const ProjectSettingsModel duplicate = s.cloneForDuplicate();
    EXPECT_FALSE(duplicate.isPublic() || duplicate.versionControl());
    EXPECT_TRUE(duplicate.collaborators().empty());
    EXPECT_TRUE(duplicate.firebaseEnabled() && duplicate.supabaseConnect());
}

TEST(ProjectSettings, SupabaseConnection)
{
    VykSupabaseConnect c = VykSupabaseConnect::fromJson(Json{{"anonKey", "abcdefghijk"}, {"projectUrl", "   "}});
    EXPECT_FALSE(c.isValid());
    EXPECT_EQ(c.maskedKey(), "abcdef\u2022\u2022\u2022\u2022\u2022\u2022\u2022\u2022hijk");
    c.publishableKey = " abcdefghij ";
    EXPECT_EQ(c.maskedKey(), "\u2022\u2022\u2022\u2022\u2022\u2022\u2022\u2022");
    EXPECT_FALSE(c.toJson().contains("anonKey"));
    EXPECT_EQ(VykSupabaseConnect::fromJson(Json(5)).schemaName, "public");
}

TEST(ProjectCreator, AccountRecordOfTheCreator)
{
    struct Case {
        const char *name;
        Json document;
        Json written;
    };
    const Case cases[] = {
        {"user map whose name stands for the e-mail", Json{{"user", {{"userId", "u1"}, {"username", "ann@example.com"}}}},
         Json{{"userId", "u1"}, {"email", "ann@example.com"}}},
        {"numeric creator id", Json{{"createdBy", {{"userId", 42}, {"email", "e@x"}}}}, Json{{"userId", "42"}, {"email", "e@x"}}},
        {"e-mail wins over the user name", Json{{"createdBy", {{"email", "e@x"}, {"username", "Ann"}}}},
         Json{{"userId", nullptr}, {"email", "e@x"}}},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        Json doc = c.document;
        doc["id"] = "p";
        doc["name"] = "P";
        const auto project = VykProject::fromJson(doc);
        EXPECT_EQ(project->toJson()["createdBy"], c.written);
    }
    EXPECT_EQ(VykProject::fromJson(Json{{"id", "p"}, {"name", "P"}, {"createdBy", {{"userId", 7}}}})->creatorUserId(), "7");
    EXPECT_THROW(VykProject::fromJson(Json{{"id", "p"}, {"name", "P"}, {"createdBy", {{"userId", true}}}}), AppException);
}

} // namespace
} // namespace brevane
