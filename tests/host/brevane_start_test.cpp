#include <gtest/gtest.h>

#include "support/test_support.h"

#include <QtCore/QProcess>
#include <QtCore/QTemporaryDir>

namespace {

// Starts the real executable headless, waits for the start-up line and the
// window, and closes it.
TEST(BrevaneExecutable, StartsShowsWindowAndPrintsArguments)
{
    QProcess process;
    QTemporaryDir home;
    auto env = QProcessEnvironment::systemEnvironment();
    env.insert("QT_QPA_PLATFORM", "offscreen");
    // The user's data (preferences, backend files) goes to a scratch folder.
    env.insert("XDG_DATA_HOME", home.path());
    env.insert("XDG_CONFIG_HOME", home.path());
    process.setProcessEnvironment(env);
    process.setProcessChannelMode(QProcess::MergedChannels);
    process.start(QStringLiteral(BREVANE_EXECUTABLE), {QStringLiteral("first"), QStringLiteral("second")});
    ASSERT_TRUE(process.waitForStarted(10000));

    QByteArray output;
    const bool seen = brevane::testing::processEventsUntil([&] {
        process.waitForReadyRead(50);
        output += process.readAll();
        return output.contains("Arguments: [first, second]") && output.contains("Window: shown");
    }, std::chrono::seconds(30));

    process.terminate();
    if (!process.waitForFinished(5000))
        process.kill();
    EXPECT_TRUE(seen) << output.toStdString();
}

} // namespace
