#pragma once

#include "toolkit/material/shape_border.h"
#include "toolkit/rendering/proxy_box.h"
#include "toolkit/text/text_style.h"
#include "toolkit/widgets/framework.h"

#include <optional>
#include <vector>

namespace brevane::toolkit {

enum class MaterialType { canvas, card, circle, button, transparency };

// Something drawn on a Material surface above its colour and below its
// content, such as an ink splash. Features paint in the surface's own
// coordinates, clipped to its box.
class InkFeature {
public:
    virtual ~InkFeature() = default;
    virtual void paintFeature(Canvas &canvas, const Size &surfaceSize) = 0;
};

// The surface itself: a shape filled with a colour (tinted by elevation
// when a tint is given), a shadow under it, an optional clip of the content
// and the ink features painted between colour and content.
class RenderMaterial : public RenderProxyBox {
public:
    QString typeName() const override { return QStringLiteral("RenderMaterial"); }

    void setShape(const ShapeBorder &value);
    void setColor(Color value);
    void setShadowColor(Color value);
    void setElevation(double value);
    void setClipBehavior(Clip value);
    void setTextDirection(TextDirection value);
    Color color() const { return m_color; }
    double elevation() const { return m_elevation; }
    const ShapeBorder &shape() const { return m_shape; }

    // Ink features; the owner removes its feature before it goes away.
    void addInkFeature(InkFeature *feature);
    void removeInkFeature(InkFeature *feature);
    bool hasInkFeatures() const { return !m_features.empty(); }

    void paint(PaintingContext &context, const Offset &offset) override;
    bool hitTestSelf(const Offset &position) override;

private:
    ShapeBorder m_shape;
    Color m_color;
    Color m_shadowColor = Color::black;
    double m_elevation = 0;
    Clip m_clip = Clip::none;
    TextDirection m_direction = TextDirection::ltr;
    std::vector<InkFeature *> m_features;
};

// A piece of Material: the surface the Material widgets sit on.
class Material : public StatelessWidget {
public:
    struct Args {
        Key key{};
        MaterialType type = MaterialType::canvas;
        double elevation = 0;
        // Unset: the theme's canvas colour (card colour for cards); a
        // transparency has none.
        std::optional<Color> color{};
        std::optional<Color> shadowColor{};
        // Blended over the colour by elevation when set.
        std::optional<Color> surfaceTintColor{};
        std::optional<TextStyle> textStyle{};
        std::optional<BorderRadius> borderRadius{};
        std::optional<ShapeBorder> shape{};
        Clip clipBehavior = Clip::none;
        WidgetRef child{};
    };
    explicit Material(Args a) : StatelessWidget(std::move(a.key)), args(std::move(a)) {}
    static WidgetRef make(Args a) { return std::make_shared<Material>(std::move(a)); }
    WidgetRef build(BuildContext &context) const override;

    // The surface render object of the nearest Material, where ink goes.
    static RenderMaterial *of(BuildContext &context);

    // The colour of a surface at an elevation under a tint (Material 3).
    static Color applySurfaceTint(Color color, std::optional<Color> tint, double elevation);

    const Args args;
};

// The render side of Material, for the widget above.
class MaterialSurface : public SingleChildRenderObjectWidget {
public:
    struct Args {
        ShapeBorder shape{};
        Color color{};
        Color shadowColor = Color::black;
        double elevation = 0;
        Clip clipBehavior = Clip::none;
        WidgetRef child{};
    };
    explicit MaterialSurface(Args a) : SingleChildRenderObjectWidget({}, a.child), args(std::move(a)) {}
    std::unique_ptr<RenderObject> createRenderObject(BuildContext &context) const override;
    void updateRenderObject(BuildContext &context, RenderObject &renderObject) const override;

    const Args args;
};

} // namespace brevane::toolkit
