#pragma once

#include "toolkit/painting/alignment.h"
#include "toolkit/rendering/render_box.h"
#include "toolkit/widgets/framework.h"

#include <memory>
#include <vector>

namespace brevane::toolkit {

class RenderLeaderLayer;
class RenderFollowerLayer;

// Connects one CompositedTransformTarget with the followers that paint
// relative to it, wherever in the tree they are (typically in an overlay).
class LayerLink {
public:
    static std::shared_ptr<LayerLink> make() { return std::make_shared<LayerLink>(); }
    // The target's render object while one is attached.
    RenderLeaderLayer *leader() const { return m_leader; }
    // The target's size once it has been laid out.
    std::optional<Size> leaderSize() const;

private:
    friend class RenderLeaderLayer;
    friend class RenderFollowerLayer;
    void notifyFollowers();
    RenderLeaderLayer *m_leader = nullptr;
    std::vector<RenderFollowerLayer *> m_followers;
};
using LayerLinkRef = std::shared_ptr<LayerLink>;

// The render side of CompositedTransformTarget: a proxy box that claims the
// link while attached and tells its followers when it moved.
class RenderLeaderLayer : public RenderProxyBox {
public:
    explicit RenderLeaderLayer(LayerLinkRef link = {});
    ~RenderLeaderLayer() override;
    QString typeName() const override { return QStringLiteral("RenderLeaderLayer"); }
    const LayerLinkRef &link() const { return m_link; }
    void setLink(LayerLinkRef value);
    void attach(PipelineOwner *owner) override;
    void detach() override;
    void performLayout() override;
    void paint(PaintingContext &context, const Offset &offset) override;

private:
    void claim();
    void release();
    LayerLinkRef m_link;
    QTransform m_lastGlobal;
    std::optional<Size> m_lastSize;
};

// The render side of CompositedTransformFollower. Linked, it paints and hit
// tests its child so that the child's `followerAnchor` point sits on the
// target's `targetAnchor` point, moved by `offset` (in the target's
// coordinates). Unlinked, it shows its child where it is laid out, or
// nothing unless `showWhenUnlinked`.
class RenderFollowerLayer : public RenderProxyBox {
public:
    explicit RenderFollowerLayer(LayerLinkRef link = {});
    ~RenderFollowerLayer() override;
    QString typeName() const override { return QStringLiteral("RenderFollowerLayer"); }
    void setLink(LayerLinkRef value);
    void setShowWhenUnlinked(bool value);
    void setOffset(const Offset &value);
    void setTargetAnchor(const Alignment &value);
    void setFollowerAnchor(const Alignment &value);
    bool isLinked() const;

    void attach(PipelineOwner *owner) override;
    void detach() override;
    void paint(PaintingContext &context, const Offset &offset) override;
    bool hitTest(HitTestResult &result, const Offset &position) override;
    bool hitTestChildren(HitTestResult &result, const Offset &position) override;
    void applyPaintTransform(RenderObject *child, QTransform &transform) const override;
    // From the child's coordinates to this box's (identity when unlinked).
    QTransform followerTransform() const;

private:
    friend class LayerLink;
    void join();
    void leave();
    LayerLinkRef m_link;
    bool m_showWhenUnlinked = true;
    Offset m_offset;
    Alignment m_targetAnchor = Alignment::topLeft;
    Alignment m_followerAnchor = Alignment::topLeft;
};

// Marks the box that followers with the same link attach to.
class CompositedTransformTarget : public SingleChildRenderObjectWidget {
public:
    struct Args {
        Key key{};
        LayerLinkRef link{};
        WidgetRef child{};
    };
    explicit CompositedTransformTarget(Args a) : SingleChildRenderObjectWidget(a.key, a.child), args(std::move(a)) {}
    static WidgetRef make(Args a) { return std::make_shared<CompositedTransformTarget>(std::move(a)); }
    std::unique_ptr<RenderObject> createRenderObject(BuildContext &context) const override;
    void updateRenderObject(BuildContext &context, RenderObject &renderObject) const override;

    const Args args;
};

// Shows its child attached to the target with the same link, following it
// as it moves or scrolls.
class CompositedTransformFollower : public SingleChildRenderObjectWidget {
public:
    struct Args {
        Key key{};
        LayerLinkRef link{};
        bool showWhenUnlinked = true;
        Offset offset{};
        Alignment targetAnchor = Alignment::topLeft;
        Alignment followerAnchor = Alignment::topLeft;
        WidgetRef child{};
    };
    explicit CompositedTransformFollower(Args a) : SingleChildRenderObjectWidget(a.key, a.child), args(std::move(a)) {}
    static WidgetRef make(Args a) { return std::make_shared<CompositedTransformFollower>(std::move(a)); }
    std::unique_ptr<RenderObject> createRenderObject(BuildContext &context) const override;
    void updateRenderObject(BuildContext &context, RenderObject &renderObject) const override;

    const Args args;
};

} // namespace brevane::toolkit
