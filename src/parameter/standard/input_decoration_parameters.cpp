#include "common/app_exception.h"
#include "models/vyk_ui_core/component/component_model.h"
#include "parameter/parameters.h"
#include "parameter/standard/toolkit_values.h"
#include "parameter/standard/value_reading.h"
#include "toolkit/material/input_decorator.h"
#include "toolkit/widgets/basic.h"

namespace brevane {

using namespace standard;
namespace sv = standard_values;
using namespace toolkit;

namespace {


// The preview of the first component placed in a slot, built where the
// decoration is shown; none for an empty slot.
WidgetRef slotWidget(const ParameterPtr &p)
{
    auto components = valueAs<std::vector<ComponentPtr>>(p);
    if (!components || components->empty() || !components->front())
        return nullptr;
    ComponentPtr component = components->front();
    return Builder::make({.builder = [component](BuildContext &context) -> WidgetRef {
        return component->build(context);
    }});
}

std::shared_ptr<SimpleParameter> namedText(const std::string &argument, bool textFallback)
{
    auto p = Parameters::textParameter();
    p->withNamedParamInfoAndSameDisplayName(argument);
    p->textFallback = textFallback;
    return p;
}

std::shared_ptr<ComplexParameter> namedStyle(const std::string &argument, bool enabled)
{
    auto p = Parameters::googleFontTextStyleParameter();
    p->withNamedParamInfoAndSameDisplayName(argument, true);
    if (!enabled)
        p->withRequired(false);
    return p;
}

std::shared_ptr<SimpleParameter> namedColor(const std::string &argument)
{
    auto p = Parameters::getColorParameter();
    p->withNamedParamInfoAndSameDisplayName(argument);
    return p;
}

std::shared_ptr<ComponentParameter> slot(const std::string &argument)
{
    return std::make_shared<ComponentParameter>(named(argument));
}

// The enabled flag must be a boolean: code that yields anything else (a
// text, null) fails the decoration instead of counting as enabled.
bool enabledFlag(const ParameterPtr &p)
{
    if (auto flag = std::dynamic_pointer_cast<BooleanParameter>(p); flag && !flag->reused()) {
        const std::string &code = flag->compiler.code;
        if (code.find_first_not_of(" \t\r\n") != std::string::npos) {
            const vyk::Value result = flag->process(code, flag->evaluationProcessor()).value;
            if (!result.isBool())
                throw AppException("The \"enabled\" value of the input decoration is not true or false: " + code);
            return result.asBool();
        }
    }
    return requiredValue<bool>(p);
}

// The toolkit draws input borders with one corner radius.
double cornerRadius(const ParameterPtr &p)
{
    return requiredValue<BorderRadius>(p).topLeft().x;
}

std::optional<QString> textOf(const ParameterPtr &p)
{
    if (auto s = castValue<std::string>(p))
        return QString::fromStdString(*s);
    return std::nullopt;
}

} // namespace

std::shared_ptr<ComplexParameter> Parameters::inputDecorationParameter()
{
    auto contentPadding = paddingParameter();
    contentPadding->withChangeNamed("contentPadding");
    auto enabledBorder = inputBorderParameter();
    enabledBorder->withChangeNamed("enabledBorder");
    auto enabled = enableParameter();
    enabled->withDisplayName("enable");
    auto iconConstraints = boxConstraintsParameter();
    iconConstraints->withChangeNamed("prefixIconConstraints");
    std::vector<ParameterPtr> params{
        contentPadding,                    // 0
        namedText("labelText", true),      // 1
        namedText("helperText", true),     // 2
        namedText("hintText", true),       // 3
        namedStyle("labelStyle", false),   // 4
        namedStyle("helperStyle", false),  // 5
        namedStyle("hintStyle", false),    // 6
        namedText("errorText", false),     // 7
        namedStyle("errorStyle", false),   // 8
        inputBorderParameter(),            // 9
        slot("icon"),                      // 10
        slot("prefixIcon"),                // 11
        slot("suffixIcon"),                // 12
        namedColor("iconColor"),           // 13
        namedText("prefixText", false),    // 14
        namedStyle("prefixStyle", true),   // 15
        namedText("suffixText", false),    // 16
        namedStyle("suffixStyle", true),   // 17
        enabledBorder,                     // 18
        namedColor("fillColor"),           // 19
        enabled,                           // 20
        iconConstraints,                   // 21
        boolConfigParameter("filled", std::nullopt), // 22
    };
    return complex({.params = std::move(params),
                    .info = inner("InputDecoration", "decoration"),
                    .required = true,
                    .valueBuilder = [](const std::vector<ParameterPtr> &p) -> Value {
                        InputDecoration d;
                        d.contentPadding = castValue<EdgeInsets>(p[0]);
                        d.labelText = textOf(p[1]);
                        d.helperText = textOf(p[2]);
                        d.hintText = textOf(p[3]);
                        d.labelStyle = castValue<TextStyle>(p[4]);
                        d.helperStyle = castValue<TextStyle>(p[5]);
                        d.hintStyle = castValue<TextStyle>(p[6]);
                        d.errorText = textOf(p[7]);
                        d.errorStyle = castValue<TextStyle>(p[8]);
                        d.border = castValue<InputBorder>(p[9]);
                        d.icon = slotWidget(p[10]);
                        d.prefixIcon = slotWidget(p[11]);
                        d.suffixIcon = slotWidget(p[12]);
                        d.iconColor = castValue<Color>(p[13]);
                        d.prefixText = textOf(p[14]);
                        d.prefixStyle = castValue<TextStyle>(p[15]);
                        d.suffixText = textOf(p[16]);
                        d.suffixStyle = castValue<TextStyle>(p[17]);
                        d.enabledBorder = castValue<InputBorder>(p[18]);
                        d.fillColor = castValue<Color>(p[19]);
                        d.enabled = enabledFlag(p[20]);
                        d.prefixIconConstraints = castValue<BoxConstraints>(p[21]);
                        d.filled = castValue<bool>(p[22]).value_or(false);
                        return d;
                    }});
}

std::shared_ptr<ChoiceParameter> Parameters::inputBorderParameter()
{
    return choice({.options = {underlineInputBorderParameter(), outlineInputBorderParameter()},
                   .info = named("border"),
                   .required = false,
                   .llmChoice = [](const Json &values) -> std::optional<int> {
                       if (!values.is_object())
                           return std::nullopt;
                       if (values.contains("borderradius"))
                           return 2;
                       return values.empty() ? 0 : 1;
                   }});
}

std::shared_ptr<ComplexParameter> Parameters::outlineInputBorderParameter()
{
    auto radius = borderRadiusParameter();
    radius->withRequired(true);
    auto gap = widthParameter(std::nullopt, "4.0");
    gap->withDefaultValue(4.0);
    gap->withNamedParamInfoAndSameDisplayName("gapPadding");
    gap->withRequired(true);
    return complex({.name = "outline-border",
                    .params = {radius, borderSideParameter(), gap},
                    .info = inner("OutlineInputBorder"),
                    .required = true,
                    .valueBuilder = [](const std::vector<ParameterPtr> &p) -> Value {
                        return InputBorder::outline(requiredValue<BorderSide>(p[1]), cornerRadius(p[0]),
                                                    requiredValue<double>(p[2]));
                    }});
}

std::shared_ptr<ComplexParameter> Parameters::underlineInputBorderParameter()
{
    auto radius = borderRadiusParameter();
    radius->withRequired(true);
    return complex({.name = "underline-border",
                    .params = {radius, borderSideParameter()},
                    .info = inner("UnderlineInputBorder"),
                    .required = true,
                    .valueBuilder = [](const std::vector<ParameterPtr> &p) -> Value {
                        return InputBorder::underline(requiredValue<BorderSide>(p[1]), cornerRadius(p[0]));
                    }});
}

std::shared_ptr<ChoiceValueParameter> Parameters::autoValidateMode()
{
    return keyChoice("auto-validate-mode", "autovalidateMode", std::nullopt, "AutovalidateMode.",
                     {"disabled", "onUserInteraction", "always"}, false);
}

std::shared_ptr<ChoiceValueParameter> Parameters::textInputActionParameter()
{
    return keyChoice("textInputAction", "textInputAction", std::nullopt, "TextInputAction.",
                     {"done", "next", "newline", "send", "search"}, false);
}

std::shared_ptr<ChoiceValueParameter> Parameters::textInputTypeParameter()
{
    auto p = keyChoice("input type", "keyboardType", "text", "TextInputType.",
                       {"text", "number", "emailAddress", "phone", "multiline", "datetime"});
    // A keyboard type's text form is not its code: the key follows the first dot.
    p->fromCodeToKey = [](const std::string &code) -> std::optional<std::string> {
        const size_t dot = code.find('.');
        if (dot == std::string::npos)
            return std::nullopt;
        return code.substr(dot + 1);
    };
    return p;
}

} // namespace brevane
