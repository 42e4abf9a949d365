#include "components/rendering/process_error_widget.h"

#include "toolkit/controls/buttons.h"
#include "toolkit/text/text.h"
#include "toolkit/widgets/basic.h"

namespace brevane {

using namespace toolkit;

WidgetRef processErrorTraceButton(const VykProcessError &error)
{
    return Builder::make({.builder = [error](BuildContext &context) {
        BuildContext *at = &context;
        return OutlinedButton::make({.onPressed =
                                         [error, at] {
                                             if (ProcessErrorWidget::showTraceHook())
                                                 ProcessErrorWidget::showTraceHook()(*at, error);
                                         },
                                     .child = Text::make("Trace")});
    }});
}

} // namespace brevane
