// Dart export of component trees: each component writes its constructor
// call, its parameters as arguments and its children or slots.

#include "models/vyk_ui_core/component/component_export.h"

#include "models/vyk_ui_core/component/component_model.h"
#include "models/vyk_ui_core/component/custom_component.h"

namespace brevane {
namespace {

// One argument of a call: "name: value," or "value,".
std::string argumentCode(Parameter &parameter, VykProject *project)
{
    if (!parameter.generateCode)
        return {};
    std::string value = parameterValueCode(parameter, project);
    if (value.empty())
        return {};
    const bool named = parameter.info.kind == ParameterInfo::Kind::named ||
                       (parameter.info.kind == ParameterInfo::Kind::innerObject && !parameter.info.name.empty());
    return named ? parameter.info.name + ": " + value + "," : value + ",";
}

std::string argumentsCode(const std::vector<ParameterPtr> &parameters, VykProject *project)
{
    std::string out;
    for (const ParameterPtr &p : parameters)
        if (p)
            out += argumentCode(*p, project);
    return out;
}

std::string requiredDefaultCode(Component &holder, const std::string &slot, VykProject *project)
{
    const RequiredDefaultFactory *factory = holder.requiredDefaultFor(slot);
    if (!factory || !*factory)
        return {};
    RequiredDefaultValue value = (*factory)();
    if (value.isList) {
        std::string out = "[";
        for (const ComponentPtr &c : value.components)
            if (c)
                out += c->exportCode(project) + ",";
        return out + "]";
    }
    if (value.components.empty() || !value.components.front())
        return "const Offstage()";
    return value.components.front()->exportCode(project);
}

std::string namedSlotsCode(CustomNamedHolder &holder, VykProject *project)
{
    auto *builder = dynamic_cast<BuilderComponent *>(&holder);
    std::string out;
    for (const std::string &slot : holder.singleSlotNames) {
        ComponentPtr *child = holder.singleSlot(slot);
        std::string code = child && *child ? (*child)->exportCode(project) : requiredDefaultCode(holder, slot, project);
        if (code.empty())
            continue;
        if (const SlotFunction *function = builder ? builder->function(slot) : nullptr) {
            std::string names;
            for (const SlotArgument &a : function->arguments)
                names += (names.empty() ? "" : ", ") + a.name;
            out += slot + ":(" + names + "){ " + function->code + "  return " + code + ";},";
        } else {
            out += slot + ":" + code + ",";
        }
    }
    for (const std::string &slot : holder.listSlotNames) {
        ComponentList *list = holder.listSlot(slot);
        if (!list || list->empty()) {
            std::string code = requiredDefaultCode(holder, slot, project);
            if (!code.empty())
                out += slot + ":" + code + ",";
            continue;
        }
        out += slot + ":[";
        for (const ComponentPtr &c : *list) {
            std::string code = c ? c->exportCode(project) : std::string();
            if (!code.empty())
                out += code + ",";
        }
        out += "],";
    }
    return out;
}

std::string customInstanceCode(CustomComponent &instance, VykProject *project)
{
    CustomComponent *definition = instance.definition();
    std::vector<std::string> names = definition ? definition->declaredArgumentNames() : instance.declaredArgumentNames();
    std::string out = (definition ? definition->getClassName() : instance.getClassName()) + "(";
    for (size_t i = 0; i < names.size(); ++i) {
        std::string code = i < instance.arguments.size() ? trimmedText(instance.arguments[i]) : std::string();
        if (!code.empty())
            out += names[i] + ":" + code + ",";
    }
    return out + ")";
}

} // namespace

std::string parameterValueCode(Parameter &parameter, VykProject *project)
{
    switch (parameter.kind()) {
    case ParameterKind::simple: {
        auto &simple = static_cast<SimpleParameter &>(parameter);
        if (!simple.enable)
            return {};
        return trimmedText(parameter.compiler.code);
    }
    case ParameterKind::boolean: {
        auto &boolean = static_cast<BooleanParameter &>(parameter);
        std::string code = trimmedText(parameter.compiler.code);
        if (code.empty() && boolean.val)
            code = *boolean.val ? "true" : "false";
        return code;
    }
    case ParameterKind::choiceValue: {
        auto &choice = static_cast<ChoiceValueParameter &>(parameter);
        if (!choice.selectedKey.is_string())
            return {};
        for (const auto &[key, value] : choice.options)
            if (key == choice.selectedKey.get<std::string>())
                return value;
        return {};
    }
    case ParameterKind::choice: {
        auto &choice = static_cast<ChoiceParameter &>(parameter);
        return choice.val ? parameterValueCode(*choice.val, project) : std::string();
    }
    case ParameterKind::complex: {
        auto &complex = static_cast<ComplexParameter &>(parameter);
        if (!complex.enable)
            return {};
        std::string inner = argumentsCode(complex.params, project);
        if (inner.empty() && !parameter.required)
            return {};
        return parameter.info.className + "(" + inner + ")";
    }
    case ParameterKind::list: {
        auto &list = static_cast<ListParameter &>(parameter);
        std::string out = "[";
        for (const ParameterPtr &item : list.params) {
            std::string code = item ? parameterValueCode(*item, project) : std::string();
            if (!code.empty())
                out += code + ",";
        }
        return out + "]";
    }
    case ParameterKind::component: {
        auto &components = static_cast<ComponentParameter &>(parameter);
        if (components.components.empty() || !components.components.front())
            return {};
        return components.components.front()->exportCode(project);
    }
    case ParameterKind::choiceValueList: {
        auto &list = static_cast<ChoiceValueListParameter &>(parameter);
        auto family = std::as_const(list).rawValue();
        return family ? "'" + *family + "'" : std::string();
    }
    case ParameterKind::constant:
        return static_cast<ConstantValueParameter &>(parameter).constantValueString;
    case ParameterKind::code:
    case ParameterKind::null:
        return {};
    }
    return {};
}

std::string Component::generateParametersCode(VykProject *project)
{
    return argumentsCode(parameters, project);
}

std::string Component::exportCode(VykProject *project)
{
    if (auto *custom = dynamic_cast<CustomComponent *>(this); custom && isCustomInstance())
        return customInstanceCode(*custom, project);
    std::string out = name + "(" + generateParametersCode(project);
    for (const auto &p : componentParameters) {
        if (p && p->generateCode)
            out += argumentCode(*p, project);
    }
    if (auto *holder = dynamic_cast<Holder *>(this)) {
        if (holder->child)
            out += "child:" + holder->child->exportCode(project) + ",";
    } else if (auto *multi = dynamic_cast<MultiHolder *>(this)) {
        out += "children:[";
        for (const ComponentPtr &c : multi->children) {
            std::string code = c ? c->exportCode(project) : std::string();
            if (!code.empty())
                out += code + ",";
        }
        out += "],";
    } else if (auto *named = dynamic_cast<CustomNamedHolder *>(this)) {
        try {
            out += namedSlotsCode(*named, project);
        } catch (const ExportGenerationError &) {
            throw;
        } catch (const std::exception &error) {
            throw ExportGenerationError("component", name, std::string("Could not generate it: ") + error.what());
        }
    }
    return out + ")";
}

} // namespace brevane
