#include "models/vyk_ui_core/test_kinds.h"

#include "components/built_in/component_list.h"
#include "models/project/project_model.h"
#include "models/project/project_shell_export.h"
#include "models/screen_model.h"
#include "parameter/data_loader_future_parameter.h"

#include <gtest/gtest.h>

namespace brevane {
namespace {

ComponentPtr loaderOf(const std::string &collection, DataLoaderFutureMode mode)
{
    auto loader = std::make_shared<DataLoaderFutureParameter>(ParameterInfo::named("future", true), mode);
    loader->collection = collection;
    return std::make_shared<Component>("DataLoaderWidget", std::vector<ParameterPtr>{loader});
}

// Kinds that bring files of their own answer through the hook; the entries
// follow the tree, each once, in the order first met.
TEST(ProjectImportBlock, TreeEntriesOfLoadersAndKindsWithFilesOfTheirOwn)
{
    VykProject project("Shop");
    std::vector<std::unique_ptr<Screen>> pages;
    pages.push_back(Screen::otherScreen("Detail", &project, 0));
    Screen *detail = pages.back().get();
    project.addAllScreens(std::move(pages));
    for (const std::string name : {"orders", "items"}) {
        auto record = std::make_unique<DataCollectionRecord>();
        record->json = Json{{"name", name}, {"source", Json{{"type", "local"}}}, {"columns", Json::array({Json{{"name", "a"}}})}};
        project.dataCollections.push_back(std::move(record));
    }
    auto root = std::make_shared<CColumn>();
    root->addChild(loaderOf("orders", DataLoaderFutureMode::dataCollection));
    root->addChild(loaderOf("items", DataLoaderFutureMode::code));
    for (const std::string name : {"ScreenView", "CustomPaint", "Chart", "GridBuilder"})
        root->addChild(std::make_shared<Component>(name, std::vector<ParameterPtr>{}));

    auto &hook = PackageAnalyzer::componentImportsHook();
    hook = [&](const Component &c) {
        PackageAnalyzer::ComponentImports imports;
        if (c.name == "ScreenView")
            imports.screenId = detail->id();
        else if (c.name == "CustomPaint")
            imports.painterFileName = "wave_painter";
        else if (c.name == "Chart") {
            imports.importName = "bar_chart";
            imports.exportImports = {"package:fl_chart/fl_chart.dart"};
        } else if (c.name == "GridBuilder") {
            imports.repeatedRecordCollections = {"items", "orders"};
        }
        return imports;
    };
    const std::string block = PackageAnalyzer::getPackages(project, root.get(), std::nullopt);
    hook = nullptr;
    // The collected entries follow the support widget imports and a blank line.
    const std::string marker = "common/widgets/vyk_carousel.dart';\n\n";
    const std::string tail = block.substr(block.find(marker) + marker.size());
    // The loader in code mode adds nothing; items come with the builder.
    EXPECT_EQ(tail, "import 'package:shop/data/collection_models/orders_model.dart';\n"
                    "import 'package:shop/ui/page/detail.dart';\n"
                    "import 'package:shop/common/painters/wave_painter.dart';\n"
                    "import 'package:shop/common/widgets/bar_chart.dart';\n"
                    "import 'package:fl_chart/fl_chart.dart';\n"
                    "import 'package:shop/data/collection_models/items_model.dart';\n"
                    "import 'package:shop/common/extensions.dart';\n"
                    "import 'package:shop/common/methods.dart';");
}

} // namespace
} // namespace brevane
