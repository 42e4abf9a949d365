#pragma once

#include "common/json.h"
#include "compiler/data_type.h"
#include "models/vyk_ui_core/value_source.h"
#include "parameter/code_input_parameter.h"
#include "parameter/choice_options.h"
#include "parameter/parameter_value.h"

#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <utility>
#include <vector>

namespace brevane {

namespace toolkit {
class Element;
class Widget;
}

class CommonParam;
class Component;
class VisualBoxCubit;
class Parameter;
class VykFunction;
class VykProject;
struct ComponentReadContext;
using ComponentPtr = std::shared_ptr<Component>;
using ParameterPtr = std::shared_ptr<Parameter>;

// Where a parameter's value goes in the exported constructor call: a
// positional argument (simple), a named argument "name:" (named), or the
// argument list of an inner constructor call "className(...)", optionally
// passed as the named argument `name` (innerObject). An empty `name` of an
// inner object means none.
struct ParameterInfo {
    enum class Kind { simple, named, innerObject };
    Kind kind = Kind::simple;
    std::string name;                       // named: argument; inner: optional argument name
    bool optional = false;
    std::optional<std::string> defaultCode; // named only
    std::string className;                  // inner only

    static ParameterInfo simple() { return {}; }
    static ParameterInfo named(std::string name, bool optional = false, std::optional<std::string> defaultCode = {})
    {
        return {Kind::named, std::move(name), optional, std::move(defaultCode), {}};
    }
    static ParameterInfo inner(std::string className, std::string name = {}, bool optional = false)
    {
        return {Kind::innerObject, std::move(name), optional, {}, std::move(className)};
    }

    bool isSimple() const { return kind == Kind::simple; }
    bool isNamed() const { return kind == Kind::named; }
    bool isInnerObject() const { return kind == Kind::innerObject; }
    // Written as `name: value` in code: every named info, and inner objects
    // that carry an argument name.
    bool passedByName() const { return kind == Kind::named || (kind == Kind::innerObject && !name.empty()); }
    // The argument name of a named or inner-object info; none otherwise.
    std::optional<std::string> argumentName() const
    {
        if (kind == Kind::simple || name.empty())
            return std::nullopt;
        return name;
    }

    // Positional infos are all equal; named ones compare name, optional and
    // default code; inner ones class name, argument name and optional.
    bool operator==(const ParameterInfo &other) const;

    // ---- export and reading of argument texts (parameter_export.cpp,
    // parameter_from_code.cpp)
    // A positional argument, or an inner-object call without a name.
    bool isPositional() const { return kind == Kind::simple || (kind == Kind::innerObject && name.empty()); }
    // The argument text of a value text ("" when no argument is written).
    std::string code(const std::string &value, bool allowEmpty = false) const;
    // The value text of an argument text, without its name and class call.
    std::string fromCode(const std::string &text) const;
};

// The three forms under their own names; each is a ParameterInfo.
struct SimpleParameterInfo : ParameterInfo {
    SimpleParameterInfo() = default;
};
struct NamedParameterInfo : ParameterInfo {
    explicit NamedParameterInfo(std::string name, bool optional = false, std::optional<std::string> defaultCode = {})
        : ParameterInfo(named(std::move(name), optional, std::move(defaultCode)))
    {
    }
};
struct InnerObjectParameterInfo : ParameterInfo {
    explicit InnerObjectParameterInfo(std::string className, std::optional<std::string> name = std::nullopt,
                                      bool optional = false)
        : ParameterInfo(inner(std::move(className), name.value_or(std::string()), optional))
    {
    }
};

// Layout hints of the property editor; parameters only store them.
struct VisualConfig {
    double width = 0.5;
    std::optional<std::string> icon;  // icon name shown beside the input
    std::optional<bool> labelVisible; // none counts as shown
    bool operator==(const VisualConfig &) const = default;
};

// The editor style of a simple parameter.
enum class ParamInputType { simple, multiline, color, image, sliderZeroToOne };
// "ParamInputType.<name>".
std::string paramInputTypeText(ParamInputType type);

enum class ParamType { none };
// "ParamType.<name>".
std::string paramTypeText(ParamType type);

enum class ParameterKind {
    simple, boolean, choice, choiceValue, choiceValueList, complex, list, component, code, constant, null
};

// The class name of a kind ("SimpleParameter", "ChoiceValueListParameter" ...).
std::string parameterKindName(ParameterKind kind);

// The code text of a parameter's value in the app language.
struct CompilerEnable {
    std::string code;
};

// One configurable property of a component or action step. The catalogue
// builds the parameter first; its JSON then fills it, so the JSON carries
// state only, never the kind or the argument position. Factories configure
// a fresh parameter in place with the `with...` operations.
class Parameter {
public:
    explicit Parameter(std::optional<std::string> name, bool required = true, ParameterInfo info = {});
    virtual ~Parameter() = default;

    virtual ParameterKind kind() const = 0;
    // The class name, with its value type for the typed kinds
    // ("SimpleParameter<double>"); used in messages.
    virtual std::string typeName() const;
    // A copy with its own state (components deep-copied).
    virtual ParameterPtr cloneParameter() const = 0;
    // Kinds whose value may be shared project-wide under a name.
    virtual bool isUsable() const { return true; }

    // ---- JSON
    Json toJson() const;
    // Throws AppException on a wrongly typed key; keys read before it stay.
    void fromJson(const Json &json, ComponentReadContext &context);
    virtual Json toShrinkJson(bool withId = false) const;
    // The kind's meta keys (merged into its JSON) and their reader.
    Json toMetaJson() const { return metaJson(); }
    void metaFromJson(const Json &meta) { readMeta(meta); }

    // ---- walks
    // The parameter, then its sub-parameters, chosen option and list items,
    // depth first; stops and answers true when the visitor does. A list that
    // changes length during the walk is a logic error.
    bool forEach(const std::function<bool(Parameter &)> &visitor);
    virtual void forEachChild(const std::function<bool(Parameter &)> &, bool &) {}

    // Named argument name or inner-object name, else the display name;
    // lower-cased; empty when none.
    std::string idName() const;

    // ---- configuration after construction
    virtual void withRequired(bool required);
    void withDisplayName(const std::string &name);
    void withInfo(std::optional<ParameterInfo> info);
    // Renames the argument, or makes a named argument positional when none.
    void withChangeNamed(const std::optional<std::string> &name);
    void withNamedParamInfoAndSameDisplayName(const std::string &name, bool inner = false, bool optional = true);
    // The "indicator" argument written as a BoxDecoration call.
    void withInnerNamedParamInfoAndDisplayName();
    // New code text from the editor; none is ignored. The binding stays only
    // while the text is still the bound code.
    virtual void setCode(const std::optional<std::string> &code);

    // ---- copies and shape
    // Takes over the state of `source`, a parameter of the same kind and
    // shape. Throws AppException for a kind that cannot be copied.
    virtual void cloneOf(const Parameter &source);
    // Same kind and shape (value type, options); never compares values.
    virtual bool equals(const Parameter &other) const;
    // Same class and value type, and equals.
    bool isEqual(const Parameter &other) const;
    static bool listEqualsParam(const std::vector<ParameterPtr> &a, const std::vector<ParameterPtr> &b);

    std::optional<std::string> displayName;
    std::optional<VisualConfig> config;
    CompilerEnable compiler;
    bool required = true;
    ParameterInfo info;
    bool generateCode = true;
    std::optional<std::string> id;
    bool hidden = false;
    std::optional<ValueSource> binding;
    std::optional<std::string> usableName;
    bool usableInherited = false;

    // ---- values, export, reading from code and sharing
    // (parameter_value.cpp, parameter_export.cpp, parameter_from_code.cpp,
    // usable_param.cpp)
    // The host value a view is built from; none by default.
    virtual ParamValue value() { return {}; }
    // The typed value before the parameter's own conversion.
    virtual ParamValue rawValue() { return {}; }
    // `value` while `processor` is the execution processor.
    ParamValue valueIn(Processor *processor);
    // Numbers out of any value: none stays none, a number (int64_t or
    // double) is kept, anything else is parsed from its text form (none when
    // that is no number). asInt truncates toward zero.
    static ParamValue asNum(const ParamValue &value);
    static std::optional<double> asDouble(const ParamValue &value);
    static std::optional<int64_t> asInt(const ParamValue &value);
    std::optional<double> doubleValue() { return asDouble(value()); }
    std::optional<int64_t> intValue() { return asInt(value()); }
    // The zone's execution processor, else OperationCubit's parameter scope.
    static Processor *ambientProcessor();
    // The scope that evaluates this parameter when `processor` is current:
    // a page-state binding runs in its page's scope.
    Processor *processorForBinding(Processor *processor) const;
    Processor *evaluationProcessor() const { return processorForBinding(ambientProcessor()); }
    // The Dart argument text ("" when no argument is written).
    virtual std::string exportCode(VykProject *project);
    std::string exportCleanCode(VykProject *project) { return exportCode(project); }
    // Takes a Dart argument text as this parameter's value.
    virtual bool fromCode(const std::string &code, VykProject *project);
    // Reads "[key=value|...]" annotations.
    void fromMetaCode(const std::string &meta);
    // Sharing: whether this parameter uses another parameter's shared value
    // (clears a stale name), the shared values, the entry and its access text.
    bool reused();
    ParamValue usableValue();
    ParamValue usableRawValue();
    CommonParam *commonParam() const;
    std::string outputUsableCode() const;
    void fromUsableMetaCode(const std::string &key, const std::string &value);

protected:
    Parameter(const Parameter &) = default;
    virtual Json metaJson() const { return Json::object(); }
    virtual void readMeta(const Json &) {}
    virtual void appendKindJson(Json &) const {}
    virtual void readKindJson(const Json &, ComponentReadContext &) {}
    // Kind-specific part of cloneOf, after code, binding and shared name.
    virtual void cloneKindOf(const Parameter &source);
};

// One value of a host type written as code text.
class SimpleParameter : public Parameter, public CodeInputParameter {
public:
    // valueType names the host type: "int", "double", "String", "bool",
    // "Color" ... (the type argument of the kind). defaultValue is the code
    // text of the default value.
    SimpleParameter(std::string name, std::string valueType, bool required = true, ParameterInfo info = {},
                    std::optional<std::string> defaultValue = {});
    ParameterKind kind() const override { return ParameterKind::simple; }
    std::string typeName() const override { return "SimpleParameter<" + type + ">"; }
    ParameterPtr cloneParameter() const override { return std::make_shared<SimpleParameter>(*this); }
    Json toShrinkJson(bool withId = false) const override;
    void withRequired(bool required) override;
    void setCode(const std::optional<std::string> &code) override;
    bool equals(const Parameter &other) const override;

    // The default value; an int or double default also becomes the initial
    // text when there is none. A text is taken as the default's code.
    void withDefaultValue(int64_t value);
    void withDefaultValue(int value) { withDefaultValue(int64_t(value)); }
    void withDefaultValue(double value);
    void withDefaultValue(bool value);
    void withDefaultValue(const std::string &code);
    void withDefaultValue(const char *code) { withDefaultValue(std::string(code)); }

    std::string type;
    std::optional<std::string> defaultValue;
    std::optional<std::string> initialValue;
    ParamInputType inputType = ParamInputType::simple;
    // Converts a value entered or picked in the editor (degrees to the
    // stored angle, a colour made opaque); the flag tells the direction
    // (true: to the stored value).
    std::function<ParamValue(const ParamValue &, bool)> inputCalculateAs;
    // The type a binding of this parameter must give (item repeaters set a
    // list type for their items).
    std::optional<DataType> bindingType;
    bool enable = true;
    std::optional<bool> storedEnable;
    std::optional<Json> blockExpression;

    SimpleParameter(const SimpleParameter &) = default;

    // ---- values, export and reading from code
    // The last value computed.
    ParamValue val;
    // `defaultValue` as a value of the parameter's type.
    ParamValue defaultHostValue() const;
    ParamValue value() override;
    ParamValue rawValue() override;
    bool hasNoValue();
    std::string normalizeLiteralCode(std::string code) const;
    std::string exportCode(VykProject *project) override;
    bool fromCode(const std::string &code, VykProject *project) override;
    const std::string &inputValueType() const override { return type; }

protected:
    Json metaJson() const override;
    void readMeta(const Json &meta) override;
    void cloneKindOf(const Parameter &source) override;
    // Runs when withRequired changed `required`: the current value follows.
    virtual void requiredChanged() {}
    Parameter &inputParameter() override { return *this; }
    void storeInputVal(const ParamValue &value) override { val = value; }
    ParamValue inputVal() const override { return val; }
    ParamValue inputDefaultValue() const override { return defaultHostValue(); }
    bool usesAmbientProcessor() const override { return true; }
};

class BooleanParameter : public Parameter, public CodeInputParameter {
public:
    BooleanParameter(std::string name, ParameterInfo info, bool required, std::optional<bool> value);
    ParameterKind kind() const override { return ParameterKind::boolean; }
    std::string typeName() const override { return "BooleanParameter"; }
    ParameterPtr cloneParameter() const override { return std::make_shared<BooleanParameter>(*this); }
    Json toShrinkJson(bool withId = false) const override;
    void setCode(const std::optional<std::string> &code) override;

    std::optional<bool> val;
    std::optional<bool> defaultValue;
    std::optional<Json> blockExpression;
    // The code written for a value, for code texts exported as
    // "code ? <true code> : <false code>".
    std::function<std::string(bool)> codeEvaluate;

    BooleanParameter(const BooleanParameter &) = default;

    // ---- values, export and reading from code
    ParamValue value() override;
    ParamValue rawValue() override;
    std::optional<bool> valueForProcessor(Processor *processor);
    std::string exportCode(VykProject *project) override;
    bool fromCode(const std::string &code, VykProject *project) override;
    const std::string &inputValueType() const override;

protected:
    Json metaJson() const override;
    void readMeta(const Json &meta) override;
    void cloneKindOf(const Parameter &source) override;
    Parameter &inputParameter() override { return *this; }
    void storeInputVal(const ParamValue &value) override;
    ParamValue inputVal() const override;
    ParamValue inputDefaultValue() const override;
};

// One of several alternative sub-parameters. A choice that is not required
// always holds the "None" alternative at index 0.
class ChoiceParameter : public Parameter {
public:
    ChoiceParameter(std::vector<ParameterPtr> options, std::optional<std::string> name = {}, bool required = true,
                    int defaultValue = 0, ParameterInfo info = {});
    ParameterKind kind() const override { return ParameterKind::choice; }
    std::string typeName() const override { return "ChoiceParameter"; }
    ParameterPtr cloneParameter() const override;
    Json toShrinkJson(bool withId = false) const override;
    void forEachChild(const std::function<bool(Parameter &)> &visitor, bool &stopped) override;
    void withRequired(bool required) override;
    bool equals(const Parameter &other) const override;

    std::optional<int> selectedIndex() const;
    // Chooses the option at index and returns it; throws std::out_of_range
    // for an index outside the options.
    ParameterPtr update(int index);
    // Chooses the alternative, telling onChange first; nothing when chosen.
    void updateParam(const ParameterPtr &alternative);
    void resetParameter();

    std::vector<ParameterPtr> options;
    int defaultValue = 0;
    ParameterPtr val;
    std::function<void(const ParameterPtr &oldValue, const ParameterPtr &newValue)> onChange;
    // Option index for the sub-values an AI answer gives (keyed by
    // lower-cased argument names), or none.
    std::function<std::optional<int>(const Json &values)> llmChoice;

    ChoiceParameter(const ChoiceParameter &) = default;

    // ---- values, export and reading from code
    ParamValue value() override;
    // The chosen alternative, else the default one (a ParameterPtr).
    ParamValue rawValue() override;
    ParameterPtr chosenOrDefault() const;
    std::string exportCode(VykProject *project) override;
    bool fromCode(const std::string &code, VykProject *project) override;

protected:
    Json metaJson() const override;
    void readMeta(const Json &meta) override;
    void appendKindJson(Json &json) const override;
    void readKindJson(const Json &json, ComponentReadContext &context) override;
    void cloneKindOf(const Parameter &source) override;
};

// One key of a fixed, ordered map of options (key to the value's code).
class ChoiceValueParameter : public Parameter {
public:
    ChoiceValueParameter(std::optional<std::string> defaultKey, std::string name, ChoiceOptions options,
                         bool required = true,
                         ParameterInfo info = {});
    ParameterKind kind() const override { return ParameterKind::choiceValue; }
    std::string typeName() const override { return "ChoiceValueParameter"; }
    ParameterPtr cloneParameter() const override { return std::make_shared<ChoiceValueParameter>(*this); }
    Json toShrinkJson(bool withId = false) const override;
    bool equals(const Parameter &other) const override;

    // The default key, chosen too when required.
    void withDefaultValue(const std::string &key);

    ChoiceOptions options;
    std::optional<std::string> defaultValue;
    std::function<std::string(const std::string &key)> getCode;
    std::function<std::optional<std::string>(const std::string &code)> fromCodeToKey;
    // The view shown beside a choice in the picker.
    std::function<std::shared_ptr<const toolkit::Widget>(const std::string &key)> getClue;
    Json selectedKey; // normally a text; null when none is chosen

    ChoiceValueParameter(const ChoiceValueParameter &) = default;

    // ---- values, export and reading from code
    // The option's value text of the chosen key, else of the default key.
    ParamValue value() override;
    // The chosen key, else the default key when required (a std::string).
    ParamValue rawValue() override;
    std::string exportCode(VykProject *project) override;
    bool fromCode(const std::string &code, VykProject *project) override;

protected:
    void appendKindJson(Json &json) const override;
    void readKindJson(const Json &json, ComponentReadContext &context) override;
    void cloneKindOf(const Parameter &source) override;
};

// One value of a list, chosen by index: the font family. Its name is
// always "Font - Family", it is required and laid out at half width.
class ChoiceValueListParameter : public Parameter {
public:
    // Builds the view of one option, or of the chosen value in the panel.
    using ViewBuilder = std::function<std::shared_ptr<const toolkit::Widget>(const std::string &value)>;

    ChoiceValueListParameter(int defaultIndex, ViewBuilder selectedBuilder, ViewBuilder optionBuilder,
                             std::vector<std::string> options);
    ParameterKind kind() const override { return ParameterKind::choiceValueList; }
    std::string typeName() const override { return "ChoiceValueListParameter<String>"; }
    ParameterPtr cloneParameter() const override { return std::make_shared<ChoiceValueListParameter>(*this); }
    Json toShrinkJson(bool withId = false) const override;
    bool equals(const Parameter &other) const override;

    // The entry at the chosen index; the default entry when none is chosen;
    // the first when the chosen index lies outside the list.
    std::optional<std::string> rawValue() const;
    // The same, as a text (empty when there are no options).
    const std::string &selected() const;

    std::vector<std::string> options;
    ViewBuilder optionBuilder;
    int defaultIndex = 0;
    ViewBuilder selectedBuilder;
    std::optional<int> val;

    ChoiceValueListParameter(const ChoiceValueListParameter &) = default;

    // ---- values, export and reading from code
    // The selected entry (a std::string).
    ParamValue value() override;
    // The entry at the chosen position, else the default's (a std::string).
    ParamValue rawValue() override;
    std::string exportCode(VykProject *project) override;
    bool fromCode(const std::string &code, VykProject *project) override;

protected:
    void appendKindJson(Json &json) const override;
    void readKindJson(const Json &json, ComponentReadContext &context) override;
    void cloneKindOf(const Parameter &source) override;
};

// A constructor call over an ordered list of sub-parameters.
class ComplexParameter : public Parameter {
public:
    ComplexParameter(std::vector<ParameterPtr> params, std::optional<std::string> name = {}, bool required = true,
                     ParameterInfo info = {}, std::optional<bool> enable = {});
    ParameterKind kind() const override { return ParameterKind::complex; }
    std::string typeName() const override { return "ComplexParameter"; }
    ParameterPtr cloneParameter() const override;
    Json toShrinkJson(bool withId = false) const override;
    void forEachChild(const std::function<bool(Parameter &)> &visitor, bool &stopped) override;
    void withRequired(bool required) override;
    bool equals(const Parameter &other) const override;

    std::vector<ParameterPtr> params;
    bool enable = true;
    // Runs over params after they were read from JSON or code.
    std::function<void(std::vector<ParameterPtr> &params)> migrate;

    ComplexParameter(const ComplexParameter &) = default;

    // ---- values, export and reading from code
    using ParamsFunction = std::function<ParamValue(const std::vector<ParameterPtr> &)>;
    ParamsFunction valueBuilder;
    // True when the whole call must be left out (none counts as false).
    std::function<std::optional<bool>(const std::vector<ParameterPtr> &)> absentWhen;
    ParamValue value() override;
    bool absent() const;
    std::string exportCode(VykProject *project) override;
    bool fromCode(const std::string &code, VykProject *project) override;

protected:
    Json metaJson() const override;
    void readMeta(const Json &meta) override;
    void appendKindJson(Json &json) const override;
    void readKindJson(const Json &json, ComponentReadContext &context) override;
    void cloneKindOf(const Parameter &source) override;
};

// A list of item parameters of one kind.
class ListParameter : public Parameter {
public:
    ListParameter(std::function<ParameterPtr()> generator, std::optional<std::string> name = {},
                  bool required = true, ParameterInfo info = {});
    ParameterKind kind() const override { return ParameterKind::list; }
    std::string typeName() const override { return type.empty() ? "ListParameter" : "ListParameter<" + type + ">"; }
    ParameterPtr cloneParameter() const override;
    Json toShrinkJson(bool = false) const override { return nullptr; }
    void forEachChild(const std::function<bool(Parameter &)> &visitor, bool &stopped) override;
    bool equals(const Parameter &other) const override;

    std::vector<ParameterPtr> params;
    std::function<ParameterPtr()> generator;
    // The item value type, when the factory names one.
    std::string type;

    ListParameter(const ListParameter &) = default;

    // ---- values, export and reading from code
    // The items' values (a ParamValueList), none when optional and empty.
    ParamValue value() override;
    // `params` itself (a std::vector<ParameterPtr>).
    ParamValue rawValue() override;
    std::string exportCode(VykProject *project) override;
    bool fromCode(const std::string &code, VykProject *project) override;

protected:
    void appendKindJson(Json &json) const override;
    void readKindJson(const Json &json, ComponentReadContext &context) override;
    void cloneKindOf(const Parameter &source) override;
};

// Child components placed in a constructor argument (an icon, a prefix).
// Only the first component is shown or exported. Changes are mirrored into
// the counterpart parameters of the owner's clones.
class ComponentParameter : public Parameter, public std::enable_shared_from_this<ComponentParameter> {
public:
    explicit ComponentParameter(ParameterInfo info, std::function<ComponentPtr()> defaultBuilder = {},
                                bool isRequired = false);
    ParameterKind kind() const override { return ParameterKind::component; }
    std::string typeName() const override { return "ComponentParameter"; }
    bool isUsable() const override { return false; }
    // A copy whose components are deep copies; their parent is the copy.
    ParameterPtr cloneParameter() const override;
    Json toShrinkJson(bool withId = false) const override;
    bool equals(const Parameter &other) const override;

    // Appends (or inserts at index) with this parameter as parent; with
    // reflect, each clone's counterpart adds a connected clone too.
    void addComponent(const ComponentPtr &component, std::optional<size_t> index = std::nullopt,
                      bool reflect = true);
    // Removes `component` and answers its index; unless removeAll, its own
    // first child takes its place. Throws std::out_of_range when absent.
    size_t removeComponent(const ComponentPtr &component, bool removeAll = false);
    // Puts `replacement` at the index of `old`; the clones follow. Throws
    // std::out_of_range when `old` is absent.
    void replace(const ComponentPtr &old, const ComponentPtr &replacement);
    bool isFull() const { return !components.empty(); }

    std::vector<ComponentPtr> components;
    std::weak_ptr<Component> parent; // the owning component
    std::function<ComponentPtr()> defaultBuilder;
    // The canvas state holder, given in edit mode so the canvas tracks the
    // child (Component::initComponentParameters).
    VisualBoxCubit *visualBoxCubit = nullptr;

    // The preview of the first component: a builder that renders a fresh
    // connected clone each time it builds; none when there is no component
    // (components/rendering/component_parameter_render.cpp).
    std::shared_ptr<const toolkit::Widget> build(toolkit::Element &context);

    ComponentParameter(const ComponentParameter &other);

    // ---- values, export and reading from code
    // `components` (a std::vector<ComponentPtr>).
    ParamValue value() override { return components; }
    std::string exportCode(VykProject *project) override;
    bool fromCode(const std::string &code, VykProject *project) override;

protected:
    void appendKindJson(Json &json) const override;
    void readKindJson(const Json &json, ComponentReadContext &context) override;
    void cloneKindOf(const Parameter &source) override;

private:
    // The parameters at this parameter's position in each clone of the owner.
    std::vector<std::shared_ptr<ComponentParameter>> cloneCounterparts() const;
};

// App-language code run in its own scope (the painter of CustomPaint).
class CodeParameter : public Parameter {
public:
    explicit CodeParameter(ParameterInfo info);
    ParameterKind kind() const override { return ParameterKind::code; }
    std::string typeName() const override { return type.empty() ? "CodeParameter" : "CodeParameter<" + type + ">"; }
    bool isUsable() const override { return false; }
    ParameterPtr cloneParameter() const override { return std::make_shared<CodeParameter>(*this); }
    Json toShrinkJson(bool = false) const override { return actionCode; }
    bool equals(const Parameter &other) const override;

    std::string actionCode;
    std::optional<Json> blockExpression;
    // The host value type the code builds.
    std::string type;

    CodeParameter(const CodeParameter &) = default;

    // ---- values, export and reading from code
    // Builds the host object from the scope that ran the code.
    std::function<ParamValue(const std::shared_ptr<Processor> &)> builder;
    std::vector<std::shared_ptr<VykFunction>> functions;
    ParamValue value() override { return execute(); }
    // Throws AppException("Unimplemented").
    ParamValue rawValue() override;
    ParamValue execute();
    std::string exportCode(VykProject *project) override;
    bool fromCode(const std::string &code, VykProject *project) override;

protected:
    Json metaJson() const override;
    void readMeta(const Json &meta) override;
    void appendKindJson(Json &json) const override;
    void readKindJson(const Json &json, ComponentReadContext &context) override;
    void cloneKindOf(const Parameter &source) override;
};

// The constant BorderSide.none.
class ConstantValueParameter : public Parameter {
public:
    ConstantValueParameter() : Parameter(std::string("none"), true) {}
    ParameterKind kind() const override { return ParameterKind::constant; }
    std::string typeName() const override { return "ConstantValueParameter"; }
    bool isUsable() const override { return false; }
    ParameterPtr cloneParameter() const override { return std::make_shared<ConstantValueParameter>(*this); }
    Json toShrinkJson(bool = false) const override { return nullptr; }
    bool equals(const Parameter &other) const override;

    std::string constantValueString = "BorderSide.none";
    ParamType paramType = ParamType::none;

    // Its fixed code under its info.
    std::string exportCode(VykProject *) override { return info.code(constantValueString); }

    ConstantValueParameter(const ConstantValueParameter &) = default;

    // ---- values, export and reading from code
    // toolkit::BorderSide::none().
    ParamValue value() override;
    bool fromCode(const std::string &code, VykProject *project) override;

protected:
    void cloneKindOf(const Parameter &source) override;
};

// The "None" alternative of an optional choice.
class NullParameter : public Parameter {
public:
    NullParameter() : Parameter(std::string("none"), false) {}
    ParameterKind kind() const override { return ParameterKind::null; }
    std::string typeName() const override { return "NullParameter"; }
    bool isUsable() const override { return false; }
    ParameterPtr cloneParameter() const override { return std::make_shared<NullParameter>(*this); }
    Json toShrinkJson(bool = false) const override { return nullptr; }

    // ---- export and reading from code
    std::string exportCode(VykProject *project) override;
    bool fromCode(const std::string &code, VykProject *project) override;

    NullParameter(const NullParameter &) = default;

protected:
    void cloneKindOf(const Parameter &) override {}
};

} // namespace brevane
