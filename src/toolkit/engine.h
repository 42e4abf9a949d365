#pragma once

class QWidget;

namespace brevane::toolkit {

// The embedding between the executable's window and the library: the host
// creates one Engine around its window, the library puts its root view in it.
class Engine {
public:
    explicit Engine(QWidget *window);
    ~Engine();
    Engine(const Engine &) = delete;
    Engine &operator=(const Engine &) = delete;

    // The engine of this process, or null before the host made one.
    static Engine *instance();

    QWidget *window() const { return m_window; }

    // Shows `view` as the window's only content; the window takes ownership.
    void setRootView(QWidget *view);
    QWidget *rootView() const { return m_rootView; }

private:
    QWidget *m_window;
    QWidget *m_rootView = nullptr;
};

} // namespace brevane::toolkit
