#include "toolkit/rendering/render_object.h"

#include "toolkit/foundation/diagnostics.h"

#include <QtGui/QPicture>

#include <algorithm>

namespace brevane::toolkit {

// ---------------------------------------------------------------- hit tests

void HitTestResult::add(RenderObject *target, const Offset &localPosition)
{
    m_path.push_back(HitTestEntry{target, current(), localPosition});
}

bool HitTestResult::addWithPaintOffset(const Offset &offset, const Offset &position,
                                       const std::function<bool(HitTestResult &, const Offset &)> &hitTest)
{
    m_transforms.push_back(current() * QTransform::fromTranslate(-offset.x(), -offset.y()));
    const bool hit = hitTest(*this, position - offset);
    m_transforms.pop_back();
    return hit;
}

bool HitTestResult::addWithPaintTransform(const QTransform &transform, const Offset &position,
                                          const std::function<bool(HitTestResult &, const Offset &)> &hitTest)
{
    bool invertible = false;
    const QTransform inverse = transform.inverted(&invertible);
    if (!invertible)
        return false;
    m_transforms.push_back(current() * inverse);
    const bool hit = hitTest(*this, inverse.map(position));
    m_transforms.pop_back();
    return hit;
}

// ----------------------------------------------------------------- painting

PaintingContext::PaintingContext(QPainter *painter, double devicePixelRatio, bool recording)
    : m_canvas(painter), m_devicePixelRatio(devicePixelRatio), m_recording(recording)
{
    if (recording)
        m_canvas.setLayerScale(devicePixelRatio);
}

void PaintingContext::recordLayer(RenderObject *object, double devicePixelRatio)
{
    auto picture = std::make_unique<QPicture>();
    bool needsDevice = false;
    {
        QPainter painter(picture.get());
        painter.setRenderHint(QPainter::Antialiasing, true);
        painter.setRenderHint(QPainter::SmoothPixmapTransform, true);
        PaintingContext context(&painter, devicePixelRatio, true);
        object->paintWithContext(context, Offset());
        needsDevice = context.m_needsDevice;
        object->m_costlyContent = context.m_canvas.costlyDraws() > 0;
    }
    object->m_paintsDirect = needsDevice;
    if (needsDevice) {
        object->m_layer.reset();
        object->m_needsPaint = true;
        return;
    }
    object->m_layer = std::move(picture);
}

void PaintingContext::paintChild(RenderObject *child, const Offset &offset)
{
    if (!child)
        return;
    if (!child->isRepaintBoundary()) {
        child->paintWithContext(*this, offset);
        return;
    }
    const QPointF at = m_canvas.currentTransform().map(offset);
    child->m_moving = child->m_lastPaintPosition && *child->m_lastPaintPosition != at;
    child->m_lastPaintPosition = at;
    if (child->m_moving && !child->m_costlyContent && !child->m_paintsDirect) {
        // Cheap content on the move: draw it here; a picture would cost more
        // to replay and would be out of date as soon as it changes.
        child->m_layer.reset();
        const int before = m_canvas.costlyDraws();
        child->paintWithContext(*this, offset);
        child->m_costlyContent = m_canvas.costlyDraws() != before;
        return;
    }
    if (child->m_needsPaint || (!child->m_layer && !child->m_paintsDirect))
        recordLayer(child, m_devicePixelRatio);
    if (child->m_paintsDirect) {
        if (m_recording) {
            markNeedsDevice();
            return;
        }
        child->paintWithContext(*this, offset);
        return;
    }
    m_canvas.painter()->drawPicture(offset, *child->m_layer);
}

namespace {

// The shared shape of every clip: nothing to do for Clip::none; otherwise
// clip (anti-aliased unless hard-edged), with a layer for the save-layer
// kind, paint, and restore.
template<class ApplyClip>
void paintClipped(PaintingContext &context, const Offset &offset, const Rect &layerBounds, Clip clip,
                  const PaintingContext::PaintFn &paintFn, ApplyClip applyClip)
{
    if (clip == Clip::none) {
        paintFn(context, offset);
        return;
    }
    Canvas &canvas = context.canvas();
    canvas.save();
    applyClip(canvas, clip != Clip::hardEdge);
    if (clip == Clip::antiAliasWithSaveLayer)
        canvas.saveLayer(layerBounds, Paint{});
    paintFn(context, offset);
    if (clip == Clip::antiAliasWithSaveLayer)
        canvas.restore();
    canvas.restore();
}

} // namespace

void PaintingContext::pushClipRect(const Offset &offset, const Rect &clipRect, const PaintFn &paintFn, Clip clip)
{
    const Rect rect = clipRect.translated(offset);
    paintClipped(*this, offset, rect, clip, paintFn,
                 [&](Canvas &canvas, bool antiAlias) { canvas.clipRect(rect, antiAlias); });
}

void PaintingContext::pushClipRRect(const Offset &offset, const Rect &bounds, const RRect &clipRRect,
                                    const PaintFn &paintFn, Clip clip)
{
    paintClipped(*this, offset, bounds.translated(offset), clip, paintFn,
                 [&](Canvas &canvas, bool antiAlias) { canvas.clipRRect(clipRRect.shift(offset), antiAlias); });
}

void PaintingContext::pushClipPath(const Offset &offset, const Rect &bounds, const QPainterPath &clipPath,
                                   const PaintFn &paintFn, Clip clip)
{
    paintClipped(*this, offset, bounds.translated(offset), clip, paintFn,
                 [&](Canvas &canvas, bool antiAlias) { canvas.clipPath(clipPath.translated(offset), antiAlias); });
}

void PaintingContext::pushTransform(const Offset &offset, const QTransform &transform, const PaintFn &paintFn)
{
    m_canvas.save();
    m_canvas.translate(offset.x(), offset.y());
    m_canvas.transform(transform);
    paintFn(*this, Offset());
    m_canvas.restore();
}

void PaintingContext::pushOpacity(const Offset &offset, int alpha, const Rect &bounds, const PaintFn &paintFn)
{
    Paint paint;
    paint.color = Color::black.withAlpha(alpha);
    m_canvas.saveLayer(bounds.translated(offset), paint);
    paintFn(*this, offset);
    m_canvas.restore();
}

void PaintingContext::pushColorFilter(const Offset &offset, const ColorFilter &filter, const Rect &bounds,
                                      const PaintFn &paintFn)
{
    Paint paint;
    paint.colorFilter = filter;
    m_canvas.saveLayer(bounds.translated(offset), paint);
    paintFn(*this, offset);
    m_canvas.restore();
}

// ------------------------------------------------------------ render object

RenderObject::RenderObject() = default;

RenderObject::~RenderObject()
{
    if (m_parent)
        m_parent->forgetChild(this);
    if (m_owner)
        m_owner->forget(this);
}

void RenderObject::setupParentData(RenderObject *child)
{
    if (!child->m_parentData)
        child->m_parentData = std::make_unique<ParentData>();
}

void RenderObject::adoptChild(RenderObject *child)
{
    setupParentData(child);
    markNeedsLayout();
    child->m_parent = this;
    if (attached())
        child->attach(m_owner);
    if (child->m_depth <= m_depth) {
        child->m_depth = m_depth + 1;
        child->redepthChildren();
    }
}

void RenderObject::dropChild(RenderObject *child)
{
    child->m_parent = nullptr;
    if (child->attached())
        child->detach();
    markNeedsLayout();
}

void RenderObject::orphanChild(RenderObject *child)
{
    if (!child)
        return;
    child->m_parent = nullptr;
    if (child->attached())
        child->detach();
}

void RenderObject::redepthChildren()
{
    visitChildren([this](RenderObject *child) {
        if (child->m_depth <= m_depth) {
            child->m_depth = m_depth + 1;
            child->redepthChildren();
        }
    });
}

void RenderObject::attach(PipelineOwner *owner)
{
    m_owner = owner;
    // Dirty while detached: get onto the owner's lists now.
    if (m_needsLayout && m_isRelayoutBoundary) {
        m_needsLayout = false;
        markNeedsLayout();
    }
    if (m_needsPaint && isRepaintBoundary()) {
        m_needsPaint = false;
        markNeedsPaint();
    }
    visitChildren([owner](RenderObject *child) { child->attach(owner); });
}

void RenderObject::detach()
{
    if (m_owner)
        m_owner->forget(this);
    m_owner = nullptr;
    visitChildren([](RenderObject *child) { child->detach(); });
}

void RenderObject::markNeedsLayout()
{
    if (m_needsLayout)
        return;
    if (!m_isRelayoutBoundary && m_parent) {
        m_needsLayout = true;
        markParentNeedsLayout();
        return;
    }
    m_needsLayout = true;
    if (m_owner) {
        m_owner->m_nodesNeedingLayout.push_back(this);
        m_owner->requestVisualUpdate();
    }
}

void RenderObject::markParentNeedsLayout()
{
    m_needsLayout = true;
    if (m_parent)
        m_parent->markNeedsLayout();
}

void RenderObject::scheduleInitialLayout()
{
    m_isRelayoutBoundary = true;
    m_needsLayout = true;
    if (m_owner) {
        m_owner->m_nodesNeedingLayout.push_back(this);
        m_owner->requestVisualUpdate();
    }
}

void RenderObject::layoutWithoutResize()
{
    m_hasLayoutError = false;
    guardLayout(QStringLiteral("during performLayout()"), [this] { performLayout(); });
    m_needsLayout = false;
    markNeedsPaint();
}

bool RenderObject::guardLayout(const QString &context, const std::function<void()> &body)
{
    try {
        body();
        return true;
    } catch (const std::exception &error) {
        reportException(context, error);
        m_hasLayoutError = true;
        m_layoutErrorMessage = QString::fromStdString(error.what());
        recoverFromLayoutError();
        return false;
    }
}

void RenderObject::reportException(const QString &context, const std::exception &error)
{
    FrameworkError::report(FrameworkErrorDetails{
        QString::fromStdString(error.what()), QStringLiteral("rendering library"),
        QStringLiteral("%1 of %2").arg(context, typeName())});
}

void RenderObject::markNeedsPaint()
{
    if (m_needsPaint)
        return;
    m_needsPaint = true;
    if (isRepaintBoundary() && m_owner)
        m_owner->m_nodesNeedingPaint.push_back(this);
    // Cached pictures of the boundaries above hold this one's old content.
    if (m_parent)
        m_parent->markNeedsPaint();
    else if (m_owner)
        m_owner->requestVisualUpdate();
}

void RenderObject::paintWithContext(PaintingContext &context, const Offset &offset)
{
    m_needsPaint = false;
    if (m_hasLayoutError || m_needsLayout) {
        if (m_hasLayoutError) {
            // The error display: a red box with the message, as in a debug build.
            const Rect bounds = paintBounds().translated(offset);
            Paint background;
            background.color = Color(0xD0FF0000);
            context.canvas().drawRect(bounds, background);
            QPainter *painter = context.canvas().painter();
            painter->save();
            painter->setPen(QColor(0xFF, 0xFF, 0x00));
            painter->drawText(bounds.adjusted(4, 4, -4, -4), Qt::AlignLeft | Qt::AlignTop | Qt::TextWordWrap,
                              m_layoutErrorMessage);
            painter->restore();
        }
        return;
    }
    try {
        paint(context, offset);
    } catch (const std::exception &error) {
        reportException(QStringLiteral("during paint()"), error);
    }
}

Rect RenderObject::layerBounds() const
{
    // Room for shadows and small overflow; a tall box (a long column inside
    // an Opacity) gets no more than that, not a quarter of its height.
    const Rect bounds = paintBounds();
    const double margin = std::clamp(std::max(bounds.width(), bounds.height()) * 0.25, 32.0, 64.0);
    return bounds.adjusted(-margin, -margin, margin, margin);
}

QTransform RenderObject::getTransformTo(const RenderObject *ancestor) const
{
    QTransform transform;
    const RenderObject *node = this;
    while (node && node != ancestor && node->m_parent) {
        node->m_parent->applyPaintTransform(const_cast<RenderObject *>(node), transform);
        node = node->m_parent;
    }
    return transform;
}

// ------------------------------------------------------------ pipeline owner

PipelineOwner::~PipelineOwner()
{
    if (m_rootNode && m_rootNode->attached())
        m_rootNode->detach();
}

void PipelineOwner::setRootNode(RenderObject *root)
{
    if (m_rootNode == root)
        return;
    if (m_rootNode && m_rootNode->attached())
        m_rootNode->detach();
    m_rootNode = root;
    if (root)
        root->attach(this);
}

void PipelineOwner::requestVisualUpdate()
{
    if (onNeedVisualUpdate)
        onNeedVisualUpdate();
}

void PipelineOwner::forget(RenderObject *node)
{
    std::erase(m_nodesNeedingLayout, node);
    std::erase(m_nodesNeedingPaint, node);
    std::replace(m_batch.begin(), m_batch.end(), node, static_cast<RenderObject *>(nullptr));
}

void PipelineOwner::flushLayout()
{
    m_doingLayout = true;
    while (!m_nodesNeedingLayout.empty()) {
        m_batch.swap(m_nodesNeedingLayout);
        std::stable_sort(m_batch.begin(), m_batch.end(),
                         [](RenderObject *a, RenderObject *b) { return a->depth() < b->depth(); });
        for (std::size_t i = 0; i < m_batch.size(); ++i) {
            RenderObject *node = m_batch[i];
            // Nodes laid out since (by an ancestor) or gone are skipped.
            if (node && node->needsLayout() && node->owner() == this)
                node->layoutWithoutResize();
        }
        m_batch.clear();
    }
    m_doingLayout = false;
}

void PipelineOwner::flushPaint(double devicePixelRatio)
{
    m_batch.swap(m_nodesNeedingPaint);
    // Deepest first, so that a parent's new picture holds its children's new ones.
    std::stable_sort(m_batch.begin(), m_batch.end(),
                     [](RenderObject *a, RenderObject *b) { return a->depth() > b->depth(); });
    for (std::size_t i = 0; i < m_batch.size(); ++i) {
        RenderObject *node = m_batch[i];
        // Cheap boundaries on the move are painted where their parent paints them.
        if (node && node->needsPaint() && node->owner() == this && !node->needsLayout()
            && !(node->m_moving && !node->m_costlyContent))
            PaintingContext::recordLayer(node, devicePixelRatio);
    }
    m_batch.clear();
}

} // namespace brevane::toolkit
