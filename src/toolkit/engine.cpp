#include "toolkit/engine.h"

#include <QtWidgets/QVBoxLayout>
#include <QtWidgets/QWidget>

namespace brevane::toolkit {

namespace {
Engine *g_engine = nullptr;
}

Engine::Engine(QWidget *window) : m_window(window)
{
    g_engine = this;
    if (!window->layout()) {
        auto *layout = new QVBoxLayout(window);
        layout->setContentsMargins(0, 0, 0, 0);
        layout->setSpacing(0);
    }
}

Engine::~Engine()
{
    if (g_engine == this)
        g_engine = nullptr;
}

Engine *Engine::instance()
{
    return g_engine;
}

void Engine::setRootView(QWidget *view)
{
    if (m_rootView == view)
        return;
    if (m_rootView) {
        m_window->layout()->removeWidget(m_rootView);
        m_rootView->deleteLater();
    }
    m_rootView = view;
    if (view) {
        view->setParent(m_window);
        m_window->layout()->addWidget(view);
        view->show();
    }
}

} // namespace brevane::toolkit
