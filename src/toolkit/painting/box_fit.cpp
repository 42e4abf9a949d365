#include "toolkit/painting/box_fit.h"

#include <algorithm>

namespace brevane::toolkit {

FittedSizes applyBoxFit(BoxFit fit, const Size &input, const Size &output)
{
    if (output.height() <= 0 || output.width() <= 0 || input.height() <= 0 || input.width() <= 0)
        return {};
    const double iw = input.width(), ih = input.height(), ow = output.width(), oh = output.height();
    const bool outputWider = ow / oh > iw / ih;
    Size source, destination;
    switch (fit) {
    case BoxFit::fill:
        source = input;
        destination = output;
        break;
    case BoxFit::contain:
        source = input;
        destination = outputWider ? Size(iw * oh / ih, oh) : Size(ow, ih * ow / iw);
        break;
    case BoxFit::cover:
        source = outputWider ? Size(iw, iw * oh / ow) : Size(ih * ow / oh, ih);
        destination = output;
        break;
    case BoxFit::fitWidth:
        if (outputWider) {
            source = Size(iw, iw * oh / ow);
            destination = output;
        } else {
            source = input;
            destination = Size(ow, ih * ow / iw);
        }
        break;
    case BoxFit::fitHeight:
        if (outputWider) {
            source = input;
            destination = Size(iw * oh / ih, oh);
        } else {
            source = Size(ih * ow / oh, ih);
            destination = output;
        }
        break;
    case BoxFit::none:
        source = Size(std::min(iw, ow), std::min(ih, oh));
        destination = source;
        break;
    case BoxFit::scaleDown: {
        source = input;
        destination = input;
        const double aspectRatio = iw / ih;
        if (destination.height() > oh)
            destination = Size(oh * aspectRatio, oh);
        if (destination.width() > ow)
            destination = Size(ow, ow / aspectRatio);
        break;
    }
    }
    return {source, destination};
}

} // namespace brevane::toolkit
