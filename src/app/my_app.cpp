#include "app/my_app.h"

#include "app/injector.h"
#include "app/main.h"
#include "common/json.h"
#include "common/logger.h"

#include <QtGui/QResizeEvent>

namespace brevane {

MyApp::MyApp(std::vector<std::string> arguments, QWidget *parent) : QWidget(parent), m_arguments(std::move(arguments))
{
    setObjectName(QStringLiteral("MyApp"));
    if (!m_arguments.empty() && !launchProjectId(m_arguments))
        debugPrint("Ignoring unknown launch arguments: " + argumentsText(m_arguments));
}

std::optional<std::string> MyApp::launchProjectId(const std::vector<std::string> &arguments)
{
    if (arguments.size() != 3)
        return std::nullopt;
    const std::optional<Json> doc = parseJson(arguments[2]);
    if (!doc || !doc->is_object())
        return std::nullopt;
    return jsonOptString(*doc, "projectId");
}

void MyApp::resizeEvent(QResizeEvent *event)
{
    QWidget::resizeEvent(event);
    initScreenUtils(event->size().width(), event->size().height());
}

} // namespace brevane
