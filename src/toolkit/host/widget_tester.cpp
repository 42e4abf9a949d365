#include "toolkit/host/widget_tester.h"

namespace brevane::toolkit {

WidgetTester::WidgetTester(const Size &surface, double devicePixelRatio)
{
    m_previousHandler = FrameworkError::setHandler([this](const FrameworkErrorDetails &d) { m_errors.push_back(d); });
    m_host.setSurfaceSize(surface);
    m_host.setDevicePixelRatio(devicePixelRatio);
}

WidgetTester::~WidgetTester()
{
    FrameworkError::setHandler(m_previousHandler);
}

void WidgetTester::pumpWidget(WidgetRef widget)
{
    m_host.setRootWidget(std::move(widget));
    pump();
}

void WidgetTester::pump(std::chrono::milliseconds elapsed)
{
    m_clock += std::chrono::duration_cast<std::chrono::microseconds>(elapsed);
    m_host.drawFrame(m_clock);
}

int WidgetTester::pumpAndSettle(std::chrono::milliseconds step, int maxFrames)
{
    int frames = 0;
    while (m_host.needsFrame() && frames < maxFrames) {
        pump(step);
        ++frames;
    }
    return frames;
}

void WidgetTester::setSurfaceSize(const Size &size)
{
    m_host.setSurfaceSize(size);
}

std::vector<Element *> WidgetTester::allElements() const
{
    std::vector<Element *> result;
    std::function<void(Element *)> visit = [&](Element *e) {
        result.push_back(e);
        e->visitChildren(visit);
    };
    if (Element *root = m_host.rootElement())
        root->visitChildren(visit);
    return result;
}

Element *WidgetTester::findByKey(const Key &key) const
{
    for (Element *e : allElements())
        if (e->widget().key() == key)
            return e;
    return nullptr;
}

std::vector<Element *> WidgetTester::findByTypeName(const QString &typeName) const
{
    std::vector<Element *> found;
    for (Element *e : allElements())
        if (e->widget().typeName() == typeName)
            found.push_back(e);
    return found;
}

RenderBox *WidgetTester::renderBoxOf(const Element *element)
{
    return element ? dynamic_cast<RenderBox *>(element->findRenderObject()) : nullptr;
}

Size WidgetTester::sizeOf(const Element *element) const
{
    RenderBox *box = renderBoxOf(element);
    return box ? box->size() : Size(0, 0);
}

Offset WidgetTester::topLeftOf(const Element *element) const
{
    RenderBox *box = renderBoxOf(element);
    return box ? box->localToGlobal(Offset()) : Offset();
}

Rect WidgetTester::rectOf(const Element *element) const
{
    return rectOf(renderBoxOf(element));
}

Rect WidgetTester::rectOf(const RenderBox *box)
{
    if (!box)
        return Rect();
    return box->getTransformTo(nullptr).mapRect(Rect(Offset(), box->size()));
}

HitTestResult WidgetTester::tapAt(const Offset &position)
{
    PointerEvent down;
    down.kind = PointerEventKind::down;
    down.position = position;
    down.buttons = 1;
    sendPointer(down);
    HitTestResult path = m_downPath ? *m_downPath : HitTestResult();
    PointerEvent up = down;
    up.kind = PointerEventKind::up;
    up.buttons = 0;
    sendPointer(up);
    return path;
}

void WidgetTester::sendPointer(const PointerEvent &event)
{
    // Down hit-tests; moves and up go to the same path, as the host does.
    if (event.kind == PointerEventKind::down || !m_downPath) {
        if (event.kind == PointerEventKind::down)
            m_downPath = std::make_unique<HitTestResult>(m_host.hitTest(event.position));
        else {
            WidgetHost::dispatchEvent(event, m_host.hitTest(event.position));
            return;
        }
    }
    WidgetHost::dispatchEvent(event, *m_downPath);
    if (event.kind == PointerEventKind::up || event.kind == PointerEventKind::cancel)
        m_downPath.reset();
}

QImage WidgetTester::renderImage(const QColor &background)
{
    return m_host.renderImage(background);
}

std::vector<FrameworkErrorDetails> WidgetTester::takeErrors()
{
    return std::exchange(m_errors, {});
}

} // namespace brevane::toolkit
