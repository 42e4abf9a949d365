#include "models/vyk_ui_core/component/component_reference_remap.h"

#include "models/vyk_ui_core/component/custom_component.h"
#include "parameter/data_loader_future_parameter.h"
#include "parameter/endpoint_file_input_parameter.h"

namespace brevane {

void mapClonedComponentIds(const ComponentPtr &source, const ComponentPtr &copy, IdMap &ids)
{
    if (!source || !copy)
        return;
    if (std::dynamic_pointer_cast<CustomComponent>(source))
        return;
    ids[source->id()] = copy->id();
    if (auto a = std::dynamic_pointer_cast<Holder>(source)) {
        if (auto b = std::dynamic_pointer_cast<Holder>(copy); b && a->child && b->child)
            mapClonedComponentIds(a->child, b->child, ids);
    } else if (auto a = std::dynamic_pointer_cast<MultiHolder>(source)) {
        if (auto b = std::dynamic_pointer_cast<MultiHolder>(copy)) {
            for (size_t i = 0; i < a->children.size() && i < b->children.size(); ++i)
                mapClonedComponentIds(a->children[i], b->children[i], ids);
        }
    } else if (auto a = std::dynamic_pointer_cast<CustomNamedHolder>(source)) {
        if (auto b = std::dynamic_pointer_cast<CustomNamedHolder>(copy)) {
            for (auto &[slot, value] : a->childMap) {
                auto *other = b->singleSlot(slot);
                if (value && other && *other)
                    mapClonedComponentIds(value, *other, ids);
            }
            for (auto &[slot, list] : a->childrenMap) {
                auto *other = b->listSlot(slot);
                if (!other)
                    continue;
                for (size_t i = 0; i < list.size() && i < other->size(); ++i)
                    mapClonedComponentIds(list[i], (*other)[i], ids);
            }
        }
    }
    const auto &pa = source->componentParameters;
    const auto &pb = copy->componentParameters;
    for (size_t i = 0; i < pa.size() && i < pb.size(); ++i) {
        for (size_t j = 0; j < pa[i]->components.size() && j < pb[i]->components.size(); ++j)
            mapClonedComponentIds(pa[i]->components[j], pb[i]->components[j], ids);
    }
}

void remapParameterWidgetStateReferences(const std::vector<ParameterPtr> &parameters, const IdMap &ids)
{
    if (ids.empty())
        return;
    for (const auto &parameter : parameters) {
        if (!parameter)
            continue;
        parameter->forEach([&](Parameter &p) {
            if (p.binding) {
                if (auto remapped = p.binding->remapWidgetStateComponents(ids))
                    p.binding = *remapped;
            }
            p.compiler.code = WidgetStateValueOrigin::remapCode(p.compiler.code, ids);
            // Data loaders and uploads hold bindings of their own.
            if (auto *loader = dynamic_cast<DataLoaderFutureParameter *>(&p))
                loader->remapWidgetStateReferences(ids);
            if (auto *upload = dynamic_cast<EndpointFileInputParameter *>(&p)) {
                for (auto &[input, source] : upload->inputs)
                    if (auto remapped = source.remapWidgetStateComponents(ids))
                        source = std::move(*remapped);
            }
            return false;
        });
    }
}

namespace {

// 'id' with single quotes escaped, the way a page id is held as code.
std::optional<std::string> unquote(const std::string &code)
{
    if (code.size() < 2 || (code.front() != '\'' && code.front() != '"') || code.back() != code.front())
        return std::nullopt;
    std::string out;
    for (size_t i = 1; i + 1 < code.size(); ++i) {
        if (code[i] == '\\' && i + 2 < code.size())
            ++i;
        out.push_back(code[i]);
    }
    return out;
}

std::string quote(const std::string &text)
{
    std::string out = "'";
    for (char c : text) {
        if (c == '\'' || c == '\\')
            out.push_back('\\');
        out.push_back(c);
    }
    return out + "'";
}

void remapScreenView(Component &component, const IdMap &ids)
{
    for (auto &p : component.parameters) {
        if (!p || (p->idName() != "screenid" && p->idName() != "screen"))
            continue;
        if (auto id = unquote(p->compiler.code)) {
            if (auto found = ids.find(*id); found != ids.end())
                p->compiler.code = quote(found->second);
        }
    }
}

} // namespace

void remapComponentReferences(const ComponentPtr &root, const IdMap &ids)
{
    if (!root)
        return;
    root->forEach([&](const ComponentPtr &component) {
        if (auto *clickable = component->clickable()) {
            for (auto &action : clickable->actionList())
                action.updateReferences(ids);
            for (auto &[trigger, source] : clickable->clickState->triggerResults) {
                if (auto remapped = source.remapWidgetStateComponents(ids))
                    source = *remapped;
            }
        }
        for (auto &binder : component->dataBinders) {
            if (auto *target = dynamic_cast<ComponentValueBinder *>(binder.get())) {
                if (auto found = ids.find(target->targetComponentId); found != ids.end())
                    target->targetComponentId = found->second;
            }
        }
        remapParameterWidgetStateReferences(component->parameters, ids);
        std::vector<ParameterPtr> defaults;
        for (auto &p : component->defaultParameters) {
            if (p)
                defaults.push_back(p);
        }
        remapParameterWidgetStateReferences(defaults, ids);
        if (component->name == "ScreenView")
            remapScreenView(*component, ids);
        return false;
    });
}

void retargetClonedReferences(const ComponentPtr &source, const ComponentPtr &copy)
{
    IdMap ids;
    mapClonedComponentIds(source, copy, ids);
    remapComponentReferences(copy, ids);
}

ComponentPtr cloneWithInternalReferences(const ComponentPtr &component)
{
    if (!component)
        return nullptr;
    auto copy = component->clone(nullptr, true, false);
    retargetClonedReferences(component, copy);
    return copy;
}

} // namespace brevane
