#include "models/vyk_ui_core/test_kinds.h"

#include "models/actions/action_model.h"
#include "models/screen_export.h"
#include "models/screen_model.h"
#include "models/vyk_ui_core/component/component_export.h"
#include "models/vyk_ui_core/component/custom_component.h"
#include "models/vyk_ui_core/data_binder.h"

#include <gtest/gtest.h>

namespace brevane {
namespace {

using Role = ViewableBindingRole;

std::string rolesText(const std::vector<Role> &roles)
{
    std::string out;
    for (Role role : roles)
        out += role == Role::add ? "a" : role == Role::edit ? "e" : "v";
    return out;
}

// Writes into its code the data-action export context it is exported in,
// as a data action would read it; fails when told to.
class ContextProbe : public Component {
public:
    ContextProbe() : Component("Probe", {}) {}
    std::string exportCode(VykProject *) override
    {
        const DataSourceAction::ExportContext &context = DataSourceAction::exportContext();
        seenViewable = context.viewable;
        seenRoot = context.root;
        if (fail)
            throw ExportGenerationError("Probe", "probe", "failed");
        return "Text('" + rolesText(context.roles) + "|" + context.formCollection + "')";
    }
    bool fail = false;
    const Viewable *seenViewable = nullptr;
    Component *seenRoot = nullptr;
};

void expectCleared()
{
    const DataSourceAction::ExportContext &context = DataSourceAction::exportContext();
    EXPECT_TRUE(context.roles.empty());
    EXPECT_EQ(context.formCollection, "");
    EXPECT_EQ(context.viewable, nullptr);
    EXPECT_EQ(context.root, nullptr);
}

std::unique_ptr<Screen> page(const Json &binding)
{
    testing::registerTestKinds();
    Json doc = {{"id", "p1"}, {"name", "order form"}, {"index", 0}, {"actionCode", "void build(context) {\n}\n"}};
    if (!binding.is_null())
        doc["dataBinding"] = binding;
    return Screen::fromJson(doc);
}

TEST(DataSourceExportContext, AnExportedPageCarriesItsContext)
{
    struct Row {
        const char *name;
        Json binding;
        const char *written;
    };
    const Row rows[] = {
        {"bound form page", Json{{"collection", "orders"}, {"roles", Json::array({"add", "edit"})}}, "Text('ae|orders')"},
        {"bound view page", Json{{"collection", "orders"}, {"roles", Json::array({"view"})}}, "Text('v|orders')"},
        {"unbound page", Json(), "Text('|')"},
    };
    for (const Row &row : rows) {
        auto screen = page(row.binding);
        auto probe = std::make_shared<ContextProbe>();
        screen->updateRoot(probe);
        const std::string code = screenCode(*screen, nullptr);
        EXPECT_NE(code.find("return " + std::string(row.written) + ";"), std::string::npos) << row.name << "\n" << code;
        EXPECT_EQ(probe->seenViewable, screen.get()) << row.name;
        EXPECT_EQ(probe->seenRoot, probe.get()) << row.name;
        expectCleared();
    }
}

TEST(DataSourceExportContext, ClearedAfterAFailedExport)
{
    auto screen = page(Json{{"collection", "orders"}, {"roles", Json::array({"edit"})}});
    auto probe = std::make_shared<ContextProbe>();
    probe->fail = true;
    screen->updateRoot(probe);
    EXPECT_THROW((void)screenCode(*screen, nullptr), ExportGenerationError);
    expectCleared();

    // On-load steps are written in the same context, cleared also when a
    // step cannot be written.
    auto loading = Screen::fromJson(Json{{"id", "p2"}, {"name", "p"}, {"index", 0},
                                         {"dataBinding", Json{{"collection", "orders"}, {"roles", Json::array({"view"})}}},
                                         {"onPageLoadActions", Json::array({Json{{"type", "navigate"}}})}});
    EXPECT_THROW((void)exportPageLoadActions(*loading, nullptr, "orders"), ExportGenerationError);
    expectCleared();

    auto custom = std::make_shared<StatelessComponent>("cc-1", "Order Card");
    auto customProbe = std::make_shared<ContextProbe>();
    custom->updateRoot(customProbe);
    custom->dataBinding = ViewableDataBinding{"orders", {Role::view}, true};
    EXPECT_EQ(custom->exportRootComponent(nullptr, "orders"), "Text('v|orders')");
    EXPECT_EQ(customProbe->seenViewable, custom.get());
    expectCleared();
    customProbe->fail = true;
    EXPECT_THROW((void)custom->exportRootComponent(nullptr, "orders"), ExportGenerationError);
    expectCleared();
}

TEST(DataSourceExportContext, FormCollectionAndCallSite)
{
    struct Row {
        std::vector<Role> roles;
        const char *collection;
        bool expected;
    };
    const Row rows[] = {
        {{Role::add}, "orders", true},
        {{Role::view}, "orders", true},
        {{}, "orders", false},
        {{Role::edit}, "users", false},
    };
    for (const Row &row : rows) {
        const DataSourceAction::ExportContextScope context(row.roles, row.collection, nullptr, nullptr);
        EXPECT_EQ(DataSourceAction::isExportingFormCollection("orders"), row.expected) << row.collection;
    }
    EXPECT_FALSE(DataSourceAction::isExportingFormCollection(""));

    ContextProbe outer, inner;
    DataSourceAction::withExportCallSite(&outer, [&] {
        EXPECT_THROW(DataSourceAction::withExportCallSite(&inner, [] { throw std::runtime_error("x"); }),
                     std::runtime_error);
        EXPECT_EQ(DataSourceAction::exportContext().callSite, &outer);
    });
    EXPECT_EQ(DataSourceAction::exportContext().callSite, nullptr);
}

} // namespace
} // namespace brevane
