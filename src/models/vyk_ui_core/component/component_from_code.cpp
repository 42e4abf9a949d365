// The older constructor-call notation of component trees. Nothing writes it
// any more; the reader takes texts apart exactly as they were written, with
// no white space skipped.

#include "models/vyk_ui_core/component/component_from_code.h"

#include "common/app_exception.h"
#include "common/logger.h"
#include "compiler/processor/code_operations.h"
#include "models/paint/vyk_painter.h" // paint7
#include "models/vyk_ui_core/component/custom_component.h"
#include "parameter/common_param.h"

#include <algorithm>

namespace brevane {
namespace {

// The text without its first and last character ("" when too short).
std::string inner(const std::string &text)
{
    return text.size() >= 2 ? text.substr(1, text.size() - 2) : std::string();
}

std::string dropLast(const std::string &text)
{
    return text.empty() ? text : text.substr(0, text.size() - 1);
}

std::vector<std::string> splitAll(const std::string &text, char separator)
{
    std::vector<std::string> parts;
    size_t start = 0;
    while (true) {
        size_t at = text.find(separator, start);
        parts.push_back(text.substr(start, at == std::string::npos ? std::string::npos : at - start));
        if (at == std::string::npos)
            return parts;
        start = at + 1;
    }
}

// A child text of a list: reading it as nothing is an error.
ComponentPtr requiredChild(const std::string &text, ComponentReadContext &context)
{
    ComponentPtr child = componentFromCode(text, context);
    if (!child)
        throw AppException("Could not read the component code \"" + text + "\"");
    return child;
}

ComponentList readList(const std::string &text, const ComponentPtr &parent, ComponentReadContext &context)
{
    ComponentList list;
    for (const std::string &part : CodeOperations::splitBy(text)) {
        ComponentPtr child = requiredChild(part, context);
        child->setParent(parent);
        list.push_back(std::move(child));
    }
    return list;
}

bool contains(const std::vector<std::string> &names, const std::string &name)
{
    return std::find(names.begin(), names.end(), name) != names.end();
}

void readMultiHolderChildren(MultiHolder &holder, std::vector<std::string> &arguments,
                             ComponentReadContext &context)
{
    auto it = std::find_if(arguments.begin(), arguments.end(),
                           [](const std::string &a) { return a.starts_with("children:"); });
    if (it == arguments.end())
        return;
    std::string text = *it;
    arguments.erase(it);
    size_t at = text.find("children:[");
    if (at != std::string::npos)
        text.erase(at, 10);
    else
        text.erase(0, 9);
    holder.children = readList(dropLast(text), holder.shared_from_this(), context);
}

void readHolderChild(Holder &holder, std::vector<std::string> &arguments, ComponentReadContext &context)
{
    auto it = std::find_if(arguments.begin(), arguments.end(),
                           [](const std::string &a) { return a.starts_with("child:"); });
    if (it == arguments.end())
        return;
    std::string text = it->substr(6);
    arguments.erase(it);
    ComponentPtr child = componentFromCode(text, context);
    holder.updateChild(child);
}

void readNamedSlots(CustomNamedHolder &holder, std::vector<std::string> &arguments, ComponentReadContext &context)
{
    auto *builder = dynamic_cast<BuilderComponent *>(&holder);
    ComponentPtr self = holder.shared_from_this();
    std::vector<std::string> filled;
    std::vector<std::string> left;
    for (const std::string &argument : arguments) {
        size_t colon = argument.find(':');
        if (colon == std::string::npos) {
            if (builder)
                throw AppException("Builder argument without \":\": " + argument);
            left.push_back(argument);
            continue;
        }
        const std::string key = argument.substr(0, colon);
        const std::string value = argument.substr(colon + 1);
        if (contains(holder.singleSlotNames, key) && !contains(filled, key)) {
            filled.push_back(key);
            ComponentPtr child;
            if (builder) {
                size_t marker = value.find("`return");
                size_t end = value.rfind(';');
                if (marker == std::string::npos || end == std::string::npos || end < marker + 7)
                    throw AppException("Builder slot \"" + key + "\" has no template after `return");
                child = componentFromCode(value.substr(marker + 7, end - marker - 7), context);
                size_t firstQuote = value.find('`');
                if (SlotFunction *function = builder->function(key))
                    function->code = firstQuote < marker ? value.substr(firstQuote + 1, marker - firstQuote - 1) : "";
            } else {
                child = componentFromCode(value, context);
            }
            if (child)
                child->setParent(self);
            if (ComponentPtr *slot = holder.singleSlot(key))
                *slot = child;
            else
                holder.childMap.emplace_back(key, child);
            continue;
        }
        if (contains(holder.listSlotNames, key)) {
            // From two characters after the colon to the second-to-last one.
            std::string text = argument.size() > colon + 3 ? argument.substr(colon + 2, argument.size() - colon - 3)
                                                           : std::string();
            ComponentList *list = holder.listSlot(key);
            if (!list) {
                holder.childrenMap.emplace_back(key, ComponentList{});
                list = &holder.childrenMap.back().second;
            }
            if (!builder)
                list->clear();
            for (ComponentPtr &child : readList(text, self, context))
                list->push_back(std::move(child));
            continue;
        }
        left.push_back(argument);
    }
    arguments = std::move(left);
}

void readInstanceArguments(CustomComponent &instance, const std::vector<std::string> &arguments)
{
    instance.arguments.clear();
    for (const std::string &argument : arguments) {
        size_t colon = argument.find(':');
        size_t from = colon == std::string::npos ? 1 : colon + 2;
        if (argument.empty() || from >= argument.size())
            instance.arguments.emplace_back();
        else
            instance.arguments.push_back(argument.substr(from, argument.size() - 1 - from));
    }
}



// Named parameters take their argument out at once; positional ones read by
// position and leave the list until all are read.
void readParameters(const std::vector<ParameterPtr> &parameters, std::vector<std::string> &arguments,
                    VykProject *project)
{
    std::vector<std::string> used;
    size_t position = 0;
    for (const ParameterPtr &parameter : parameters) {
        if (arguments.empty())
            break;
        if (!parameter)
            continue;
        if (parameter->info.isPositional()) {
            if (position < arguments.size()) {
                parameter->fromCode(arguments[position], project);
                used.push_back(arguments[position]);
            }
            ++position;
            continue;
        }
        const std::string prefix = parameter->info.name + ":";
        auto it = std::find_if(arguments.begin(), arguments.end(),
                               [&](const std::string &a) { return a.starts_with(prefix); });
        if (it == arguments.end())
            continue;
        std::string argument = *it;
        arguments.erase(it);
        parameter->fromCode(argument, project);
    }
    for (const std::string &u : used) {
        auto it = std::find(arguments.begin(), arguments.end(), u);
        if (it != arguments.end())
            arguments.erase(it);
    }
}

} // namespace

void metaInfoFromCode(Component &component, const std::string &block, VykProject *project)
{
    for (const std::string &entry : CodeOperations::splitBy(inner(block), '|')) {
        if (entry.empty())
            continue;
        size_t eq = entry.find('=');
        if (eq == std::string::npos)
            throw AppException("Meta entry without \"=\": " + entry);
        const std::string key = entry.substr(0, eq);
        const std::string value = entry.substr(eq + 1);
        if (key == "id") {
            component.setId(value);
        } else if (key == "action") {
            Clickable *clickable = component.clickable();
            const std::string text = inner(value);
            if (!clickable || text.empty())
                continue;
            for (const std::string &part : splitAll(text, ':')) {
                Json step = {{"type", "custom"}, {"code", part}};
                clickable->actionList().push_back(ActionModel::fromJson(step));
            }
        } else if (key == "paint") {
            // ---- paint7: base64 texts of paint objects
            auto *painter = VykPainter::of(component);
            if (!painter)
                continue;
            for (const std::string &part : splitAll(inner(value), ':'))
                painter->paintObjects->push_back(VykPainter::paintObjFromBase64(part));
            // ---- end paint7
        } else if (key == "len") {
            if (component.type() != 4 || !dynamic_cast<BuilderComponent *>(&component) || component.parameters.empty() ||
                !component.parameters.front())
                throw AppException("\"len\" is given for " + component.name + ", which builds no items");
            component.parameters.front()->fromCode(value, project);
        }
    }
}

ComponentPtr componentFromCode(const std::string &code, ComponentReadContext &context)
{
    if (code.empty())
        return nullptr;
    size_t open = code.find('(');
    if (open == std::string::npos) {
        debugPrint("Cant Generate from Code: " + code);
        return nullptr;
    }
    ComponentDepthGuard guard(context, "Component code");
    const std::string head = code.substr(0, open);
    size_t bracket = head.find('[');
    const std::string name = bracket == std::string::npos ? head : head.substr(0, bracket);
    ComponentPtr component = componentFromName(name, context);
    if (bracket != std::string::npos)
        metaInfoFromCode(*component, head.substr(bracket), context.project);

    std::string rest = code;
    rest.erase(rest.find(head + "("), head.size() + 1);
    std::vector<std::string> arguments = CodeOperations::splitBy(dropLast(rest));

    if (auto *custom = dynamic_cast<CustomComponent *>(component.get()))
        readInstanceArguments(*custom, arguments);
    else if (auto *named = dynamic_cast<CustomNamedHolder *>(component.get()))
        readNamedSlots(*named, arguments, context);
    else if (auto *multi = dynamic_cast<MultiHolder *>(component.get()))
        readMultiHolderChildren(*multi, arguments, context);
    else if (auto *holder = dynamic_cast<Holder *>(component.get()))
        readHolderChild(*holder, arguments, context);

    readParameters(component->parameters, arguments, context.project);
    size_t next = 0;
    for (const ParameterPtr &parameter : component->defaultParameters) {
        if (next >= arguments.size())
            break;
        if (parameter)
            parameter->fromCode(arguments[next++], context.project);
    }

    // A parameter naming a shared value becomes one of its users, when the
    // project has that value.
    if (context.project) {
        for (const ParameterPtr &parameter : component->parameters) {
            if (!parameter || !parameter->isUsable() || !parameter->usableName)
                continue;
            if (auto entry = CommonParam::find(*context.project, *parameter->usableName))
                entry->addUser(component);
            if (context.onSharedParameter)
                context.onSharedParameter(*parameter->usableName, component);
        }
    }
    return component;
}

} // namespace brevane
