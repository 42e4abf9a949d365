#include "toolkit/gestures/velocity_tracker.h"

#include <cmath>
#include <optional>
#include <vector>

namespace brevane::toolkit {

namespace {
constexpr double kHorizonMs = 100.0;
constexpr double kAssumePointerMoveStoppedMs = 40.0;
constexpr int kMinSampleSize = 3;

// Least-squares polynomial fit y = c0 + c1 x + c2 x^2 (degree <= 2), by the
// normal equations; returns the coefficients and the fit's confidence.
std::optional<std::pair<std::array<double, 3>, double>> fit(const std::vector<double> &x, const std::vector<double> &y,
                                                            int degree)
{
    const int n = degree + 1;
    if (int(x.size()) < n)
        return std::nullopt;
    double a[3][4] = {};
    for (std::size_t i = 0; i < x.size(); ++i) {
        double powers[5] = {1, x[i], x[i] * x[i], x[i] * x[i] * x[i], x[i] * x[i] * x[i] * x[i]};
        for (int r = 0; r < n; ++r) {
            for (int c = 0; c < n; ++c)
                a[r][c] += powers[r + c];
            a[r][n] += powers[r] * y[i];
        }
    }
    for (int col = 0; col < n; ++col) {
        int pivot = col;
        for (int r = col + 1; r < n; ++r)
            if (std::abs(a[r][col]) > std::abs(a[pivot][col]))
                pivot = r;
        if (std::abs(a[pivot][col]) < 1e-12)
            return std::nullopt;
        if (pivot != col)
            for (int c = 0; c <= n; ++c)
                std::swap(a[col][c], a[pivot][c]);
        for (int r = 0; r < n; ++r) {
            if (r == col)
                continue;
            const double f = a[r][col] / a[col][col];
            for (int c = col; c <= n; ++c)
                a[r][c] -= f * a[col][c];
        }
    }
    std::array<double, 3> coefficients{};
    for (int i = 0; i < n; ++i)
        coefficients[i] = a[i][n] / a[i][i];
    double mean = 0;
    for (double v : y)
        mean += v;
    mean /= double(y.size());
    double sumErr = 0, sumTotal = 0;
    for (std::size_t i = 0; i < x.size(); ++i) {
        double fitted = coefficients[0] + coefficients[1] * x[i] + coefficients[2] * x[i] * x[i];
        sumErr += (y[i] - fitted) * (y[i] - fitted);
        sumTotal += (y[i] - mean) * (y[i] - mean);
    }
    const double confidence = sumTotal <= 1e-9 ? 1.0 : 1.0 - sumErr / sumTotal;
    return std::make_pair(coefficients, confidence);
}
} // namespace

Velocity Velocity::clampMagnitude(double min, double max) const
{
    const double d = distance();
    if (d == 0)
        return *this;
    if (d > max)
        return Velocity{pixelsPerSecond / d * max};
    if (d < min)
        return Velocity{pixelsPerSecond / d * min};
    return *this;
}

double Velocity::distance() const
{
    return std::hypot(pixelsPerSecond.x(), pixelsPerSecond.y());
}

void VelocityTracker::addPosition(Duration time, const Offset &position)
{
    m_index = (m_index + 1) % kHistorySize;
    m_samples[m_index] = Sample{time, position, true};
}

VelocityEstimate VelocityTracker::getVelocityEstimate() const
{
    std::vector<double> xs, ys, ts;
    int index = m_index;
    const Sample &newest = m_samples[index];
    if (!newest.valid)
        return {};
    const Sample *previous = &newest;
    const Sample *oldest = &newest;
    for (int count = 0; count < kHistorySize; ++count) {
        const Sample &sample = m_samples[index];
        if (!sample.valid)
            break;
        const double age = double((newest.time - sample.time).count()) / 1000.0;
        const double delta = std::abs(double((sample.time - previous->time).count())) / 1000.0;
        previous = &sample;
        if (age > kHorizonMs || delta > kAssumePointerMoveStoppedMs)
            break;
        oldest = &sample;
        xs.push_back(sample.position.x());
        ys.push_back(sample.position.y());
        ts.push_back(-age);
        index = (index == 0 ? kHistorySize : index) - 1;
    }
    const Duration span = newest.time - oldest->time;
    const Offset moved = newest.position - oldest->position;
    if (int(ts.size()) >= kMinSampleSize) {
        auto fx = fit(ts, xs, 2);
        auto fy = fit(ts, ys, 2);
        if (fx && fy)
            return VelocityEstimate{Offset(fx->first[1] * 1000, fy->first[1] * 1000), fx->second * fy->second, span,
                                    moved};
    }
    // Too few samples: no motion is known.
    return VelocityEstimate{Offset(), 1.0, span, moved};
}

} // namespace brevane::toolkit
