#pragma once

#include "toolkit/painting/alignment.h"
#include "toolkit/painting/color.h"

#include <QtGui/QImage>

#include <optional>

namespace brevane::toolkit {

class Canvas;

// The part of the input to show and the size to show it at.
struct FittedSizes {
    Size source{0, 0};
    Size destination{0, 0};
};

// How `fit` places an input of `inputSize` into `outputSize`.
FittedSizes applyBoxFit(BoxFit fit, const Size &inputSize, const Size &outputSize);

enum class FilterQuality { none, low, medium, high };

struct PaintImageArgs {
    Rect rect;
    const QImage *image = nullptr;
    double scale = 1.0;
    // Unset: scale down to fit, never up.
    std::optional<BoxFit> fit;
    Alignment alignment = Alignment::center;
    std::optional<Color> color;
    BlendMode colorBlendMode = BlendMode::srcIn;
    FilterQuality filterQuality = FilterQuality::medium;
    double opacity = 1.0;
};

// Paints an image into a rectangle by fit and alignment:
//  1. the fitted sizes come from the image's logical size and the rectangle;
//  2. the destination is placed in the rectangle by the alignment, the
//     source cut from the image by the same alignment;
//  3. a destination larger than the rectangle is clipped to it;
//  4. a colour is blended over the image with the blend mode.
void paintImage(Canvas &canvas, const PaintImageArgs &args);

} // namespace brevane::toolkit
