#pragma once

#include "common/json.h"
#include "models/vyk_ui_core/value_source.h"
#include "parameter/code_input_parameter.h"
#include "parameter/parameter_value.h"

#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <utility>
#include <vector>

namespace brevane {

namespace toolkit {
class Widget;
}

class CommonParam;
class Component;
class Parameter;
class VykFunction;
class VykProject;
struct ComponentReadContext;
using ComponentPtr = std::shared_ptr<Component>;
using ParameterPtr = std::shared_ptr<Parameter>;

// Where a parameter's value goes in the exported constructor call.
struct ParameterInfo {
    enum class Kind { simple, named, innerObject };
    Kind kind = Kind::simple;
    std::string name;                       // named: argument; inner: optional field name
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
    bool operator==(const ParameterInfo &) const = default;

    // ---- export and reading of argument texts (parameter_export.cpp,
    // parameter_from_code.cpp)
    // A positional argument, or an inner-object call without a name.
    bool isPositional() const { return kind == Kind::simple || (kind == Kind::innerObject && name.empty()); }
    // The argument text of a value text ("" when no argument is written).
    std::string code(const std::string &value, bool allowEmpty = false) const;
    // The value text of an argument text, without its name and class call.
    std::string fromCode(const std::string &text) const;
};

enum class ParameterKind { simple, boolean, choice, choiceValue, complex, list, component, code, null, choiceValueList,
                           constant };

// How the property panel lays out a parameter's input.
struct VisualConfig {
    double width = 0.5;
    std::optional<std::string> icon;    // a toolkit or icon-set name shown beside the input
    std::optional<bool> labelVisible;   // none shows the display name
    bool operator==(const VisualConfig &) const = default;
};

// The editor input of a simple parameter.
enum class ParamInputType { simple, multiline, color, image, sliderZeroToOne };

// The code text of a parameter's value in the app language.
struct CompilerEnable {
    std::string code;
};

// One configurable property of a component or action step. The catalogue
// builds the parameter first; its JSON then fills it, so the JSON carries
// state only, never the kind or the argument position.
class Parameter {
public:
    explicit Parameter(std::optional<std::string> name, bool required = true, ParameterInfo info = {});
    virtual ~Parameter() = default;

    virtual ParameterKind kind() const = 0;
    // A copy with its own state (components deep-copied).
    virtual ParameterPtr cloneParameter() const = 0;
    // Kinds whose value may be shared project-wide under a name.
    virtual bool isUsable() const { return true; }

    Json toJson() const;
    // Throws AppException on a wrongly typed key; keys read before it stay.
    void fromJson(const Json &json, ComponentReadContext &context);
    virtual Json toShrinkJson(bool withId = false) const;

    // The parameter, then its sub-parameters, chosen option and list items,
    // depth first; stops and answers true when the visitor does.
    bool forEach(const std::function<bool(Parameter &)> &visitor);
    virtual void forEachChild(const std::function<bool(Parameter &)> &, bool &) {}

    // Named argument name or inner-object name, else the display name;
    // lower-cased; empty when none.
    std::string idName() const;

    // Also keeps each kind's invariants: a simple parameter's value follows
    // its default, an optional choice has its "None" first, a group's enable
    // follows.
    void withRequired(bool required);
    void withDisplayName(const std::string &name);
    // A positional info when none is given.
    void withInfo(std::optional<ParameterInfo> info);
    // Renames the argument (none: positional, or an inner call without a
    // name); a named info loses its default code.
    void withChangeNamed(std::optional<std::string> name);
    void withNamedParamInfoAndSameDisplayName(const std::string &name, bool inner = false, bool optional = true);
    // The tab bar's indicator: a BoxDecoration call under "indicator".
    void withInnerNamedParamInfoAndDisplayName();

    std::optional<VisualConfig> config;

    std::optional<std::string> displayName;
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
};

// One value of a host type written as code text.
class SimpleParameter : public Parameter, public CodeInputParameter {
public:
    // valueType names the host type: "int", "double", "String", "bool",
    // "Color" ... (the type argument of the kind).
    SimpleParameter(std::string name, std::string valueType, bool required = true, ParameterInfo info = {},
                    std::optional<std::string> defaultValue = {});
    ParameterKind kind() const override { return ParameterKind::simple; }
    ParameterPtr cloneParameter() const override { return std::make_shared<SimpleParameter>(*this); }
    Json toShrinkJson(bool withId = false) const override;

    std::string type;
    std::optional<std::string> defaultValue;
    std::optional<std::string> initialValue;
    bool enable = true;
    std::optional<bool> storedEnable;
    std::optional<Json> blockExpression;
    ParamInputType inputType = ParamInputType::simple;
    // Converts a number typed in the panel (toValue true) or back.
    std::function<double(double value, bool toValue)> inputCalculateAs;

    // `code` is the default's literal code; a number also becomes the
    // initial value when there is none.
    void withDefaultValue(const std::string &code);
    void withDefaultValue(double value);

    SimpleParameter(const SimpleParameter &) = default;

    // ---- values, export and reading from code
    // The last value computed.
    ParamValue val;
    // `defaultValue` as a value of the parameter's type.
    ParamValue defaultHostValue() const;
    ParamValue value() override;
    ParamValue rawValue() override;
    bool hasNoValue();
    std::string normalizeLiteralCode(const std::string &code) const;
    std::string exportCode(VykProject *project) override;
    bool fromCode(const std::string &code, VykProject *project) override;
    const std::string &inputValueType() const override { return type; }

protected:
    Json metaJson() const override;
    void readMeta(const Json &meta) override;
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
    ParameterPtr cloneParameter() const override { return std::make_shared<BooleanParameter>(*this); }
    Json toShrinkJson(bool withId = false) const override;

    std::optional<bool> val;
    std::optional<bool> defaultValue;
    std::optional<Json> blockExpression;

    BooleanParameter(const BooleanParameter &) = default;

    // ---- values, export and reading from code
    // The code written for a value (a conditional export), or none.
    std::function<std::string(bool)> codeEvaluate;
    ParamValue value() override;
    ParamValue rawValue() override;
    std::optional<bool> valueForProcessor(Processor *processor);
    std::string exportCode(VykProject *project) override;
    bool fromCode(const std::string &code, VykProject *project) override;
    const std::string &inputValueType() const override;

protected:
    Json metaJson() const override;
    void readMeta(const Json &meta) override;
    Parameter &inputParameter() override { return *this; }
    void storeInputVal(const ParamValue &value) override;
    ParamValue inputVal() const override;
    ParamValue inputDefaultValue() const override;
};

// One of several alternative sub-parameters.
class ChoiceParameter : public Parameter {
public:
    ChoiceParameter(std::vector<ParameterPtr> options, std::optional<std::string> name = {}, bool required = true,
                    int defaultValue = 0, ParameterInfo info = {});
    ParameterKind kind() const override { return ParameterKind::choice; }
    ParameterPtr cloneParameter() const override;
    Json toShrinkJson(bool withId = false) const override;
    void forEachChild(const std::function<bool(Parameter &)> &visitor, bool &stopped) override;

    std::optional<int> selectedIndex() const;
    // Chooses the option at `index`; throws AppException outside the list.
    ParameterPtr update(int index);
    // Chooses `option`, telling onChange first; nothing when already chosen.
    void updateParam(const ParameterPtr &option);
    void resetParameter();

    std::vector<ParameterPtr> options;
    int defaultValue = 0;
    ParameterPtr val;
    std::function<void(const ParameterPtr &previous, const ParameterPtr &next)> onChange;
    // The option a generated answer's sub-values (keys lower-cased argument
    // names) point at, when the answer names none.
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
};

// One key of a fixed, ordered map of options.
class ChoiceValueParameter : public Parameter {
public:
    ChoiceValueParameter(std::optional<std::string> defaultKey, std::string name,
                         std::vector<std::pair<std::string, std::string>> options, bool required = true,
                         ParameterInfo info = {});
    ParameterKind kind() const override { return ParameterKind::choiceValue; }
    ParameterPtr cloneParameter() const override { return std::make_shared<ChoiceValueParameter>(*this); }
    Json toShrinkJson(bool withId = false) const override;

    std::vector<std::pair<std::string, std::string>> options;
    std::optional<std::string> defaultValue;
    Json selectedKey; // normally a text; null when none is chosen

    // Sets the default key, and the chosen key when required.
    void withDefaultValue(const std::string &key);

    // The code of a key, and the key of a code text, when the kind has them.
    std::function<std::string(const std::string &)> getCode;
    std::function<std::optional<std::string>(const std::string &)> fromCodeToKey;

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
};

// A constructor call over an ordered list of sub-parameters.
class ComplexParameter : public Parameter {
public:
    ComplexParameter(std::vector<ParameterPtr> params, std::optional<std::string> name = {}, bool required = true,
                     ParameterInfo info = {}, std::optional<bool> enable = {});
    ParameterKind kind() const override { return ParameterKind::complex; }
    ParameterPtr cloneParameter() const override;
    Json toShrinkJson(bool withId = false) const override;
    void forEachChild(const std::function<bool(Parameter &)> &visitor, bool &stopped) override;

    std::vector<ParameterPtr> params;
    bool enable = true;

    ComplexParameter(const ComplexParameter &) = default;

    // ---- values, export and reading from code
    using ParamsFunction = std::function<ParamValue(const std::vector<ParameterPtr> &)>;
    ParamsFunction valueBuilder;
    std::function<std::optional<bool>(const std::vector<ParameterPtr> &)> absentWhen;
    std::function<void(std::vector<ParameterPtr> &)> migrate;
    ParamValue value() override;
    bool absent() const;
    std::string exportCode(VykProject *project) override;
    bool fromCode(const std::string &code, VykProject *project) override;

protected:
    Json metaJson() const override;
    void readMeta(const Json &meta) override;
    void appendKindJson(Json &json) const override;
    void readKindJson(const Json &json, ComponentReadContext &context) override;
};

// A list of item parameters of one kind.
class ListParameter : public Parameter {
public:
    ListParameter(std::function<ParameterPtr()> generator, std::optional<std::string> name = {},
                  bool required = true, ParameterInfo info = {});
    ParameterKind kind() const override { return ParameterKind::list; }
    ParameterPtr cloneParameter() const override;
    Json toShrinkJson(bool) const override { return nullptr; }
    void forEachChild(const std::function<bool(Parameter &)> &visitor, bool &stopped) override;

    std::vector<ParameterPtr> params;
    std::function<ParameterPtr()> generator;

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
};

// Child components placed in a constructor argument (an icon, a prefix).
class ComponentParameter : public Parameter, public std::enable_shared_from_this<ComponentParameter> {
public:
    explicit ComponentParameter(ParameterInfo info, std::function<ComponentPtr()> defaultBuilder = {},
                                bool isRequired = false);
    ParameterKind kind() const override { return ParameterKind::component; }
    bool isUsable() const override { return false; }
    // A copy whose components are deep copies; their parent is the copy.
    ParameterPtr cloneParameter() const override;
    Json toShrinkJson(bool withId = false) const override;

    // Puts `replacement` at the index of `old`, with this parameter as its
    // parent. Repeating the change on the owner's clones is the caller's.
    void replace(const ComponentPtr &old, const ComponentPtr &replacement);
    // Removes `component`; unless removeAll, its own first child takes its place.
    void removeComponent(const ComponentPtr &component, bool removeAll = false);
    void addComponent(const ComponentPtr &component);

    std::vector<ComponentPtr> components;
    std::weak_ptr<Component> parent; // the owning component
    std::function<ComponentPtr()> defaultBuilder;

    ComponentParameter(const ComponentParameter &other);

    // ---- values, export and reading from code
    // `components` (a std::vector<ComponentPtr>).
    ParamValue value() override { return components; }
    std::string exportCode(VykProject *project) override;
    bool fromCode(const std::string &code, VykProject *project) override;

protected:
    void appendKindJson(Json &json) const override;
    void readKindJson(const Json &json, ComponentReadContext &context) override;
};

// App-language code run in its own scope (the painter of CustomPaint).
class CodeParameter : public Parameter {
public:
    explicit CodeParameter(ParameterInfo info);
    ParameterKind kind() const override { return ParameterKind::code; }
    bool isUsable() const override { return false; }
    ParameterPtr cloneParameter() const override { return std::make_shared<CodeParameter>(*this); }
    Json toShrinkJson(bool) const override { return actionCode; }

    std::string actionCode;
    std::optional<Json> blockExpression;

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
};

// One entry of a fixed list of texts, stored as its position (the font
// family of a text style).
class ChoiceValueListParameter : public Parameter {
public:
    using ViewBuilder = std::function<std::shared_ptr<const toolkit::Widget>(const std::string &)>;
    ChoiceValueListParameter(int defaultIndex, ViewBuilder selectedBuilder, ViewBuilder optionBuilder,
                             std::vector<std::string> options);
    ParameterKind kind() const override { return ParameterKind::choiceValueList; }
    ParameterPtr cloneParameter() const override { return std::make_shared<ChoiceValueListParameter>(*this); }
    Json toShrinkJson(bool withId = false) const override;

    // The entry at the chosen position; the default's when none is chosen;
    // the first when the position lies outside the list.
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
    // The entry at the chosen position, else the default's; the first when
    // the position lies outside the list.
    ParamValue rawValue() override;
    std::string exportCode(VykProject *project) override;
    bool fromCode(const std::string &code, VykProject *project) override;

protected:
    void appendKindJson(Json &json) const override;
    void readKindJson(const Json &json, ComponentReadContext &context) override;
};

// The fixed "no border side" option of a border side choice.
class ConstantValueParameter : public Parameter {
public:
    ConstantValueParameter() : Parameter(std::string("none"), true) {}
    ParameterKind kind() const override { return ParameterKind::constant; }
    ParameterPtr cloneParameter() const override { return std::make_shared<ConstantValueParameter>(*this); }
    Json toShrinkJson(bool) const override { return constantValueString; }

    std::string constantValueString = "BorderSide.none";

    ConstantValueParameter(const ConstantValueParameter &) = default;

    // ---- values, export and reading from code
    // toolkit::BorderSide::none().
    ParamValue value() override;
    std::string exportCode(VykProject *project) override;
    bool fromCode(const std::string &code, VykProject *project) override;
};

// The "None" alternative of an optional choice.
class NullParameter : public Parameter {
public:
    NullParameter() : Parameter(std::string("none"), false) {}
    ParameterKind kind() const override { return ParameterKind::null; }
    bool isUsable() const override { return false; }
    ParameterPtr cloneParameter() const override { return std::make_shared<NullParameter>(*this); }
    Json toShrinkJson(bool) const override { return nullptr; }

    // ---- export and reading from code
    std::string exportCode(VykProject *project) override;
    bool fromCode(const std::string &code, VykProject *project) override;

    NullParameter(const NullParameter &) = default;
};

} // namespace brevane
