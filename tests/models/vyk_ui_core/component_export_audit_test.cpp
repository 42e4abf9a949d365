#include "models/vyk_ui_core/test_kinds.h"

#include "models/vyk_ui_core/component/component_export.h"
#include "models/vyk_ui_core/component/controller.h"
#include "models/vyk_ui_core/data_binder.h"

#include <gtest/gtest.h>

namespace brevane {
namespace {

using namespace brevane::testing;

class TControlledField : public Component, public Controller {
public:
    TControlledField() : Component("DropdownField", {}) {}
    Controller *asController() override { return this; }
};

// A collection binding hands the field's controller only to a kind that
// declares one named "controller".
TEST(ComponentExportAudit, CollectionControllerOnlyWhereTheKindDeclaresOne)
{
    const Json binding{{"type", "sheet"}, {"collection", "orders"}, {"field", "status"}};
    for (const auto &[declared, expected] :
         {std::pair{std::string("controller"), std::string("controller: _statusController,")},
          std::pair{std::string("scrollController"), std::string()}}) {
        auto field = std::make_shared<TControlledField>();
        field->controlValues.push_back({declared, ControlValue{}});
        field->dataBinders.push_back(DataBinder::fromJson(binding));
        const std::string code = field->exportCode(nullptr);
        const std::string key = "key:GlobalObjectKey(\"" + field->id() + "\"),";
        EXPECT_EQ(code, "DropdownField(" + key + expected + ")") << declared;
    }
}

} // namespace
} // namespace brevane
