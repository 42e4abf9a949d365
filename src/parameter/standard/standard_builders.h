#pragma once

#include "parameter/parameter.h"

#include <any>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <vector>

// Construction helpers shared by the factories of `Parameters`: each spec
// names a node's settings as the factory tables state them, so a factory
// reads like its table.
namespace brevane::standard {

using Value = std::any;
using ParamsFunction = std::function<Value(const std::vector<ParameterPtr> &)>;

inline ParameterInfo named(std::string name, bool optional = true, std::optional<std::string> defaultCode = {})
{
    return ParameterInfo::named(std::move(name), optional, std::move(defaultCode));
}
inline ParameterInfo inner(std::string className, std::string name = {})
{
    return ParameterInfo::inner(std::move(className), std::move(name), false);
}
inline VisualConfig halfWidth(std::optional<std::string> icon = {}, std::optional<bool> labelVisible = {})
{
    return VisualConfig{0.5, std::move(icon), labelVisible};
}

// Numeric rules of a number input.
struct InputOption {
    enum class Kind { none, finitePositive, finiteMinimum, range };
    Kind kind = Kind::none;
    double min = 0, max = 0;
    bool operator==(const InputOption &) const = default;
};
inline InputOption finitePositive() { return {InputOption::Kind::finitePositive}; }
inline InputOption finiteMinimum(double minimum) { return {InputOption::Kind::finiteMinimum, minimum}; }
inline InputOption range(double min, double max) { return {InputOption::Kind::range, min, max}; }
// What a parameter built with `option` keeps of a number.
double applyInputOption(const InputOption &option, double value);
// The input option a simple parameter was built with.
InputOption inputOptionOf(const Parameter &parameter);

struct SimpleSpec {
    std::string name;                          // display name as passed
    std::string type = "double";
    ParameterInfo info{};
    bool required = true;
    std::optional<std::string> defaultCode{};  // the default as literal code
    std::optional<std::string> initialValue{};
    std::optional<std::string> code{};         // code the new tree starts with
    std::optional<VisualConfig> config{};
    ParamInputType inputType = ParamInputType::simple;
    InputOption option{};
    std::function<Value(const Value &)> evaluate{};
    std::function<Value(const Value &, bool)> inputCalculateAs{};
    bool textFallback = false;
};
std::shared_ptr<SimpleParameter> simple(SimpleSpec spec);

struct BooleanSpec {
    std::string name;
    ParameterInfo info{};
    bool required = true;
    std::optional<bool> value{};
    std::optional<VisualConfig> config{};
    std::function<std::string(bool)> codeEvaluate{};
};
std::shared_ptr<BooleanParameter> boolean(BooleanSpec spec);

struct ChoiceValueSpec {
    std::string name;
    ParameterInfo info{};
    bool required = true;
    std::optional<std::string> defaultKey{};
    std::vector<std::string> keys{};
    std::string prefix{};                      // code = prefix + key
    std::function<std::string(const std::string &)> codeOf{}; // overrides prefix
    std::function<std::optional<std::string>(const std::string &)> fromCodeToKey{};
    std::optional<VisualConfig> config{};
};
std::shared_ptr<ChoiceValueParameter> choiceValue(ChoiceValueSpec spec);

// A required-or-not choice of keys written as `prefix` + key, addressed by
// its argument name.
std::shared_ptr<ChoiceValueParameter> keyChoice(const std::string &displayName, const std::string &argument,
                                                std::optional<std::string> defaultKey, std::string prefix,
                                                std::vector<std::string> keys, bool required = true);

struct ComplexSpec {
    std::optional<std::string> name{};
    std::vector<ParameterPtr> params{};
    ParameterInfo info{};
    bool required = true;
    std::optional<bool> enable{};
    ParamsFunction valueBuilder{};
};
std::shared_ptr<ComplexParameter> complex(ComplexSpec spec);

struct ChoiceSpec {
    std::optional<std::string> name{};
    std::vector<ParameterPtr> options{};
    ParameterInfo info{};
    bool required = true;
    int defaultIndex = 0;
    std::optional<std::string> id{};
    std::function<void(const ParameterPtr &, const ParameterPtr &)> onChange{};
    std::function<std::optional<int>(const Json &)> llmChoice{};
};
std::shared_ptr<ChoiceParameter> choice(ChoiceSpec spec);

struct ListSpec {
    std::optional<std::string> name{};
    std::function<ParameterPtr()> generator{};
    ParameterInfo info{};
    bool required = true;
    std::vector<ParameterPtr> initialParams{};
    std::string elementType{};
};
std::shared_ptr<ListParameter> list(ListSpec spec);

// The key a choice-value parameter stands on: the chosen one, else its
// default; none when neither exists.
std::optional<std::string> chosenKey(const Parameter &parameter);

// Values of sub-parameters as the toolkit wants them; none when absent or of
// another type.
std::optional<double> numberValue(const Value &value);

// Makes `target` take `source`'s code text, switched on, its binding kept
// only while it still matches.
void carryCode(const std::string &code, Parameter &target);

} // namespace brevane::standard

namespace brevane::standard {

// The preview value of a sub-parameter.
Value valueOf(const ParameterPtr &parameter);
// A sub-parameter's value when it holds exactly T; none otherwise.
template<class T>
std::optional<T> valueAs(const ParameterPtr &parameter)
{
    Value v = valueOf(parameter);
    if (const T *t = std::any_cast<T>(&v))
        return *t;
    return std::nullopt;
}
// A sub-parameter's value as a number, or `fallback` when it has none.
double numberOr(const ParameterPtr &parameter, double fallback);

} // namespace brevane::standard
