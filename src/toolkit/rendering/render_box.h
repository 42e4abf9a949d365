#pragma once

#include "toolkit/rendering/box_constraints.h"
#include "toolkit/rendering/render_object.h"

#include <map>
#include <optional>
#include <vector>

namespace brevane::toolkit {

// Parent data of a box child: where the parent paints it.
class BoxParentData : public ParentData {
public:
    Offset offset;
};

enum class IntrinsicDimension { minWidth, maxWidth, minHeight, maxHeight };

// A render object with a rectangular size chosen under BoxConstraints.
//
// layout() returns at once when the constraints did not change and nothing is
// dirty; otherwise it calls performLayout() (or performResize() first when the
// size depends on the constraints only). Real and dry layout of a subclass go
// through one sizing function so they cannot drift apart.
class RenderBox : public RenderObject {
public:
    const Size &size() const { return m_size; }
    bool hasSize() const { return m_hasSize; }
    const BoxConstraints &constraints() const { return m_constraints; }

    // Lays out under `constraints`. With parentUsesSize false the parent
    // promises not to read the size, which makes this a relayout boundary.
    void layout(const BoxConstraints &constraints, bool parentUsesSize = false);
    // True when the size depends on the constraints alone.
    virtual bool sizedByParent() const { return false; }
    virtual void performResize();
    void performLayout() override;

    void setupParentData(RenderObject *child) override;
    void markNeedsLayout() override;

    // Intrinsic sizes (cached until the next markNeedsLayout).
    double getMinIntrinsicWidth(double height);
    double getMaxIntrinsicWidth(double height);
    double getMinIntrinsicHeight(double width);
    double getMaxIntrinsicHeight(double width);
    // The size layout would give under `constraints`, without laying out.
    Size getDryLayout(const BoxConstraints &constraints);
    // Distance from the top to the baseline; with onlyReal false a box without
    // one reports its height.
    std::optional<double> getDistanceToBaseline(TextBaseline baseline, bool onlyReal = false);
    std::optional<double> getDistanceToActualBaseline(TextBaseline baseline);
    std::optional<double> getDryBaseline(const BoxConstraints &constraints, TextBaseline baseline);

    // Hit testing: true when this box (or a child) was hit; adds itself.
    virtual bool hitTest(HitTestResult &result, const Offset &position);
    virtual bool hitTestSelf(const Offset &position) { return false; }
    virtual bool hitTestChildren(HitTestResult &result, const Offset &position) { return false; }

    Rect paintBounds() const override { return Rect(Offset(), m_size); }
    void applyPaintTransform(RenderObject *child, QTransform &transform) const override;
    Offset localToGlobal(const Offset &point, const RenderObject *ancestor = nullptr) const;
    Offset globalToLocal(const Offset &point, const RenderObject *ancestor = nullptr) const;

    // Tests and subclasses that size themselves outside layout().
    void setSize(const Size &size);

protected:
    virtual double computeMinIntrinsicWidth(double height) { return 0; }
    virtual double computeMaxIntrinsicWidth(double height) { return 0; }
    virtual double computeMinIntrinsicHeight(double width) { return 0; }
    virtual double computeMaxIntrinsicHeight(double width) { return 0; }
    virtual Size computeDryLayout(const BoxConstraints &constraints) { return constraints.smallest(); }
    virtual std::optional<double> computeDistanceToActualBaseline(TextBaseline baseline) { return std::nullopt; }
    virtual std::optional<double> computeDryBaseline(const BoxConstraints &constraints, TextBaseline baseline)
    {
        return std::nullopt;
    }
    void recoverFromLayoutError() override;

    // Helpers for subclasses.
    static std::optional<double> offsetBaseline(std::optional<double> baseline, double dy)
    {
        return baseline ? std::optional<double>(*baseline + dy) : std::nullopt;
    }
    static Offset childOffset(const RenderBox *child)
    {
        auto *data = child->parentDataAs<BoxParentData>();
        return data ? data->offset : Offset();
    }
    static void setChildOffset(RenderBox *child, const Offset &offset)
    {
        if (auto *data = child->parentDataAs<BoxParentData>())
            data->offset = offset;
    }

    Size m_size{0, 0};

private:
    bool clearCachedData();

    bool m_hasSize = false;
    BoxConstraints m_constraints;
    bool m_hasConstraints = false;
    std::map<std::pair<int, double>, double> m_intrinsicCache;
    std::vector<std::pair<BoxConstraints, Size>> m_dryLayoutCache;
    std::optional<std::pair<TextBaseline, std::optional<double>>> m_baselineCache;
};

// A box with at most one box child.
class RenderBoxWithChild : public RenderBox {
public:
    ~RenderBoxWithChild() override;
    RenderBox *child() const { return m_child; }
    void setChild(RenderBox *child);
    void visitChildren(const std::function<void(RenderObject *)> &visitor) const override;

protected:
    void forgetChild(RenderObject *child) override;

private:
    RenderBox *m_child = nullptr;
};

// A box that takes its child's size and hands down its constraints; subclasses
// change one aspect (paint, hit test, constraints ...).
class RenderProxyBox : public RenderBoxWithChild {
public:
    QString typeName() const override { return QStringLiteral("RenderProxyBox"); }
    void performLayout() override;
    void paint(PaintingContext &context, const Offset &offset) override;
    bool hitTestChildren(HitTestResult &result, const Offset &position) override;

protected:
    double computeMinIntrinsicWidth(double height) override;
    double computeMaxIntrinsicWidth(double height) override;
    double computeMinIntrinsicHeight(double width) override;
    double computeMaxIntrinsicHeight(double width) override;
    Size computeDryLayout(const BoxConstraints &constraints) override;
    std::optional<double> computeDistanceToActualBaseline(TextBaseline baseline) override;
    std::optional<double> computeDryBaseline(const BoxConstraints &constraints, TextBaseline baseline) override;
};

// A box that places its child at an offset stored in the child's parent data.
class RenderShiftedBox : public RenderBoxWithChild {
public:
    void paint(PaintingContext &context, const Offset &offset) override;
    bool hitTestChildren(HitTestResult &result, const Offset &position) override;

protected:
    double computeMinIntrinsicWidth(double height) override;
    double computeMaxIntrinsicWidth(double height) override;
    double computeMinIntrinsicHeight(double width) override;
    double computeMaxIntrinsicHeight(double width) override;
    std::optional<double> computeDistanceToActualBaseline(TextBaseline baseline) override;
};

// A box with an ordered list of box children.
class RenderBoxContainer : public RenderBox {
public:
    ~RenderBoxContainer() override;
    const std::vector<RenderBox *> &children() const { return m_children; }
    int childCount() const { return int(m_children.size()); }
    // Inserts `child` after `after` (at the front when null).
    void insert(RenderBox *child, RenderBox *after = nullptr);
    void add(RenderBox *child) { insert(child, m_children.empty() ? nullptr : m_children.back()); }
    void remove(RenderBox *child);
    void move(RenderBox *child, RenderBox *after);
    void removeAll();
    void visitChildren(const std::function<void(RenderObject *)> &visitor) const override;

protected:
    void forgetChild(RenderObject *child) override;
    void defaultPaint(PaintingContext &context, const Offset &offset);
    // Hits children last to first (the last painted is on top).
    bool defaultHitTestChildren(HitTestResult &result, const Offset &position);
    std::optional<double> defaultComputeDistanceToFirstActualBaseline(TextBaseline baseline);
    std::optional<double> defaultComputeDistanceToHighestActualBaseline(TextBaseline baseline);

private:
    std::vector<RenderBox *> m_children;
};

// The root of a render tree: gives its child tight constraints of the
// surface size. It is painted straight into the host's surface every frame
// (a cached picture of the whole tree would only be replayed once more);
// repaint boundaries inside keep their cached pictures.
class RenderView : public RenderBoxWithChild {
public:
    QString typeName() const override { return QStringLiteral("RenderView"); }
    const Size &configurationSize() const { return m_configuration; }
    void setConfigurationSize(const Size &size);
    bool sizedByParent() const override { return false; }
    void performLayout() override;
    void paint(PaintingContext &context, const Offset &offset) override;
    bool hitTest(HitTestResult &result, const Offset &position) override;
    // Starts the first layout and paint once attached to an owner.
    void prepareInitialFrame();

private:
    Size m_configuration{0, 0};
};

} // namespace brevane::toolkit
