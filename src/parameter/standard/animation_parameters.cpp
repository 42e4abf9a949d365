#include "parameter/standard/animation_parameters.h"

#include "parameter/parameters.h"
#include "parameter/standard/basic_stand_ins.h"
#include "parameter/standard/value_reading.h"
#include "parameter/string_operation.h"
#include "parameter/code_input_parameter.h"
#include "toolkit/scrolling/sliver_grid.h"

namespace brevane {


namespace {

using P = AnimationEffect::Property;

std::shared_ptr<SimpleParameter> durationCode(const char *name, const char *type, const char *defaultCode,
                                              const char *code)
{
    // The default is what the parameter yields while switched off; the code
    // text is what a new entry starts with.
    auto p = std::make_shared<SimpleParameter>(name, type, true, ParameterInfo::named(name, true),
                                               std::string(defaultCode));
    p->compiler.code = code;
    return p;
}

// A grid setting: an optional named argument shown under its own name.
std::shared_ptr<SimpleParameter> gridNumber(std::shared_ptr<SimpleParameter> p, const char *name, bool required,
                                            std::optional<std::string> defaultValue)
{
    p->withNamedParamInfoAndSameDisplayName(name);
    p->withRequired(required);
    if (defaultValue) {
        p->withDefaultValue(*defaultValue);
        if (!p->initialValue)
            p->initialValue = defaultValue;
    }
    return p;
}

} // namespace

const std::vector<AnimationEffect> &animationEffects()
{
    static const std::vector<AnimationEffect> effects{
        {"slideLeftToRight", P::slideX, -1, 0, ".slideX(begin: -1, end: 0,"},
        {"slideRightToLeft", P::slideX, 1, 0, ".slideX(begin: 1, end: 0,"},
        {"slideTopToBottom", P::slideY, -1, 0, ".slideY(begin: -1, end: 0,"},
        {"slideBottomToTop", P::slideY, 1, 0, ".slideY(begin: 1, end: 0,"},
        {"fadeIn", P::opacity, 0, 1, ".fadeIn("},
        {"fadeOut", P::opacity, 1, 0, ".fadeOut("},
        {"scaleUp", P::scaleXY, 0, 1, ".scaleXY(begin:0, end: 1,"},
        {"scaleDown", P::scaleXY, 2, 1, ".scaleXY(begin:2, end: 1,"},
        {"scaleUpHorizontal", P::scaleX, 0, 1, ".scaleX(begin:0, end: 1,"},
        {"scaleDownHorizontal", P::scaleX, 2, 1, ".scaleX(begin:2, end: 1,"},
        {"scaleUpVertical", P::scaleY, 0, 1, ".scaleY(begin:0, end: 1,"},
        {"scaleDownVertical", P::scaleY, 2, 1, ".scaleY(begin:2, end: 1,"},
        {"saturate", P::saturation, 0, 1, ".saturate("},
        {"desaturate", P::saturation, 1, 0, ".desaturate("},
    };
    return effects;
}

const AnimationEffect *findAnimationEffect(std::string_view key)
{
    for (const auto &e : animationEffects())
        if (key == e.key)
            return &e;
    return nullptr;
}

ParameterPtr Parameters::animationDelayParameter()
{
    return durationCode("delay", "Duration", "Duration.zero", "Duration.zero");
}

ParameterPtr Parameters::animationDurationParameter()
{
    return durationCode("duration", "Duration", "Duration.zero", "Duration(milliseconds: 250)");
}

ParameterPtr Parameters::curveParameter()
{
    return durationCode("curve", "dynamic", "Curves.linear", "Curves.linear");
}

ParameterPtr Parameters::animationParameter()
{
    std::vector<std::pair<std::string, std::string>> types;
    for (const auto &e : animationEffects())
        types.emplace_back(e.key, e.key);
    auto type = std::make_shared<ChoiceValueParameter>(std::nullopt, "Animation Type", std::move(types), false);
    return std::make_shared<ComplexParameter>(
        std::vector<ParameterPtr>{type, animationDurationParameter(), animationDelayParameter(), curveParameter()},
        std::nullopt, true);
}

ParameterPtr Parameters::animationsParameter()
{
    auto list = std::make_shared<ListParameter>([] { return animationParameter(); }, std::string("Animations"), true);
    auto group = std::make_shared<ComplexParameter>(std::vector<ParameterPtr>{animationDelayParameter(), list},
                                                    std::string("Animations"), false, ParameterInfo::simple(),
                                                    false);
    // The component writes the animation chain itself.
    group->generateCode = false;
    return group;
}

std::string animationChainCode(const ComplexParameter &group,
                               const std::function<std::string(const Parameter &)> &codeOf)
{
    if (!group.enable || group.params.size() < 2)
        return {};
    std::string code = ".animate(";
    // A code of one character cannot be a delay (a stray "," or blank).
    if (const std::string delay = codeOf(*group.params[0]); delay.size() > 1)
        code += delay;
    code += ")";
    const auto *list = dynamic_cast<const ListParameter *>(group.params[1].get());
    if (!list)
        return code;
    for (const auto &item : list->params) {
        const auto *entry = dynamic_cast<const ComplexParameter *>(item.get());
        if (!entry || entry->params.size() < 4)
            continue;
        const auto *type = dynamic_cast<const ChoiceValueParameter *>(entry->params[0].get());
        if (!type || !type->selectedKey.is_string())
            continue;
        const AnimationEffect *effect = findAnimationEffect(type->selectedKey.get<std::string>());
        if (!effect)
            continue;
        code += effect->codeStart;
        // Arguments that write nothing are left out rather than leaving an
        // empty slot between two commas.
        std::string arguments;
        for (size_t i = 1; i < 4; ++i) {
            const std::string argument = codeOf(*entry->params[i]);
            if (argument.empty())
                continue;
            if (!arguments.empty())
                arguments += ",";
            arguments += argument;
        }
        code += arguments;
        code += arguments.empty() ? ")" : ",)";
    }
    return code;
}

ParameterPtr Parameters::scrollPhysicsParameter()
{
    std::vector<std::pair<std::string, std::string>> options;
    for (const char *key : {"AlwaysScrollableScrollPhysics", "BouncingScrollPhysics", "ClampingScrollPhysics",
                            "RangeMaintainingScrollPhysics", "NeverScrollableScrollPhysics"})
        options.emplace_back(key, std::string(key) + "()");
    auto p = std::make_shared<ChoiceValueParameter>(std::nullopt, "physics", std::move(options), false,
                                                    ParameterInfo::named("physics", true));
    p->getCode = [](const std::string &key) { return key + "()"; };
    p->fromCodeToKey = [](const std::string &code) -> std::optional<std::string> {
        return scrollPhysicsKeyFromCode(code);
    };
    return p;
}

std::string scrollPhysicsKeyFromCode(const std::string &code)
{
    return code.size() >= 2 ? code.substr(0, code.size() - 2) : std::string();
}

ParameterPtr Parameters::sliverDelegate()
{
    using standard::finiteMinimum;
    const auto width = [](const char *initial, standard::InputOption option) {
        return widthParameter(std::nullopt, initial, option);
    };
    const auto extent = [] {
        auto p = nullableDoubleParameter("mainAxisExtent");
        p->options = std::make_shared<FinitePositiveInput>();
        return gridNumber(p, "mainAxisExtent", false, std::nullopt);
    };
    // Each option's value is the toolkit delegate of its class.
    const auto option = [](std::vector<ParameterPtr> params, const char *name, const char *className, int index) {
        auto group = std::make_shared<ComplexParameter>(std::move(params), std::string(name), true,
                                                        ParameterInfo::inner(className), true);
        group->valueBuilder = [index](const std::vector<ParameterPtr> &sub) -> ParamValue {
            std::vector<std::any> values;
            for (const auto &p : sub)
                values.push_back(p ? p->value() : std::any());
            return sliverDelegateValue(index, values);
        };
        return group;
    };
    const standard::InputOption positive{standard::InputOption::Kind::finitePositive};
    auto fixed = option(
        {
            gridNumber(flexParameter(finiteMinimum(1)), "crossAxisCount", true, "2"),
            gridNumber(widthParameter(), "mainAxisSpacing", true, "0.0"),
            gridNumber(width("0.0", positive), "crossAxisSpacing", true, "0.0"),
            gridNumber(width("1.0", finiteMinimum(0.01)), "childAspectRatio", true, "1.0"),
            extent(),
        },
        "Fixed cross count", "SliverGridDelegateWithFixedCrossAxisCount", 0);
    auto byWidth = option(
        {
            gridNumber(width("200.0", finiteMinimum(1.0)), "maxCrossAxisExtent", true, "200.0"),
            gridNumber(width("0.0", positive), "mainAxisSpacing", true, "0.0"),
            gridNumber(width("0.0", positive), "crossAxisSpacing", true, "0.0"),
            gridNumber(width("1.0", finiteMinimum(0.01)), "childAspectRatio", true, "1.0"),
            extent(),
        },
        "By individual width", "SliverGridDelegateWithMaxCrossAxisExtent", 1);
    auto choice = std::make_shared<ChoiceParameter>(std::vector<ParameterPtr>{fixed, byWidth}, std::nullopt, true, 1,
                                                    ParameterInfo::named("gridDelegate", true));
    choice->llmChoice = [](const Json &values) -> std::optional<int> {
        std::map<std::string, std::string> arguments;
        if (values.is_object())
            for (auto it = values.begin(); it != values.end(); ++it)
                arguments.emplace(it.key(), std::string());
        return sliverDelegateChoice(arguments);
    };
    return choice;
}

int sliverDelegateChoice(const std::map<std::string, std::string> &arguments)
{
    bool crossCount = false;
    for (const auto &[key, value] : arguments) {
        const std::string lower = StringOperation::toLower(key);
        if (lower == "maxcrossaxisextent")
            return 1;
        crossCount = crossCount || lower == "crossaxiscount";
    }
    return crossCount ? 0 : 1;
}

} // namespace brevane

namespace brevane {

std::shared_ptr<toolkit::SliverGridDelegate> sliverDelegateValue(int option, const std::vector<std::any> &values)
{
    using namespace standard_values;
    const auto read = [&](size_t i, double fallback) { return number(at(values, i)).value_or(fallback); };
    const std::optional<double> extent = number(at(values, 4));
    if (option == 0)
        return toolkit::SliverGridDelegateWithFixedCrossAxisCount::make(
            {.crossAxisCount = int(read(0, 2)),
             .mainAxisSpacing = read(1, 0),
             .crossAxisSpacing = read(2, 0),
             .childAspectRatio = read(3, 1),
             .mainAxisExtent = extent});
    return toolkit::SliverGridDelegateWithMaxCrossAxisExtent::make({.maxCrossAxisExtent = read(0, 200),
                                                                    .mainAxisSpacing = read(1, 0),
                                                                    .crossAxisSpacing = read(2, 0),
                                                                    .childAspectRatio = read(3, 1),
                                                                    .mainAxisExtent = extent});
}

} // namespace brevane
