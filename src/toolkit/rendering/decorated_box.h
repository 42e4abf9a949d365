#pragma once

#include "toolkit/painting/decoration.h"
#include "toolkit/rendering/render_box.h"

namespace brevane::toolkit {

enum class DecorationPosition { background, foreground };

// Paints a box decoration behind (or in front of) its child.
class RenderDecoratedBox : public RenderProxyBox {
public:
    RenderDecoratedBox(BoxDecoration decoration, DecorationPosition position, TextDirection direction)
        : m_decoration(std::move(decoration)), m_position(position), m_direction(direction) {}
    QString typeName() const override { return QStringLiteral("RenderDecoratedBox"); }
    const BoxDecoration &decoration() const { return m_decoration; }
    void setDecoration(const BoxDecoration &value);
    void setPosition(DecorationPosition value);
    void setTextDirection(TextDirection value);
    void paint(PaintingContext &context, const Offset &offset) override;
    bool hitTestSelf(const Offset &position) override;

private:
    void paintDecoration(PaintingContext &context, const Offset &offset);
    BoxDecoration m_decoration;
    DecorationPosition m_position;
    TextDirection m_direction;
};

} // namespace brevane::toolkit
