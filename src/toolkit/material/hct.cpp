#include "toolkit/material/hct.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <optional>

namespace brevane::toolkit {

namespace {

using Vec3 = std::array<double, 3>;
using Mat3 = std::array<Vec3, 3>;

constexpr double kPi = 3.14159265358979323846;

constexpr Mat3 kSrgbToXyz{{{0.41233895, 0.35762064, 0.18051042},
                           {0.2126, 0.7152, 0.0722},
                           {0.01932141, 0.11916382, 0.95034478}}};
constexpr Mat3 kXyzToCam16Rgb{{{0.401288, 0.650173, -0.051461},
                               {-0.250268, 1.204414, 0.045854},
                               {-0.002079, 0.048952, 0.953127}}};
constexpr Vec3 kWhitePoint{95.047, 100.0, 108.883};

Vec3 mul(const Mat3 &m, const Vec3 &v)
{
    return {m[0][0] * v[0] + m[0][1] * v[1] + m[0][2] * v[2], m[1][0] * v[0] + m[1][1] * v[1] + m[1][2] * v[2],
            m[2][0] * v[0] + m[2][1] * v[1] + m[2][2] * v[2]};
}

double linearized(int channel)
{
    const double n = channel / 255.0;
    return (n <= 0.040449936 ? n / 12.92 : std::pow((n + 0.055) / 1.055, 2.4)) * 100.0;
}

int delinearized(double linear)
{
    const double n = linear / 100.0;
    const double d = n <= 0.0031308 ? n * 12.92 : 1.055 * std::pow(n, 1.0 / 2.4) - 0.055;
    return std::clamp(int(std::lround(d * 255.0)), 0, 255);
}

double labF(double t)
{
    constexpr double e = 216.0 / 24389.0, kappa = 24389.0 / 27.0;
    return t > e ? std::cbrt(t) : (kappa * t + 16) / 116;
}

double labInvf(double ft)
{
    constexpr double e = 216.0 / 24389.0, kappa = 24389.0 / 27.0;
    const double ft3 = ft * ft * ft;
    return ft3 > e ? ft3 : (116 * ft - 16) / kappa;
}

double yFromLstar(double lstar)
{
    return 100.0 * labInvf((lstar + 16.0) / 116.0);
}

Vec3 xyzOf(Color c)
{
    return mul(kSrgbToXyz, {linearized(c.red()), linearized(c.green()), linearized(c.blue())});
}

Color colorFromXyz(double x, double y, double z)
{
    const double r = 3.2413774792388685 * x - 1.5376652402851851 * y - 0.49885366846268053 * z;
    const double g = -0.9691452513005321 * x + 1.8758853451067872 * y + 0.04156585616912061 * z;
    const double b = 0.05562093689691305 * x - 0.20395524564742123 * y + 1.0571799111220335 * z;
    return Color::fromARGB(255, delinearized(r), delinearized(g), delinearized(b));
}

double sanitizeDegrees(double d)
{
    d = std::fmod(d, 360.0);
    return d < 0 ? d + 360.0 : d;
}

double signum(double v)
{
    return v < 0 ? -1.0 : (v > 0 ? 1.0 : 0.0);
}

// The standard viewing conditions: D65, 200 lux-ish adapting field
// (L* 50 grey world), average surround.
struct ViewingConditions {
    double n, aw, nbb, ncb, c, nc, fl, flRoot, z;
    Vec3 rgbD;

    static const ViewingConditions &standard()
    {
        static const ViewingConditions vc = [] {
            ViewingConditions v{};
            const double adaptingLuminance = 200.0 / kPi * yFromLstar(50.0) / 100.0;
            const double surround = 2.0;
            const Vec3 rgbW = mul(kXyzToCam16Rgb, kWhitePoint);
            const double f = 0.8 + surround / 10.0;
            v.c = f >= 0.9 ? 0.59 + (0.69 - 0.59) * ((f - 0.9) * 10.0) : 0.525 + (0.59 - 0.525) * ((f - 0.8) * 10.0);
            double d = f * (1.0 - (1.0 / 3.6) * std::exp((-adaptingLuminance - 42.0) / 92.0));
            d = std::clamp(d, 0.0, 1.0);
            v.nc = f;
            for (int i = 0; i < 3; ++i)
                v.rgbD[i] = d * (100.0 / rgbW[i]) + 1.0 - d;
            const double k = 1.0 / (5.0 * adaptingLuminance + 1.0);
            const double k4 = k * k * k * k, k4F = 1.0 - k4;
            v.fl = k4 * adaptingLuminance + 0.1 * k4F * k4F * std::cbrt(5.0 * adaptingLuminance);
            v.flRoot = std::pow(v.fl, 0.25);
            v.n = yFromLstar(50.0) / kWhitePoint[1];
            v.z = 1.48 + std::sqrt(v.n);
            v.nbb = 0.725 / std::pow(v.n, 0.2);
            v.ncb = v.nbb;
            Vec3 rgbA;
            for (int i = 0; i < 3; ++i) {
                const double af = std::pow(v.fl * v.rgbD[i] * rgbW[i] / 100.0, 0.42);
                rgbA[i] = 400.0 * af / (af + 27.13);
            }
            v.aw = (2.0 * rgbA[0] + rgbA[1] + 0.05 * rgbA[2]) * v.nbb;
            return v;
        }();
        return vc;
    }
};

struct Cam16 {
    double hue, chroma, j, jstar, astar, bstar;

    static Cam16 fromColor(Color color)
    {
        const ViewingConditions &vc = ViewingConditions::standard();
        const Vec3 rgbC = mul(kXyzToCam16Rgb, xyzOf(color));
        Vec3 rgbA;
        for (int i = 0; i < 3; ++i) {
            const double d = vc.rgbD[i] * rgbC[i];
            const double af = std::pow(vc.fl * std::abs(d) / 100.0, 0.42);
            rgbA[i] = signum(d) * 400.0 * af / (af + 27.13);
        }
        const double a = (11.0 * rgbA[0] - 12.0 * rgbA[1] + rgbA[2]) / 11.0;
        const double b = (rgbA[0] + rgbA[1] - 2.0 * rgbA[2]) / 9.0;
        const double u = (20.0 * rgbA[0] + 20.0 * rgbA[1] + 21.0 * rgbA[2]) / 20.0;
        const double p2 = (40.0 * rgbA[0] + 20.0 * rgbA[1] + rgbA[2]) / 20.0;
        const double hue = sanitizeDegrees(std::atan2(b, a) * 180.0 / kPi);
        const double ac = p2 * vc.nbb;
        const double j = 100.0 * std::pow(ac / vc.aw, vc.c * vc.z);
        const double huePrime = hue < 20.14 ? hue + 360 : hue;
        const double eHue = 0.25 * (std::cos(huePrime * kPi / 180.0 + 2.0) + 3.8);
        const double p1 = 50000.0 / 13.0 * eHue * vc.nc * vc.ncb;
        const double t = p1 * std::hypot(a, b) / (u + 0.305);
        const double alpha = std::pow(t, 0.9) * std::pow(1.64 - std::pow(0.29, vc.n), 0.73);
        const double chroma = alpha * std::sqrt(j / 100.0);
        return make(j, chroma, hue);
    }

    static Cam16 make(double j, double chroma, double hue)
    {
        const ViewingConditions &vc = ViewingConditions::standard();
        const double m = chroma * vc.flRoot;
        const double hr = hue * kPi / 180.0;
        const double jstar = (1.0 + 100.0 * 0.007) * j / (1.0 + 0.007 * j);
        const double mstar = 1.0 / 0.0228 * std::log1p(0.0228 * m);
        return Cam16{hue, chroma, j, jstar, mstar * std::cos(hr), mstar * std::sin(hr)};
    }

    double distance(const Cam16 &o) const
    {
        const double dj = jstar - o.jstar, da = astar - o.astar, db = bstar - o.bstar;
        return 1.41 * std::pow(std::sqrt(dj * dj + da * da + db * db), 0.63);
    }

    // The sRGB colour of this appearance, each channel clipped.
    Color viewed() const
    {
        const ViewingConditions &vc = ViewingConditions::standard();
        const double alpha = (chroma == 0 || j == 0) ? 0 : chroma / std::sqrt(j / 100.0);
        const double t = std::pow(alpha / std::pow(1.64 - std::pow(0.29, vc.n), 0.73), 1.0 / 0.9);
        const double hr = hue * kPi / 180.0;
        const double eHue = 0.25 * (std::cos(hr + 2.0) + 3.8);
        const double ac = vc.aw * std::pow(j / 100.0, 1.0 / vc.c / vc.z);
        const double p1 = eHue * (50000.0 / 13.0) * vc.nc * vc.ncb;
        const double p2 = ac / vc.nbb;
        const double hSin = std::sin(hr), hCos = std::cos(hr);
        const double gamma = 23.0 * (p2 + 0.305) * t / (23.0 * p1 + 11.0 * t * hCos + 108.0 * t * hSin);
        const double a = gamma * hCos, b = gamma * hSin;
        const double rA = (460.0 * p2 + 451.0 * a + 288.0 * b) / 1403.0;
        const double gA = (460.0 * p2 - 891.0 * a - 261.0 * b) / 1403.0;
        const double bA = (460.0 * p2 - 220.0 * a - 6300.0 * b) / 1403.0;
        auto unadapt = [&vc](double x) {
            const double base = std::max(0.0, 27.13 * std::abs(x) / (400.0 - std::abs(x)));
            return signum(x) * (100.0 / vc.fl) * std::pow(base, 1.0 / 0.42);
        };
        const double rF = unadapt(rA) / vc.rgbD[0], gF = unadapt(gA) / vc.rgbD[1], bF = unadapt(bA) / vc.rgbD[2];
        const double x = 1.86206786 * rF - 1.01125463 * gF + 0.14918677 * bF;
        const double y = 0.38752654 * rF + 0.62144744 * gF - 0.00897398 * bF;
        const double z = -0.01584150 * rF - 0.03412294 * gF + 1.04996444 * bF;
        return colorFromXyz(x, y, z);
    }
};

// The appearance with the hue and chroma whose clipped colour has the tone
// (bisection on lightness J), or none when no such colour stays close.
std::optional<Cam16> findByJ(double hue, double chroma, double tone)
{
    double low = 0, high = 100, bestDl = 1000, bestDe = 1000;
    std::optional<Cam16> best;
    while (std::abs(low - high) > 0.01) {
        const double mid = low + (high - low) / 2;
        const Color clipped = Cam16::make(mid, chroma, hue).viewed();
        const double clippedLstar = Hct::lstarFromColor(clipped);
        const double dl = std::abs(tone - clippedLstar);
        if (dl < 0.2) {
            const Cam16 camClipped = Cam16::fromColor(clipped);
            const double de = camClipped.distance(Cam16::make(camClipped.j, camClipped.chroma, hue));
            if (de <= 1 && de <= bestDe) {
                bestDl = dl;
                bestDe = de;
                best = camClipped;
            }
        }
        if (bestDl == 0 && bestDe == 0)
            break;
        if (clippedLstar < tone)
            low = mid;
        else
            high = mid;
    }
    return best;
}

Color solve(double hue, double chroma, double tone)
{
    if (chroma < 1.0 || std::round(tone) <= 0.0 || std::round(tone) >= 100.0)
        return Hct::colorFromLstar(tone);
    hue = sanitizeDegrees(hue);
    // Bisection on chroma: the most chroma that still has the tone.
    double high = chroma, mid = chroma, low = 0;
    bool first = true;
    std::optional<Cam16> answer;
    while (std::abs(low - high) >= 0.4) {
        const auto possible = findByJ(hue, mid, tone);
        if (first) {
            if (possible)
                return possible->viewed();
            first = false;
            mid = low + (high - low) / 2;
            continue;
        }
        if (!possible) {
            high = mid;
        } else {
            answer = possible;
            low = mid;
        }
        mid = low + (high - low) / 2;
    }
    return answer ? answer->viewed() : Hct::colorFromLstar(tone);
}

} // namespace

double Hct::lstarFromColor(Color color)
{
    return 116.0 * labF(xyzOf(color)[1] / 100.0) - 16.0;
}

Color Hct::colorFromLstar(double lstar)
{
    const int c = delinearized(yFromLstar(lstar));
    return Color::fromARGB(255, c, c, c);
}

Hct Hct::fromColor(Color color)
{
    const Cam16 cam = Cam16::fromColor(color);
    Hct h;
    h.m_hue = cam.hue;
    h.m_chroma = cam.chroma;
    h.m_tone = lstarFromColor(color);
    h.m_color = color.withAlpha(255);
    return h;
}

Hct Hct::from(double hue, double chroma, double tone)
{
    return fromColor(solve(hue, chroma, std::clamp(tone, 0.0, 100.0)));
}

TonalPalette TonalPalette::of(Color color)
{
    const Hct hct = Hct::fromColor(color);
    return TonalPalette(hct.hue(), hct.chroma());
}

} // namespace brevane::toolkit
