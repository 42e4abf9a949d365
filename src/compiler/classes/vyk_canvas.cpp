#include "compiler/classes/vyk_canvas.h"

#include "compiler/classes/host_function.h"
#include "compiler/classes/vyk_class.h"
#include "compiler/classes/vyk_module_classes.h"
#include "compiler/function_processor.h"
#include "compiler/processor/processor.h"
#include "compiler/processor/vyk_process_error.h"
#include "compiler/vyk_variable.h"

#include <variant>

namespace brevane {

using vyk::Value;

namespace {

[[noreturn]] void fail(const std::string &message, VykProcessErrorType type = VykProcessErrorType::typeError)
{
    throw VykProcessError(message, "Canvas", type);
}

VykArgument optionalPlaced(const std::string &name, const DataType &type)
{
    return VykArgument(name, type, VykArgumentType::optionalPlaced, Value(), true);
}

std::shared_ptr<VykFunction> method(const std::string &name, std::vector<VykArgument> arguments,
                                    VykFunction::HostCall call)
{
    return hostFunction(name, std::move(arguments), DataType::voidType(), std::move(call));
}

// The surface of a Canvas instance; drawing after the paint ended fails.
VykCanvasSurface &surfaceOf(VykInstance *self)
{
    std::optional<Value> dart = self ? self->fieldValue("_dart") : std::nullopt;
    auto *handle = dart && dart->kind() == Value::Kind::host ? dart->as<VykCanvasHandle>() : nullptr;
    if (!handle)
        fail("This Canvas was not made by a painter.", VykProcessErrorType::runtimeError);
    if (!handle->surface)
        fail("A Canvas can only be drawn on while its painter paints.", VykProcessErrorType::runtimeError);
    return *handle->surface;
}

// The host value of an argument that must be an instance of `className`.
template<class T>
T hostArgument(const std::vector<Value> &args, size_t index, const char *className, const char *argument)
{
    const Value *v = index < args.size() ? &args[index] : nullptr;
    auto *instance = v && v->isInstance() ? v->as<VykInstance>() : nullptr;
    if (instance && instance->vykClass && instance->vykClass->name == className) {
        HostValue host = instance->toDart();
        if (const T *t = std::get_if<T>(&host))
            return *t;
    }
    fail(std::string("Invalid Argument \"") + argument + "\". expected \"" + className + "\"");
}

double numberArgument(const std::vector<Value> &args, size_t index, const char *argument)
{
    if (index < args.size() && args[index].isNum())
        return args[index].isInt() ? double(args[index].asInt()) : args[index].asDouble();
    fail(std::string("Invalid Argument \"") + argument + "\". expected \"double\"");
}

} // namespace

Value newCanvasInstance(Processor *scope, const std::shared_ptr<VykCanvasHandle> &handle)
{
    Value canvas = moduleClass("Canvas")->createInstance(scope, {});
    if (Value *dart = canvas.as<VykInstance>()->field("_dart"))
        *dart = Value::object(Value::Kind::host, handle);
    return canvas;
}

Value newSizeInstance(Processor *scope, double width, double height)
{
    return moduleClass("Size")->createInstance(scope, {Value::floating(width), Value::floating(height)});
}

std::shared_ptr<VykClass> makeCanvasClass()
{
    const DataType rect = DataType::vykInstance("Rect");
    const DataType paint = DataType::vykInstance("Paint");
    const DataType number = DataType::doubleType();
    VykClass::CreateArgs args;
    args.vars.set("_dart", hostField("_dart", DataType::dynamicType(), true));
    args.funs.push_back(method("drawRect", {placedArgument("rect", rect), placedArgument("paint", paint)},
                               [](std::vector<Value> &a, VykInstance *self, Processor *) {
                                   surfaceOf(self).drawRect(hostArgument<HostRect>(a, 0, "Rect", "rect"),
                                                            hostArgument<HostPaint>(a, 1, "Paint", "paint"));
                                   return Value();
                               }));
    args.funs.push_back(method("drawOval", {placedArgument("rect", rect), placedArgument("paint", paint)},
                               [](std::vector<Value> &a, VykInstance *self, Processor *) {
                                   surfaceOf(self).drawOval(hostArgument<HostRect>(a, 0, "Rect", "rect"),
                                                            hostArgument<HostPaint>(a, 1, "Paint", "paint"));
                                   return Value();
                               }));
    args.funs.push_back(method("drawColor", {placedArgument("color", DataType::vykInstance("Color"))},
                               [](std::vector<Value> &a, VykInstance *self, Processor *) {
                                   surfaceOf(self).drawColor(hostArgument<HostColor>(a, 0, "Color", "color"));
                                   return Value();
                               }));
    args.funs.push_back(method("save", {}, [](std::vector<Value> &, VykInstance *self, Processor *) {
        surfaceOf(self).save();
        return Value();
    }));
    args.funs.push_back(method("restore", {}, [](std::vector<Value> &, VykInstance *self, Processor *) {
        surfaceOf(self).restore();
        return Value();
    }));
    args.funs.push_back(method("translate", {placedArgument("dx", number), placedArgument("dy", number)},
                               [](std::vector<Value> &a, VykInstance *self, Processor *) {
                                   surfaceOf(self).translate(numberArgument(a, 0, "dx"), numberArgument(a, 1, "dy"));
                                   return Value();
                               }));
    args.funs.push_back(method("rotate", {placedArgument("radians", number)},
                               [](std::vector<Value> &a, VykInstance *self, Processor *) {
                                   surfaceOf(self).rotate(numberArgument(a, 0, "radians"));
                                   return Value();
                               }));
    args.funs.push_back(method("scale", {placedArgument("sx", number), optionalPlaced("sy", number)},
                               [](std::vector<Value> &a, VykInstance *self, Processor *) {
                                   const double sx = numberArgument(a, 0, "sx");
                                   // One factor scales both axes, as in Dart.
                                   const bool both = a.size() < 2 || a[1].isNull();
                                   surfaceOf(self).scale(sx, both ? sx : numberArgument(a, 1, "sy"));
                                   return Value();
                               }));
    return VykClass::create("Canvas", std::move(args));
}

std::shared_ptr<VykClass> makeSizeClass()
{
    VykClass::CreateArgs args;
    args.vars.set("width", hostField("width", DataType::doubleType(), false));
    args.vars.set("height", hostField("height", DataType::doubleType(), false));
    auto constructor = std::make_shared<VykFunction>(
        "Size", std::string(),
        std::vector<VykArgument>{placedArgument("this.width", DataType::doubleType()),
                                 placedArgument("this.height", DataType::doubleType())});
    constructor->returnType = DataType::vykInstance("Size");
    args.funs.push_back(constructor);
    return VykClass::create("Size", std::move(args));
}

} // namespace brevane
