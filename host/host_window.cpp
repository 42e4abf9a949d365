#include "host_window.h"

#include "common/logger.h"

#include <QtGui/QScreen>

namespace brevane::host {

HostWindow::HostWindow(QWidget *parent) : QWidget(parent)
{
    setWindowTitle(QStringLiteral("Brevane"));
    setMinimumSize(800, 600);
    if (QScreen *screen = this->screen())
        setGeometry(screen->availableGeometry());
}

void HostWindow::showEvent(QShowEvent *event)
{
    QWidget::showEvent(event);
    if (!m_reportedShown) {
        m_reportedShown = true;
        debugPrint("Window: shown " + std::to_string(width()) + "x" + std::to_string(height()));
    }
}

} // namespace brevane::host
