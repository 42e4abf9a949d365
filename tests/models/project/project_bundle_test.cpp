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

// The text written straight from the model is the dump of the documents,
// byte for byte: stored fixtures (unknown kinds, custom components, list
// children) and a page of catalogue kinds with common parameters.
TEST(ProjectBundle, BundleTextIsTheDumpOfTheDocuments)
{
    const testing::CatalogueKinds catalogue;
    std::vector<Json> bundles = {loadProjectFixture("shop_two_apps.json"), loadProjectFixture("notes_legacy.json")};
    Json box{{"id", "box1"}, {"name", "Container"}, {"child", Json{{"id", "gap1"}, {"name", "SizedBox"}}}};
    Json row{{"id", "row1"}, {"name", "Row"}, {"children", Json::array({dumpJson(box), box})}};
    Json page = bundles[0]["pages"][0];
    page["root"] = Json{{"id", "col1"}, {"name", "Column"}, {"children", Json::array({dumpJson(row)})}};
    bundles.push_back(bundles[0]);
    bundles.back()["pages"].push_back(page);
    bundles.back()["pages"].back()["id"] = "catalogue-page";
    for (const Json &bundle : bundles) {
        const auto project = ProjectDocuments::fromBundle(bundle).read();
        EXPECT_EQ(ProjectDocuments::bundleText(*project), dumpJson(ProjectDocuments::of(*project).toBundle()));
    }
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
