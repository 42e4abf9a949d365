#include "toolkit/images/paint_image.h"

#include "toolkit/painting/canvas.h"

namespace brevane::toolkit {

FittedSizes applyBoxFit(BoxFit fit, const Size &in, const Size &out)
{
    if (in.height() <= 0 || in.width() <= 0 || out.height() <= 0 || out.width() <= 0)
        return {};
    Size source = in, destination = out;
    const bool outputWider = out.width() / out.height() > in.width() / in.height();
    switch (fit) {
    case BoxFit::fill:
        break;
    case BoxFit::contain:
        destination = outputWider ? Size(in.width() * out.height() / in.height(), out.height())
                                  : Size(out.width(), in.height() * out.width() / in.width());
        break;
    case BoxFit::cover:
        source = outputWider ? Size(in.width(), in.width() * out.height() / out.width())
                             : Size(in.height() * out.width() / out.height(), in.height());
        break;
    case BoxFit::fitWidth:
        if (outputWider)
            source = Size(in.width(), in.width() * out.height() / out.width());
        else
            destination = Size(out.width(), in.height() * out.width() / in.width());
        break;
    case BoxFit::fitHeight:
        if (outputWider)
            destination = Size(in.width() * out.height() / in.height(), out.height());
        else
            source = Size(in.height() * out.width() / out.height(), in.height());
        break;
    case BoxFit::none:
        source = Size(std::min(in.width(), out.width()), std::min(in.height(), out.height()));
        destination = source;
        break;
    case BoxFit::scaleDown: {
        destination = in;
        const double aspect = in.width() / in.height();
        if (destination.height() > out.height())
            destination = Size(out.height() * aspect, out.height());
        if (destination.width() > out.width())
            destination = Size(out.width(), out.width() / aspect);
        break;
    }
    }
    return {source, destination};
}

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
