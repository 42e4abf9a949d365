#include "toolkit/widgets/error_widget.h"

#include "toolkit/rendering/error_box.h"

namespace brevane::toolkit {

namespace {
ErrorWidget::Builder &currentBuilder()
{
    static ErrorWidget::Builder builder;
    return builder;
}
} // namespace

std::unique_ptr<RenderObject> ErrorWidget::createRenderObject(BuildContext &) const
{
    return std::make_unique<RenderErrorBox>(m_message);
}

const ErrorWidget::Builder &ErrorWidget::builder()
{
    static const Builder fallback = [](const QString &message) { return ErrorWidget::make(message); };
    const Builder &custom = currentBuilder();
    return custom ? custom : fallback;
}

ErrorWidget::Builder ErrorWidget::setBuilder(Builder builder)
{
    return std::exchange(currentBuilder(), std::move(builder));
}

} // namespace brevane::toolkit
