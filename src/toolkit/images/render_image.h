#pragma once

#include "toolkit/images/paint_image.h"
#include "toolkit/rendering/render_box.h"

namespace brevane::toolkit {

// A box showing a decoded image.
//
// Layout:
//  1. A given width or height tightens the constraints.
//  2. Without an image the box is as small as allowed; with one, it takes
//     the image's logical size, constrained while keeping its aspect ratio.
class RenderImage : public RenderBox {
public:
    RenderImage() = default;
    QString typeName() const override { return QStringLiteral("RenderImage"); }

    const QImage &image() const { return m_image; }
    void setImage(const QImage &image);
    void setWidth(std::optional<double> value);
    void setHeight(std::optional<double> value);
    void setScale(double value);
    void setColor(std::optional<Color> value);
    void setColorBlendMode(BlendMode value);
    void setFit(std::optional<BoxFit> value);
    void setAlignment(Alignment value);
    void setFilterQuality(FilterQuality value);
    void setOpacity(double value);

    void performLayout() override;
    void paint(PaintingContext &context, const Offset &offset) override;
    bool hitTestSelf(const Offset &) override { return true; }

protected:
    double computeMinIntrinsicWidth(double height) override;
    double computeMaxIntrinsicWidth(double height) override;
    double computeMinIntrinsicHeight(double width) override;
    double computeMaxIntrinsicHeight(double width) override;
    Size computeDryLayout(const BoxConstraints &constraints) override;

private:
    Size sizeForConstraints(const BoxConstraints &constraints) const;

    QImage m_image;
    std::optional<double> m_width, m_height;
    double m_scale = 1.0;
    std::optional<Color> m_color;
    BlendMode m_blendMode = BlendMode::srcIn;
    std::optional<BoxFit> m_fit;
    Alignment m_alignment = Alignment::center;
    FilterQuality m_filterQuality = FilterQuality::medium;
    double m_opacity = 1.0;
};

} // namespace brevane::toolkit
