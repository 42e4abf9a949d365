#pragma once

#include <gtest/gtest.h>

#include <QtCore/QDir>
#include <QtCore/QFileInfo>
#include <QtGui/QImage>

#include <cstdlib>

namespace brevane::toolkit {

// Compares `image` with tests/toolkit/references/<name>.png, allowing
// `tolerance` per channel (antialiasing differs slightly between Qt builds).
// With BREVANE_UPDATE_REFERENCES set the reference is written instead.
inline ::testing::AssertionResult matchesReference(const QImage &actual, const QString &name, int tolerance = 6)
{
    // Next to this header, wherever the tests run from.
    // In the source tree, wherever the test runs from.
    const QString dir = qEnvironmentVariable("BREVANE_SOURCE_DIR") + QStringLiteral("/tests/toolkit/references");
    const QString path = dir + QLatin1Char('/') + name + QStringLiteral(".png");
    const QImage image = actual.convertToFormat(QImage::Format_ARGB32);
    if (std::getenv("BREVANE_UPDATE_REFERENCES")) {
        QDir().mkpath(dir);
        image.save(path);
        return ::testing::AssertionSuccess();
    }
    QImage reference(path);
    if (reference.isNull())
        return ::testing::AssertionFailure() << "missing reference image " << path.toStdString();
    reference = reference.convertToFormat(QImage::Format_ARGB32);
    if (reference.size() != image.size())
        return ::testing::AssertionFailure() << "size differs from " << path.toStdString();
    int worst = 0, badPixels = 0;
    for (int y = 0; y < image.height(); ++y) {
        for (int x = 0; x < image.width(); ++x) {
            const QRgb a = image.pixel(x, y), b = reference.pixel(x, y);
            const int d = std::max({std::abs(qRed(a) - qRed(b)), std::abs(qGreen(a) - qGreen(b)),
                                    std::abs(qBlue(a) - qBlue(b)), std::abs(qAlpha(a) - qAlpha(b))});
            worst = std::max(worst, d);
            if (d > tolerance)
                ++badPixels;
        }
    }
    if (badPixels > 0) {
        image.save(QDir::tempPath() + QLatin1Char('/') + name + QStringLiteral("-actual.png"));
        return ::testing::AssertionFailure() << badPixels << " pixels differ by more than " << tolerance
                                             << " (worst " << worst << ") from " << path.toStdString();
    }
    return ::testing::AssertionSuccess();
}

} // namespace brevane::toolkit
