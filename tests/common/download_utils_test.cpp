#include <gtest/gtest.h>

#include "common/app_exception.h"
#include "common/download_utils.h"
#include "common/logger.h"
#include "support/test_support.h"

#include <QtCore/QDir>
#include <QtCore/QTemporaryDir>

#include <zip.h>

#include <filesystem>
#include <fstream>
#include <sstream>

namespace fs = std::filesystem;

namespace brevane {
namespace {

using brevane::testing::runTask;

std::string readFile(const fs::path &path)
{
    std::ifstream in(path, std::ios::binary);
    std::ostringstream s;
    s << in.rdbuf();
    return s.str();
}

void writeText(const fs::path &path, const std::string &text)
{
    fs::create_directories(path.parent_path());
    std::ofstream(path, std::ios::binary) << text;
}

TEST(DownloadUtils, SplitsFileNamesAtFirstAndLastDot)
{
    EXPECT_EQ(DownloadUtils::splitFileName("play-icon.png"), std::make_pair(std::string("play-icon"), std::string("png")));
    EXPECT_EQ(DownloadUtils::splitFileName("app.tar.gz"), std::make_pair(std::string("app"), std::string("gz")));
    EXPECT_EQ(DownloadUtils::splitFileName("README"), std::make_pair(std::string("README"), std::string()));
}

TEST(DownloadUtils, WritesEntriesUnderTheRootReplacingAnOldLibFolder)
{
    QTemporaryDir dir;
    const fs::path folder = dir.path().toStdString();
    const fs::path root = folder / "demo";
    writeText(root / "lib" / "old.dart", "stale");
    writeText(root / "pubspec.yaml", "old pubspec");
    writeText(root / "README.md", "kept");

    ProjectFileMap files = {
        {"lib\\src\\app", std::string("app")},
        {"pubspec.yaml", Bytes{'n', 'e', 'w'}},
        {"empty.txt", std::monostate{}},
        {"text16.txt", std::u16string(u"a\xD800")},
        {"pair.txt", std::u16string(u"\xD83D\xDE00")},
    };
    const auto written = DownloadUtils::downloadWithoutZip(files, folder.string(), "demo");
    ASSERT_TRUE(written);
    EXPECT_EQ(*written, root.string());
    EXPECT_FALSE(fs::exists(root / "lib" / "old.dart"));
    EXPECT_EQ(readFile(root / "lib" / "src" / "app"), "app");
    EXPECT_EQ(readFile(root / "pubspec.yaml"), "new");
    EXPECT_EQ(readFile(root / "README.md"), "kept");
    EXPECT_EQ(readFile(root / "empty.txt"), "");
    EXPECT_EQ(readFile(root / "text16.txt"), "a\xEF\xBF\xBD");
    EXPECT_EQ(readFile(root / "pair.txt"), "\xF0\x9F\x98\x80");
}

TEST(DownloadUtils, RefusesUnsafePathsKeepingEarlierFiles)
{
    QTemporaryDir dir;
    const fs::path folder = dir.path().toStdString();
    for (const std::string bad : {"../x", "/etc/x", "a//b", "a/../../x", ""}) {
        ProjectFileMap files = {{"first.txt", std::string("1")}, {bad, std::string("evil")}};
        try {
            DownloadUtils::downloadWithoutZip(files, folder.string(), "p");
            FAIL() << bad;
        } catch (const ArgumentError &e) {
            EXPECT_EQ(e.name(), "data");
            EXPECT_NE(std::string(e.what()).find("contains an unsafe project file path"), std::string::npos);
        }
        EXPECT_TRUE(fs::exists(folder / "p" / "first.txt"));
    }
    EXPECT_FALSE(fs::exists(folder / "x"));
}

TEST(DownloadUtils, RefusesWritingThroughALinkOutOfTheRoot)
{
    QTemporaryDir dir, outside;
    const fs::path root = fs::path(dir.path().toStdString()) / "p";
    fs::create_directories(root);
    fs::create_directory_symlink(outside.path().toStdString(), root / "link");
    ProjectFileMap files = {{"link/x.txt", std::string("evil")}};
    EXPECT_THROW(DownloadUtils::downloadWithoutZip(files, dir.path().toStdString(), "p"), ArgumentError);
    EXPECT_FALSE(fs::exists(fs::path(outside.path().toStdString()) / "x.txt"));
}

TEST(DownloadUtils, MissingFolderOrBadProjectNameAnswersNothing)
{
    std::vector<std::string> lines;
    auto previous = setDebugPrintSink([&](std::string_view line) { lines.emplace_back(line); });
    EXPECT_FALSE(DownloadUtils::downloadWithoutZip({}, std::string("/tmp"), "../escape"));
    setDebugPrintSink(previous);
    ASSERT_FALSE(lines.empty());
    EXPECT_EQ(lines[0].rfind("Exception ", 0), 0u);
}

TEST(DownloadUtils, ZipHoldsOneEntryPerMapEntryInOrder)
{
    ProjectFileMap files = {{"b.txt", std::string("bee")}, {"a/c.txt", Bytes{1, 2, 3}}, {"e", std::monostate{}}};
    const Bytes zipBytes = DownloadUtils::getAsZip(files);
    ASSERT_FALSE(zipBytes.empty());
    zip_error_t error;
    zip_source_t *source = zip_source_buffer_create(zipBytes.data(), zipBytes.size(), 0, &error);
    zip_t *archive = zip_open_from_source(source, ZIP_RDONLY, &error);
    ASSERT_NE(archive, nullptr);
    ASSERT_EQ(zip_get_num_entries(archive, 0), 3);
    EXPECT_STREQ(zip_get_name(archive, 0, 0), "b.txt");
    EXPECT_STREQ(zip_get_name(archive, 1, 0), "a/c.txt");
    zip_file_t *file = zip_fopen_index(archive, 0, 0);
    char buffer[8] = {};
    EXPECT_EQ(zip_fread(file, buffer, sizeof buffer), 3);
    EXPECT_STREQ(buffer, "bee");
    zip_fclose(file);
    zip_close(archive);
}

TEST(DownloadUtils, SaveGoesThroughTheDialogHook)
{
    QTemporaryDir dir;
    const std::string target = dir.path().toStdString() + "/icon.png";
    SaveDialogRequest asked;
    setSaveDialogHook([&](SaveDialogRequest request) -> QCoro::Task<std::optional<std::string>> {
        asked = request;
        co_return std::optional<std::string>(target);
    });
    EXPECT_EQ(runTask(DownloadUtils::saveFile(Bytes{'p', 'n', 'g'}, "play-icon.png")), target);
    EXPECT_EQ(asked.suggestedName, "play-icon");
    EXPECT_EQ(asked.extension, "png");
    EXPECT_EQ(asked.contentType, "other");
    EXPECT_EQ(readFile(target), "png");

    setSaveDialogHook([&](SaveDialogRequest request) -> QCoro::Task<std::optional<std::string>> {
        asked = request;
        co_return std::nullopt;
    });
    EXPECT_FALSE(runTask(DownloadUtils::saveZip(Bytes{1}, "project")));
    EXPECT_EQ(asked.extension, "zip");
    EXPECT_EQ(asked.contentType, "zip");
    setSaveDialogHook(nullptr);
    EXPECT_FALSE(runTask(DownloadUtils::saveFile(Bytes{1}, "x.bin")));
}

TEST(WellFormedUtf16, RepairsOnlyUnpairedSurrogates)
{
    EXPECT_EQ(wellFormedUtf16(u"plain"), u"plain");
    EXPECT_EQ(wellFormedUtf16(u"\xD83D\xDE00"), u"\xD83D\xDE00");
    EXPECT_EQ(wellFormedUtf16(u"end\xD800"), u"end\xFFFD");
    EXPECT_EQ(wellFormedUtf16(u"\xDC00x\xD800\xD800\xDC00"), u"\xFFFDx\xFFFD\xD800\xDC00");
    EXPECT_FALSE(isWellFormedUtf16(u"\xDC00"));
}

TEST(ReadLocalVersionFile, ReadsRelativeToTheWorkingFolder)
{
    QTemporaryDir dir;
    const fs::path previous = fs::current_path();
    fs::current_path(dir.path().toStdString());
    EXPECT_FALSE(readLocalVersionFile());
    writeText(fs::path("scripts/release/version.json"), R"({"versionName":"2.3.1"})");
    EXPECT_EQ(readLocalVersionFile(), R"({"versionName":"2.3.1"})");
    fs::current_path(previous);
}

} // namespace
} // namespace brevane
