#include "toolkit/rendering/render_box.h"

#include "toolkit/foundation/diagnostics.h"

#include <algorithm>

namespace brevane::toolkit {

namespace {
double cleanExtent(double v)
{
    return std::isnan(v) ? 0.0 : std::max(0.0, v);
}
} // namespace

// ---------------------------------------------------------------- RenderBox

void RenderBox::setupParentData(RenderObject *child)
{
    if (!child->parentDataAs<BoxParentData>())
        setParentDataOf(child, std::make_unique<BoxParentData>());
}

void RenderBox::setSize(const Size &size)
{
    m_size = size;
    m_hasSize = true;
}

void RenderBox::layout(const BoxConstraints &given, bool parentUsesSize)
{
    BoxConstraints constraints = given;
    if (!constraints.isValidForLayout()) {
        const QString problem = !constraints.isNormalized() ? QStringLiteral("non-normalized constraints")
                                : !std::isfinite(constraints.minWidth()) ? QStringLiteral("constraints that force an infinite width")
                                                                         : QStringLiteral("constraints that force an infinite height");
        reportException(QStringLiteral("during layout()"),
                        FrameworkAssertion(QStringLiteral("%1 was given %2: %3")
                                               .arg(typeName(), problem, constraints.toString())
                                               .toStdString()));
        // Repaired: NaN and negative become 0, an infinite minimum 0.
        constraints = constraints.normalize();
        constraints = BoxConstraints(std::isfinite(constraints.minWidth()) ? constraints.minWidth() : 0,
                                     constraints.maxWidth(),
                                     std::isfinite(constraints.minHeight()) ? constraints.minHeight() : 0,
                                     constraints.maxHeight());
    }
    const bool boundary = !parentUsesSize || sizedByParent() || constraints.isTight() || !parent();
    if (!m_needsLayout && m_hasConstraints && constraints == m_constraints) {
        m_isRelayoutBoundary = boundary;
        return;
    }
    m_isRelayoutBoundary = boundary;
    m_constraints = constraints;
    m_hasConstraints = true;
    m_hasLayoutError = false;
    bool ok = true;
    if (sizedByParent())
        ok = guardLayout(QStringLiteral("during performResize()"), [this] { performResize(); });
    if (ok)
        guardLayout(QStringLiteral("during performLayout()"), [this] { performLayout(); });
    // A size that breaks the rules is reported and replaced, never kept.
    if (!m_hasSize) {
        m_size = constraints.smallest();
        m_hasSize = true;
    } else if (!isFiniteSize(m_size) || std::isnan(m_size.width()) || std::isnan(m_size.height())) {
        reportException(QStringLiteral("during performLayout()"),
                        FrameworkAssertion(QStringLiteral("%1 object was given an infinite size during layout.")
                                               .arg(typeName())
                                               .toStdString()));
        // NaN becomes nothing; infinity the most the constraints allow.
        m_size = constraints.constrain(Size(std::isnan(m_size.width()) ? 0 : m_size.width(),
                                            std::isnan(m_size.height()) ? 0 : m_size.height()));
        m_size = Size(std::isfinite(m_size.width()) ? m_size.width() : constraints.minWidth(),
                      std::isfinite(m_size.height()) ? m_size.height() : constraints.minHeight());
    } else if (!constraints.isSatisfiedBy(m_size)
               && !(nearEqual(constraints.constrainWidth(m_size.width()), m_size.width(), 1e-7)
                    && nearEqual(constraints.constrainHeight(m_size.height()), m_size.height(), 1e-7))) {
        reportException(QStringLiteral("during performLayout()"),
                        FrameworkAssertion(QStringLiteral("%1 does not meet its constraints: %2, size %3x%4.")
                                               .arg(typeName(), constraints.toString())
                                               .arg(m_size.width())
                                               .arg(m_size.height())
                                               .toStdString()));
        m_size = constraints.constrain(m_size);
    }
    m_needsLayout = false;
    markNeedsPaint();
}

void RenderBox::recoverFromLayoutError()
{
    if (!m_hasSize || !isFiniteSize(m_size) || !m_constraints.isSatisfiedBy(m_size))
        setSize(m_constraints.constrain(Size(0, 0)));
}

void RenderBox::performResize()
{
    setSize(computeDryLayout(constraints()));
}

void RenderBox::performLayout()
{
    if (!sizedByParent())
        setSize(computeDryLayout(constraints()));
}

bool RenderBox::clearCachedData()
{
    const bool had = !m_intrinsicCache.empty() || !m_dryLayoutCache.empty() || m_baselineCache.has_value();
    m_intrinsicCache.clear();
    m_dryLayoutCache.clear();
    m_baselineCache.reset();
    return had;
}

void RenderBox::markNeedsLayout()
{
    // A parent that read our intrinsics, dry layout or baseline depends on
    // them: it must lay out again too.
    if (clearCachedData() && parent()) {
        markParentNeedsLayout();
        return;
    }
    RenderObject::markNeedsLayout();
}

double RenderBox::getMinIntrinsicWidth(double height)
{
    height = cleanExtent(height);
    auto key = std::make_pair(int(IntrinsicDimension::minWidth), height);
    if (auto it = m_intrinsicCache.find(key); it != m_intrinsicCache.end())
        return it->second;
    double v = 0;
    try {
        v = cleanExtent(computeMinIntrinsicWidth(height));
    } catch (const std::exception &e) {
        reportException(QStringLiteral("during computeMinIntrinsicWidth()"), e);
    }
    return m_intrinsicCache[key] = v;
}

double RenderBox::getMaxIntrinsicWidth(double height)
{
    height = cleanExtent(height);
    auto key = std::make_pair(int(IntrinsicDimension::maxWidth), height);
    if (auto it = m_intrinsicCache.find(key); it != m_intrinsicCache.end())
        return it->second;
    double v = 0;
    try {
        v = cleanExtent(computeMaxIntrinsicWidth(height));
    } catch (const std::exception &e) {
        reportException(QStringLiteral("during computeMaxIntrinsicWidth()"), e);
    }
    return m_intrinsicCache[key] = v;
}

double RenderBox::getMinIntrinsicHeight(double width)
{
    width = cleanExtent(width);
    auto key = std::make_pair(int(IntrinsicDimension::minHeight), width);
    if (auto it = m_intrinsicCache.find(key); it != m_intrinsicCache.end())
        return it->second;
    double v = 0;
    try {
        v = cleanExtent(computeMinIntrinsicHeight(width));
    } catch (const std::exception &e) {
        reportException(QStringLiteral("during computeMinIntrinsicHeight()"), e);
    }
    return m_intrinsicCache[key] = v;
}

double RenderBox::getMaxIntrinsicHeight(double width)
{
    width = cleanExtent(width);
    auto key = std::make_pair(int(IntrinsicDimension::maxHeight), width);
    if (auto it = m_intrinsicCache.find(key); it != m_intrinsicCache.end())
        return it->second;
    double v = 0;
    try {
        v = cleanExtent(computeMaxIntrinsicHeight(width));
    } catch (const std::exception &e) {
        reportException(QStringLiteral("during computeMaxIntrinsicHeight()"), e);
    }
    return m_intrinsicCache[key] = v;
}

Size RenderBox::getDryLayout(const BoxConstraints &given)
{
    const BoxConstraints constraints = given.normalize();
    for (const auto &[c, s] : m_dryLayoutCache)
        if (c == constraints)
            return s;
    Size size = constraints.smallest();
    try {
        size = computeDryLayout(constraints);
        if (!isFiniteSize(size))
            size = constraints.constrain(Size(std::isfinite(size.width()) ? size.width() : 0,
                                              std::isfinite(size.height()) ? size.height() : 0));
    } catch (const std::exception &e) {
        reportException(QStringLiteral("during computeDryLayout()"), e);
    }
    m_dryLayoutCache.emplace_back(constraints, size);
    return size;
}

std::optional<double> RenderBox::getDistanceToBaseline(TextBaseline baseline, bool onlyReal)
{
    auto result = getDistanceToActualBaseline(baseline);
    if (!result && !onlyReal)
        return m_size.height();
    return result;
}

std::optional<double> RenderBox::getDistanceToActualBaseline(TextBaseline baseline)
{
    if (m_baselineCache && m_baselineCache->first == baseline)
        return m_baselineCache->second;
    std::optional<double> v;
    try {
        v = computeDistanceToActualBaseline(baseline);
    } catch (const std::exception &e) {
        reportException(QStringLiteral("during computeDistanceToActualBaseline()"), e);
    }
    m_baselineCache = std::make_pair(baseline, v);
    return v;
}

std::optional<double> RenderBox::getDryBaseline(const BoxConstraints &constraints, TextBaseline baseline)
{
    try {
        return computeDryBaseline(constraints.normalize(), baseline);
    } catch (const std::exception &e) {
        reportException(QStringLiteral("during computeDryBaseline()"), e);
        return std::nullopt;
    }
}

bool RenderBox::hitTest(HitTestResult &result, const Offset &position)
{
    if (position.x() >= 0 && position.x() < m_size.width() && position.y() >= 0 && position.y() < m_size.height()) {
        if (hitTestChildren(result, position) || hitTestSelf(position)) {
            result.add(this, position);
            return true;
        }
    }
    return false;
}

void RenderBox::applyPaintTransform(RenderObject *child, QTransform &transform) const
{
    const Offset offset = childOffset(static_cast<RenderBox *>(child));
    transform = transform * QTransform::fromTranslate(offset.x(), offset.y());
}

Offset RenderBox::localToGlobal(const Offset &point, const RenderObject *ancestor) const
{
    return getTransformTo(ancestor).map(point);
}

Offset RenderBox::globalToLocal(const Offset &point, const RenderObject *ancestor) const
{
    bool invertible = false;
    const QTransform inverse = getTransformTo(ancestor).inverted(&invertible);
    return invertible ? inverse.map(point) : Offset();
}

// ------------------------------------------------------- RenderBoxWithChild

RenderBoxWithChild::~RenderBoxWithChild()
{
    orphanChild(m_child);
}

void RenderBoxWithChild::setChild(RenderBox *child)
{
    if (child == m_child)
        return;
    if (m_child)
        dropChild(m_child);
    m_child = child;
    if (m_child)
        adoptChild(m_child);
}

void RenderBoxWithChild::visitChildren(const std::function<void(RenderObject *)> &visitor) const
{
    if (m_child)
        visitor(m_child);
}

void RenderBoxWithChild::forgetChild(RenderObject *child)
{
    if (child == m_child) {
        m_child = nullptr;
        markNeedsLayout();
    }
}

// ----------------------------------------------------------- RenderProxyBox

void RenderProxyBox::performLayout()
{
    if (RenderBox *c = child()) {
        c->layout(constraints(), true);
        setSize(c->size());
    } else {
        setSize(constraints().smallest());
    }
}

Size RenderProxyBox::computeDryLayout(const BoxConstraints &constraints)
{
    return child() ? child()->getDryLayout(constraints) : constraints.smallest();
}

void RenderProxyBox::paint(PaintingContext &context, const Offset &offset)
{
    if (child())
        context.paintChild(child(), offset);
}

bool RenderProxyBox::hitTestChildren(HitTestResult &result, const Offset &position)
{
    return child() && child()->hitTest(result, position);
}

double RenderProxyBox::computeMinIntrinsicWidth(double h) { return child() ? child()->getMinIntrinsicWidth(h) : 0; }
double RenderProxyBox::computeMaxIntrinsicWidth(double h) { return child() ? child()->getMaxIntrinsicWidth(h) : 0; }
double RenderProxyBox::computeMinIntrinsicHeight(double w) { return child() ? child()->getMinIntrinsicHeight(w) : 0; }
double RenderProxyBox::computeMaxIntrinsicHeight(double w) { return child() ? child()->getMaxIntrinsicHeight(w) : 0; }

std::optional<double> RenderProxyBox::computeDistanceToActualBaseline(TextBaseline baseline)
{
    return child() ? child()->getDistanceToActualBaseline(baseline) : std::nullopt;
}

std::optional<double> RenderProxyBox::computeDryBaseline(const BoxConstraints &constraints, TextBaseline baseline)
{
    return child() ? child()->getDryBaseline(constraints, baseline) : std::nullopt;
}

// --------------------------------------------------------- RenderShiftedBox

void RenderShiftedBox::paint(PaintingContext &context, const Offset &offset)
{
    if (child())
        context.paintChild(child(), offset + childOffset(child()));
}

bool RenderShiftedBox::hitTestChildren(HitTestResult &result, const Offset &position)
{
    RenderBox *c = child();
    if (!c)
        return false;
    return result.addWithPaintOffset(childOffset(c), position,
                                     [c](HitTestResult &r, const Offset &p) { return c->hitTest(r, p); });
}

double RenderShiftedBox::computeMinIntrinsicWidth(double h) { return child() ? child()->getMinIntrinsicWidth(h) : 0; }
double RenderShiftedBox::computeMaxIntrinsicWidth(double h) { return child() ? child()->getMaxIntrinsicWidth(h) : 0; }
double RenderShiftedBox::computeMinIntrinsicHeight(double w) { return child() ? child()->getMinIntrinsicHeight(w) : 0; }
double RenderShiftedBox::computeMaxIntrinsicHeight(double w) { return child() ? child()->getMaxIntrinsicHeight(w) : 0; }

std::optional<double> RenderShiftedBox::computeDistanceToActualBaseline(TextBaseline baseline)
{
    RenderBox *c = child();
    return c ? offsetBaseline(c->getDistanceToActualBaseline(baseline), childOffset(c).y()) : std::nullopt;
}

// ------------------------------------------------------- RenderBoxContainer

RenderBoxContainer::~RenderBoxContainer()
{
    for (RenderBox *child : m_children)
        orphanChild(child);
}

void RenderBoxContainer::insert(RenderBox *child, RenderBox *after)
{
    auto position = m_children.begin();
    if (after) {
        auto it = std::find(m_children.begin(), m_children.end(), after);
        position = it == m_children.end() ? m_children.end() : it + 1;
    }
    m_children.insert(position, child);
    adoptChild(child);
}

void RenderBoxContainer::remove(RenderBox *child)
{
    auto it = std::find(m_children.begin(), m_children.end(), child);
    if (it == m_children.end())
        return;
    m_children.erase(it);
    dropChild(child);
}

void RenderBoxContainer::move(RenderBox *child, RenderBox *after)
{
    auto it = std::find(m_children.begin(), m_children.end(), child);
    if (it == m_children.end())
        return;
    m_children.erase(it);
    auto position = m_children.begin();
    if (after) {
        auto a = std::find(m_children.begin(), m_children.end(), after);
        position = a == m_children.end() ? m_children.end() : a + 1;
    }
    m_children.insert(position, child);
    markNeedsLayout();
}

void RenderBoxContainer::removeAll()
{
    auto children = std::move(m_children);
    m_children.clear();
    for (RenderBox *child : children)
        dropChild(child);
}

void RenderBoxContainer::visitChildren(const std::function<void(RenderObject *)> &visitor) const
{
    for (RenderBox *child : m_children)
        visitor(child);
}

void RenderBoxContainer::forgetChild(RenderObject *child)
{
    auto it = std::find(m_children.begin(), m_children.end(), child);
    if (it != m_children.end()) {
        m_children.erase(it);
        markNeedsLayout();
    }
}

void RenderBoxContainer::defaultPaint(PaintingContext &context, const Offset &offset)
{
    for (RenderBox *child : m_children)
        context.paintChild(child, offset + childOffset(child));
}

bool RenderBoxContainer::defaultHitTestChildren(HitTestResult &result, const Offset &position)
{
    for (auto it = m_children.rbegin(); it != m_children.rend(); ++it) {
        RenderBox *child = *it;
        if (result.addWithPaintOffset(childOffset(child), position,
                                      [child](HitTestResult &r, const Offset &p) { return child->hitTest(r, p); }))
            return true;
    }
    return false;
}

std::optional<double> RenderBoxContainer::defaultComputeDistanceToFirstActualBaseline(TextBaseline baseline)
{
    for (RenderBox *child : m_children) {
        if (auto d = child->getDistanceToActualBaseline(baseline))
            return *d + childOffset(child).y();
    }
    return std::nullopt;
}

std::optional<double> RenderBoxContainer::defaultComputeDistanceToHighestActualBaseline(TextBaseline baseline)
{
    std::optional<double> result;
    for (RenderBox *child : m_children) {
        if (auto d = child->getDistanceToActualBaseline(baseline)) {
            const double v = *d + childOffset(child).y();
            result = result ? std::min(*result, v) : v;
        }
    }
    return result;
}

// --------------------------------------------------------------- RenderView

void RenderView::setConfigurationSize(const Size &size)
{
    if (size == m_configuration)
        return;
    m_configuration = size;
    markNeedsLayout();
}

void RenderView::performLayout()
{
    const Size size(cleanExtent(m_configuration.width()), cleanExtent(m_configuration.height()));
    setSize(Size(std::isfinite(size.width()) ? size.width() : 0, std::isfinite(size.height()) ? size.height() : 0));
    if (child())
        child()->layout(BoxConstraints::tight(m_size));
}

void RenderView::paint(PaintingContext &context, const Offset &offset)
{
    if (child())
        context.paintChild(child(), offset);
}

bool RenderView::hitTest(HitTestResult &result, const Offset &position)
{
    if (child())
        child()->hitTest(result, position);
    result.add(this, position);
    return true;
}

void RenderView::prepareInitialFrame()
{
    scheduleInitialLayout();
}

} // namespace brevane::toolkit
