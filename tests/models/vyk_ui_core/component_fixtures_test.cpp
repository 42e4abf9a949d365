#include "support/test_support.h"
#include "models/vyk_ui_core/test_kinds.h"

#include "models/vyk_ui_core/component/component_reference_remap.h"

#include <gtest/gtest.h>

#include <fstream>
#include <sstream>

namespace brevane {
namespace {

using namespace brevane::testing;

std::string fixtureText(const std::string &name)
{
    std::ifstream in(sourceDir() + "/tests/models/vyk_ui_core/fixtures/" + name);
    std::stringstream text;
    text << in.rdbuf();
    return text.str();
}

class ComponentFixtures : public ::testing::TestWithParam<const char *> {};

TEST_P(ComponentFixtures, ReadWriteReadGivesTheSameDocument)
{
    registerTestKinds();
    const std::string text = fixtureText(GetParam());
    auto doc = parseJson(text);
    ASSERT_TRUE(doc) << GetParam();
    auto tree = Component::fromJson(*doc);
    EXPECT_EQ(dumpJson(tree->toJson(), 2) + "\n", text);
    EXPECT_EQ(dumpJson(Component::fromJson(tree->toJson())->toJson()), dumpJson(*doc));
}

TEST_P(ComponentFixtures, CopyKeepsReferencesInsideTheCopy)
{
    registerTestKinds();
    auto source = Component::fromJson(*parseJson(fixtureText(GetParam())));
    const std::string before = dumpJson(source->toJson());
    auto copy = cloneWithInternalReferences(source);

    std::set<std::string> sourceIds, copyIds;
    source->forEach([&](const ComponentPtr &c) { return sourceIds.insert(c->id()), false; });
    copy->forEach([&](const ComponentPtr &c) { return copyIds.insert(c->id()), false; });
    EXPECT_EQ(sourceIds.size(), copyIds.size());
    for (const auto &id : copyIds)
        EXPECT_FALSE(sourceIds.count(id)) << id;

    // No text of the copy still names a component of the source.
    const std::string copied = dumpJson(copy->toJson());
    for (const auto &id : sourceIds)
        EXPECT_EQ(copied.find("\"" + id + "\""), std::string::npos) << id;
    for (const auto &id : sourceIds)
        EXPECT_EQ(copied.find("'" + id + "'"), std::string::npos) << id;
    EXPECT_EQ(dumpJson(source->toJson()), before); // the source is untouched
    EXPECT_FALSE(copy->hasParent());
}

INSTANTIATE_TEST_SUITE_P(Trees, ComponentFixtures, ::testing::Values("sign_in_page.json", "product_list.json"));

} // namespace
} // namespace brevane
