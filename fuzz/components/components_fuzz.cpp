// Component documents from files, archives and AI answers: any input must end
// in a tree or an AppException, never a crash.

#include "common/app_exception.h"
#include "common/logger.h"
#include "models/vyk_ui_core/component/component_model.h"
#include "models/vyk_ui_core/component/component_reference_remap.h"
#include "models/variable_model.h"
#include "models/vyk_ui_core/component/custom_component.h"

#include <cstddef>
#include <cstdint>
#include <string_view>

using namespace brevane;

extern "C" int LLVMFuzzerTestOneInput(const uint8_t *data, size_t size)
{
    static bool quiet = [] {
        setDebugPrintSink([](std::string_view) {});
        Logger::setEnabled(false);
        return true;
    }();
    (void)quiet;
    auto doc = parseJson(std::string_view(reinterpret_cast<const char *>(data), size), 200);
    if (!doc)
        return 0;
    static std::vector<std::shared_ptr<CustomComponent>> customs = [] {
        auto card = std::make_shared<StatelessComponent>("fuzz-card", "Card");
        card->argumentVariables->push_back(VariableModel::fromJson(Json{{"name", "title"}}));
        return std::vector<std::shared_ptr<CustomComponent>>{card};
    }();
    try {
        ComponentReadContext context;
        context.customs = &customs;
        auto tree = Component::fromJson(*doc, context);
        Json written = tree->toJson();
        tree->toShrinkJson(true);
        tree->exportCode();
        auto copy = cloneWithInternalReferences(tree);
        copy->toJson();
        ComponentReadContext again;
        again.customs = &customs;
        Component::fromJson(written, again);
    } catch (const AppException &) {
    }
    return 0;
}
