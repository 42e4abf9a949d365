#include "toolkit/images/paint_image.h"

#include "toolkit/painting/canvas.h"

namespace brevane::toolkit {

void paintImage(Canvas &canvas, const PaintImageArgs &a)
{
    if (!a.image || a.image->isNull() || a.rect.isEmpty())
        return;
    const double scale = a.scale > 0 ? a.scale : 1.0;
    const Size inputSize(a.image->width(), a.image->height());
    // Step 1.
    const FittedSizes fitted = applyBoxFit(a.fit.value_or(BoxFit::scaleDown), inputSize / scale, a.rect.size());
    const Size sourceSize = fitted.source * scale;
    const Size destinationSize = fitted.destination;
    if (destinationSize.isEmpty() || sourceSize.isEmpty())
        return;
    // Step 2.
    const double halfWidth = (a.rect.width() - destinationSize.width()) / 2.0;
    const double halfHeight = (a.rect.height() - destinationSize.height()) / 2.0;
    const Offset destinationPosition = a.rect.topLeft()
        + Offset(halfWidth + a.alignment.x() * halfWidth, halfHeight + a.alignment.y() * halfHeight);
    const Rect destination(destinationPosition, destinationSize);
    const Rect source = a.alignment.inscribe(sourceSize, Rect(Offset(), inputSize));
    // Step 3.
    const bool clip = !a.rect.contains(destination.adjusted(1e-9, 1e-9, -1e-9, -1e-9));
    canvas.save();
    if (clip)
        canvas.clipRect(a.rect);
    Paint paint;
    paint.isAntiAlias = false;
    if (a.opacity < 1.0)
        paint.color = Color::black.withOpacity(a.opacity);
    QPainter *painter = canvas.painter();
    painter->setRenderHint(QPainter::SmoothPixmapTransform, a.filterQuality != FilterQuality::none);
    if (a.color) {
        // Step 4: blend the colour over the image in a layer of its own.
        Paint layer;
        layer.colorFilter = ColorFilter::mode(*a.color, a.colorBlendMode);
        canvas.saveLayer(destination.intersected(a.rect), layer);
        canvas.drawImageRect(*a.image, source, destination, paint);
        canvas.restore();
    } else {
        canvas.drawImageRect(*a.image, source, destination, paint);
    }
    canvas.restore();
}

} // namespace brevane::toolkit
