#include "models/paint/vyk_paint_obj.h"

#include "common/app_exception.h"
#include "models/paint/paint_obj_painters.h"
#include "parameter/standard/paint_parameter.h"

#include <QtCore/QDateTime>

#include <cinttypes>
#include <cstdio>
#include <functional>
#include <map>

namespace brevane {

namespace {

using toolkit::Color;

constexpr uint32_t kOpaqueBlack = 0xFF000000;
const std::vector<std::string> kTextAligns{"left", "right", "center", "justify", "start", "end"};

// New parameters start with the code the paint tool shows for their value.
std::shared_ptr<ColorParameter> colorParameter(const std::string &name, uint32_t argb)
{
    auto p = std::make_shared<ColorParameter>(name, Color(argb));
    char code[32];
    std::snprintf(code, sizeof code, "const Color(0x%08" PRIx32 ")", argb);
    p->code = code;
    return p;
}

std::shared_ptr<DoubleParameter> doubleParameter(const std::string &name, std::optional<double> value)
{
    auto p = std::make_shared<DoubleParameter>(name, value.value_or(0));
    if (!value) {
        p->value.reset();
        p->code = "null";
    }
    return p;
}

std::shared_ptr<StringParameter> textParameter(const std::string &name, const std::string &value)
{
    return std::make_shared<StringParameter>(name, value);
}

std::shared_ptr<BoolParameter> boolParameter(const std::string &name, bool value)
{
    return std::make_shared<BoolParameter>(name, value);
}

toolkit::TextAlign textAlignOf(const std::string &name)
{
    using toolkit::TextAlign;
    static const std::map<std::string, TextAlign> table{
        {"left", TextAlign::left},       {"right", TextAlign::right}, {"center", TextAlign::center},
        {"justify", TextAlign::justify}, {"start", TextAlign::start}, {"end", TextAlign::end}};
    auto it = table.find(name);
    return it == table.end() ? TextAlign::start : it->second;
}

const Json &member(const Json &json, const char *key)
{
    static const Json none;
    if (!json.is_object())
        return none;
    auto it = json.find(key);
    return it == json.end() ? none : *it;
}

// One factory per kind name: the table reading goes through.
const std::map<std::string, std::function<PaintObjPtr()>> &kinds()
{
    static const std::map<std::string, std::function<PaintObjPtr()>> table{
        {"Rect", [] { return PaintObjPtr(std::make_shared<RectObj>()); }},
        {"Circle", [] { return PaintObjPtr(std::make_shared<CircleObj>()); }},
        {"SemiCircle", [] { return PaintObjPtr(std::make_shared<SemiCircleObj>()); }},
        {"Triangle", [] { return PaintObjPtr(std::make_shared<TriangleObj>()); }},
        {"Text", [] { return PaintObjPtr(std::make_shared<TextObj>()); }},
    };
    return table;
}

} // namespace

// ---- VykPaintObj

VykPaintObj::VykPaintObj(std::string kindName)
    : id(std::to_string(QDateTime::currentMSecsSinceEpoch())), name(std::move(kindName))
{
}

VykPaintObj::~VykPaintObj() = default;

Json VykPaintObj::toJson() const
{
    Json list = Json::array();
    for (const auto &p : parameters)
        list.push_back(p ? p->toJson() : Json());
    Json json = Json::object();
    json["id"] = id;
    json["name"] = name;
    json["parameters"] = std::move(list);
    return json;
}

PaintObjPtr VykPaintObj::fromJson(const Json &json)
{
    const Json &kind = member(json, "name");
    const std::string kindName = kind.is_string() ? kind.get<std::string>() : kind.dump();
    auto factory = kinds().find(kindName);
    if (factory == kinds().end())
        throw AppException("Unknown obj " + kindName);
    PaintObjPtr object = factory->second();
    const Json &id = member(json, "id");
    if (!id.is_string())
        throw AppException("The id of a " + kindName + " paint object is not a text.");
    object->id = id.get<std::string>();
    const Json &stored = member(json, "parameters");
    if (!stored.is_array())
        throw AppException("The parameters of a " + kindName + " paint object are not a list.");
    for (size_t i = 0; i < object->parameters.size() && i < stored.size(); ++i) {
        if (!stored[i].is_object())
            throw AppException("Parameter " + std::to_string(i) + " of a " + kindName + " paint object is not a map.");
        object->parameters[i]->fromJson(stored[i]);
    }
    return object;
}

PaintObjPtr VykPaintObj::clone() const
{
    return fromJson(toJson());
}

double VykPaintObj::number(size_t position, double fallback) const
{
    if (position < parameters.size())
        if (const auto *p = dynamic_cast<const DoubleParameter *>(parameters[position].get()); p && p->value)
            return *p->value;
    return fallback;
}

bool VykPaintObj::flag(size_t position) const
{
    if (position < parameters.size())
        if (const auto *p = dynamic_cast<const BoolParameter *>(parameters[position].get()); p && p->value)
            return *p->value;
    return false;
}

toolkit::Color VykPaintObj::color(size_t position) const
{
    if (position < parameters.size())
        if (const auto *p = dynamic_cast<const ColorParameter *>(parameters[position].get()); p && p->value)
            return *p->value;
    return Color(kOpaqueBlack);
}

std::string VykPaintObj::text(size_t position) const
{
    if (position < parameters.size())
        if (const auto *p = dynamic_cast<const StringParameter *>(parameters[position].get()); p && p->value)
            return *p->value;
    return {};
}

std::string VykPaintObj::code(size_t position) const
{
    return position < parameters.size() && parameters[position] ? parameters[position]->dartCode() : std::string();
}

// ---- DefinedShapeObj

DefinedShapeObj::DefinedShapeObj(std::string kindName) : VykPaintObj(std::move(kindName))
{
    parameters = {colorParameter("color", kOpaqueBlack),
                  boolParameter("fill", false),
                  doubleParameter("stroke-width", 2.0),
                  doubleParameter("left", 10.0),
                  doubleParameter("top", 10.0),
                  doubleParameter("width", 50.0),
                  doubleParameter("height", 50.0),
                  doubleParameter("rotation", 0.0)};
}

toolkit::Rect DefinedShapeObj::boundary() const
{
    return toolkit::Rect(number(kLeft), number(kTop), number(kWidth), number(kHeight));
}

toolkit::Size DefinedShapeObj::size() const
{
    return toolkit::Size(number(kWidth), number(kHeight));
}

namespace {

void addTo(const std::shared_ptr<AnyPaintParameter> &parameter, double delta)
{
    auto *p = dynamic_cast<DoubleParameter *>(parameter.get());
    if (!p)
        return;
    p->value = p->value.value_or(0) + delta;
}

} // namespace

void DefinedShapeObj::onMove(double dx, double dy)
{
    addTo(parameters[kLeft], dx);
    addTo(parameters[kTop], dy);
}

void DefinedShapeObj::onResize(double dw, double dh)
{
    addTo(parameters[kWidth], dw);
    addTo(parameters[kHeight], dh);
}

void DefinedShapeObj::onRotate(double degrees)
{
    if (auto *p = dynamic_cast<DoubleParameter *>(parameters[kRotation].get()))
        p->value = degrees;
}

std::string DefinedShapeObj::transformCode() const
{
    if (!(number(kRotation) > 0))
        return {};
    return "   .transform((Matrix4.identity()\n    ..translate( " + code(kWidth) + "/2,  " + code(kHeight) +
           "/2)\n    ..rotateZ(" + code(kRotation) + ".toRadian)\n    ..translate(-" + code(kWidth) + "/2, -" +
           code(kHeight) + "/2)).storage)\n  ";
}

// ---- the kinds

RectObj::RectObj() : DefinedShapeObj("Rect")
{
    parameters.push_back(doubleParameter("border-radius", std::nullopt));
}

std::string RectObj::dartCode() const
{
    const std::string radius = parameters[kBorderRadius]->hasValue() ? code(kBorderRadius) : "0.00";
    return "    paint=Paint();\n    paint.color=" + code(kColor) + ";\n    paint.style=" +
           (flag(kFill) ? "PaintingStyle.fill" : "PaintingStyle.stroke") + ";\n    paint.strokeWidth=" +
           code(kStrokeWidth) +
           ";\n    canvas.drawPath(\n       ( Path()\n          ..addRRect(RRect.fromRectAndRadius(Rect.fromLTWH(" +
           code(kLeft) + "," + code(kTop) + "," + code(kWidth) + "," + code(kHeight) + ",),Radius.circular(" +
           radius + "),),))\n      " + transformCode() + "\n        , paint);\n  ";
}

ShapePaint DefinedShapeObj::shapePaint() const
{
    return {color(kColor), flag(kFill), number(kStrokeWidth), number(kWidth), number(kHeight), number(kRotation)};
}

std::shared_ptr<const toolkit::CustomPainter> RectObj::painter() const
{
    return std::make_shared<RectPainter>(shapePaint(), number(kBorderRadius));
}

CircleObj::CircleObj() : DefinedShapeObj("Circle") {}

toolkit::Size CircleObj::size() const
{
    return toolkit::Size(number(kWidth) * 2, number(kWidth) * 2);
}

std::string CircleObj::dartCode() const
{
    return "   canvas.drawPath(\n        (Path()\n              ..addArc(Rect.fromLTWH(" + code(kLeft) + ", " +
           code(kTop) + ", " + code(kWidth) + ", " + code(kHeight) +
           "), 0, 2 * pi)\n              ..close()),\n        Paint()\n          ..style = " + code(kFill) +
           "?PaintingStyle.fill : PaintingStyle.stroke\n          ..strokeWidth = " + code(kStrokeWidth) +
           "\n          ..color = " + code(kColor) + ");\n  ";
}

std::shared_ptr<const toolkit::CustomPainter> CircleObj::painter() const
{
    return std::make_shared<CirclePainter>(shapePaint(), false);
}

SemiCircleObj::SemiCircleObj() : DefinedShapeObj("SemiCircle")
{
    parameters[kWidth] = doubleParameter("width", 100.0);
}

std::string SemiCircleObj::dartCode() const
{
    return "   canvas.drawPath(\n        (Path()\n              ..addArc(Rect.fromLTWH(0, 0," + code(kWidth) + ", " +
           code(kHeight) + " * 2), 0,\n                  -pi)\n              ..close())\n            " +
           transformCode() + ",\n        Paint()\n          ..style = " + code(kFill) +
           " ? PaintingStyle.fill : PaintingStyle.stroke\n          ..strokeWidth = " + code(kStrokeWidth) +
           "\n          ..color = " + code(kColor) + ");\n  ";
}

std::shared_ptr<const toolkit::CustomPainter> SemiCircleObj::painter() const
{
    return std::make_shared<CirclePainter>(shapePaint(), true);
}

TriangleObj::TriangleObj() : DefinedShapeObj("Triangle") {}

std::string TriangleObj::dartCode() const
{
    return "    canvas.drawPath(\n        (Path()\n      ..moveTo((" + code(kWidth) + " / 2), 0)\n      ..lineTo(" +
           code(kWidth) + ", " + code(kHeight) + ")\n      ..lineTo(0, " + code(kHeight) +
           ")\n      ..close()).shift(Offset(" + code(kLeft) + "," + code(kTop) + "))" + transformCode() +
           ",\n        Paint()\n          ..style = " + code(kFill) +
           " ? PaintingStyle.fill : PaintingStyle.stroke\n          ..strokeWidth = " + code(kStrokeWidth) +
           "\n          ..color = " + code(kColor) + ");\n  ";
}

std::shared_ptr<const toolkit::CustomPainter> TriangleObj::painter() const
{
    return std::make_shared<TrianglePainter>(shapePaint());
}

TextObj::TextObj() : DefinedShapeObj("Text")
{
    parameters.push_back(doubleParameter("background-radius", 10.0));
    parameters.push_back(textParameter("text", "text"));
    parameters.push_back(doubleParameter("font-size", 18.0));
    parameters.push_back(textParameter("font-family", "arial"));
    parameters.push_back(colorParameter("font-color", kOpaqueBlack));
    parameters.push_back(std::make_shared<EnumParameter>("text-align", "TextAlign", kTextAligns, "start"));
    parameters.push_back(boolParameter("bold", false));
    parameters.push_back(boolParameter("italic", false));
}

std::string TextObj::dartCode() const
{
    return "   canvas.save();\n    final TextPainter painter = TextPainter(\n      text: TextSpan(\n        text: " +
           code(kText) + ",\n        style: TextStyle(\n            color: " + code(kFontColor) +
           ",\n            fontSize: " + code(kFontSize) + ",\n            fontWeight: " + code(kBold) +
           " ? FontWeight.bold : FontWeight.normal,\n            fontStyle: " + code(kItalic) +
           " ? FontStyle.italic : FontStyle.normal),\n      ),\n      textAlign: " + code(kTextAlign) +
           ",\n      textDirection: TextDirection.ltr,\n    );\n    painter.layout(\n      maxWidth: " +
           code(kWidth) +
           ",\n    );\n    final pivot = painter.size.center(Offset.zero);\n    canvas.translate(pivot.dx, "
           "pivot.dy);\n    canvas.rotate(" +
           code(kRotation) + ".toRadian);\n    canvas.translate(-pivot.dx, -pivot.dy);\n    if (" + code(kFill) +
           ") {\n    canvas.drawRRect(RRect.fromRectAndRadius(Rect.fromLTWH(" + code(kLeft) + ", " + code(kTop) +
           "," + code(kWidth) + "," + code(kHeight) + ",),Radius.circular(" + code(kBackgroundRadius) +
           ")), Paint()\n            ..style = PaintingStyle.fill\n            ..color = " + code(kColor) +
           ");\n    }\n    painter.paint(canvas, getOffset(size, painter.size));\n    canvas.restore();\n  ";
}

std::shared_ptr<const toolkit::CustomPainter> TextObj::painter() const
{
    TextPaint paint;
    paint.color = color(kColor);
    paint.fill = flag(kFill);
    paint.width = number(kWidth);
    paint.height = number(kHeight);
    paint.rotation = number(kRotation);
    paint.backgroundRadius = number(kBackgroundRadius);
    paint.text = text(kText);
    paint.fontSize = number(kFontSize);
    paint.fontFamily = text(kFontFamily);
    paint.fontColor = color(kFontColor);
    paint.textAlign = textAlignOf(text(kTextAlign));
    paint.bold = flag(kBold);
    paint.italic = flag(kItalic);
    return std::make_shared<VykTextPainter>(std::move(paint));
}

} // namespace brevane
