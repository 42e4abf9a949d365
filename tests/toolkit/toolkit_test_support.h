#pragma once

#include "toolkit/rendering/box_constraints.h"

#include <gtest/gtest.h>

#include <QtGui/QImage>

#include <ostream>

// Readable values in failure messages.
inline void PrintTo(const QSizeF &s, std::ostream *os) { *os << "Size(" << s.width() << ", " << s.height() << ")"; }
inline void PrintTo(const QPointF &p, std::ostream *os) { *os << "Offset(" << p.x() << ", " << p.y() << ")"; }
inline void PrintTo(const QRectF &r, std::ostream *os)
{
    *os << "Rect.fromLTWH(" << r.x() << ", " << r.y() << ", " << r.width() << ", " << r.height() << ")";
}

namespace brevane::toolkit {
inline void PrintTo(const BoxConstraints &c, std::ostream *os) { *os << c.toString().toStdString(); }

// Exact comparison (Qt's operator== is fuzzy and fails on infinity).
inline bool sameSize(const Size &a, const Size &b) { return a.width() == b.width() && a.height() == b.height(); }

// The colour at a logical point of an image rendered at `ratio`.
inline QColor pixelAt(const QImage &image, double x, double y, double ratio = 1.0)
{
    return QColor::fromRgba(image.pixel(int(x * ratio), int(y * ratio)));
}
} // namespace brevane::toolkit

#define EXPECT_SIZE(actual, w, h)                                                                          \
    do {                                                                                                   \
        const QSizeF brevaneActualSize = (actual);                                                         \
        EXPECT_TRUE(brevaneActualSize.width() == (w) && brevaneActualSize.height() == (h))                 \
            << "size is " << ::testing::PrintToString(brevaneActualSize) << ", expected " << (w) << "x" << (h); \
    } while (0)
