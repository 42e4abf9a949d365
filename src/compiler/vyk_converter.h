#pragma once

#include "compiler/processor/value.h"

#include <cstdint>
#include <string>
#include <variant>

namespace brevane {

class VykInstance;
class Processor;

// Host-side values that interpreter instances describe. Plain values here;
// the toolkit layer turns them into its own colours, paints and rectangles.
struct HostColor {
    double alpha = 0, red = 0, green = 0, blue = 0;  // sRGB, each 0..1
    bool operator==(const HostColor &) const = default;
};

struct HostDuration {
    int64_t microseconds = 0;
    bool operator==(const HostDuration &) const = default;
};

enum class HostStrokeCap { butt, round, square };
enum class HostStrokeJoin { miter, round, bevel };
enum class HostPaintingStyle { fill, stroke };

// The host's paint settings, starting from its defaults.
struct HostPaint {
    HostColor color{1, 0, 0, 0};  // opaque black
    double strokeWidth = 0;
    HostStrokeCap strokeCap = HostStrokeCap::butt;
    HostStrokeJoin strokeJoin = HostStrokeJoin::miter;
    HostPaintingStyle style = HostPaintingStyle::fill;
    bool operator==(const HostPaint &) const = default;
};

struct HostRect {
    double left = 0, top = 0, right = 0, bottom = 0;
    bool operator==(const HostRect &) const = default;
};

// What `VykInstance::toDart` yields: nothing, one of the host values above,
// or a value kept ready in the instance (a future, a `_dart` field).
using HostValue = std::variant<std::monostate, HostColor, HostDuration, HostPaint, HostRect, vyk::Value>;

bool hostValueEquals(const HostValue &a, const HostValue &b);
size_t hostValueHash(const HostValue &value);

// Reads a field value as a wanted host type: unwraps check placeholders into
// samples, widens int to double; anything else is a type error
// "Invalid type: expected T, got U." from "DartConversion".
namespace handle {
int64_t asInt(const vyk::Value &value);
double asDouble(const vyk::Value &value);
}

// Turns an instance of a built-in class into the host value it describes.
class VykConverter {
public:
    virtual ~VykConverter() = default;
    virtual HostValue toDart(const VykInstance &instance) const = 0;
};

class ColorConverter : public VykConverter {
public:
    HostValue toDart(const VykInstance &instance) const override;
    static HostColor fromArgb(int64_t value);
};

class DurationConverter : public VykConverter {
public:
    HostValue toDart(const VykInstance &instance) const override;
};

class PaintConverter : public VykConverter {
public:
    HostValue toDart(const VykInstance &instance) const override;
};

class RectConverter : public VykConverter {
public:
    HostValue toDart(const VykInstance &instance) const override;
};

} // namespace brevane
