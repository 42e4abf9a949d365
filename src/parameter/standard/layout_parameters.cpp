#include "parameter/parameters.h"
#include "parameter/standard/toolkit_values.h"
#include "toolkit/painting/edge_insets.h"
#include "toolkit/rendering/box_constraints.h"

#include <limits>

namespace brevane {

using namespace standard;
using toolkit::BoxConstraints;
using toolkit::EdgeInsets;

namespace {

constexpr double kInfinity = std::numeric_limits<double>::infinity();

// One side or axis of a padding: required, a non-negative number.
std::shared_ptr<SimpleParameter> insetSide(const std::string &name, std::optional<std::string> defaultCode,
                                           const char *icon)
{
    return simple({.name = name,
                   .info = named(name),
                   .required = true,
                   .defaultCode = std::move(defaultCode),
                   .config = halfWidth(icon, false),
                   .option = finitePositive()});
}

std::shared_ptr<SimpleParameter> constraintBound(const std::string &name, std::optional<std::string> defaultCode,
                                                 const char *icon)
{
    return simple({.name = name,
                   .info = named(name),
                   .required = true,
                   .defaultCode = std::move(defaultCode),
                   .config = halfWidth(icon, true)});
}

// Typing a value into "All" and moving to "Only" or "Symmetric" keeps it on
// every side.
void carryAllToSides(const ParameterPtr &previous, const ParameterPtr &next)
{
    if (!previous || !next || previous->displayName != std::optional<std::string>("All"))
        return;
    if (next->displayName != std::optional<std::string>("Only") &&
        next->displayName != std::optional<std::string>("Symmetric"))
        return;
    if (next->kind() != ParameterKind::complex)
        return;
    for (const ParameterPtr &side : static_cast<ComplexParameter &>(*next).params)
        carryCode(previous->compiler.code, *side);
}

// The "Expand" alternative: a switch in the panel whose code is always the
// toolkit's argument-free "BoxConstraints.expand()", so that the exported
// constraints match the preview's unbounded ones.
class ExpandConstraintsParameter : public SimpleParameter {
public:
    ExpandConstraintsParameter()
        : SimpleParameter("expand", "bool", true, ParameterInfo::inner("BoxConstraints.expand"), "true")
    {
        compiler.code.clear();
    }
    ExpandConstraintsParameter(const ExpandConstraintsParameter &) = default;
    ParameterPtr cloneParameter() const override { return std::make_shared<ExpandConstraintsParameter>(*this); }
    std::string exportCode(VykProject *) override
    {
        return generateCode ? info.className + "()" : std::string();
    }
    // Any "BoxConstraints.expand(...)" selects this alternative; it keeps no value of its own.
    bool fromCode(const std::string &, VykProject *) override { return true; }
};

// Leaving "Expand" for a group hands its code to the group's numbers.
void carryExpandCode(const ParameterPtr &previous, const ParameterPtr &next)
{
    if (!previous || !next || previous->kind() != ParameterKind::simple || next->kind() != ParameterKind::complex)
        return;
    for (const ParameterPtr &p : static_cast<ComplexParameter &>(*next).params)
        if (p->kind() == ParameterKind::simple)
            carryCode(previous->compiler.code, *p);
}

} // namespace

std::shared_ptr<SimpleParameter> Parameters::widthParameter(std::optional<VisualConfig> config,
                                                            std::optional<std::string> initial, InputOption options)
{
    return simple({.name = "w",
                   .info = named("width"),
                   .required = false,
                   .initialValue = std::move(initial),
                   .config = std::move(config),
                   .option = options});
}

std::shared_ptr<SimpleParameter> Parameters::heightParameter(std::optional<VisualConfig> config,
                                                             std::optional<std::string> initial)
{
    return simple({.name = "h",
                   .info = named("height"),
                   .required = false,
                   .initialValue = std::move(initial),
                   .config = std::move(config),
                   .option = finitePositive()});
}

std::shared_ptr<SimpleParameter> Parameters::toolbarHeight()
{
    auto p = heightParameter(std::nullopt, "55.0");
    p->withRequired(true);
    p->withDisplayName("toolbar-height");
    p->withInfo(named("toolbarHeight"));
    p->withDefaultValue(55.0);
    return p;
}

std::shared_ptr<SimpleParameter> Parameters::spacingParameter()
{
    auto p = widthParameter(std::nullopt, "10");
    p->withRequired(true);
    p->withDefaultValue(0.0);
    p->withNamedParamInfoAndSameDisplayName("spacing");
    return p;
}

std::shared_ptr<SimpleParameter> Parameters::flexParameter(std::optional<InputOption> inputOption)
{
    return simple({.name = "flex", .type = "int", .info = named("flex"), .required = true, .defaultCode = "1",
                   .option = inputOption.value_or(InputOption{})});
}

std::shared_ptr<SimpleParameter> Parameters::heightFactorParameter()
{
    return simple({.name = "height factor", .info = named("heightFactor"), .required = false,
                   .inputType = ParamInputType::sliderZeroToOne});
}

std::shared_ptr<SimpleParameter> Parameters::widthFactorParameter()
{
    return simple({.name = "width factor", .info = named("widthFactor"), .required = false,
                   .inputType = ParamInputType::sliderZeroToOne});
}

std::shared_ptr<SimpleParameter> Parameters::directionParameter(std::optional<std::string> name,
                                                                std::optional<std::string> displayName,
                                                                std::optional<std::string> icon,
                                                                std::optional<InputOption> inputOption,
                                                                std::optional<double> value)
{
    auto p = simple({.name = displayName.value_or(std::string()),
                     .info = name ? named(*name) : ParameterInfo::simple(),
                     .required = false,
                     .config = halfWidth(std::move(icon), displayName.has_value()),
                     .option = inputOption.value_or(InputOption{})});
    if (!displayName)
        p->displayName.reset();
    // Always a default, so it starts switched on.
    double v = value.value_or(0.0);
    p->withDefaultValue(v);
    p->initialValue.reset();
    p->enable = true;
    return p;
}

std::shared_ptr<ChoiceValueParameter> Parameters::alignmentParameter(const std::string &value)
{
    return keyChoice("alignment", "alignment", value, "Alignment.",
                     {"centerLeft", "center", "centerRight", "topCenter", "bottomCenter", "topLeft", "topRight",
                      "bottomLeft", "bottomRight"});
}

std::shared_ptr<ChoiceValueParameter> Parameters::mainAxisSizeParameter()
{
    return keyChoice("mainAxisSize", "mainAxisSize", "max", "MainAxisSize.", {"max", "min"});
}

std::shared_ptr<ChoiceValueParameter> Parameters::crossAxisAlignmentParameter()
{
    return keyChoice("crossAxisAlignment", "crossAxisAlignment", "center", "CrossAxisAlignment.",
                     {"start", "center", "end", "stretch", "baseline"});
}

std::shared_ptr<ChoiceValueParameter> Parameters::mainAxisAlignmentParameter()
{
    return keyChoice("mainAxisAlignment", "mainAxisAlignment", "start", "MainAxisAlignment.",
                     {"start", "center", "end", "spaceBetween", "spaceAround", "spaceEvenly"});
}

std::shared_ptr<ChoiceValueParameter> Parameters::axisParameter(bool required, std::optional<std::string> defaultKey)
{
    return keyChoice("direction", "direction", std::move(defaultKey), "Axis.", {"vertical", "horizontal"}, required);
}

std::shared_ptr<ChoiceValueParameter> Parameters::clipBehaviourParameter(std::optional<std::string> defaultKey)
{
    const bool required = defaultKey.has_value();
    return keyChoice("clip-behaviour", "clipBehavior", std::move(defaultKey), "Clip.",
                     {"none", "antiAlias", "antiAliasWithSaveLayer", "hardEdge"}, required);
}

std::shared_ptr<ChoiceValueParameter> Parameters::wrapAlignmentParameter()
{
    return keyChoice("wrap-alignment", "alignment", "start", "WrapAlignment.",
                     {"start", "center", "end", "spaceBetween", "spaceAround", "spaceEvenly"});
}

std::shared_ptr<ChoiceValueParameter> Parameters::wrapCrossAxisAlignmentParameter()
{
    return keyChoice("wrap-cross-alignment", "crossAxisAlignment", "start", "WrapCrossAlignment.",
                     {"start", "center", "end"});
}

std::shared_ptr<ChoiceValueParameter> Parameters::stackFitParameter()
{
    return choiceValue({.name = "fit",
                        .info = named("fit"),
                        .required = true,
                        .defaultKey = "loose",
                        .keys = {"expand", "loose", "passThrough"},
                        // The toolkit spells the pass-through fit "passthrough".
                        .codeOf = [](const std::string &key) {
                            return "StackFit." + (key == "passThrough" ? std::string("passthrough") : key);
                        }});
}

std::shared_ptr<ChoiceParameter> Parameters::paddingParameter(std::optional<double> allValue, bool required)
{
    auto all = simple({.name = "all",
                       .info = inner("EdgeInsets.all"),
                       .required = true,
                       .option = finitePositive(),
                       .evaluate = [](const Value &v) -> Value {
                           auto n = numberValue(v);
                           return n ? Value(EdgeInsets::all(*n)) : Value();
                       }});
    if (allValue) {
        all->withDefaultValue(*allValue);
        all->initialValue.reset();
    }
    auto only = complex({.name = "only",
                         .params = {insetSide("top", "0.0", "arrow_upward"), insetSide("left", "0.0", "arrow_back"),
                                    insetSide("bottom", "0.0", "arrow_downward"),
                                    insetSide("right", "0.0", "arrow_forward")},
                         .info = inner("EdgeInsets.only"),
                         .valueBuilder = [](const std::vector<ParameterPtr> &p) -> Value {
                             return EdgeInsets::only(numberOr(p[1], 0), numberOr(p[0], 0), numberOr(p[3], 0),
                                                     numberOr(p[2], 0));
                         }});
    auto symmetric = complex({.name = "symmetric",
                              .params = {insetSide("horizontal", std::nullopt, "horizontal_distribute"),
                                         insetSide("vertical", std::nullopt, "vertical_distribute")},
                              .info = inner("EdgeInsets.symmetric"),
                              .valueBuilder = [](const std::vector<ParameterPtr> &p) -> Value {
                                  return EdgeInsets::symmetric(numberOr(p[0], 0), numberOr(p[1], 0));
                              }});
    return choice({.name = "padding",
                   .options = {all, only, symmetric},
                   .info = named("padding"),
                   .required = required,
                   .defaultIndex = 0,
                   .id = "padding",
                   .onChange = carryAllToSides});
}

std::shared_ptr<ChoiceParameter> Parameters::marginParameter()
{
    auto p = paddingParameter();
    p->withDisplayName("margin");
    p->withInfo(named("margin"));
    return p;
}

std::shared_ptr<ChoiceParameter> Parameters::boxConstraintsParameter()
{
    auto tight = complex({.name = "tight",
                          .params = {constraintBound("width", std::nullopt, "width_normal"),
                                     constraintBound("height", std::nullopt, "height")},
                          .info = inner("BoxConstraints.tightFor"),
                          .valueBuilder = [](const std::vector<ParameterPtr> &p) -> Value {
                              return BoxConstraints::tightFor(numberOf(p[0]), numberOf(p[1]));
                          }});
    // The toolkit's loose constraints take a size: BoxConstraints.loose(Size(w,h,),).
    auto looseSize = complex({.params = {constraintBound("maxWidth", std::nullopt, "width_normal"),
                                         constraintBound("maxHeight", std::nullopt, "height")},
                              .info = inner("Size")});
    for (const ParameterPtr &p : looseSize->params)
        p->withInfo(std::nullopt);
    auto loose = complex({.name = "loose",
                          .params = {looseSize},
                          .info = inner("BoxConstraints.loose"),
                          .valueBuilder = [](const std::vector<ParameterPtr> &p) -> Value {
                              const auto &size = static_cast<ComplexParameter &>(*p[0]).params;
                              return BoxConstraints(0, numberOr(size[0], 0), 0, numberOr(size[1], 0));
                          }});
    auto expand = std::make_shared<ExpandConstraintsParameter>();
    expand->setEvaluate([](const Value &) -> Value { return BoxConstraints(kInfinity, kInfinity, kInfinity, kInfinity); });
    auto custom = complex({.name = "custom",
                           .params = {constraintBound("minWidth", "0.0", "width_normal"),
                                      constraintBound("maxWidth", "double.infinity", "width_wide"),
                                      constraintBound("minHeight", "0.0", "height"),
                                      constraintBound("maxHeight", "double.infinity", "height")},
                           .info = inner("BoxConstraints"),
                           .valueBuilder = [](const std::vector<ParameterPtr> &p) -> Value {
                               return BoxConstraints(numberOr(p[0], 0), numberOr(p[1], kInfinity), numberOr(p[2], 0),
                                                     numberOr(p[3], kInfinity));
                           }});
    return choice({.name = "constraints",
                   .options = {tight, loose, expand, custom},
                   .info = named("constraints"),
                   .required = false,
                   .id = "constraints",
                   .onChange = carryExpandCode});
}

std::shared_ptr<ComplexParameter> Parameters::sizeParameter(std::optional<double> defaultValue)
{
    auto w = directionParameter(std::nullopt, "W", std::nullopt, std::nullopt, defaultValue.value_or(0.0));
    auto h = directionParameter(std::nullopt, "H", std::nullopt, std::nullopt, defaultValue.value_or(0.0));
    w->withRequired(true);
    h->withRequired(true);
    return complex({.name = "size",
                    .params = {w, h},
                    .info = inner("Size", "preferredSize"),
                    .required = true,
                    .valueBuilder = [](const std::vector<ParameterPtr> &p) -> Value {
                        return toolkit::Size(numberOr(p[0], 0), numberOr(p[1], 0));
                    }});
}

} // namespace brevane
