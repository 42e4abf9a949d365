#include <gtest/gtest.h>

#include "common/app_exception.h"
#include "data/datasource/app_preferences.h"
#include "support/test_support.h"

#include <QtCore/QDirIterator>
#include <QtCore/QFile>
#include <QtCore/QTemporaryDir>
#include <QtCore/QTimer>

using namespace std::chrono_literals;

namespace brevane {
namespace {

using brevane::testing::runTask;

TEST(AppPreferences, OpensOnceAndStoresValuesSealed)
{
    QTemporaryDir dir;
    {
        AppPreferences preferences(dir.path().toStdString());
        runTask(preferences.initialize());
        runTask(preferences.initialize()); // later calls return at once
        ASSERT_TRUE(preferences.isOpen());
        preferences.put("UID", "secret-user-id-123");
        EXPECT_EQ(preferences.get("UID"), "secret-user-id-123");
    }
    // No file of the box holds the value in the clear.
    QDirIterator it(dir.path(), QDir::Files, QDirIterator::Subdirectories);
    while (it.hasNext()) {
        QFile file(it.next());
        ASSERT_TRUE(file.open(QIODevice::ReadOnly));
        EXPECT_FALSE(file.readAll().contains("secret-user-id-123")) << file.fileName().toStdString();
    }
    AppPreferences reopened(dir.path().toStdString());
    runTask(reopened.initialize());
    EXPECT_EQ(reopened.get("UID"), "secret-user-id-123");
    const auto permissions = QFile::permissions(dir.path() + "/app_preferences.key");
    EXPECT_FALSE(permissions & (QFile::ReadGroup | QFile::ReadOther | QFile::WriteGroup | QFile::WriteOther));
}

TEST(AppPreferences, LockedBoxIsTriedOnceMoreAfterTheDelay)
{
    QTemporaryDir dir;
    AppPreferences holder(dir.path().toStdString());
    runTask(holder.initialize());

    AppPreferences second(dir.path().toStdString(), 5ms);
    try {
        runTask(second.initialize());
        FAIL() << "a box held elsewhere cannot open";
    } catch (const AppException &e) {
        EXPECT_NE(std::string(e.what()).find("lock failed"), std::string::npos) << e.what();
    }

    // The holder lets go during the wait: the second try succeeds.
    QTimer::singleShot(1ms, [&] { holder.close(); });
    AppPreferences third(dir.path().toStdString(), 50ms);
    runTask(third.initialize());
    EXPECT_TRUE(third.isOpen());
}

TEST(AppPreferences, OtherFailuresPassOnAtOnce)
{
    QTemporaryDir dir;
    QFile blocker(dir.path() + "/app_preferences.key");
    ASSERT_TRUE(blocker.open(QIODevice::WriteOnly));
    blocker.write("short");
    blocker.close();
    AppPreferences preferences(dir.path().toStdString(), 10s);
    EXPECT_THROW(runTask(preferences.initialize()), AppException);
    EXPECT_FALSE(preferences.isOpen());
}

} // namespace
} // namespace brevane
