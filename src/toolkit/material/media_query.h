#pragma once

#include "toolkit/painting/edge_insets.h"
#include "toolkit/widgets/framework.h"

namespace brevane::toolkit {

enum class Brightness { dark, light };

// What the subtree knows of the surface it is shown on.
struct MediaQueryData {
    Size size{0, 0};
    double devicePixelRatio = 1.0;
    double textScaleFactor = 1.0;
    Brightness platformBrightness = Brightness::light;
    // Parts of the surface covered by system bars, notches ...
    EdgeInsets padding{};
    EdgeInsets viewInsets{};
    EdgeInsets viewPadding{};

    // Copies with parts of the padding taken away (as the toolkit's
    // removePadding: a scaffold removes the top padding below its app bar).
    MediaQueryData removePadding(bool left, bool top, bool right, bool bottom) const;
    bool operator==(const MediaQueryData &) const = default;
};

// The text scale alone, placed under every MediaQuery: text depends on it,
// so resizing the surface does not rebuild every Text.
class MediaQueryTextScale : public InheritedWidget {
public:
    MediaQueryTextScale(double textScaleFactor, WidgetRef child)
        : InheritedWidget(Key(), std::move(child)), textScaleFactor(textScaleFactor) {}
    bool updateShouldNotify(const InheritedWidget &old) const override
    {
        return static_cast<const MediaQueryTextScale &>(old).textScaleFactor != textScaleFactor;
    }
    const double textScaleFactor;
};

class MediaQuery : public InheritedWidget {
public:
    struct Args {
        Key key{};
        MediaQueryData data{};
        WidgetRef child{};
    };
    explicit MediaQuery(Args a) : InheritedWidget(std::move(a.key), std::move(a.child)), data(a.data) {}
    static WidgetRef make(Args a)
    {
        a.child = std::make_shared<MediaQueryTextScale>(a.data.textScaleFactor, std::move(a.child));
        return std::make_shared<MediaQuery>(std::move(a));
    }
    bool updateShouldNotify(const InheritedWidget &old) const override
    {
        return !(static_cast<const MediaQuery &>(old).data == data);
    }
    // The nearest data; a default (text scale 1, no padding) when none.
    static MediaQueryData of(BuildContext &context);
    static const MediaQueryData *maybeOf(BuildContext &context);
    static double textScaleFactorOf(BuildContext &context);

    const MediaQueryData data;
};

} // namespace brevane::toolkit
