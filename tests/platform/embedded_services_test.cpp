#include <gtest/gtest.h>

#include "common/app_exception.h"
#include "common/json.h"
#include "platform/embedded_crashlytics.h"
#include "platform/shared_preferences.h"
#include "platform/user_data_directory.h"
#include "support/test_support.h"

#include <QtCore/QFile>
#include <QtCore/QTemporaryDir>

namespace brevane::platform {
namespace {

using brevane::testing::runTask;

TEST(EmbeddedCrashlytics, AppendsOneJsonLinePerReportWithTheKeys)
{
    QTemporaryDir dir;
    const std::string path = dir.path().toStdString() + "/crash.jsonl";
    EmbeddedCrashlytics service(path);
    runTask(service.setCustomKey("previewBoundaryActive", "true"));
    runTask(service.recordError(std::make_exception_ptr(AppException("boom")), "#0 f", "Uncaught zone error",
                                {"source: zone"}, true));
    runTask(service.recordError(std::make_exception_ptr(AppException("second")), "", "r", {}, false));
    QFile file(QString::fromStdString(path));
    ASSERT_TRUE(file.open(QIODevice::ReadOnly));
    const QList<QByteArray> lines = file.readAll().split('\n');
    ASSERT_EQ(lines.size(), 3); // two lines and the empty rest
    const auto first = parseJson(lines[0].toStdString());
    ASSERT_TRUE(first);
    EXPECT_EQ(jsonString(*first, "error"), "boom");
    EXPECT_EQ(jsonString(*first, "reason"), "Uncaught zone error");
    EXPECT_TRUE(jsonBool(*first, "fatal"));
    EXPECT_EQ(jsonArray(*first, "information")[0], "source: zone");
    EXPECT_EQ(jsonObject(*first, "keys")["previewBoundaryActive"], "true");
}

TEST(EmbeddedCrashlytics, UnwritableFileFailsTheCall)
{
    EmbeddedCrashlytics service("/nonexistent-folder/crash.jsonl");
    EXPECT_THROW(runTask(service.recordError(nullptr, "", "r", {}, false)), AppException);
}

TEST(SharedPreferences, ValuesSurviveReloadAndBadFilesAreIgnored)
{
    QTemporaryDir dir;
    const std::string path = dir.path().toStdString() + "/prefs.json";
    {
        SharedPreferences preferences(path);
        EXPECT_TRUE(preferences.setString("UID", "user-1"));
        EXPECT_TRUE(preferences.setBool("flag", true));
        EXPECT_TRUE(preferences.setInt("count", 3));
        EXPECT_TRUE(preferences.remove("count"));
    }
    SharedPreferences reloaded(path);
    EXPECT_EQ(reloaded.getString("UID"), "user-1");
    EXPECT_EQ(reloaded.getBool("flag"), true);
    EXPECT_FALSE(reloaded.containsKey("count"));
    EXPECT_FALSE(reloaded.getInt("UID").has_value());

    QFile broken(QString::fromStdString(path));
    ASSERT_TRUE(broken.open(QIODevice::WriteOnly));
    broken.write("{not json");
    broken.close();
    SharedPreferences tolerant(path);
    EXPECT_FALSE(tolerant.containsKey("UID"));
}

TEST(SharedPreferences, ProcessInstanceLivesInTheUserDataFolder)
{
    QTemporaryDir dir;
    setUserDataDirectory(dir.path().toStdString());
    SharedPreferences::resetInstanceForTesting();
    auto a = runTask(SharedPreferences::getInstance());
    auto b = runTask(SharedPreferences::getInstance());
    EXPECT_EQ(a, b);
    EXPECT_EQ(a->filePath(), dir.path().toStdString() + "/shared_preferences.json");
    SharedPreferences::resetInstanceForTesting();
    setUserDataDirectory({});
}

} // namespace
} // namespace brevane::platform

#include "platform/firebase_core.h"

namespace brevane::platform {
namespace {

TEST(FirebaseCore, InitialisesTheDefaultAppOnce)
{
    QTemporaryDir dir;
    setUserDataDirectory(dir.path().toStdString());
    FirebaseCore::resetForTesting();
    EXPECT_TRUE(FirebaseCore::apps().empty());
    runTask(FirebaseCore::initializeApp());
    runTask(FirebaseCore::initializeApp());
    EXPECT_EQ(FirebaseCore::apps(), (std::vector<std::string>{"[DEFAULT]"}));
    EXPECT_TRUE(QDir(dir.path() + "/backend").exists());
    FirebaseCore::resetForTesting();
    setUserDataDirectory({});
}

} // namespace
} // namespace brevane::platform
