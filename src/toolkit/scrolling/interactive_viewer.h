#pragma once

#include "toolkit/foundation/change_notifier.h"
#include "toolkit/gestures/scale.h"
#include "toolkit/painting/edge_insets.h"
#include "toolkit/widgets/framework.h"

#include <QtGui/QTransform>

namespace brevane::toolkit {

// The transform of an InteractiveViewer (child to viewport), shared with
// code that reads or sets it.
class TransformationController : public ValueNotifier<QTransform> {
public:
    TransformationController() : ValueNotifier<QTransform>(QTransform()) {}
    // The scene (child) point shown at `viewportPoint`.
    Offset toScene(const Offset &viewportPoint) const { return value().inverted().map(viewportPoint); }
    double scale() const { return value().m11(); }
};

// Pans and zooms its child: one-pointer drags pan, pinches and the mouse
// wheel zoom about the focal point, between minScale and maxScale. The
// child (with boundaryMargin around it) always covers the viewport when it
// is large enough to.
class InteractiveViewer : public StatefulWidget {
public:
    struct Args {
        Key key{};
        TransformationController *transformationController = nullptr;
        double minScale = 0.8;
        double maxScale = 2.5;
        bool panEnabled = true;
        bool scaleEnabled = true;
        EdgeInsets boundaryMargin{};
        // Wheel delta per e-fold of zoom.
        double scaleFactor = 200.0;
        std::function<void(const ScaleStartDetails &)> onInteractionStart{};
        std::function<void(const ScaleUpdateDetails &)> onInteractionUpdate{};
        std::function<void(const ScaleEndDetails &)> onInteractionEnd{};
        WidgetRef child{};
    };
    explicit InteractiveViewer(Args a) : StatefulWidget(a.key), args(std::move(a)) {}
    static WidgetRef make(Args a) { return std::make_shared<InteractiveViewer>(std::move(a)); }
    std::unique_ptr<State> createState() const override;
    const Args args;
};

} // namespace brevane::toolkit
