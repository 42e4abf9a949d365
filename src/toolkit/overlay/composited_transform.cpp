#include "toolkit/overlay/composited_transform.h"

#include "toolkit/foundation/diagnostics.h"
#include "toolkit/widgets/basic.h"

#include <algorithm>

namespace brevane::toolkit {

std::optional<Size> LayerLink::leaderSize() const
{
    if (!m_leader || !m_leader->hasSize())
        return std::nullopt;
    return m_leader->size();
}

void LayerLink::notifyFollowers()
{
    for (RenderFollowerLayer *follower : m_followers)
        follower->markNeedsPaint();
}

// ------------------------------------------------------------ leader layer

RenderLeaderLayer::RenderLeaderLayer(LayerLinkRef link) : m_link(std::move(link)) {}

RenderLeaderLayer::~RenderLeaderLayer()
{
    release();
}

void RenderLeaderLayer::setLink(LayerLinkRef value)
{
    if (value == m_link)
        return;
    release();
    m_link = std::move(value);
    if (attached())
        claim();
    markNeedsPaint();
}

void RenderLeaderLayer::claim()
{
    if (!m_link)
        return;
    if (m_link->m_leader && m_link->m_leader != this) {
        FrameworkError::report(FrameworkErrorDetails{
            QStringLiteral("A LayerLink can only be used by one CompositedTransformTarget at a time."),
            QStringLiteral("rendering library"), QStringLiteral("while attaching a CompositedTransformTarget")});
        return;
    }
    m_link->m_leader = this;
    m_link->notifyFollowers();
}

void RenderLeaderLayer::release()
{
    if (m_link && m_link->m_leader == this) {
        m_link->m_leader = nullptr;
        m_link->notifyFollowers();
    }
}

void RenderLeaderLayer::attach(PipelineOwner *owner)
{
    RenderProxyBox::attach(owner);
    claim();
}

void RenderLeaderLayer::detach()
{
    release();
    RenderProxyBox::detach();
}

void RenderLeaderLayer::performLayout()
{
    RenderProxyBox::performLayout();
    if (m_link && m_link->m_leader == this && m_lastSize != size()) {
        m_lastSize = size();
        m_link->notifyFollowers();
    }
}

void RenderLeaderLayer::paint(PaintingContext &context, const Offset &offset)
{
    // A target that moved without a new layout of its own (its parent
    // scrolled, say) still has to take its followers along.
    if (m_link && m_link->m_leader == this) {
        const QTransform global = getTransformTo(nullptr);
        if (global != m_lastGlobal) {
            m_lastGlobal = global;
            m_link->notifyFollowers();
        }
    }
    RenderProxyBox::paint(context, offset);
}

// ---------------------------------------------------------- follower layer

RenderFollowerLayer::RenderFollowerLayer(LayerLinkRef link) : m_link(std::move(link)) {}

RenderFollowerLayer::~RenderFollowerLayer()
{
    leave();
}

void RenderFollowerLayer::join()
{
    if (m_link && std::find(m_link->m_followers.begin(), m_link->m_followers.end(), this) == m_link->m_followers.end())
        m_link->m_followers.push_back(this);
}

void RenderFollowerLayer::leave()
{
    if (m_link)
        std::erase(m_link->m_followers, this);
}

void RenderFollowerLayer::setLink(LayerLinkRef value)
{
    if (value == m_link)
        return;
    leave();
    m_link = std::move(value);
    if (attached())
        join();
    markNeedsPaint();
}

void RenderFollowerLayer::setShowWhenUnlinked(bool value)
{
    if (value == m_showWhenUnlinked)
        return;
    m_showWhenUnlinked = value;
    markNeedsPaint();
}

void RenderFollowerLayer::setOffset(const Offset &value)
{
    if (value == m_offset)
        return;
    m_offset = value;
    markNeedsPaint();
}

void RenderFollowerLayer::setTargetAnchor(const Alignment &value)
{
    if (value == m_targetAnchor)
        return;
    m_targetAnchor = value;
    markNeedsPaint();
}

void RenderFollowerLayer::setFollowerAnchor(const Alignment &value)
{
    if (value == m_followerAnchor)
        return;
    m_followerAnchor = value;
    markNeedsPaint();
}

void RenderFollowerLayer::attach(PipelineOwner *owner)
{
    RenderProxyBox::attach(owner);
    join();
}

void RenderFollowerLayer::detach()
{
    leave();
    RenderProxyBox::detach();
}

bool RenderFollowerLayer::isLinked() const
{
    // A target in another tree (another host) cannot be followed.
    return m_link && m_link->m_leader && m_link->m_leader->hasSize() && m_link->m_leader->owner() == owner();
}

QTransform RenderFollowerLayer::followerTransform() const
{
    if (!isLinked())
        return {};
    const RenderLeaderLayer *leader = m_link->m_leader;
    const Size childSize = child() && child()->hasSize() ? child()->size() : size();
    const Offset linked = m_targetAnchor.alongSize(leader->size()) + m_offset - m_followerAnchor.alongSize(childSize);
    bool invertible = false;
    const QTransform toFollower = getTransformTo(nullptr).inverted(&invertible);
    if (!invertible)
        return {};
    // Child point -> target coordinates -> surface -> this box.
    return QTransform::fromTranslate(linked.x(), linked.y()) * leader->getTransformTo(nullptr) * toFollower;
}

void RenderFollowerLayer::paint(PaintingContext &context, const Offset &offset)
{
    if (!child())
        return;
    if (!isLinked()) {
        if (m_showWhenUnlinked)
            RenderProxyBox::paint(context, offset);
        return;
    }
    const QTransform t = followerTransform();
    context.pushTransform(offset, t, [this](PaintingContext &c, const Offset &o) { RenderProxyBox::paint(c, o); });
}

bool RenderFollowerLayer::hitTest(HitTestResult &result, const Offset &position)
{
    if (!isLinked() && !m_showWhenUnlinked)
        return false;
    // Linked, the child is wherever the target is, not inside this box.
    if (isLinked())
        return hitTestChildren(result, position);
    return RenderProxyBox::hitTest(result, position);
}

bool RenderFollowerLayer::hitTestChildren(HitTestResult &result, const Offset &position)
{
    RenderBox *c = child();
    if (!c)
        return false;
    if (!isLinked())
        return RenderProxyBox::hitTestChildren(result, position);
    return result.addWithPaintTransform(followerTransform(), position,
                                        [c](HitTestResult &r, const Offset &p) { return c->hitTest(r, p); });
}

void RenderFollowerLayer::applyPaintTransform(RenderObject *, QTransform &transform) const
{
    transform = transform * followerTransform();
}

// ----------------------------------------------------------------- widgets

std::unique_ptr<RenderObject> CompositedTransformTarget::createRenderObject(BuildContext &) const
{
    return std::make_unique<RenderLeaderLayer>(args.link);
}

void CompositedTransformTarget::updateRenderObject(BuildContext &, RenderObject &renderObject) const
{
    static_cast<RenderLeaderLayer &>(renderObject).setLink(args.link);
}

std::unique_ptr<RenderObject> CompositedTransformFollower::createRenderObject(BuildContext &context) const
{
    auto follower = std::make_unique<RenderFollowerLayer>(args.link);
    updateRenderObject(context, *follower);
    return follower;
}

void CompositedTransformFollower::updateRenderObject(BuildContext &context, RenderObject &renderObject) const
{
    auto &follower = static_cast<RenderFollowerLayer &>(renderObject);
    const TextDirection direction = Directionality::of(context);
    follower.setLink(args.link);
    follower.setShowWhenUnlinked(args.showWhenUnlinked);
    follower.setOffset(args.offset);
    follower.setTargetAnchor(args.targetAnchor.resolve(direction));
    follower.setFollowerAnchor(args.followerAnchor.resolve(direction));
}

} // namespace brevane::toolkit
