#include <gtest/gtest.h>

#include "common/app_exception.h"
#include "models/project/project_documents.h"
#include "project_fixtures.h"

namespace brevane {
namespace {

using testing::loadProjectFixture;

std::string errorOf(const std::function<void()> &run)
{
    try {
        run();
    } catch (const std::exception &error) {
        return error.what();
    }
    return {};
}

// A bundle handed over reads and writes as a copied one does.
TEST(ProjectBundle, TakenOverBundleReadsAndWritesAsACopiedOne)
{
    const testing::CatalogueKinds catalogue;
    const Json bundle = loadProjectFixture("shop_two_apps.json");
    const ProjectDocuments copied = ProjectDocuments::fromBundle(bundle);
    Json handed = bundle;
    ProjectDocuments taken = ProjectDocuments::fromBundle(std::move(handed));
    EXPECT_EQ(taken.project, copied.project);
    EXPECT_EQ(taken.pages, copied.pages);
    EXPECT_EQ(taken.customComponents, copied.customComponents);
    const std::string written = dumpJson(copied.toBundle());
    EXPECT_EQ(dumpJson(std::move(taken).toBundle()), written);
    EXPECT_EQ(written, dumpJson(bundle));
}

TEST(ProjectBundle, TakenOverBundleRefusesWhatTheCopyingReaderRefuses)
{
    const std::vector<Json> bad = {
        Json::object(),
        Json{{"project", Json::array()}},
        Json{{"project", Json::object()}, {"pages", "p"}},
        Json{{"project", Json::object()}, {"customComponents", 3}},
        Json::array(),
    };
    for (const Json &bundle : bad) {
        const std::string copied = errorOf([&] { ProjectDocuments::fromBundle(bundle); });
        EXPECT_FALSE(copied.empty()) << bundle.dump();
        Json handed = bundle;
        EXPECT_EQ(errorOf([&] { ProjectDocuments::fromBundle(std::move(handed)); }), copied) << bundle.dump();
    }
}

} // namespace
} // namespace brevane
