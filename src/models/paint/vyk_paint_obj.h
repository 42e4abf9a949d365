#pragma once

// Drawing objects of the custom paint component: rectangles, circles,
// semicircles, triangles and texts the user places with the paint tool.
// Each keeps its settings as paint parameters in a fixed order per kind,
// and every operation addresses them by position.

#include "common/json.h"
#include "toolkit/painting/basic_types.h"
#include "toolkit/painting/color.h"

#include <memory>
#include <string>
#include <vector>

namespace brevane {

struct ShapePaint;

class AnyPaintParameter;
namespace toolkit {
class CustomPainter;
}

class VykPaintObj;
using PaintObjPtr = std::shared_ptr<VykPaintObj>;
using PaintObjList = std::vector<PaintObjPtr>;

class VykPaintObj {
public:
    virtual ~VykPaintObj();

    // {"id", "name", "parameters": [parameter JSON in order]}.
    Json toJson() const;
    // A fresh object of the kind "name" names, with entry i of "parameters"
    // read into parameter i when the kind has one (extra entries are
    // ignored, missing ones keep their defaults). Throws AppException:
    // "Unknown obj <name>" for another kind, and for a malformed document.
    static PaintObjPtr fromJson(const Json &json);
    // A deep copy with the same id: the object read back from its JSON.
    PaintObjPtr clone() const;

    // The statements that draw the object in the exported painter's paint.
    virtual std::string dartCode() const = 0;
    // A new painter of the current values, for the editor and preview.
    virtual std::shared_ptr<const toolkit::CustomPainter> painter() const = 0;
    // The preferred size of the object's drawing surface.
    virtual toolkit::Size size() const = 0;

    // Creation time in milliseconds since the epoch, in decimal.
    std::string id;
    // The kind: "Rect", "Circle", "SemiCircle", "Triangle" or "Text".
    std::string name;
    std::vector<std::shared_ptr<AnyPaintParameter>> parameters;

protected:
    explicit VykPaintObj(std::string kindName);

    // Typed readers of the value at a position; a missing value (or one of
    // another type) reads as the fallback, so drawing never fails.
    double number(size_t position, double fallback = 0) const;
    bool flag(size_t position) const;
    toolkit::Color color(size_t position) const;
    std::string text(size_t position) const;
    // The parameter's Dart code ("" when there is none at that position).
    std::string code(size_t position) const;
};

// The shapes: eight common parameters, then the kind's own.
class DefinedShapeObj : public VykPaintObj {
public:
    // Positions of the common parameters.
    static constexpr size_t kColor = 0, kFill = 1, kStrokeWidth = 2, kLeft = 3, kTop = 4, kWidth = 5, kHeight = 6,
                            kRotation = 7;

    // left, top, width and height.
    toolkit::Rect boundary() const;
    toolkit::Size size() const override;
    void onMove(double dx, double dy);
    void onResize(double dw, double dh);
    // Degrees, clockwise on screen.
    void onRotate(double degrees);
    // The rotation transform of the exported path; empty unless the rotation
    // is above 0.
    std::string transformCode() const;

protected:
    explicit DefinedShapeObj(std::string kindName);
    // What every shape painter draws with.
    ShapePaint shapePaint() const;
};

class RectObj : public DefinedShapeObj {
public:
    static constexpr size_t kBorderRadius = 8;
    RectObj();
    std::string dartCode() const override;
    std::shared_ptr<const toolkit::CustomPainter> painter() const override;
};

class CircleObj : public DefinedShapeObj {
public:
    CircleObj();
    // A square twice the width on each side.
    toolkit::Size size() const override;
    std::string dartCode() const override;
    std::shared_ptr<const toolkit::CustomPainter> painter() const override;
};

// The upper half of an oval: the width is the diameter, the height the
// radius; new ones are 100 wide.
class SemiCircleObj : public DefinedShapeObj {
public:
    SemiCircleObj();
    std::string dartCode() const override;
    std::shared_ptr<const toolkit::CustomPainter> painter() const override;
};

// Isosceles, apex at the top centre.
class TriangleObj : public DefinedShapeObj {
public:
    TriangleObj();
    std::string dartCode() const override;
    std::shared_ptr<const toolkit::CustomPainter> painter() const override;
};

// A text block; "color" and "fill" are its optional rounded background.
class TextObj : public DefinedShapeObj {
public:
    static constexpr size_t kBackgroundRadius = 8, kText = 9, kFontSize = 10, kFontFamily = 11, kFontColor = 12,
                            kTextAlign = 13, kBold = 14, kItalic = 15;
    TextObj();
    std::string dartCode() const override;
    std::shared_ptr<const toolkit::CustomPainter> painter() const override;
};

} // namespace brevane
