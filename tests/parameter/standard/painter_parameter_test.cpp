#include "../parameter_test_fixture.h"
#include "components/built_in/painter_wrapper.h"
#include "parameter/parameters.h"
#include "toolkit/painting/canvas.h"

#include <QtGui/QImage>
#include <QtGui/QPainter>

#include <gtest/gtest.h>

namespace brevane {
namespace {

using toolkit::CustomPainter;

class PainterParameter : public testing::ParameterFixture {
protected:
    void SetUp() override
    {
        ParameterFixture::SetUp();
        // Declarations of other tests would shadow the built-in classes.
        for (const char *name : {"Canvas", "Size", "Paint", "Rect", "Color"})
            Processor::classes().erase(name);
        Processor::structureChanged();
    }

    // The painter the parameter gives for `code`; null when it gives none.
    static std::shared_ptr<const CustomPainter> painterFor(const std::string &code)
    {
        auto parameter = std::static_pointer_cast<CodeParameter>(Parameters::painterParameter());
        if (!code.empty())
            parameter->actionCode = code;
        ParamValue value = parameter->value();
        const auto *painter = std::any_cast<std::shared_ptr<const CustomPainter>>(&value);
        return painter ? *painter : nullptr;
    }

    // A 20 by 10 transparent image painted by `painter`.
    static QImage paintedBy(const CustomPainter &painter)
    {
        QImage image(20, 10, QImage::Format_ARGB32_Premultiplied);
        image.fill(Qt::transparent);
        QPainter qp(&image);
        toolkit::Canvas canvas(&qp);
        painter.paint(canvas, toolkit::Size(20, 10));
        EXPECT_EQ(canvas.saveCount(), 1);
        qp.end();
        return image;
    }
};

TEST_F(PainterParameter, UserCodePaintsWithCanvasAndSize)
{
    auto painter = painterFor("void paint(Canvas canvas, Size size) {\n"
                              "  var p = Paint();\n"
                              "  p.color = Color(0xFFFF0000);\n"
                              "  canvas.drawRect(Rect.fromLTRB(0.0, 0.0, size.width / 2, size.height), p);\n"
                              "}\n"
                              "bool shouldRepaint(painter) => false;");
    ASSERT_TRUE(painter);
    QImage image = paintedBy(*painter);
    EXPECT_EQ(image.pixel(2, 5), qRgba(255, 0, 0, 255));
    EXPECT_EQ(qAlpha(image.pixel(15, 5)), 0);
    EXPECT_FALSE(painter->shouldRepaint(*painter));

    // The code runs again for each value: two values are two painters.
    EXPECT_NE(painterFor("void paint(Canvas canvas, Size size) {}"), painterFor("void paint(Canvas canvas, Size size) {}"));
}

TEST_F(PainterParameter, TemplateAndMissingFunctionsPaintNothingAndRepaint)
{
    for (const std::string code : {std::string(), std::string("int unrelated() => 1;")}) {
        auto painter = painterFor(code);
        ASSERT_TRUE(painter) << code;
        QImage image = paintedBy(*painter);
        EXPECT_EQ(qAlpha(image.pixel(5, 5)), 0) << code;
        EXPECT_TRUE(painter->shouldRepaint(*painter)) << code;
    }
}

TEST_F(PainterParameter, FailingCodeNeitherThrowsNorLeavesTheCanvasChanged)
{
    // A failure after a save: the paint stops and the canvas is restored.
    auto painter = painterFor("void paint(Canvas canvas, Size size) {\n"
                              "  canvas.save();\n"
                              "  canvas.translate(5, 0);\n"
                              "  canvas.drawRect(1, 2);\n"
                              "}\n"
                              "bool shouldRepaint(painter) => 'yes';");
    ASSERT_TRUE(painter);
    EXPECT_NO_THROW(paintedBy(*painter));
    // An answer that is no bool repaints.
    EXPECT_TRUE(painter->shouldRepaint(*painter));

    // Code that does not run gives no painter at all.
    EXPECT_FALSE(painterFor("void paint(Canvas canvas, Size size) {"));
}

} // namespace
} // namespace brevane
