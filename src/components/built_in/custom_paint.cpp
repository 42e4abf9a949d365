#include "components/built_in/custom_paint.h"

#include "components/rendering/kind_parameter.h"
#include "components/rendering/render_values.h"
#include "models/vyk_ui_core/component/processor_provider.h"
#include "parameter/parameters.h"
#include "parameter/string_operation.h"
#include "toolkit/widgets/basic.h"
#include "toolkit/widgets/stack.h"

#include <cmath>
#include <functional>

namespace brevane {

namespace {

std::vector<ParameterPtr> customPaintParameters()
{
    auto size = Parameters::sizeParameter(100.0);
    size->info = ParameterInfo::inner("Size", "size");
    return {Parameters::painterParameter(), size};
}

// Lengths a box can take: what cannot be drawn is an empty box.
double extent(double value)
{
    return std::isfinite(value) && value > 0 ? value : 0.0;
}

} // namespace

CCustomPaint::CCustomPaint() : Component("CustomPaint", customPaintParameters()) {}

CodeParameter *CCustomPaint::painterParameter() const
{
    return parameters.empty() ? nullptr : dynamic_cast<CodeParameter *>(parameters.front().get());
}

std::string CCustomPaint::painterClassName() const
{
    const CodeParameter *painter = painterParameter();
    if (!painter)
        return "Painter";
    // The same number the parameter's export writes after the name.
    const size_t identity = std::hash<const void *>()(static_cast<const void *>(painter));
    return StringOperation::toCamelCase(painter->displayName.value_or("")) + std::to_string(identity);
}

std::string CCustomPaint::implCodeFor(const std::string &packageName) const
{
    std::string body;
    for (const auto &object : *paintObjects) {
        if (!object)
            continue;
        if (!body.empty())
            body += "\n";
        body += "// Draw " + object->name + " \n" + object->dartCode();
    }
    return "import 'package:flutter/material.dart';\n"
           "import 'package:" +
           packageName +
           "/common/extensions.dart';\n"
           "import 'dart:math';\n"
           "\n"
           "class " +
           painterClassName() +
           " extends CustomPainter {\n"
           "  @override\n"
           "  void paint(Canvas canvas, Size size) {\n"
           "    Paint paint = Paint();\n" +
           body +
           "\n  }\n"
           "\n"
           "  @override\n"
           "  bool shouldRepaint(covariant CustomPainter oldDelegate) {\n"
           "    return false;\n"
           "  }\n"
           "}\n";
}

std::shared_ptr<const toolkit::Widget> CCustomPaint::create(toolkit::Element &context)
{
    using namespace toolkit;
    static const KindParameter painterArgument("painter"), sizeArgument("size");
    Processor *scope = ProcessorProvider::maybeOf(context).get();

    const ParamValue painted = renderValue(painterArgument.in(*this), scope);
    const auto *codePainter = paramAs<std::shared_ptr<const CustomPainter>>(painted);
    const ParamValue sized = renderValue(sizeArgument.in(*this), scope);
    const auto *area = paramAs<Size>(sized);

    WidgetList layers;
    layers.reserve(paintObjects->size() + 1);
    layers.push_back(CustomPaint::make({.painter = codePainter ? *codePainter : nullptr,
                                        .size = area ? Size(extent(area->width()), extent(area->height()))
                                                     : Size(0, 0)}));
    for (const auto &object : *paintObjects) {
        auto *shape = dynamic_cast<DefinedShapeObj *>(object.get());
        if (!shape)
            continue;
        const toolkit::Rect box = shape->boundary();
        const Size preferred = shape->size();
        layers.push_back(Positioned::make(
            {.left = std::isfinite(box.left()) ? box.left() : 0.0,
             .top = std::isfinite(box.top()) ? box.top() : 0.0,
             .width = extent(box.width()),
             .height = extent(box.height()),
             .child = CustomPaint::make({.painter = shape->painter(),
                                         .size = Size(extent(preferred.width()), extent(preferred.height()))})}));
    }
    return ClipRect::make({.child = Stack::make({.children = std::move(layers)})});
}

} // namespace brevane
