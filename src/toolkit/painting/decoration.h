#pragma once

#include "toolkit/painting/alignment.h"
#include "toolkit/painting/border_radius.h"
#include "toolkit/painting/border_side.h"
#include "toolkit/painting/canvas.h"
#include "toolkit/painting/edge_insets.h"

#include <functional>
#include <memory>
#include <optional>
#include <vector>

namespace brevane::toolkit {

enum class TileMode { clamp, repeated, mirror, decal };
enum class BlurStyle { normal, solid, outer, inner };

// A box border of four sides.
class Border {
public:
    Border() = default;
    Border(BorderSide top, BorderSide right, BorderSide bottom, BorderSide left)
        : top(top), right(right), bottom(bottom), left(left) {}
    static Border all(Color color = Color::black, double width = 1.0, BorderStyle style = BorderStyle::solid,
                      double strokeAlign = -1.0);
    static Border fromBorderSide(const BorderSide &side) { return Border(side, side, side, side); }
    static Border symmetric(const BorderSide &vertical, const BorderSide &horizontal)
    {
        return Border(horizontal, vertical, horizontal, vertical);
    }
    static Border only(std::optional<BorderSide> top, std::optional<BorderSide> right, std::optional<BorderSide> bottom,
                       std::optional<BorderSide> left);

    // The space the border takes inside the box.
    EdgeInsets dimensions() const;
    bool isUniform() const;
    void paint(Canvas &canvas, const Rect &rect, BoxShape shape, const std::optional<BorderRadius> &radius) const;
    bool operator==(const Border &) const = default;

    BorderSide top = BorderSide::none(), right = BorderSide::none(), bottom = BorderSide::none(), left = BorderSide::none();
};

// Paints the four sides as separate trapezoids (sides of different colours).
void paintBorder(Canvas &canvas, const Rect &rect, const BorderSide &top, const BorderSide &right,
                 const BorderSide &bottom, const BorderSide &left);

// A colour gradient: linear (begin to end), radial (circle around centre, a
// fraction of the shortest side) or sweep (around centre, clockwise from
// startAngle to endAngle radians).
class Gradient {
public:
    enum class Kind { linear, radial, sweep };

    static Gradient linear(std::vector<Color> colors, std::vector<double> stops = {},
                           Alignment begin = Alignment::centerLeft, Alignment end = Alignment::centerRight,
                           TileMode tileMode = TileMode::clamp);
    static Gradient radial(std::vector<Color> colors, std::vector<double> stops = {},
                           Alignment center = Alignment::center, double radius = 0.5,
                           TileMode tileMode = TileMode::clamp, std::optional<Alignment> focal = {},
                           double focalRadius = 0.0);
    static Gradient sweep(std::vector<Color> colors, std::vector<double> stops = {},
                          Alignment center = Alignment::center, double startAngle = 0.0, double endAngle = 2 * M_PI,
                          TileMode tileMode = TileMode::clamp);

    Kind kind() const { return m_kind; }
    const std::vector<Color> &colors() const { return m_colors; }
    // Stops as given, or spread evenly.
    std::vector<double> effectiveStops() const;
    // Rotates the gradient about the centre of the painted box.
    Gradient withRotation(double radians) const;

    QBrush createShader(const Rect &rect, TextDirection direction = TextDirection::ltr) const;
    // The colour at position t (0 to 1) before tiling.
    Color colorAt(double t) const;

    bool operator==(const Gradient &) const = default;

private:
    Kind m_kind = Kind::linear;
    std::vector<Color> m_colors;
    std::vector<double> m_stops;
    Alignment m_begin = Alignment::centerLeft, m_end = Alignment::centerRight, m_center = Alignment::center;
    std::optional<Alignment> m_focal;
    double m_radius = 0.5, m_focalRadius = 0, m_startAngle = 0, m_endAngle = 2 * M_PI, m_rotation = 0;
    TileMode m_tileMode = TileMode::clamp;
};

// A shadow cast by a box.
struct BoxShadow {
    Color color = Color::black;
    Offset offset;
    double blurRadius = 0;
    double spreadRadius = 0;
    BlurStyle blurStyle = BlurStyle::normal;

    // The toolkit's conversion from a blur radius to a Gaussian sigma.
    static double convertRadiusToSigma(double radius) { return radius > 0 ? radius * 0.57735 + 0.5 : 0; }
    bool operator==(const BoxShadow &) const = default;
};

// An image painted inside a decoration. The image loading lives with the
// image widgets; a decoration only asks its image to paint itself and to
// call `onChanged` when it has to be painted again (a load finished).
class DecorationImage {
public:
    virtual ~DecorationImage() = default;
    virtual void paint(Canvas &canvas, const Rect &rect, const QPainterPath *clipPath, TextDirection direction,
                       const std::function<void()> &onChanged) const = 0;
    virtual bool equals(const DecorationImage &other) const = 0;
};

// The toolkit's box decoration: shadows, then colour or gradient, then the
// image, then the border; rounded corners or a circle shape clip all of it.
struct BoxDecoration {
    std::optional<Color> color{};
    std::shared_ptr<const DecorationImage> image{};
    std::optional<Border> border{};
    std::optional<BorderRadius> borderRadius{};
    std::vector<BoxShadow> boxShadow{};
    std::optional<Gradient> gradient{};
    std::optional<BlendMode> backgroundBlendMode{};
    BoxShape shape = BoxShape::rectangle;

    // The border's room inside the box, which a Container adds to its padding.
    EdgeInsets padding() const { return border ? border->dimensions() : EdgeInsets(); }
    bool hitTest(const Size &size, const Offset &position, TextDirection direction = TextDirection::ltr) const;
    // The outline of the decorated box (for clipping to it).
    QPainterPath clipPath(const Rect &rect, TextDirection direction) const;
    void paint(Canvas &canvas, const Rect &rect, TextDirection direction,
               const std::function<void()> &onImageChanged = {}) const;
    bool operator==(const BoxDecoration &other) const;
};

} // namespace brevane::toolkit
