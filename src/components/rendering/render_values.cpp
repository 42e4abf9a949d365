#include "components/rendering/render_values.h"

#include "compiler/processor/processor.h"
#include "parameter/parameter.h"

#include <algorithm>
#include <cctype>

namespace brevane {
namespace {

std::string lower(std::string s)
{
    std::transform(s.begin(), s.end(), s.begin(), [](unsigned char c) { return char(std::tolower(c)); });
    return s;
}

std::string trimmed(const std::string &s)
{
    const auto b = s.find_first_not_of(" \t\r\n");
    if (b == std::string::npos)
        return {};
    return s.substr(b, s.find_last_not_of(" \t\r\n") - b + 1);
}

} // namespace

vyk::Value evaluateRenderCode(const std::string &code, Processor *processor)
{
    const std::string text = trimmed(code);
    if (text.empty() || !processor)
        return {};
    const OperationType previous = Processor::operationType;
    Processor::operationType = OperationType::regular;
    vyk::Value result;
    try {
        ProcessorConfig config;
        config.onError = [](const VykProcessError &) {};
        result = processor->cleanAndExecute(text, config);
    } catch (const VykProcessError &) {
        result = {};
    }
    Processor::operationType = previous;
    return result;
}

vyk::Value renderValue(const Parameter *parameter, Processor *processor)
{
    if (!parameter)
        return {};
    if (const auto *b = dynamic_cast<const BooleanParameter *>(parameter)) {
        if (!trimmed(b->compiler.code).empty())
            return evaluateRenderCode(b->compiler.code, processor);
        if (b->val)
            return vyk::Value::boolean(*b->val);
        return b->defaultValue ? vyk::Value::boolean(*b->defaultValue) : vyk::Value();
    }
    if (const auto *s = dynamic_cast<const SimpleParameter *>(parameter)) {
        if (!trimmed(s->compiler.code).empty())
            return evaluateRenderCode(s->compiler.code, processor);
        if (s->defaultValue)
            return evaluateRenderCode(*s->defaultValue, processor);
        return {};
    }
    return evaluateRenderCode(parameter->compiler.code, processor);
}

std::optional<double> renderNumber(const Parameter *parameter, Processor *processor)
{
    const vyk::Value v = renderValue(parameter, processor);
    if (v.isInt())
        return double(v.asInt());
    if (v.isDouble())
        return v.asDouble();
    return std::nullopt;
}

std::optional<int> renderInt(const Parameter *parameter, Processor *processor)
{
    const vyk::Value v = renderValue(parameter, processor);
    if (v.isInt())
        return int(v.asInt());
    return std::nullopt;
}

std::optional<bool> renderBool(const Parameter *parameter, Processor *processor)
{
    const vyk::Value v = renderValue(parameter, processor);
    if (v.isBool())
        return v.asBool();
    return std::nullopt;
}

std::optional<std::string> renderChoiceKey(const Parameter *parameter)
{
    const auto *c = dynamic_cast<const ChoiceValueParameter *>(parameter);
    if (!c)
        return std::nullopt;
    if (c->selectedKey.is_string())
        return c->selectedKey.get<std::string>();
    return c->defaultValue;
}

Parameter *subParameter(const Parameter *parameter, const std::string &name)
{
    const auto *complex = dynamic_cast<const ComplexParameter *>(parameter);
    if (!complex)
        return nullptr;
    const std::string wanted = lower(name);
    for (const auto &p : complex->params) {
        if (p && (p->idName() == wanted || lower(p->displayName.value_or("")) == wanted))
            return p.get();
    }
    return nullptr;
}

std::optional<toolkit::EdgeInsets> renderEdgeInsets(const Parameter *parameter, Processor *processor)
{
    // The standard padding is a choice of all/only/symmetric whose value is
    // the edge insets themselves.
    if (dynamic_cast<const ChoiceParameter *>(parameter)) {
        const ParamValue value = const_cast<Parameter *>(parameter)->value();
        if (const auto *insets = std::any_cast<toolkit::EdgeInsets>(&value))
            return *insets;
        return std::nullopt;
    }
    const auto *complex = dynamic_cast<const ComplexParameter *>(parameter);
    if (!complex || !complex->enable)
        return std::nullopt;
    auto side = [&](const char *name) { return renderNumber(subParameter(parameter, name), processor); };
    if (auto all = side("all"))
        return toolkit::EdgeInsets::all(*all);
    auto h = side("horizontal"), v = side("vertical");
    if (h || v)
        return toolkit::EdgeInsets::symmetric(h.value_or(0), v.value_or(0));
    auto l = side("left"), t = side("top"), r = side("right"), b = side("bottom");
    if (l || t || r || b)
        return toolkit::EdgeInsets::only(l.value_or(0), t.value_or(0), r.value_or(0), b.value_or(0));
    return std::nullopt;
}

std::optional<toolkit::Alignment> alignmentNamed(const std::string &fullName)
{
    using toolkit::Alignment;
    std::string name = fullName;
    if (name.rfind("Alignment.", 0) == 0)
        name = name.substr(10);
    static const std::pair<const char *, Alignment> table[] = {
        {"topLeft", Alignment::topLeft},         {"topCenter", Alignment::topCenter},
        {"topRight", Alignment::topRight},       {"centerLeft", Alignment::centerLeft},
        {"center", Alignment::center},           {"centerRight", Alignment::centerRight},
        {"bottomLeft", Alignment::bottomLeft},   {"bottomCenter", Alignment::bottomCenter},
        {"bottomRight", Alignment::bottomRight},
    };
    for (const auto &[n, a] : table)
        if (name == n)
            return a;
    return std::nullopt;
}

} // namespace brevane
