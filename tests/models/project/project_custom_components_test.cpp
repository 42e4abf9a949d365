#include <gtest/gtest.h>

#include "common/app_exception.h"
#include "compiler/processor/processor.h"
#include "models/project/project_documents.h"
#include "models/vyk_ui_core/component/custom_component.h"
#include "project_fixtures.h"

namespace brevane {
namespace {

using testing::loadProjectFixture;

// The first custom component instance of the tree.
std::shared_ptr<CustomComponent> firstInstance(const ComponentPtr &root)
{
    std::shared_ptr<CustomComponent> found;
    root->forEach([&](const ComponentPtr &c) {
        found = std::dynamic_pointer_cast<CustomComponent>(c);
        return found != nullptr;
    });
    return found;
}

TEST(ProjectCustomComponents, LoadedAsModelsWithInstancesInPages)
{
    const testing::CatalogueKinds catalogue;
    const auto project = ProjectDocuments::fromBundle(loadProjectFixture("shop_two_apps.json")).read();
    ASSERT_EQ(project->customComponents.size(), 1u);
    const auto &card = project->customComponents[0];
    EXPECT_FALSE(card->isStateful());
    EXPECT_EQ(card->viewableId(), "ccProductCard000000000000001");
    EXPECT_EQ(card->project, project.get());
    EXPECT_EQ(card->processor()->parentProcessor, project->sharedProcessor());
    EXPECT_EQ(card->declaredArgumentNames(), (std::vector<std::string>{"title"}));
    ASSERT_TRUE(card->rootComponent());
    EXPECT_EQ(card->rootComponent()->name, "Card");
    EXPECT_EQ(card->rootComponent()->parentViewable(), card.get());

    auto instance = firstInstance(project->screens[0]->rootComponent());
    ASSERT_TRUE(instance);
    EXPECT_EQ(instance->definition(), card.get());
    EXPECT_EQ(instance->arguments, (std::vector<std::string>{"'Tea'"}));
    ASSERT_TRUE(instance->rootComponent());
    EXPECT_EQ(instance->rootComponent(), card->rootComponent());
    EXPECT_EQ(project->customComponentNamed("ProductCard"), card.get());
    EXPECT_EQ(project->customComponentNamed("Nope"), nullptr);
}

TEST(ProjectCustomComponents, UnchangedDocumentsStayAsStoredChangedOnesAreRewritten)
{
    const testing::CatalogueKinds catalogue;
    const Json bundle = loadProjectFixture("shop_two_apps.json");
    const auto project = ProjectDocuments::fromBundle(bundle).read();
    const Json stored = bundle["customComponents"][0];
    EXPECT_EQ(project->customComponents[0]->storedJson(), stored);

    project->customComponents[0]->index = 4;
    const Json written = ProjectDocuments::of(*project).customComponents[0];
    EXPECT_EQ(written["index"], 4);
    EXPECT_EQ(written["type"], 0);
    EXPECT_EQ(written["projectId"], project->id);
    EXPECT_EQ(written["root"], stored["root"]);
    EXPECT_TRUE(written.contains("updatedAt"));

    // A root change is a change too.
    project->customComponents[0]->index = 0;
    project->customComponents[0]->rootComponent()->definedName = "Frame";
    EXPECT_EQ(project->customComponents[0]->storedJson()["root"]["definedName"], "Frame");
}

TEST(ProjectCustomComponents, LoaderOrdersByCreationUnwrapsRootsAndResolvesEachOther)
{
    const testing::CatalogueKinds catalogue;
    auto doc = [](const char *id, const char *name, const char *created, Json root) {
        return Json{{"id", id}, {"name", name}, {"type", 0},
                    {"createdAt", std::string("Timestamp(seconds=") + created + ", nanoseconds=0)"},
                    {"root", std::move(root)}};
    };
    const Json text{{"name", "Text"}, {"parameters", Json::array()}};
    ProjectDocuments docs;
    docs.project = Json{{"id", "p1"}, {"name", "P"}};
    // Outer uses Inner, which is stored later but created earlier; Inner's
    // root is wrapped twice in a document of its own name.
    docs.customComponents = {
        doc("ccOuter", "Outer", "1700000200", Json{{"name", "Inner"}, {"parameters", Json::array()}}),
        doc("ccInner", "Inner", "1700000100",
            Json{{"name", "Inner"}, {"root", Json{{"name", "Inner"}, {"root", text}}}}),
        Json("not a map"),
    };
    const auto project = docs.read();
    ASSERT_EQ(project->customComponents.size(), 2u);
    EXPECT_EQ(project->customComponents[0]->name, "Inner");
    EXPECT_EQ(project->customComponents[0]->rootComponent()->name, "Text");
    auto nested = std::dynamic_pointer_cast<CustomComponent>(project->customComponents[1]->rootComponent());
    ASSERT_TRUE(nested);
    EXPECT_EQ(nested->definition(), project->customComponents[0].get());
    ASSERT_TRUE(nested->rootComponent());
    EXPECT_EQ(nested->rootComponent()->name, "Text");

    // A broken document names its key.
    docs.customComponents = {Json{{"id", "x"}, {"name", 7}}};
    try {
        docs.read();
        ADD_FAILURE() << "no error";
    } catch (const AppException &e) {
        EXPECT_NE(std::string(e.what()).find("\"name\""), std::string::npos) << e.what();
    }
}

TEST(ProjectCustomComponents, CopyHasItsOwnDefinitionsAndInstancesOfThem)
{
    const testing::CatalogueKinds catalogue;
    const auto source = ProjectDocuments::fromBundle(loadProjectFixture("shop_two_apps.json")).read();
    const auto copy = source->clone(std::nullopt);
    ASSERT_EQ(copy->customComponents.size(), 1u);
    const auto &card = copy->customComponents[0];
    EXPECT_NE(card, source->customComponents[0]);
    EXPECT_NE(card->viewableId(), source->customComponents[0]->viewableId());
    EXPECT_EQ(card->viewableId().size(), 28u);
    EXPECT_EQ(card->project, copy.get());
    ASSERT_TRUE(card->rootComponent());
    EXPECT_NE(card->rootComponent(), source->customComponents[0]->rootComponent());
    // The navigation inside the copied root opens the copied page.
    EXPECT_NE(dumpJson(card->rootComponent()->toJson()).find(copy->screens[1]->id()), std::string::npos);

    auto instance = firstInstance(copy->screens[0]->rootComponent());
    ASSERT_TRUE(instance);
    EXPECT_EQ(instance->definition(), card.get());
    EXPECT_EQ(instance->arguments, (std::vector<std::string>{"'Tea'"}));
}

} // namespace
} // namespace brevane
