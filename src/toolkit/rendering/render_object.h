#pragma once

#include "toolkit/painting/basic_types.h"
#include "toolkit/painting/canvas.h"
#include "toolkit/rendering/pointer_event.h"

#include <QtCore/QString>
#include <QtGui/QTransform>

#include <functional>
#include <memory>
#include <optional>
#include <vector>

class QPicture;

namespace brevane::toolkit {

class PipelineOwner;
class RenderObject;

// What a parent stores on a child for its own layout (offset, flex factor ...).
class ParentData {
public:
    virtual ~ParentData() = default;
};

// One render object on the path under a point, with the transform from the
// hit test's coordinates into the object's own.
struct HitTestEntry {
    RenderObject *target = nullptr;
    QTransform transform;
    Offset localPosition;
};

// The render objects under a point, deepest first (the order events are
// delivered in).
class HitTestResult {
public:
    const std::vector<HitTestEntry> &path() const { return m_path; }
    void add(RenderObject *target, const Offset &localPosition = {});

    // Runs `hitTest` with the position moved into a child painted at `offset`.
    bool addWithPaintOffset(const Offset &offset, const Offset &position,
                            const std::function<bool(HitTestResult &, const Offset &)> &hitTest);
    // Same for a child painted with `transform` (child to parent); a
    // transform that cannot be inverted hits nothing.
    bool addWithPaintTransform(const QTransform &transform, const Offset &position,
                               const std::function<bool(HitTestResult &, const Offset &)> &hitTest);

private:
    std::vector<HitTestEntry> m_path;
    std::vector<QTransform> m_transforms; // from the test's coordinates into the current object's
    QTransform current() const { return m_transforms.empty() ? QTransform() : m_transforms.back(); }
};

// Where render objects paint: a canvas plus the operations that may need a
// layer of their own. Repaint boundaries record into a cached picture; a
// clean boundary is replayed without visiting its subtree. Replaying a
// picture costs more than drawing plain content, so a boundary that moves
// from frame to frame (a row of a scrolling list) and whose content has no
// costly work (offscreen layers, blurs, shadows) paints straight through at
// its new place instead; once it stays put it is cached again.
class PaintingContext {
public:
    using PaintFn = std::function<void(PaintingContext &, const Offset &)>;

    PaintingContext(QPainter *painter, double devicePixelRatio, bool recording);

    Canvas &canvas() { return m_canvas; }
    double devicePixelRatio() const { return m_devicePixelRatio; }
    // True while painting into a cached picture rather than a device.
    bool isRecording() const { return m_recording; }

    void paintChild(RenderObject *child, const Offset &offset);

    void pushClipRect(const Offset &offset, const Rect &clipRect, const PaintFn &painter, Clip clip = Clip::hardEdge);
    void pushClipRRect(const Offset &offset, const Rect &bounds, const RRect &clipRRect, const PaintFn &painter,
                       Clip clip = Clip::antiAlias);
    void pushClipPath(const Offset &offset, const Rect &bounds, const QPainterPath &clipPath, const PaintFn &painter,
                      Clip clip = Clip::antiAlias);
    void pushTransform(const Offset &offset, const QTransform &transform, const PaintFn &painter);
    void pushOpacity(const Offset &offset, int alpha, const Rect &bounds, const PaintFn &painter);
    void pushColorFilter(const Offset &offset, const ColorFilter &filter, const Rect &bounds, const PaintFn &painter);

    // Records `object` (a repaint boundary) into its cached picture.
    static void recordLayer(RenderObject *object, double devicePixelRatio);
    // Something here reads the pixels already painted (a backdrop filter):
    // the enclosing boundaries paint straight to the device instead of
    // into pictures.
    void markNeedsDevice() { m_needsDevice = true; }

private:
    bool m_needsDevice = false;
    Canvas m_canvas;
    double m_devicePixelRatio;
    bool m_recording;
};

// A node of the render tree: lays itself out under constraints from its
// parent, paints, and answers hit tests. Children are owned elsewhere (by
// their elements); a render object only links to them.
class RenderObject {
public:
    RenderObject();
    virtual ~RenderObject();
    RenderObject(const RenderObject &) = delete;
    RenderObject &operator=(const RenderObject &) = delete;

    RenderObject *parent() const { return m_parent; }
    int depth() const { return m_depth; }
    PipelineOwner *owner() const { return m_owner; }
    bool attached() const { return m_owner != nullptr; }
    ParentData *parentData() const { return m_parentData.get(); }
    template<typename T>
    T *parentDataAs() const { return dynamic_cast<T *>(m_parentData.get()); }

    virtual QString typeName() const = 0;

    // The tree.
    virtual void setupParentData(RenderObject *child);
    virtual void visitChildren(const std::function<void(RenderObject *)> &visitor) const {}
    virtual void attach(PipelineOwner *owner);
    virtual void detach();
    void redepthChildren();

    // Layout. Dirty objects are laid out by the pipeline owner, parents first.
    bool needsLayout() const { return m_needsLayout; }
    bool isRelayoutBoundary() const { return m_isRelayoutBoundary; }
    virtual void markNeedsLayout();
    void markParentNeedsLayout();
    // Marks the root of a tree for its first layout.
    void scheduleInitialLayout();
    // Lays out again with the previous constraints (a relayout boundary).
    void layoutWithoutResize();
    virtual void performLayout() = 0;
    // True when the last layout failed and the error display is shown.
    bool hasLayoutError() const { return m_hasLayoutError; }

    // Painting.
    virtual bool isRepaintBoundary() const { return false; }
    bool needsPaint() const { return m_needsPaint; }
    void markNeedsPaint();
    virtual void paint(PaintingContext &context, const Offset &offset) {}
    // Paints, or the error display after a failed layout.
    void paintWithContext(PaintingContext &context, const Offset &offset);
    virtual Rect paintBounds() const = 0;
    // The area an offscreen layer of this object covers: its bounds with a
    // margin for shadows and small overflow painted past them.
    Rect layerBounds() const;
    // The transform applied when painting `child` (child to this).
    virtual void applyPaintTransform(RenderObject *child, QTransform &transform) const {}
    // The transform from this object's coordinates to `ancestor`'s (to the
    // root when null).
    QTransform getTransformTo(const RenderObject *ancestor) const;
    // The cached picture of a repaint boundary (null until painted).
    const QPicture *layer() const { return m_layer.get(); }
    // True for a boundary that cannot be cached and paints to the device.
    bool paintsDirect() const { return m_paintsDirect; }

    // Input: a pointer event whose hit test reached this object.
    virtual void handleEvent(const PointerEvent &event, const HitTestEntry &entry) {}

    // Reports `error` as a framework error of this object.
    void reportException(const QString &context, const std::exception &error);

protected:
    void adoptChild(RenderObject *child);
    void dropChild(RenderObject *child);
    // Gives `child` parent data of this parent's kind.
    static void setParentDataOf(RenderObject *child, std::unique_ptr<ParentData> data)
    {
        child->m_parentData = std::move(data);
    }
    // Cuts a child loose when this object is destroyed before it.
    static void orphanChild(RenderObject *child);
    // Called by a child's destructor: the link to it must go.
    virtual void forgetChild(RenderObject *child) {}
    // Runs `body` (part of layout), turning a failure into a reported error.
    bool guardLayout(const QString &context, const std::function<void()> &body);
    // Called after a failed layout so the object has a usable geometry.
    virtual void recoverFromLayoutError() {}

    bool m_needsLayout = true;
    bool m_isRelayoutBoundary = false;
    bool m_hasLayoutError = false;
    QString m_layoutErrorMessage;

private:
    friend class PaintingContext;
    friend class PipelineOwner;

    RenderObject *m_parent = nullptr;
    PipelineOwner *m_owner = nullptr;
    int m_depth = 0;
    std::unique_ptr<ParentData> m_parentData;
    bool m_needsPaint = true;
    bool m_paintsDirect = false;
    std::unique_ptr<QPicture> m_layer;
    // Repaint boundaries: where on the surface (or in the enclosing picture)
    // the boundary was painted last, whether it moved since the frame
    // before, and whether its content did costly work when last painted.
    std::optional<QPointF> m_lastPaintPosition;
    bool m_moving = false;
    bool m_costlyContent = false;
};

// Runs the render pipeline of one tree: layout of dirty objects (parents
// first), then re-recording of dirty repaint boundaries (children first).
class PipelineOwner {
public:
    PipelineOwner() = default;
    ~PipelineOwner();

    RenderObject *rootNode() const { return m_rootNode; }
    // Attaches `root` (owned by the caller) as the tree's root.
    void setRootNode(RenderObject *root);

    // Called when something needs a new frame.
    std::function<void()> onNeedVisualUpdate;
    void requestVisualUpdate();

    void flushLayout();
    void flushPaint(double devicePixelRatio);
    bool hasDirtyLayout() const { return !m_nodesNeedingLayout.empty(); }
    bool hasDirtyPaint() const { return !m_nodesNeedingPaint.empty(); }
    bool isDoingLayout() const { return m_doingLayout; }

private:
    friend class RenderObject;
    void forget(RenderObject *node);

    RenderObject *m_rootNode = nullptr;
    std::vector<RenderObject *> m_nodesNeedingLayout;
    std::vector<RenderObject *> m_nodesNeedingPaint;
    std::vector<RenderObject *> m_batch; // being flushed; gone nodes become null
    bool m_doingLayout = false;
};

} // namespace brevane::toolkit
