#include "cubit/null_placeholders.h"

#include "models/model_time.h"
#include "models/screen_model.h"
#include "models/vyk_ui_core/component/component_model.h"

namespace brevane {
namespace {

// Made on first use; until then nothing can be either placeholder.
Screen *g_nullScreen = nullptr;

} // namespace

const std::shared_ptr<Component> &kNullWidget()
{
    static const std::shared_ptr<Component> widget =
        std::make_shared<Component>("NullWidget", std::vector<ParameterPtr>{});
    return widget;
}

Screen &kNullScreen()
{
    // Never destroyed: issues and selections may point at it until exit.
    if (!g_nullScreen) {
        g_nullScreen = new Screen("Empty", dateTimeNow(), 0);
        // The placeholder keeps no parent link: it belongs to no tree.
        g_nullScreen->setRootComponent(kNullWidget());
    }
    return *g_nullScreen;
}

bool isNullWidget(const Component *component)
{
    return !component || component == kNullWidget().get();
}

bool isNullScreen(const Viewable *viewable)
{
    return !viewable || viewable == static_cast<const Viewable *>(g_nullScreen);
}

} // namespace brevane
