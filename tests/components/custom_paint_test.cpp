#include "render_fixture.h"

#include "common/app_exception.h"
#include "compiler/dart_syntax/dart_syntax.h"
#include "components/built_in/custom_paint.h"
#include "components/rendering/preview_device.h"
#include "models/vyk_ui_core/component/component_from_code.h"
#include "parameter/standard/paint_parameter.h"

#include <QtCore/QByteArray>
#include <QtGui/QImage>

#include <gtest/gtest.h>

namespace brevane {
namespace {

std::shared_ptr<CCustomPaint> newCustomPaint()
{
    auto component = std::dynamic_pointer_cast<CCustomPaint>(createCatalogueComponent("CustomPaint"));
    EXPECT_TRUE(component);
    return component;
}

PaintObjPtr filledRect(double left, double top, double width, double height, uint32_t argb)
{
    auto rect = std::make_shared<RectObj>();
    dynamic_cast<ColorParameter &>(*rect->parameters[DefinedShapeObj::kColor]).value = toolkit::Color(argb);
    dynamic_cast<BoolParameter &>(*rect->parameters[DefinedShapeObj::kFill]).value = true;
    const double geometry[] = {left, top, width, height};
    for (size_t i = 0; i < 4; ++i)
        dynamic_cast<DoubleParameter &>(*rect->parameters[DefinedShapeObj::kLeft + i]).value = geometry[i];
    return rect;
}

TEST(CustomPaint, CatalogueKindStartsWithoutPaintObjects)
{
    auto paint = newCustomPaint();
    ASSERT_TRUE(paint);
    EXPECT_EQ(paint->name, "CustomPaint");
    EXPECT_EQ(paint->type(), 1);
    EXPECT_TRUE(paint->paintObjects->empty());
    EXPECT_EQ(paint->friendlyName(), "Custom Drawing Area");
    ASSERT_NE(paint->painterParameter(), nullptr);
    // Two new components draw into lists of their own.
    EXPECT_NE(newCustomPaint()->paintObjects, paint->paintObjects);
}

TEST(CustomPaint, PaintObjectsRoundTripThroughComponentJson)
{
    auto paint = newCustomPaint();
    EXPECT_FALSE(paint->toJson().contains("paintObjects"));
    EXPECT_TRUE(std::dynamic_pointer_cast<CCustomPaint>(Component::fromJson(paint->toJson()))->paintObjects->empty());

    paint->paintObjects->push_back(filledRect(1, 2, 3, 4, 0xFFFF0000));
    paint->paintObjects->push_back(std::make_shared<TextObj>());
    const Json json = paint->toJson();
    ASSERT_TRUE(json.contains("paintObjects"));
    EXPECT_EQ(json["paintObjects"], Json::array({(*paint->paintObjects)[0]->toJson(), (*paint->paintObjects)[1]->toJson()}));
    auto read = std::dynamic_pointer_cast<CCustomPaint>(Component::fromJson(json));
    ASSERT_TRUE(read);
    ASSERT_EQ(read->paintObjects->size(), 2u);
    EXPECT_EQ(read->toJson(), json);

    // Older documents: objects under "meta", kept as base64 texts.
    Json older = json;
    older.erase("paintObjects");
    const std::string encoded =
        QByteArray::fromStdString((*paint->paintObjects)[1]->toJson().dump()).toBase64().toStdString();
    older["meta"] = Json{{"paintObjects", Json::array({encoded})}};
    auto fromOlder = std::dynamic_pointer_cast<CCustomPaint>(Component::fromJson(older));
    ASSERT_EQ(fromOlder->paintObjects->size(), 1u);
    EXPECT_EQ(fromOlder->paintObjects->front()->toJson(), (*paint->paintObjects)[1]->toJson());

    // An unknown kind fails the component's reading and names the kind.
    Json unknown = json;
    unknown["paintObjects"][1]["name"] = "Star";
    try {
        Component::fromJson(unknown);
        ADD_FAILURE() << "read an unknown paint object";
    } catch (const std::exception &error) {
        EXPECT_NE(std::string(error.what()).find("Unknown obj Star"), std::string::npos) << error.what();
    }
}

TEST(CustomPaint, OlderCodeFormKeepsPaintObjectsAsBase64)
{
    // Each byte of the encoded document is one character: "\xE9" is "é".
    TextObj text;
    dynamic_cast<StringParameter &>(*text.parameters[TextObj::kText]).value = "caf\u00e9";
    const std::string document = text.toJson().dump();
    const QByteArray latin1 = QString::fromStdString(document).toLatin1();
    const std::string circle = QByteArray::fromStdString(CircleObj().toJson().dump()).toBase64().toStdString();
    ComponentReadContext context;
    auto read = std::dynamic_pointer_cast<CCustomPaint>(
        componentFromCode("CustomPaint[paint=`" + latin1.toBase64().toStdString() + ":" + circle + "`]()", context));
    ASSERT_TRUE(read);
    ASSERT_EQ(read->paintObjects->size(), 2u);
    EXPECT_EQ(read->paintObjects->front()->toJson(), text.toJson());
    EXPECT_EQ(read->paintObjects->back()->name, "Circle");

    EXPECT_THROW(componentFromCode("CustomPaint[paint=`not base64!`]()", context), AppException);
}

TEST(CustomPaint, DeepCopiesCopyPaintObjectsAndLinkedCopiesShareThem)
{
    auto paint = newCustomPaint();
    paint->paintObjects->push_back(filledRect(1, 2, 3, 4, 0xFFFF0000));

    auto deep = std::dynamic_pointer_cast<CCustomPaint>(paint->clone(ParentRef(), true));
    ASSERT_TRUE(deep);
    EXPECT_NE(deep->paintObjects, paint->paintObjects);
    ASSERT_EQ(deep->paintObjects->size(), 1u);
    EXPECT_NE(deep->paintObjects->front(), paint->paintObjects->front());
    EXPECT_EQ(deep->paintObjects->front()->toJson(), paint->paintObjects->front()->toJson());
    deep->paintObjects->push_back(std::make_shared<CircleObj>());
    EXPECT_EQ(paint->paintObjects->size(), 1u);

    for (bool connect : {false, true}) {
        auto linked = std::dynamic_pointer_cast<CCustomPaint>(paint->clone(ParentRef(), false, connect));
        ASSERT_TRUE(linked);
        EXPECT_EQ(linked->paintObjects, paint->paintObjects);
        linked->paintObjects->push_back(std::make_shared<TriangleObj>());
        EXPECT_EQ(paint->paintObjects->back()->name, "Triangle");
        paint->paintObjects->pop_back();
        EXPECT_EQ(linked->paintObjects->size(), 1u);
    }
}

TEST(CustomPaint, PainterClassFileDrawsEachObjectAndParses)
{
    const PreviewDevice saved = selectedConfig();
    selectedConfig().width = 400;
    selectedConfig().height = 800;
    auto paint = newCustomPaint();
    paint->paintObjects->push_back(filledRect(40, 80, 200, 400, 0xFFFF0000));
    const std::string className = paint->painterClassName();
    EXPECT_EQ(className.rfind("Painter", 0), 0u) << className;

    EXPECT_EQ(paint->implCodeFor("shop"), "import 'package:flutter/material.dart';\n"
                                          "import 'package:shop/common/extensions.dart';\n"
                                          "import 'dart:math';\n"
                                          "\n"
                                          "class " + className + " extends CustomPainter {\n"
                                          "  @override\n"
                                          "  void paint(Canvas canvas, Size size) {\n"
                                          "    Paint paint = Paint();\n"
                                          "// Draw Rect \n" +
                                              paint->paintObjects->front()->dartCode() +
                                              "\n  }\n"
                                              "\n"
                                              "  @override\n"
                                              "  bool shouldRepaint(covariant CustomPainter oldDelegate) {\n"
                                              "    return false;\n"
                                              "  }\n"
                                              "}\n");

    // Every kind, turned and not, in one file the Dart grammar accepts.
    for (const char *kind : {"Circle", "SemiCircle", "Triangle", "Text"}) {
        Json json = paint->paintObjects->front()->toJson();
        json["name"] = kind;
        json["parameters"][7]["value"] = 15.0;
        paint->paintObjects->push_back(VykPaintObj::fromJson(json));
    }
    paint->paintObjects->push_back(std::make_shared<TextObj>());
    const std::string file = paint->implCodeFor("shop");
    EXPECT_EQ(dart_syntax::describeErrors(dart_syntax::checkDart(file)), "") << file;
    EXPECT_EQ(dart_syntax::describeErrors(dart_syntax::checkDart(newCustomPaint()->implCodeFor("shop"))), "");

    // The component's export calls the class the file declares.
    const std::string call = paint->exportCode();
    EXPECT_NE(call.find("painter:" + className + "()"), std::string::npos) << call;
    EXPECT_EQ(dart_syntax::describeErrors(dart_syntax::checkDartExpression(call)), "") << call;
    selectedConfig() = saved;
}

TEST(CustomPaint, RendersItsPaintObjectsInItsBox)
{
    testing::RenderHarness harness;
    auto paint = newCustomPaint();
    paint->onFreshAdded(); // as placed from the palette
    paint->paintObjects->push_back(filledRect(10, 10, 30, 20, 0xFFFF0000));
    // Reaches past the component's 100 x 100 box: clipped there.
    paint->paintObjects->push_back(filledRect(90, 50, 40, 10, 0xFF0000FF));
    paint->paintObjects->push_back(std::make_shared<TextObj>());
    harness.show(paint);
    const QImage image = harness.tester.renderImage();
    EXPECT_EQ(image.pixel(20, 20), qRgba(255, 0, 0, 255));
    EXPECT_EQ(image.pixel(95, 55), qRgba(0, 0, 255, 255));
    EXPECT_NE(image.pixel(105, 55), qRgba(0, 0, 255, 255));
}

} // namespace
} // namespace brevane
