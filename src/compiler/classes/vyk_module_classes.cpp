#include "compiler/classes/vyk_module_classes.h"

#include "compiler/classes/vyk_canvas.h"

#include "compiler/classes/host_function.h"
#include "compiler/classes/vyk_class.h"
#include "compiler/classes/vyk_core_errors.h"
#include "compiler/classes/vyk_timer.h"
#include "compiler/function_processor.h"
#include "compiler/processor/processor.h"
#include "compiler/vyk_variable.h"

#include <cmath>
#include <cstdio>

namespace brevane {

using vyk::Value;

namespace {

std::shared_ptr<VykFunction> function(const std::string &name, std::vector<VykArgument> arguments,
                                      const DataType &returnType, VykFunction::HostCall call = nullptr)
{
    return hostFunction(name, std::move(arguments), returnType, std::move(call));
}

int64_t colorValue(VykInstance *instance)
{
    auto v = instance ? instance->fieldValue("value") : std::nullopt;
    return v && v->isInt() ? v->asInt() : 0;
}

Value newColor(Processor *scope, int64_t argb)
{
    return moduleClass("Color")->createInstance(scope, {Value::integer(argb & 0xFFFFFFFF)});
}

std::shared_ptr<VykClass> makeColor()
{
    VykClass::CreateArgs args;
    args.vars.set("value", hostField("value", DataType::intType(), false));
    args.funs.push_back(function("Color", {placedArgument("this.value", DataType::intType())}, DataType::vykInstance("Color")));
    args.funs.push_back(function("toString", {}, DataType::stringType(),
                                 [](std::vector<Value> &, VykInstance *self, Processor *) {
                                     char text[32];
                                     std::snprintf(text, sizeof text, "Color(0x%08llx)",
                                                   static_cast<unsigned long long>(colorValue(self) & 0xFFFFFFFF));
                                     return Value::utf8(text);
                                 }));
    args.funs.push_back(function("withAlpha", {placedArgument("a", DataType::intType())}, DataType::vykInstance("Color"),
                                 [](std::vector<Value> &a, VykInstance *self, Processor *scope) {
                                     int64_t alpha = a.empty() || !a[0].isInt() ? 0 : a[0].asInt();
                                     return newColor(scope, ((alpha & 0xFF) << 24) | (colorValue(self) & 0x00FFFFFF));
                                 }));
    args.funs.push_back(function("withOpacity", {placedArgument("opacity", DataType::doubleType())},
                                 DataType::vykInstance("Color"),
                                 [](std::vector<Value> &a, VykInstance *self, Processor *scope) {
                                     double opacity = a.empty() || !a[0].isNum() ? 0 : a[0].asNum();
                                     if (!(opacity >= 0.0 && opacity <= 1.0))
                                         throw VykProcessError("Invalid opacity " + std::to_string(opacity)
                                                                   + ": it must lie between 0.0 and 1.0",
                                                               "Color", VykProcessErrorType::runtimeError);
                                     int64_t alpha = std::llround(255.0 * opacity);
                                     return newColor(scope, (alpha << 24) | (colorValue(self) & 0x00FFFFFF));
                                 }));
    args.converter = std::make_shared<ColorConverter>();
    return VykClass::create("Color", std::move(args));
}

std::shared_ptr<VykClass> makePaint()
{
    VykClass::CreateArgs args;
    args.vars.set("color", hostField("color", DataType::vykInstance("Color"), true));
    args.vars.set("strokeWidth", hostField("strokeWidth", DataType::doubleType(), true));
    args.vars.set("strokeCap", hostField("strokeCap", DataType::stringType(), true));
    args.vars.set("strokeJoin", hostField("strokeJoin", DataType::stringType(), true));
    args.vars.set("style", hostField("style", DataType::dynamicType(), true));
    args.converter = std::make_shared<PaintConverter>();
    return VykClass::create("Paint", std::move(args));
}

std::shared_ptr<VykClass> makeRect()
{
    VykClass::CreateArgs args;
    for (const char *edge : {"left", "top", "right", "bottom"})
        args.vars.set(edge, hostField(edge, DataType::doubleType(), true));
    args.funs.push_back(function("Rect.fromLTRB",
                                 {placedArgument("this.left", DataType::doubleType(), true),
                                  placedArgument("this.top", DataType::doubleType(), true),
                                  placedArgument("this.right", DataType::doubleType(), true),
                                  placedArgument("this.bottom", DataType::doubleType(), true)},
                                 DataType::vykInstance("Rect")));
    args.funs.push_back(function("Rect.fromPoints", {placedArgument("a", DataType::dynamicType()), placedArgument("b", DataType::dynamicType())},
                                 DataType::vykInstance("Rect"),
                                 [](std::vector<Value> &, VykInstance *, Processor *) -> Value {
                                     throw VykProcessError("Rect.fromPoints is not supported; use Rect.fromLTRB",
                                                           "Rect", VykProcessErrorType::runtimeError);
                                 }));
    args.converter = std::make_shared<RectConverter>();
    return VykClass::create("Rect", std::move(args));
}

} // namespace

const VykModuleClasses &vykModuleClasses()
{
    static const VykModuleClasses table = [] {
        VykModuleClasses t;
        for (auto cls : {makeColor(), makePaint(), makeRect(), makeCanvasClass(), makeSizeClass()})
            t.vykClasses[cls->name] = cls;
        t.vykClasses["Timer"] = makeTimerClass();
        for (auto &cls : coreErrorClasses())
            t.vykClasses[cls->name] = cls;
        for (auto &en : builtInEnums())
            t.vykEnums[en->name] = en;
        return t;
    }();
    return table;
}

std::shared_ptr<VykClass> moduleClass(const std::string &name)
{
    const auto &table = vykModuleClasses().vykClasses;
    auto it = table.find(name);
    return it == table.end() ? nullptr : it->second;
}

std::shared_ptr<VykEnum> moduleEnum(const std::string &name)
{
    const auto &table = vykModuleClasses().vykEnums;
    auto it = table.find(name);
    return it == table.end() ? nullptr : it->second;
}

} // namespace brevane
