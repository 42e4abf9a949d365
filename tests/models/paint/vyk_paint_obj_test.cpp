#include "common/app_exception.h"
#include "compiler/dart_syntax/dart_syntax.h"
#include "components/rendering/preview_device.h"
#include "models/paint/paint_obj_painters.h"
#include "models/paint/vyk_paint_obj.h"
#include "parameter/standard/paint_parameter.h"
#include "toolkit/painting/canvas.h"

#include <QtGui/QImage>
#include <QtGui/QPainter>

#include <gtest/gtest.h>

namespace brevane {
namespace {

using toolkit::Color;
using toolkit::Size;

// Sets a double parameter of an object by position.
void setNumber(VykPaintObj &object, size_t position, std::optional<double> value)
{
    auto *p = dynamic_cast<DoubleParameter *>(object.parameters.at(position).get());
    ASSERT_NE(p, nullptr);
    p->value = value;
}

void setFlag(VykPaintObj &object, size_t position, bool value)
{
    auto *p = dynamic_cast<BoolParameter *>(object.parameters.at(position).get());
    ASSERT_NE(p, nullptr);
    p->value = value;
}

std::vector<std::string> parameterNames(const Json &json)
{
    std::vector<std::string> names;
    for (const Json &p : json.at("parameters"))
        names.push_back(p.at("name").get<std::string>());
    return names;
}

// The preview device the generated lengths are fractions of.
class DeviceScope {
public:
    DeviceScope(double width, double height) : m_saved(selectedConfig())
    {
        selectedConfig().width = width;
        selectedConfig().height = height;
    }
    ~DeviceScope() { selectedConfig() = m_saved; }

private:
    PreviewDevice m_saved;
};

TEST(VykPaintObj, EachKindWritesItsParametersInOrderAndReadsThemBack)
{
    const std::vector<std::string> common{"color", "fill", "stroke-width", "left", "top", "width", "height", "rotation"};
    auto with = [&](std::vector<std::string> extra) {
        std::vector<std::string> all = common;
        all.insert(all.end(), extra.begin(), extra.end());
        return all;
    };
    const struct {
        PaintObjPtr object;
        std::vector<std::string> names;
    } kinds[] = {
        {std::make_shared<RectObj>(), with({"border-radius"})},
        {std::make_shared<CircleObj>(), common},
        {std::make_shared<SemiCircleObj>(), common},
        {std::make_shared<TriangleObj>(), common},
        {std::make_shared<TextObj>(), with({"background-radius", "text", "font-size", "font-family", "font-color",
                                            "text-align", "bold", "italic"})},
    };
    for (const auto &kind : kinds) {
        const Json json = kind.object->toJson();
        std::vector<std::string> keys;
        for (auto it = json.begin(); it != json.end(); ++it)
            keys.push_back(it.key());
        EXPECT_EQ(keys, (std::vector<std::string>{"id", "name", "parameters"})) << kind.object->name;
        EXPECT_EQ(parameterNames(json), kind.names) << kind.object->name;
        for (const Json &p : json.at("parameters")) {
            std::vector<std::string> parameterKeys;
            for (auto it = p.begin(); it != p.end(); ++it)
                parameterKeys.push_back(it.key());
            EXPECT_EQ(parameterKeys, (std::vector<std::string>{"name", "value", "code"}));
        }
        const PaintObjPtr read = VykPaintObj::fromJson(json);
        EXPECT_EQ(typeid(*read), typeid(*kind.object));
        EXPECT_EQ(read->toJson(), json) << kind.object->name;
    }
}

TEST(VykPaintObj, NewObjectsStartFromTheirDefaults)
{
    const Json rect = RectObj().toJson().at("parameters");
    EXPECT_EQ(rect[0].dump(), R"j({"name":"color","value":4278190080,"code":"const Color(0xff000000)"})j");
    EXPECT_EQ(rect[1].dump(), R"({"name":"fill","value":false,"code":"false"})");
    EXPECT_EQ(rect[2].dump(), R"({"name":"stroke-width","value":2.0,"code":"2.0"})");
    EXPECT_EQ(rect[8].dump(), R"({"name":"border-radius","value":null,"code":"null"})");
    const Json semi = SemiCircleObj().toJson().at("parameters");
    EXPECT_EQ(semi[5].dump(), R"({"name":"width","value":100.0,"code":"100.0"})");
    EXPECT_EQ(semi[6].dump(), R"({"name":"height","value":50.0,"code":"50.0"})");
    const Json text = TextObj().toJson().at("parameters");
    EXPECT_EQ(text[9].dump(), R"({"name":"text","value":"text","code":"'text'"})");
    EXPECT_EQ(text[11].dump(), R"({"name":"font-family","value":"arial","code":"'arial'"})");
    EXPECT_EQ(text[13].dump(), R"({"name":"text-align","value":4,"code":"TextAlign.start"})");
}

TEST(VykPaintObj, ReadingMatchesEntriesByPosition)
{
    // Two entries whose stored names differ from the kind's: read by place;
    // the rest keep their defaults.
    const Json shortList = Json::parse(R"({"id":"7","name":"Circle","parameters":[
        {"name":"x","value":4294901760,"code":"Colors.red"},
        {"name":"y","value":true,"code":"true"}]})");
    const PaintObjPtr circle = VykPaintObj::fromJson(shortList);
    EXPECT_EQ(circle->id, "7");
    const Json read = circle->toJson().at("parameters");
    ASSERT_EQ(read.size(), 8u);
    EXPECT_EQ(read[0].dump(), R"({"name":"color","value":4294901760,"code":"Colors.red"})");
    EXPECT_EQ(read[1].at("value"), true);
    EXPECT_EQ(read[5].at("value"), 50.0);

    // Entries beyond the kind's list are ignored; an integer reads as a double.
    Json longList = TriangleObj().toJson();
    longList["parameters"][2] = Json::parse(R"({"name":"stroke-width","value":3,"code":"3"})");
    longList["parameters"].push_back(Json::parse(R"({"name":"extra","value":"?","code":""})"));
    const Json triangle = VykPaintObj::fromJson(longList)->toJson();
    EXPECT_EQ(triangle.at("parameters").size(), 8u);
    EXPECT_EQ(triangle.at("parameters")[2].dump(), R"({"name":"stroke-width","value":3.0,"code":"3"})");
}

TEST(VykPaintObj, MalformedDocumentsFailWithAMessage)
{
    const struct {
        const char *json;
        const char *message;
    } cases[] = {
        {R"({"id":"1","name":"Star","parameters":[]})", "Unknown obj Star"},
        {R"({"id":1,"name":"Rect","parameters":[]})", "id"},
        {R"({"id":"1","name":"Rect","parameters":{}})", "not a list"},
        {R"({"id":"1","name":"Rect","parameters":[3]})", "not a map"},
        {R"({"id":"1","name":"Rect","parameters":[{"value":4278190080,"code":7}]})", "code"},
        {R"({"id":"1","name":"Rect","parameters":[{"value":"red","code":""}]})", "colour"},
        {R"({"id":"1","name":"Rect","parameters":[{"code":""},{"code":""},{"value":"wide","code":""}]})", "not a number"},
        {R"({"id":"1","name":"Text","parameters":[{"code":""},{"code":""},{"code":""},{"code":""},{"code":""},{"code":""},{"code":""},
                 {"code":""},{"code":""},{"code":""},{"code":""},{"code":""},{"code":""},{"value":6,"code":""}]})",
         "TextAlign"},
    };
    for (const auto &c : cases) {
        try {
            VykPaintObj::fromJson(Json::parse(c.json));
            ADD_FAILURE() << "read: " << c.json;
        } catch (const AppException &error) {
            EXPECT_NE(std::string(error.what()).find(c.message), std::string::npos) << error.what();
        }
    }
}

TEST(VykPaintObj, CloneIsAnIndependentCopyWithTheSameId)
{
    RectObj rect;
    setNumber(rect, DefinedShapeObj::kLeft, 33);
    const PaintObjPtr copy = rect.clone();
    EXPECT_NE(copy.get(), &rect);
    EXPECT_EQ(copy->toJson(), rect.toJson());
    setNumber(*copy, DefinedShapeObj::kLeft, 1);
    EXPECT_EQ(static_cast<RectObj &>(rect).boundary().left(), 33);
}

TEST(VykPaintObj, GeometryFollowsTheHandles)
{
    RectObj rect;
    rect.onMove(5, -15);
    rect.onResize(-60, 10);
    rect.onRotate(45);
    EXPECT_EQ(rect.boundary(), toolkit::Rect(15, -5, -10, 60));
    EXPECT_EQ(rect.size(), Size(-10, 60));
    EXPECT_EQ(rect.toJson()["parameters"][7]["value"], 45.0);
    // A circle's surface is a square twice its width.
    CircleObj circle;
    setNumber(circle, DefinedShapeObj::kWidth, 30);
    EXPECT_EQ(circle.size(), Size(60, 60));
    // An object read without a geometry value still moves.
    setNumber(circle, DefinedShapeObj::kLeft, std::nullopt);
    circle.onMove(4, 0);
    EXPECT_EQ(circle.boundary().left(), 4);
}

TEST(VykPaintObj, DartCodeOfLengthsIsAFractionOfTheDevice)
{
    DeviceScope device(400, 800);
    RectObj rect;
    setNumber(rect, DefinedShapeObj::kLeft, 40);
    setNumber(rect, DefinedShapeObj::kTop, 80);
    setNumber(rect, DefinedShapeObj::kWidth, 200);
    setNumber(rect, DefinedShapeObj::kHeight, 400);
    EXPECT_EQ(rect.dartCode(), "    paint=Paint();\n"
                               "    paint.color=Color(0xff000000);\n"
                               "    paint.style=PaintingStyle.stroke;\n"
                               "    paint.strokeWidth=2.00;\n"
                               "    canvas.drawPath(\n"
                               "       ( Path()\n"
                               "          ..addRRect(RRect.fromRectAndRadius(Rect.fromLTWH(0.10.w,0.10.h,0.50.w,0.50.h,)"
                               ",Radius.circular(0.00),),))\n"
                               "      \n"
                               "        , paint);\n"
                               "  ");
    EXPECT_TRUE(rect.transformCode().empty());
    setNumber(rect, DefinedShapeObj::kRotation, 0.5);
    setFlag(rect, DefinedShapeObj::kFill, true);
    EXPECT_EQ(rect.transformCode(), "   .transform((Matrix4.identity()\n"
                                    "    ..translate( 0.50.w/2,  0.50.h/2)\n"
                                    "    ..rotateZ(0.50.toRadian)\n"
                                    "    ..translate(-0.50.w/2, -0.50.h/2)).storage)\n"
                                    "  ");
    EXPECT_NE(rect.dartCode().find("PaintingStyle.fill;"), std::string::npos);
    setNumber(rect, DefinedShapeObj::kRotation, -3);
    EXPECT_TRUE(rect.transformCode().empty());
}

TEST(VykPaintObj, DartCodeOfEachKindIsValidStatements)
{
    DeviceScope device(400, 800);
    std::vector<PaintObjPtr> objects{std::make_shared<RectObj>(), std::make_shared<CircleObj>(),
                                     std::make_shared<SemiCircleObj>(), std::make_shared<TriangleObj>(),
                                     std::make_shared<TextObj>()};
    for (const auto &object : objects) {
        for (double rotation : {0.0, 30.0}) {
            setNumber(*object, DefinedShapeObj::kRotation, rotation);
            const std::string code = "Paint paint = Paint();\n" + object->dartCode();
            EXPECT_EQ(dart_syntax::describeErrors(dart_syntax::checkDartStatements(code)), "")
                << object->name << "\n" << code;
        }
    }
    // A text that holds quotes, a "$" and a line break stays one literal.
    auto *text = dynamic_cast<StringParameter *>(objects[4]->parameters[TextObj::kText].get());
    text->value = "say \"hi\" $name\nnow";
    const std::string code = objects[4]->dartCode();
    EXPECT_NE(code.find(R"(text: "say \"hi\" \$name\nnow",)"), std::string::npos) << code;
    EXPECT_EQ(dart_syntax::describeErrors(dart_syntax::checkDartStatements(code)), "");
}

// ---- painters

QImage paint(const toolkit::CustomPainter &painter, const Size &size)
{
    QImage image(int(size.width()), int(size.height()), QImage::Format_ARGB32_Premultiplied);
    image.fill(Qt::transparent);
    QPainter qp(&image);
    toolkit::Canvas canvas(&qp);
    painter.paint(canvas, size);
    EXPECT_EQ(canvas.saveCount(), 1);
    qp.end();
    return image;
}

bool painted(const QImage &image, int x, int y)
{
    return qAlpha(image.pixel(x, y)) > 128;
}

TEST(PaintObjPainters, ShapesDrawIntoTheirBox)
{
    // A new semicircle: the upper half of a disc of diameter 100, flat along
    // the bottom of its 100 x 50 box.
    SemiCircleObj semi;
    setFlag(semi, DefinedShapeObj::kFill, true);
    const QImage half = paint(*semi.painter(), Size(100, 50));
    EXPECT_TRUE(painted(half, 50, 5));
    EXPECT_TRUE(painted(half, 50, 48));
    EXPECT_TRUE(painted(half, 3, 48));
    EXPECT_FALSE(painted(half, 3, 3));
    EXPECT_FALSE(painted(half, 96, 3));

    // A rectangle without a radius has square corners; with one it has not.
    RectObj rect;
    setFlag(rect, DefinedShapeObj::kFill, true);
    setNumber(rect, DefinedShapeObj::kWidth, 40);
    setNumber(rect, DefinedShapeObj::kHeight, 20);
    EXPECT_TRUE(painted(paint(*rect.painter(), Size(40, 20)), 0, 0));
    setNumber(rect, RectObj::kBorderRadius, 8);
    EXPECT_FALSE(painted(paint(*rect.painter(), Size(40, 20)), 0, 0));

    // Turned by 90 degrees, a 40 x 20 rectangle leaves its box's sides and
    // reaches above and below it (not clipped by the painter).
    setNumber(rect, RectObj::kBorderRadius, std::nullopt);
    setNumber(rect, DefinedShapeObj::kRotation, 90);
    const QImage turned = paint(*rect.painter(), Size(40, 20));
    EXPECT_FALSE(painted(turned, 2, 10));
    EXPECT_TRUE(painted(turned, 20, 0));

    // A triangle's apex sits at the top centre.
    TriangleObj triangle;
    setFlag(triangle, DefinedShapeObj::kFill, true);
    const QImage tri = paint(*triangle.painter(), Size(50, 50));
    EXPECT_TRUE(painted(tri, 25, 3));
    EXPECT_FALSE(painted(tri, 3, 3));
    EXPECT_TRUE(painted(tri, 3, 48));
}

TEST(PaintObjPainters, TextOffsetFollowsTheAlignment)
{
    using toolkit::TextAlign;
    const struct {
        TextAlign align;
        double x;
    } cases[] = {{TextAlign::center, 30}, {TextAlign::justify, 30}, {TextAlign::end, 60},
                 {TextAlign::right, 60},  {TextAlign::start, 0},    {TextAlign::left, 0}};
    for (const auto &c : cases)
        EXPECT_EQ(VykTextPainter::getOffset(c.align, Size(100, 30), Size(40, 12)), toolkit::Offset(c.x, 0))
            << int(c.align);
}

TEST(PaintObjPainters, TextBackgroundCoversTheBoxOnlyWhenFilled)
{
    TextObj text;
    auto *background = dynamic_cast<ColorParameter *>(text.parameters[DefinedShapeObj::kColor].get());
    background->value = Color(0xFF00FF00);
    setNumber(text, TextObj::kBackgroundRadius, 0);
    setNumber(text, DefinedShapeObj::kWidth, 120);
    setNumber(text, DefinedShapeObj::kHeight, 60);
    EXPECT_FALSE(painted(paint(*text.painter(), Size(120, 60)), 115, 55));
    setFlag(text, DefinedShapeObj::kFill, true);
    const QImage filled = paint(*text.painter(), Size(120, 60));
    EXPECT_EQ(filled.pixel(115, 55), qRgba(0, 255, 0, 255));
}

TEST(PaintObjPainters, RepaintOnlyForTheComparedFields)
{
    const ShapePaint shape{Color(0xFF000000), false, 2, 50, 40, 0};
    ShapePaint recoloured = shape;
    recoloured.color = Color(0xFFFF0000);
    ShapePaint nan = shape;
    nan.width = std::nan("");
    TextPaint text;
    text.text = "a";
    text.fontFamily = "arial";
    TextPaint otherFamily = text;
    otherFamily.fontFamily = "roboto";

    const struct {
        const char *name;
        std::shared_ptr<const toolkit::CustomPainter> now, before;
        bool repaint;
    } cases[] = {
        {"same rectangle", std::make_shared<RectPainter>(shape, 0), std::make_shared<RectPainter>(shape, 0), false},
        {"colour", std::make_shared<RectPainter>(recoloured, 0), std::make_shared<RectPainter>(shape, 0), true},
        {"radius", std::make_shared<RectPainter>(shape, 4), std::make_shared<RectPainter>(shape, 0), true},
        {"not a number", std::make_shared<RectPainter>(nan, 0), std::make_shared<RectPainter>(nan, 0), true},
        {"half disc", std::make_shared<CirclePainter>(shape, true), std::make_shared<CirclePainter>(shape, false), false},
        {"other kind", std::make_shared<TrianglePainter>(shape), std::make_shared<CirclePainter>(shape, false), true},
        {"same text", std::make_shared<VykTextPainter>(text), std::make_shared<VykTextPainter>(text), false},
        {"font family", std::make_shared<VykTextPainter>(otherFamily), std::make_shared<VykTextPainter>(text), true},
    };
    for (const auto &c : cases)
        EXPECT_EQ(c.now->shouldRepaint(*c.before), c.repaint) << c.name;
}

} // namespace
} // namespace brevane
