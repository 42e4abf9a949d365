#include "compiler/classes/vyk_canvas.h"

#include "compiler/classes/vyk_class.h"
#include "compiler/classes/vyk_module_classes.h"
#include "compiler/processor/processor.h"
#include "compiler/processor/runtime.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <sstream>

using namespace brevane;
using vyk::Value;
using ::testing::HasSubstr;

namespace {

// Writes down each drawing call.
class RecordingSurface : public VykCanvasSurface {
public:
    void drawRect(const HostRect &r, const HostPaint &p) override { log << "rect " << r.left << "," << r.top << "," << r.right << "," << r.bottom << " w" << p.strokeWidth << ";"; }
    void drawOval(const HostRect &r, const HostPaint &) override { log << "oval " << r.right << ";"; }
    void drawColor(const HostColor &c) override { log << "color " << c.red << ";"; }
    void save() override { log << "save;"; }
    void restore() override { log << "restore;"; }
    void translate(double dx, double dy) override { log << "translate " << dx << "," << dy << ";"; }
    void rotate(double r) override { log << "rotate " << r << ";"; }
    void scale(double sx, double sy) override { log << "scale " << sx << "," << sy << ";"; }
    std::ostringstream log;
};

class CanvasClasses : public ::testing::Test {
protected:
    void SetUp() override
    {
        // Declarations of other tests would shadow the built-in classes.
        for (const char *name : {"Canvas", "Size", "Paint", "Rect", "Color"})
            Processor::classes().erase(name);
        Processor::structureChanged();
        scope = Processor::build("CanvasTest");
        scope->onEvent = [](const ProcessorEvent &) {};
        handle->surface = &surface;
        scope->declareVariable("canvas", newCanvasInstance(scope.get(), handle), DataType::vykInstance("Canvas"),
                               false, false);
        scope->declareVariable("size", newSizeInstance(scope.get(), 40, 20), DataType::vykInstance("Size"), false,
                               false);
    }
    std::string run(const std::string &code)
    {
        try {
            scope->executeCode(code);
            return surface.log.str();
        } catch (const VykProcessError &e) {
            return "error: " + e.message();
        }
    }
    std::shared_ptr<Processor> scope;
    RecordingSurface surface;
    std::shared_ptr<VykCanvasHandle> handle = std::make_shared<VykCanvasHandle>();
};

TEST_F(CanvasClasses, BothAreBuiltInClasses)
{
    EXPECT_TRUE(moduleClass("Canvas"));
    EXPECT_TRUE(moduleClass("Size"));
    Value size = scope->process("size.width + size.height", ProcessorConfig{}).value;
    EXPECT_EQ(size.asDouble(), 60.0);
    EXPECT_EQ(scope->process("Size(3, 4).height", ProcessorConfig{}).value.asDouble(), 4.0);
}

TEST_F(CanvasClasses, DrawingCallsReachTheSurface)
{
    EXPECT_EQ(run("var p = Paint(); p.strokeWidth = 2;"
                  "canvas.save(); canvas.translate(1, 2.5); canvas.rotate(0.5); canvas.scale(2); canvas.scale(2, 3);"
                  "canvas.drawRect(Rect.fromLTRB(0, 0, size.width, size.height), p);"
                  "canvas.drawOval(Rect.fromLTRB(0, 0, 5, 5), p); canvas.drawColor(Color(0xFFFF0000));"
                  "canvas.restore();"),
              "save;translate 1,2.5;rotate 0.5;scale 2,2;scale 2,3;rect 0,0,40,20 w2;oval 5;color 1;restore;");
}

TEST_F(CanvasClasses, BadArgumentsAndALateCanvasFail)
{
    EXPECT_THAT(run("canvas.drawRect(1, Paint());"), HasSubstr("error: Invalid Argument \"rect\". expected \"Rect\""));
    EXPECT_THAT(run("canvas.drawRect(Rect.fromLTRB(0, 0, 1, 1), Color(0));"),
                HasSubstr("error: Invalid Argument \"paint\". expected \"Paint\""));
    // The painter detaches the surface when its paint ends.
    handle->surface = nullptr;
    EXPECT_EQ(run("canvas.save();"), "error: A Canvas can only be drawn on while its painter paints.");
    EXPECT_EQ(surface.log.str(), "");
}

} // namespace
