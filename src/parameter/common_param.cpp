// Shared parameter entries and their exported class files.

#include "parameter/common_param.h"

#include "models/project/project_model.h"
#include "models/vyk_ui_core/component/component_model.h"
#include "parameter/string_operation.h"

#include <functional>

namespace brevane {
namespace {

void collectUsable(const ParameterPtr &parameter, std::vector<ParameterPtr> &out, int depth = 0)
{
    if (!parameter || depth > 64)
        return;
    if (parameter->isUsable() && parameter->usableName)
        out.push_back(parameter);
    switch (parameter->kind()) {
    case ParameterKind::complex:
        for (const auto &p : static_cast<ComplexParameter &>(*parameter).params)
            collectUsable(p, out, depth + 1);
        break;
    case ParameterKind::list:
        for (const auto &p : static_cast<ListParameter &>(*parameter).params)
            collectUsable(p, out, depth + 1);
        break;
    case ParameterKind::choice:
        collectUsable(static_cast<ChoiceParameter &>(*parameter).val, out, depth + 1);
        break;
    default:
        break;
    }
}

} // namespace

std::string usableParamStateText(UsableParamState state)
{
    switch (state) {
    case UsableParamState::initial: return "UsableParamState.initial";
    case UsableParamState::saved: return "UsableParamState.saved";
    case UsableParamState::connected: return "UsableParamState.connected";
    }
    return {};
}

bool sharingCompatible(const Parameter &a, const Parameter &b)
{
    if (a.kind() != b.kind())
        return false;
    switch (a.kind()) {
    case ParameterKind::simple:
        return static_cast<const SimpleParameter &>(a).type == static_cast<const SimpleParameter &>(b).type;
    case ParameterKind::choice: {
        const auto &x = static_cast<const ChoiceParameter &>(a).options;
        const auto &y = static_cast<const ChoiceParameter &>(b).options;
        if (x.size() != y.size())
            return false;
        for (size_t i = 0; i < x.size(); ++i)
            if (!x[i] || !y[i] || !sharingCompatible(*x[i], *y[i]))
                return false;
        return true;
    }
    case ParameterKind::complex: {
        const auto &x = static_cast<const ComplexParameter &>(a).params;
        const auto &y = static_cast<const ComplexParameter &>(b).params;
        if (x.size() != y.size() || a.info.className != b.info.className)
            return false;
        for (size_t i = 0; i < x.size(); ++i)
            if (!x[i] || !y[i] || !sharingCompatible(*x[i], *y[i]))
                return false;
        return true;
    }
    case ParameterKind::choiceValue: {
        const auto &x = static_cast<const ChoiceValueParameter &>(a).options;
        const auto &y = static_cast<const ChoiceValueParameter &>(b).options;
        if (x.size() != y.size())
            return false;
        for (size_t i = 0; i < x.size(); ++i)
            if (x[i].first != y[i].first)
                return false;
        return true;
    }
    case ParameterKind::list: {
        const auto &x = static_cast<const ListParameter &>(a);
        const auto &y = static_cast<const ListParameter &>(b);
        if (!x.generator || !y.generator)
            return !x.generator && !y.generator;
        ParameterPtr p = x.generator(), q = y.generator();
        return p && q && sharingCompatible(*p, *q);
    }
    default:
        return true;
    }
}

CommonParam::CommonParam(ParameterPtr parameter, std::string name)
    : parameter(std::move(parameter)), name(std::move(name))
{
}

void CommonParam::addUser(const std::shared_ptr<Component> &component)
{
    if (!component)
        return;
    for (const auto &user : users)
        if (user.lock() == component)
            return;
    users.push_back(component);
}

std::string CommonParam::toString() const
{
    return name + " : " + std::to_string(std::hash<const void *>()(parameter.get()));
}

std::string CommonParam::fileName() const
{
    std::string base;
    if (parameter && parameter->displayName && !parameter->displayName->empty()) {
        for (char c : *parameter->displayName)
            if (c != ' ')
                base += c;
    } else if (parameter && parameter->info.kind != ParameterInfo::Kind::simple && !parameter->info.name.empty()) {
        base = parameter->info.name;
    }
    if (base.empty())
        base = "other";
    return StringOperation::toSnakeCase(base);
}

std::string CommonParam::className() const
{
    return "Common" + StringOperation::toCamelCase(fileName());
}

std::string CommonParam::implCode(VykProject *project) const
{
    std::string code;
    if (parameter) {
        std::optional<std::string> saved = parameter->usableName;
        parameter->usableName.reset();
        try {
            code = parameter->exportCleanCode(project);
        } catch (...) {
            parameter->usableName = saved;
            throw;
        }
        parameter->usableName = saved;
        const ParameterInfo &info = parameter->info;
        const bool named = info.kind == ParameterInfo::Kind::named ||
                           (info.kind == ParameterInfo::Kind::innerObject && !info.name.empty());
        if (named) {
            size_t colon = code.find(':');
            if (colon != std::string::npos)
                code.erase(0, colon + 1);
        }
        if (!code.empty() && code.back() == ',')
            code.pop_back();
    }
    return "static final " + name + " = " + code + ";";
}

std::shared_ptr<CommonParam> CommonParam::find(VykProject &project, const std::string &name)
{
    for (const auto &entry : project.commonParams)
        if (entry && entry->name == name)
            return entry;
    return nullptr;
}

void CommonParam::registerRead(VykProject &project, const std::vector<ParameterPtr> &parameters,
                               const std::shared_ptr<Component> &user)
{
    std::vector<ParameterPtr> shared;
    for (const auto &p : parameters)
        collectUsable(p, shared);
    for (const ParameterPtr &p : shared) {
        std::shared_ptr<CommonParam> entry = find(project, *p->usableName);
        if (!entry) {
            entry = std::make_shared<CommonParam>(p, *p->usableName);
            project.commonParams.push_back(entry);
        } else if (entry->parameter != p && entry->parameter && entry->parameter->usableInherited &&
                   !p->usableInherited) {
            entry->parameter = p;
        }
        if (user)
            entry->addUser(user);
    }
}

std::vector<CommonParam::ClassFile> CommonParam::classFiles(VykProject &project, const std::string &imports)
{
    std::vector<std::pair<std::string, std::vector<std::shared_ptr<CommonParam>>>> groups;
    for (const auto &entry : project.commonParams) {
        if (!entry)
            continue;
        const std::string file = entry->fileName();
        auto it = std::find_if(groups.begin(), groups.end(), [&](const auto &g) { return g.first == file; });
        if (it == groups.end())
            groups.push_back({file, {entry}});
        else
            it->second.push_back(entry);
    }
    const std::string five(5, ' '), ten(10, ' ');
    std::vector<ClassFile> files;
    for (const auto &[file, entries] : groups) {
        std::string body;
        for (size_t i = 0; i < entries.size(); ++i)
            body += (i ? "\n" : "") + entries[i]->implCode(&project);
        std::string content = five + imports + " \n" + ten + "class " + entries.front()->className() + " {\n" + ten +
                              body + "\n" + ten + "}\n" + ten;
        files.push_back({"lib/common/" + file + ".dart", std::move(content)});
    }
    return files;
}

} // namespace brevane
