#include "parameter/standard/standard_builders.h"

#include "parameter/code_input_parameter.h"

#include <cmath>

namespace brevane::standard {

double applyInputOption(const InputOption &option, double value)
{
    switch (option.kind) {
    case InputOption::Kind::none:
        return value;
    case InputOption::Kind::finitePositive:
        return std::isfinite(value) ? std::fabs(value) : 0.0;
    case InputOption::Kind::finiteMinimum:
        return std::isfinite(value) && value >= option.min ? value : option.min;
    case InputOption::Kind::range:
        if (value > option.max)
            return option.max;
        if (value < option.min)
            return option.min;
        return value;
    }
    return value;
}

std::shared_ptr<const SimpleInputOption> inputOptionPtr(const InputOption &option)
{
    switch (option.kind) {
    case InputOption::Kind::none:
        return nullptr;
    case InputOption::Kind::finitePositive:
        return std::make_shared<FinitePositiveInput>();
    case InputOption::Kind::finiteMinimum:
        return std::make_shared<FiniteMinimumPositiveInput>(option.min);
    case InputOption::Kind::range:
        return std::make_shared<RangeInput>(option.min, option.max);
    }
    return nullptr;
}

InputOption inputOptionOf(const Parameter &parameter)
{
    if (parameter.kind() != ParameterKind::simple)
        return {};
    const auto &o = static_cast<const SimpleParameter &>(parameter).options;
    if (dynamic_cast<const FinitePositiveInput *>(o.get()))
        return finitePositive();
    if (auto *m = dynamic_cast<const FiniteMinimumPositiveInput *>(o.get()))
        return finiteMinimum(m->minimum);
    if (auto *r = dynamic_cast<const RangeInput *>(o.get()))
        return range(r->min, r->max);
    return {};
}

std::shared_ptr<SimpleParameter> simple(SimpleSpec spec)
{
    auto p = std::make_shared<SimpleParameter>(spec.name, spec.type, spec.required, std::move(spec.info),
                                               std::move(spec.defaultCode));
    // A new tree has no code of its own unless the table gives one.
    p->compiler.code = spec.code.value_or(std::string());
    p->initialValue = std::move(spec.initialValue);
    p->config = std::move(spec.config);
    p->inputType = spec.inputType;
    p->inputCalculateAs = std::move(spec.inputCalculateAs);
    p->options = inputOptionPtr(spec.option);
    p->textFallback = spec.textFallback;
    if (spec.evaluate)
        p->setEvaluate(std::move(spec.evaluate));
    return p;
}

std::shared_ptr<BooleanParameter> boolean(BooleanSpec spec)
{
    auto p = std::make_shared<BooleanParameter>(spec.name, std::move(spec.info), spec.required, spec.value);
    // The value is the parameter's own state; code is what the user types.
    p->compiler.code.clear();
    p->config = std::move(spec.config);
    p->codeEvaluate = std::move(spec.codeEvaluate);
    return p;
}

std::shared_ptr<ChoiceValueParameter> choiceValue(ChoiceValueSpec spec)
{
    std::function<std::string(const std::string &)> codeOf = spec.codeOf;
    if (!codeOf) {
        std::string prefix = spec.prefix;
        codeOf = [prefix](const std::string &key) { return prefix + key; };
    }
    std::vector<std::pair<std::string, std::string>> options;
    options.reserve(spec.keys.size());
    for (const std::string &key : spec.keys)
        options.emplace_back(key, codeOf(key));
    auto p = std::make_shared<ChoiceValueParameter>(spec.defaultKey, spec.name, std::move(options), spec.required,
                                                    std::move(spec.info));
    p->getCode = std::move(codeOf);
    p->fromCodeToKey = std::move(spec.fromCodeToKey);
    p->config = std::move(spec.config);
    return p;
}

std::shared_ptr<ComplexParameter> complex(ComplexSpec spec)
{
    auto p = std::make_shared<ComplexParameter>(std::move(spec.params), std::move(spec.name), spec.required,
                                                std::move(spec.info), spec.enable);
    p->valueBuilder = std::move(spec.valueBuilder);
    return p;
}

std::shared_ptr<ChoiceParameter> choice(ChoiceSpec spec)
{
    auto p = std::make_shared<ChoiceParameter>(std::move(spec.options), std::move(spec.name), spec.required,
                                               spec.defaultIndex, std::move(spec.info));
    // The default index counts the "None" an optional choice puts first.
    p->resetParameter();
    p->id = std::move(spec.id);
    p->onChange = std::move(spec.onChange);
    p->llmChoice = std::move(spec.llmChoice);
    return p;
}

std::shared_ptr<ListParameter> list(ListSpec spec)
{
    auto p = std::make_shared<ListParameter>(std::move(spec.generator), std::move(spec.name), spec.required,
                                             std::move(spec.info));
    p->params = std::move(spec.initialParams);
    p->type = std::move(spec.elementType);
    return p;
}

std::optional<std::string> chosenKey(const Parameter &parameter)
{
    if (parameter.kind() != ParameterKind::choiceValue)
        return std::nullopt;
    const auto &choice = static_cast<const ChoiceValueParameter &>(parameter);
    if (choice.selectedKey.is_string())
        return choice.selectedKey.get<std::string>();
    return choice.defaultValue;
}

std::optional<double> numberValue(const Value &value)
{
    if (const double *d = std::any_cast<double>(&value))
        return *d;
    if (const int64_t *i = std::any_cast<int64_t>(&value))
        return double(*i);
    if (const int *i = std::any_cast<int>(&value))
        return double(*i);
    return std::nullopt;
}

void carryCode(const std::string &code, Parameter &target)
{
    target.compiler.code = code;
    if (target.kind() == ParameterKind::simple)
        static_cast<SimpleParameter &>(target).enable = true;
    if (target.binding && !target.binding->canonicalCodeFor(code))
        target.binding.reset();
}

} // namespace brevane::standard

namespace brevane::standard {

Value valueOf(const ParameterPtr &parameter)
{
    return parameter ? parameter->value() : Value();
}

double numberOr(const ParameterPtr &parameter, double fallback)
{
    return numberValue(valueOf(parameter)).value_or(fallback);
}

std::shared_ptr<ChoiceValueParameter> keyChoice(const std::string &displayName, const std::string &argument,
                                                std::optional<std::string> defaultKey, std::string prefix,
                                                std::vector<std::string> keys, bool required)
{
    return choiceValue({.name = displayName,
                        .info = named(argument),
                        .required = required,
                        .defaultKey = std::move(defaultKey),
                        .keys = std::move(keys),
                        .prefix = std::move(prefix)});
}

} // namespace brevane::standard
