#pragma once

#include "parameter/parameter.h"
#include "parameter/standard/standard_builders.h"

#include <cstdint>
#include <functional>
#include <optional>
#include <string>
#include <vector>

namespace brevane {

// The library of ready-made parameter trees. Every call builds a fresh tree
// that the caller owns.
struct Parameters {
    // --- common parameters of every component kind ---
    // (width, height, padding, visible and alignment are among the basic and
    // layout factories below)
    // "Animations": a delay and a list of animations; not enabled.
    static ParameterPtr animationsParameter();

    // --- basic factories ---
    // Colours: SimpleParameter<Color> with the colour input. A default is an
    // ARGB value.
    static std::shared_ptr<SimpleParameter> getColorParameter(std::optional<uint32_t> defaultColor = std::nullopt,
                                                              bool required = false);
    static std::shared_ptr<SimpleParameter> configColorParameter(const std::string &name);
    static std::shared_ptr<SimpleParameter> backgroundColorParameter();
    static std::shared_ptr<SimpleParameter> foregroundColorParameter();
    // Typed values; `value` is the default as literal code.
    static std::shared_ptr<SimpleParameter> doubleParameter(const std::string &name,
                                                            std::optional<standard::InputOption> inputOption = {},
                                                            bool required = false,
                                                            std::optional<double> value = std::nullopt);
    static std::shared_ptr<SimpleParameter> nullableDoubleParameter(const std::string &name);
    static std::shared_ptr<SimpleParameter> intConfigParameter(int64_t defaultValue = 0,
                                                               const std::string &name = "index");
    static std::shared_ptr<BooleanParameter> boolConfigParameter(const std::string &name, std::optional<bool> value,
                                                                 bool isRequired = false);
    // Options keyed by each enumeration value's name, in list order.
    static std::shared_ptr<ChoiceValueParameter>
    choiceValueFromEnum(const std::vector<std::string> &values, std::optional<std::string> defaultKey,
                        std::function<std::string(const std::string &)> getCode, const std::string &name,
                        bool optional, bool required);
    static std::shared_ptr<SimpleParameter> textParameter(std::optional<std::string> defaultValue = std::nullopt,
                                                          const std::string &name = "text", bool required = false);
    static std::shared_ptr<SimpleParameter> dynamicValueParameter(std::optional<std::string> defaultValue = "0",
                                                                  bool required = true);
    // Named switches and numbers.
    static std::shared_ptr<BooleanParameter> enableParameter(std::optional<bool> value = true, bool optional = true);
    static std::shared_ptr<BooleanParameter> visibleParameter();
    static std::shared_ptr<BooleanParameter> primaryParameter(bool value = false);
    static std::shared_ptr<BooleanParameter> enableFeedbackParameter();
    static std::shared_ptr<SimpleParameter> elevationParameter();
    static std::shared_ptr<SimpleParameter> intElevationParameter();
    static std::shared_ptr<SimpleParameter> radiusParameter();
    static std::shared_ptr<SimpleParameter> thicknessParameter();
    // Entered in degrees-like units; value = entered * pi / 360.
    static std::shared_ptr<SimpleParameter> angleParameter();
    static std::shared_ptr<SimpleParameter> aspectParameter();
    static std::shared_ptr<SimpleParameter> durationParameter();
    static std::shared_ptr<SimpleParameter> tagParameter();
    static std::shared_ptr<SimpleParameter> itemLengthParameter();

    // --- layout, size and alignment ---
    static std::shared_ptr<SimpleParameter> widthParameter(std::optional<VisualConfig> config = std::nullopt,
                                                           std::optional<std::string> initial = "40.0",
                                                           standard::InputOption options = {
                                                               standard::InputOption::Kind::finitePositive});
    static std::shared_ptr<SimpleParameter> heightParameter(std::optional<VisualConfig> config = std::nullopt,
                                                            std::optional<std::string> initial = std::nullopt);
    static std::shared_ptr<SimpleParameter> toolbarHeight();
    static std::shared_ptr<SimpleParameter> spacingParameter();
    static std::shared_ptr<SimpleParameter> flexParameter(std::optional<standard::InputOption> inputOption = {});
    static std::shared_ptr<SimpleParameter> heightFactorParameter();
    static std::shared_ptr<SimpleParameter> widthFactorParameter();
    // Positional when `name` is none; labelled exactly when a display name
    // is given.
    static std::shared_ptr<SimpleParameter> directionParameter(std::optional<std::string> name,
                                                               std::optional<std::string> displayName = std::nullopt,
                                                               std::optional<std::string> icon = std::nullopt,
                                                               std::optional<standard::InputOption> inputOption = {},
                                                               std::optional<double> value = std::nullopt);
    static std::shared_ptr<ChoiceValueParameter> alignmentParameter(const std::string &value = "center");
    static std::shared_ptr<ChoiceValueParameter> mainAxisSizeParameter();
    static std::shared_ptr<ChoiceValueParameter> crossAxisAlignmentParameter();
    static std::shared_ptr<ChoiceValueParameter> mainAxisAlignmentParameter();
    static std::shared_ptr<ChoiceValueParameter> axisParameter(bool required = true,
                                                               std::optional<std::string> defaultKey = "vertical");
    static std::shared_ptr<ChoiceValueParameter> clipBehaviourParameter(
        std::optional<std::string> defaultKey = std::nullopt);
    static std::shared_ptr<ChoiceValueParameter> wrapAlignmentParameter();
    static std::shared_ptr<ChoiceValueParameter> wrapCrossAxisAlignmentParameter();
    static std::shared_ptr<ChoiceValueParameter> stackFitParameter();
    // None, all, only, symmetric (an optional choice puts None first).
    static std::shared_ptr<ChoiceParameter> paddingParameter(std::optional<double> allValue = std::nullopt,
                                                             bool required = false);
    static std::shared_ptr<ChoiceParameter> marginParameter();
    static std::shared_ptr<ChoiceParameter> boxConstraintsParameter();
    static std::shared_ptr<ComplexParameter> sizeParameter(std::optional<double> defaultValue = std::nullopt);

    // --- decoration, border and shadow ---
    static std::shared_ptr<ComplexParameter> decorationParameter();
    static std::shared_ptr<ChoiceValueParameter> boxShapeParameter();
    static std::shared_ptr<ListParameter> boxShadowListParameter();
    static std::shared_ptr<ComplexParameter> boxShadowParameter();
    static std::shared_ptr<ChoiceValueParameter> blurStyleParameter();
    static std::shared_ptr<ComplexParameter> offsetParameter(std::optional<double> defaultValue = std::nullopt,
                                                             const std::string &name = "offset");
    static std::shared_ptr<ChoiceParameter> gradientParameter();
    static std::shared_ptr<ComplexParameter> linearGradientParameter();
    static std::shared_ptr<ComplexParameter> radialGradientParameter();
    static std::shared_ptr<ChoiceValueParameter> tileModeParameter();
    static std::shared_ptr<ListParameter> doubleListParameter();
    static std::shared_ptr<ListParameter> colorListParameter(const std::vector<uint32_t> &colors);
    static std::shared_ptr<ChoiceParameter> borderParameter();
    static std::shared_ptr<ChoiceParameter> borderSideParameter();
    static std::shared_ptr<ChoiceParameter> borderRadiusParameter();
    // "Round Rectangular Border" (a "None" first when not required).
    static std::shared_ptr<ChoiceParameter> shapeBorderParameter(const std::string &name = "shape",
                                                                 bool required = true);

    // --- text style and fonts ---
    // The web-font families in their stored order (a family is stored as its
    // position here) and the position of "Roboto", the default family.
    static const std::vector<std::string> &fontList();
    static int robotoIndex();
    static std::shared_ptr<ComplexParameter> textStyleParameter(const std::string &name = "textStyle",
                                                                bool required = true);
    static std::shared_ptr<SimpleParameter> textHeightParameter();
    static std::shared_ptr<ChoiceValueParameter> textDecorationStyleParameter();
    static std::shared_ptr<ChoiceValueParameter> textDecorationParameter();
    static std::shared_ptr<BooleanParameter> italicParameter();
    static std::shared_ptr<ChoiceValueListParameter> googleFontTypeParameter();
    // A text style in a web font ("GoogleFonts.getFont"): under "style",
    // optional and off / required and on; under "titleTextStyle" with an
    // enabled inner style.
    static std::shared_ptr<ComplexParameter> getGoogleFontTextStyleParameter();
    static std::shared_ptr<ComplexParameter> googleFontTextStyleParameter();
    static std::shared_ptr<ComplexParameter> configGoogleFontTextStyleParameter();
    static std::shared_ptr<ChoiceValueParameter> textAlignParameter();
    static std::shared_ptr<ChoiceValueParameter> overflowParameter();
    static std::shared_ptr<ChoiceValueParameter> textBaselineParameter();
    // "Text" or "Add Multiple Text" (nested spans), as a "TextSpan" call.
    static std::shared_ptr<ChoiceParameter> textSpanParameter();

    // --- input decoration and text input ---
    // "InputDecoration" under "decoration"; the icon slots sit at positions
    // 10, 11 and 12, which components register as their own slots.
    static std::shared_ptr<ComplexParameter> inputDecorationParameter();
    static std::shared_ptr<ChoiceParameter> inputBorderParameter();
    static std::shared_ptr<ComplexParameter> outlineInputBorderParameter();
    static std::shared_ptr<ComplexParameter> underlineInputBorderParameter();
    static std::shared_ptr<ChoiceValueParameter> autoValidateMode();
    static std::shared_ptr<ChoiceValueParameter> textInputActionParameter();
    static std::shared_ptr<ChoiceValueParameter> textInputTypeParameter();

    // --- button style ---
    // Wraps a positional `parameter` as "WidgetStateProperty.all(...)" under
    // `name`; its value resolves to the wrapped value in every state. T is
    // one of toolkit Color, TextStyle, EdgeInsets, BorderSide, ShapeBorder.
    template<class T>
    static std::shared_ptr<ComplexParameter> WidgetStatePropertyParameter(ParameterPtr parameter,
                                                                         const std::string &name,
                                                                         bool enable = true, bool required = true);
    static std::shared_ptr<ComplexParameter> buttonStyleParameter();
    static std::shared_ptr<ComplexParameter> iconButtonStyle();
    static std::shared_ptr<ComplexParameter> visualDensityParameter();
    static std::shared_ptr<ChoiceValueParameter> materialTapSizeParameter();

    // --- theme ---
    // The whole theme ("ThemeData"), unnamed: callers name it "theme" or "darkTheme".
    static ParameterPtr themeDataParameter();
    static ParameterPtr colorSchemeParameter();
    static ParameterPtr brightnessParameter();
    static ParameterPtr appBarTheme();
    static ParameterPtr floatingActionButtonTheme();
    static ParameterPtr radioThemeParameter();
    static ParameterPtr bottomNavigationBarTheme();
    static ParameterPtr themeModeParameter();

    // --- animation and scrolling ---
    // One entry of the "Animations" list: type, duration, delay, curve.
    static ParameterPtr animationParameter();
    static ParameterPtr animationDelayParameter();
    static ParameterPtr animationDurationParameter();
    static ParameterPtr curveParameter();
    static ParameterPtr scrollPhysicsParameter();
    static ParameterPtr sliverDelegate();

    // --- image, filter and painting ---
    static ParameterPtr boxFitParameter();
    static ParameterPtr filterQualityParameter();
    // Required with `value` as its default key; optional with nothing chosen without.
    static ParameterPtr blendModeParameter(const std::string &name = "Blend Mode",
                                           const std::optional<std::string> &value = std::nullopt);
    // `color` is the starting colour (ARGB), if any.
    static ParameterPtr colorFilterParameter(const std::string &blendModeKey,
                                             std::optional<uint32_t> color = std::nullopt);
    static ParameterPtr imageParameter();
    static ParameterPtr bytesParameter();
    static ParameterPtr filterParameter();
    static ParameterPtr painterParameter();

    // --- icons ---
    // The icon of the catalogue (`iconOptions`), positional, default "close".
    static ParameterPtr iconParameter();

    // --- data loader and loading indicators ---
    // The data loader's "future": starts as a code expression, may switch to a collection.
    static ParameterPtr futureParameter();
    // The collections loader's "future", fixed to a collection query.
    static ParameterPtr collectionFutureParameter();
    static ParameterPtr indicatorTypeParameter();
};

} // namespace brevane
