#pragma once

#include "toolkit/painting/basic_types.h"
#include "toolkit/painting/edge_insets.h"

#include <QtCore/QString>

namespace brevane::toolkit {

// The constraints a parent gives a box child: the child's size must satisfy
// minWidth <= width <= maxWidth and minHeight <= height <= maxHeight. The
// maxima may be infinite (unbounded), the minima never.
class BoxConstraints {
public:
    constexpr BoxConstraints() = default; // 0..infinity on both axes
    constexpr BoxConstraints(double minWidth, double maxWidth, double minHeight, double maxHeight)
        : m_minWidth(minWidth), m_maxWidth(maxWidth), m_minHeight(minHeight), m_maxHeight(maxHeight) {}

    static constexpr BoxConstraints tight(const Size &size)
    {
        return BoxConstraints(size.width(), size.width(), size.height(), size.height());
    }
    // Tight on the axes given, loose (0..infinity) on the others.
    static constexpr BoxConstraints tightFor(std::optional<double> width, std::optional<double> height)
    {
        return BoxConstraints(width.value_or(0), width.value_or(kInfinity), height.value_or(0),
                              height.value_or(kInfinity));
    }
    // Tight where the value is finite, unbounded otherwise.
    static BoxConstraints tightForFinite(double width = kInfinity, double height = kInfinity)
    {
        return BoxConstraints(std::isfinite(width) ? width : 0, width, std::isfinite(height) ? height : 0, height);
    }
    static constexpr BoxConstraints loose(const Size &size)
    {
        return BoxConstraints(0, size.width(), 0, size.height());
    }
    // Fills the given extents, or as much as the parent allows where absent.
    static constexpr BoxConstraints expand(std::optional<double> width = {}, std::optional<double> height = {})
    {
        return BoxConstraints(width.value_or(kInfinity), width.value_or(kInfinity), height.value_or(kInfinity),
                              height.value_or(kInfinity));
    }

    constexpr double minWidth() const { return m_minWidth; }
    constexpr double maxWidth() const { return m_maxWidth; }
    constexpr double minHeight() const { return m_minHeight; }
    constexpr double maxHeight() const { return m_maxHeight; }

    // Smaller by the insets, never below zero.
    BoxConstraints deflate(const EdgeInsets &edges) const;
    // Same maxima, zero minima.
    BoxConstraints loosen() const { return BoxConstraints(0, m_maxWidth, 0, m_maxHeight); }
    // These constraints clamped into `other`.
    BoxConstraints enforce(const BoxConstraints &other) const;
    // Tight on the given values, clamped into these constraints.
    BoxConstraints tighten(std::optional<double> width, std::optional<double> height) const;
    BoxConstraints widthConstraints() const { return BoxConstraints(m_minWidth, m_maxWidth, 0, kInfinity); }
    BoxConstraints heightConstraints() const { return BoxConstraints(0, kInfinity, m_minHeight, m_maxHeight); }
    BoxConstraints flipped() const { return BoxConstraints(m_minHeight, m_maxHeight, m_minWidth, m_maxWidth); }
    BoxConstraints normalize() const;

    double constrainWidth(double width = kInfinity) const;
    double constrainHeight(double height = kInfinity) const;
    // The size nearest `size` that satisfies these constraints.
    Size constrain(const Size &size) const { return Size(constrainWidth(size.width()), constrainHeight(size.height())); }
    // The largest size within these constraints keeping the aspect ratio of `size`.
    Size constrainSizeAndAttemptToPreserveAspectRatio(const Size &size) const;

    Size biggest() const { return Size(constrainWidth(), constrainHeight()); }
    Size smallest() const { return Size(constrainWidth(0), constrainHeight(0)); }

    bool hasTightWidth() const { return m_minWidth >= m_maxWidth; }
    bool hasTightHeight() const { return m_minHeight >= m_maxHeight; }
    bool isTight() const { return hasTightWidth() && hasTightHeight(); }
    bool hasBoundedWidth() const { return m_maxWidth < kInfinity; }
    bool hasBoundedHeight() const { return m_maxHeight < kInfinity; }
    bool hasInfiniteWidth() const { return m_minWidth >= kInfinity; }
    bool hasInfiniteHeight() const { return m_minHeight >= kInfinity; }
    bool isSatisfiedBy(const Size &size) const;
    // Non-negative minima no larger than the maxima, no NaN. Minima may be
    // infinite (an "expand" request), but not in constraints given to layout.
    bool isNormalized() const;
    bool isValidForLayout() const { return isNormalized() && std::isfinite(m_minWidth) && std::isfinite(m_minHeight); }

    BoxConstraints operator*(double factor) const
    {
        return BoxConstraints(m_minWidth * factor, m_maxWidth * factor, m_minHeight * factor, m_maxHeight * factor);
    }
    constexpr bool operator==(const BoxConstraints &) const = default;

    QString toString() const;

private:
    double m_minWidth = 0;
    double m_maxWidth = kInfinity;
    double m_minHeight = 0;
    double m_maxHeight = kInfinity;
};

} // namespace brevane::toolkit
