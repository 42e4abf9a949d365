#pragma once

#include "toolkit/host/widget_host.h"

#include <QtCore/QElapsedTimer>
#include <QtCore/QTimer>
#include <QtWidgets/QWidget>

#include <memory>
#include <optional>

namespace brevane::toolkit {

class WidgetsBinding;

// A window area that shows a toolkit tree: at the widget's own size, or at a
// fixed device size centred in it, with the screen's or a chosen device
// pixel ratio. Pointer and key input go through the view's WidgetsBinding
// (gesture arena, mouse regions, focus); keys nobody handles go to
// onKeyEvent. Input method events go to the focused text field. The tree
// sees the window through MediaQuery. Frames are drawn when the tree asks.
class ToolkitView : public QWidget {
    Q_OBJECT
public:
    explicit ToolkitView(QWidget *parent = nullptr);
    ~ToolkitView() override;

    void setRootWidget(WidgetRef widget);
    // A fixed logical surface size (a simulated device); unset follows the widget.
    void setDeviceSize(std::optional<Size> size);
    std::optional<Size> deviceSize() const { return m_deviceSize; }
    // A fixed pixel ratio; unset uses the screen's.
    void setDevicePixelRatioOverride(std::optional<double> ratio);
    double effectiveDevicePixelRatio() const;

    // The surface's top left corner in widget coordinates.
    QPointF surfaceOrigin() const;
    // The current frame as an image (surface size times the pixel ratio).
    QImage grabSurface();

    WidgetHost &host() { return m_host; }
    WidgetsBinding &binding() { return *m_binding; }
    // System insets and text scale the window reports to the tree.
    void setViewPadding(const EdgeInsets &padding);
    void setTextScaleFactor(double factor);

    // Key events, until the focus system takes them; true when handled.
    std::function<bool(const QKeyEvent &)> onKeyEvent;

Q_SIGNALS:
    void frameDrawn();

protected:
    void paintEvent(QPaintEvent *event) override;
    void resizeEvent(QResizeEvent *event) override;
    void mousePressEvent(QMouseEvent *event) override;
    void mouseMoveEvent(QMouseEvent *event) override;
    void mouseReleaseEvent(QMouseEvent *event) override;
    void wheelEvent(QWheelEvent *event) override;
    void keyPressEvent(QKeyEvent *event) override;
    void keyReleaseEvent(QKeyEvent *event) override;
    void leaveEvent(QEvent *event) override;
    void inputMethodEvent(QInputMethodEvent *event) override;
    QVariant inputMethodQuery(Qt::InputMethodQuery query) const override;
    bool focusNextPrevChild(bool next) override;

private:
    void updateSurface();
    void updateMetrics();
    bool sendKey(QKeyEvent *event, bool down);
    void scheduleFrame();
    void sendPointer(PointerEventKind kind, const QPointF &widgetPosition, Qt::MouseButtons buttons,
                     Qt::KeyboardModifiers modifiers, const QPointF &scrollDelta = {});

    WidgetHost m_host;
    std::unique_ptr<WidgetsBinding> m_binding;
    MediaQueryData m_metrics;
    std::optional<Size> m_deviceSize;
    std::optional<double> m_ratioOverride;
    QTimer m_frameTimer;
    QElapsedTimer m_clock;
    Offset m_lastPosition;
};

} // namespace brevane::toolkit
