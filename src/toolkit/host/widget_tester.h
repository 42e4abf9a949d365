#pragma once

#include "toolkit/foundation/diagnostics.h"
#include "toolkit/host/widget_host.h"

#include <chrono>
#include <typeinfo>
#include <vector>

namespace brevane::toolkit {

// Pumps widget trees on an off-screen surface for tests: finds elements and
// render objects, reads sizes and global positions, sends pointer events,
// advances a fake clock and collects the framework errors a tree reports.
class WidgetTester {
public:
    explicit WidgetTester(const Size &surface = Size(800, 600), double devicePixelRatio = 1.0);
    ~WidgetTester();

    // Shows `widget` and draws a frame.
    void pumpWidget(WidgetRef widget);
    // Advances the fake clock by `elapsed` and draws a frame.
    void pump(std::chrono::milliseconds elapsed = std::chrono::milliseconds(0));
    // Pumps frames of `step` while frames are scheduled (at most `maxFrames`).
    int pumpAndSettle(std::chrono::milliseconds step = std::chrono::milliseconds(16), int maxFrames = 600);
    void setSurfaceSize(const Size &size);

    WidgetHost &host() { return m_host; }

    // All mounted elements, depth first.
    std::vector<Element *> allElements() const;
    // Elements whose widget is of class T (exact class).
    template<typename T>
    std::vector<Element *> findElements() const
    {
        std::vector<Element *> found;
        for (Element *e : allElements())
            if (typeid(e->widget()) == typeid(T))
                found.push_back(e);
        return found;
    }
    template<typename T>
    Element *findElement(int index = 0) const
    {
        auto all = findElements<T>();
        return index < int(all.size()) ? all[index] : nullptr;
    }
    Element *findByKey(const Key &key) const;
    std::vector<Element *> findByTypeName(const QString &typeName) const;
    // Render objects of class R, in tree order.
    template<typename R>
    std::vector<R *> findRenderObjects() const
    {
        std::vector<R *> found;
        std::function<void(RenderObject *)> visit = [&](RenderObject *node) {
            if (auto *r = dynamic_cast<R *>(node))
                found.push_back(r);
            node->visitChildren(visit);
        };
        visit(m_host.renderView());
        return found;
    }
    template<typename R>
    R *findRenderObject(int index = 0) const
    {
        auto all = findRenderObjects<R>();
        return index < int(all.size()) ? all[index] : nullptr;
    }

    static RenderBox *renderBoxOf(const Element *element);
    Size sizeOf(const Element *element) const;
    // Top left corner in surface coordinates.
    Offset topLeftOf(const Element *element) const;
    Rect rectOf(const Element *element) const;
    static Rect rectOf(const RenderBox *box);

    // Sends a tap (down and up) at `position`; returns the hit path.
    HitTestResult tapAt(const Offset &position);
    void sendPointer(const PointerEvent &event);

    QImage renderImage(const QColor &background = Qt::white);

    // Errors the framework reported since the last call.
    std::vector<FrameworkErrorDetails> takeErrors();
    bool hasErrors() const { return !m_errors.empty(); }

private:
    WidgetHost m_host;
    FrameworkError::Handler m_previousHandler;
    std::vector<FrameworkErrorDetails> m_errors;
    std::chrono::microseconds m_clock{0};
    std::unique_ptr<HitTestResult> m_downPath;
};

} // namespace brevane::toolkit
