// Sharing a parameter's value project-wide under a name.

#include "common/app_exception.h"
#include "models/project/project_model.h"
#include "parameter/common_param.h"
#include "parameter/parameter.h"
#include "parameter/user_project_collection.h"

namespace brevane {
namespace {

std::shared_ptr<CommonParam> entryNamed(const std::string &name)
{
    VykProject *project = UserProjectCollection::openProject();
    return project ? CommonParam::find(*project, name) : nullptr;
}

// The first entry whose parameter carries the name.
ParameterPtr holderOf(const std::string &name)
{
    VykProject *project = UserProjectCollection::openProject();
    if (!project)
        return nullptr;
    for (const auto &entry : project->commonParams)
        if (entry && entry->parameter && entry->parameter->usableName == name)
            return entry->parameter;
    return nullptr;
}

} // namespace

bool Parameter::reused()
{
    if (!usableName)
        return false;
    VykProject *project = UserProjectCollection::openProject();
    // Without an open project nothing can be shared (nor proven stale).
    if (!project)
        return false;
    const CommonParam *match = nullptr;
    for (const auto &entry : project->commonParams) {
        if (entry && entry->name == *usableName && entry->parameter && sharingCompatible(*entry->parameter, *this)) {
            match = entry.get();
            break;
        }
    }
    if (!match) {
        usableName.reset();
        return false;
    }
    for (const auto &entry : project->commonParams)
        if (entry && entry->parameter.get() == this)
            return false;
    return true;
}

ParamValue Parameter::usableValue()
{
    if (!usableName)
        return {};
    ParameterPtr holder = holderOf(*usableName);
    // The holder answers its own value (it is never `reused`).
    return holder && holder.get() != this ? holder->value() : ParamValue();
}

ParamValue Parameter::usableRawValue()
{
    if (!usableName)
        return {};
    ParameterPtr holder = holderOf(*usableName);
    return holder && holder.get() != this ? holder->rawValue() : ParamValue();
}

CommonParam *Parameter::commonParam() const
{
    if (!usableName)
        return nullptr;
    return entryNamed(*usableName).get();
}

std::string Parameter::outputUsableCode() const
{
    const std::string name = usableName.value_or("");
    std::shared_ptr<CommonParam> entry = entryNamed(name);
    if (!entry) {
        std::string available;
        if (VykProject *project = UserProjectCollection::openProject()) {
            for (const auto &e : project->commonParams)
                if (e)
                    available += (available.empty() ? "" : ",") + e->toString();
        }
        throw AppException("Common parameter " + name + " not found in project, available params are " + available);
    }
    const std::string reference = entry->className() + "." + name;
    if (info.isPositional())
        return reference;
    return info.name + ":" + reference;
}

void Parameter::fromUsableMetaCode(const std::string &key, const std::string &value)
{
    if (!isUsable())
        return;
    if (key == "usable") {
        usableName = value;
    } else if (key == "inherited" && value == "1") {
        // The stored sharing flag; entries are registered once the whole
        // component is read (CommonParam::registerRead).
        usableInherited = true;
    }
}

} // namespace brevane
