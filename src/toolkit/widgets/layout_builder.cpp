#include "toolkit/widgets/layout_builder.h"

#include "toolkit/foundation/diagnostics.h"

namespace brevane::toolkit {

namespace {

class LayoutBuilderElement : public RenderObjectElement {
public:
    using RenderObjectElement::RenderObjectElement;

    RenderLayoutBuilder &render() const { return static_cast<RenderLayoutBuilder &>(*renderObject()); }

    void mount(Element *parent, Slot slot) override
    {
        RenderObjectElement::mount(parent, slot);
        render().callback = [this](const BoxConstraints &constraints) { layoutCallback(constraints); };
    }
    void update(WidgetRef newWidget) override
    {
        RenderObjectElement::update(std::move(newWidget));
        render().markNeedsBuild();
    }
    void unmount() override
    {
        render().callback = nullptr;
        if (m_child) {
            m_child->unmount();
            m_child.reset();
        }
        RenderObjectElement::unmount();
    }
    void visitChildren(const std::function<void(Element *)> &visitor) const override
    {
        if (m_child)
            visitor(m_child.get());
    }
    void insertRenderObjectChild(RenderObject *child, Slot) override
    {
        if (auto *box = dynamic_cast<RenderBox *>(child))
            render().setChild(box);
    }
    void removeRenderObjectChild(RenderObject *child, Slot) override
    {
        if (render().child() == child)
            render().setChild(nullptr);
    }

protected:
    void performRebuild() override
    {
        // A dependency changed: build again at the next layout.
        render().markNeedsBuild();
        RenderObjectElement::performRebuild();
    }

private:
    void layoutCallback(const BoxConstraints &constraints)
    {
        WidgetRef built;
        try {
            built = static_cast<const LayoutBuilder &>(widget()).args.builder(*this, constraints);
            if (!built)
                throw FrameworkAssertion("A LayoutBuilder's builder returned null.");
        } catch (const std::exception &error) {
            built = reportBuildError(*this, error);
        }
        m_child = updateChild(std::move(m_child), built, Slot{});
    }

    std::unique_ptr<Element> m_child;
};

} // namespace

std::unique_ptr<Element> LayoutBuilder::createElement() const
{
    return std::make_unique<LayoutBuilderElement>(ref());
}

std::unique_ptr<RenderObject> LayoutBuilder::createRenderObject(BuildContext &) const
{
    return std::make_unique<RenderLayoutBuilder>();
}

void RenderLayoutBuilder::markNeedsBuild()
{
    m_needsBuild = true;
    markNeedsLayout();
}

void RenderLayoutBuilder::performLayout()
{
    if (callback && (m_needsBuild || m_lastConstraints != constraints())) {
        m_needsBuild = false;
        m_lastConstraints = constraints();
        callback(constraints());
    }
    if (RenderBox *c = child()) {
        c->layout(constraints(), true);
        setSize(constraints().constrain(c->size()));
    } else {
        setSize(constraints().smallest());
    }
}

void RenderLayoutBuilder::paint(PaintingContext &context, const Offset &offset)
{
    if (child())
        context.paintChild(child(), offset);
}

bool RenderLayoutBuilder::hitTestChildren(HitTestResult &result, const Offset &position)
{
    return child() && child()->hitTest(result, position);
}

Size RenderLayoutBuilder::computeDryLayout(const BoxConstraints &constraints)
{
    unsupported(QStringLiteral("dry layout"));
    return constraints.smallest();
}

double RenderLayoutBuilder::unsupported(const QString &what)
{
    FrameworkError::report(FrameworkErrorDetails{QStringLiteral("LayoutBuilder does not support returning %1.").arg(what),
                                                 QStringLiteral("rendering library"),
                                                 QStringLiteral("while measuring a LayoutBuilder")});
    return 0;
}

} // namespace brevane::toolkit
