#include "components/rendering/process_error_widget.h"

#include "toolkit/text/text.h"
#include "toolkit/widgets/basic.h"
#include "toolkit/widgets/container.h"
#include "toolkit/widgets/flex.h"
#include "toolkit/widgets/layout_builder.h"

#include <cctype>

namespace brevane {

using namespace toolkit;

// In its own file: the button and decoration headers do not mix.
WidgetRef processErrorTraceButton(const VykProcessError &error);

namespace {
constexpr Color kRed{0xFFF44336};
constexpr Color kRed50{0xFFFFEBEE};

TextStyle boldRed()
{
    TextStyle style;
    style.color = kRed;
    style.fontWeight = FontWeight::w700;
    return style;
}

WidgetRef row(const std::string &text)
{
    return Flexible::make({.child = Text::make({.data = QString::fromStdString(text),
                                                .softWrap = true,
                                                .overflow = TextOverflow::ellipsis})});
}
} // namespace

std::string ProcessErrorWidget::capitalizedTypeName(const VykProcessError &error)
{
    std::string name = vykProcessErrorTypeName(error.type());
    if (name.size() < 2) {
        for (char &c : name)
            c = char(std::toupper(static_cast<unsigned char>(c)));
        return name;
    }
    name[0] = char(std::toupper(static_cast<unsigned char>(name[0])));
    return name;
}

std::string ProcessErrorWidget::reportDescription(const VykProcessError &error)
{
    return std::string("Error Type: ") + vykProcessErrorTypeName(error.type()) + "\n" + std::string(26, ' ')
           + "Trace: " + error.trace().value_or("");
}

std::function<void(BuildContext &, const VykProcessError &)> &ProcessErrorWidget::showTraceHook()
{
    static std::function<void(BuildContext &, const VykProcessError &)> hook;
    return hook;
}

WidgetRef ProcessErrorWidget::build(BuildContext &) const
{
    const VykProcessError e = error;
    return LayoutBuilder::make({.builder = [e](BuildContext &, const BoxConstraints &constraints) -> WidgetRef {
        WidgetList children;
        children.push_back(Flexible::make(
            {.child = Text::make({.data = QString::fromStdString("Error: " + e.message()),
                                  .style = boldRed(),
                                  .softWrap = true})}));
        children.push_back(SizedBox::make({.height = 4.0}));
        children.push_back(row("Type: " + capitalizedTypeName(e)));
        children.push_back(row("Scope: " + e.scopeName()));
        if (e.location())
            children.push_back(row("Location: " + std::to_string(e.location()->first) + ":"
                                   + std::to_string(e.location()->second)));
        if (e.trace()) {
            children.push_back(processErrorTraceButton(e));
        }
        return Container::make(
            {.padding = EdgeInsets::all(12),
             .decoration = BoxDecoration{.color = kRed50,
                                         .border = Border::all(kRed, 1.5),
                                         .borderRadius = BorderRadius::circular(8)},
             .margin = EdgeInsets::all(8),
             .child = ConstrainedBox::make(
                 {.constraints = BoxConstraints(0, constraints.maxWidth(), 0, kInfinity),
                  .child = Column::make({.mainAxisSize = MainAxisSize::min,
                                         .crossAxisAlignment = CrossAxisAlignment::start,
                                         .children = std::move(children)})})});
    }});
}

} // namespace brevane
