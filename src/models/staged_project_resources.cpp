#include "models/staged_project_resources.h"

#include <algorithm>
#include <unordered_map>
#include <vector>

namespace brevane {

namespace {
using MarkList = std::vector<std::shared_ptr<const StagedResourceMark>>;

// The process-wide "stagedProjectResources" table; UI thread only.
std::unordered_map<const void *, MarkList> &marks()
{
    static std::unordered_map<const void *, MarkList> table;
    return table;
}
} // namespace

void StagedProjectResources::mark(const void *resource, std::shared_ptr<const StagedResourceMark> mark)
{
    if (!resource || !mark)
        return;
    MarkList &list = marks()[resource];
    const bool present = std::any_of(list.begin(), list.end(), [&](const auto &m) { return m.get() == mark.get(); });
    if (!present)
        list.push_back(std::move(mark));
}

void StagedProjectResources::unmark(const void *resource, const StagedResourceMark *mark)
{
    auto it = marks().find(resource);
    if (it == marks().end())
        return;
    auto &list = it->second;
    list.erase(std::remove_if(list.begin(), list.end(), [&](const auto &m) { return m.get() == mark; }), list.end());
    if (list.empty())
        marks().erase(it);
}

void StagedProjectResources::forget(const void *resource)
{
    if (!marks().empty())
        marks().erase(resource);
}

bool StagedProjectResources::isMarked(const void *resource)
{
    return marks().count(resource) != 0;
}

std::optional<Json> StagedProjectResources::savedFormOf(const void *resource)
{
    auto it = marks().find(resource);
    if (it == marks().end() || it->second.empty())
        return std::nullopt;
    std::optional<Json> form = it->second.front()->savedForm();
    return form ? std::move(*form) : Json::object();
}

bool StagedProjectResources::isPersistable(const void *resource)
{
    if (marks().empty())
        return true;
    const auto form = savedFormOf(resource);
    return !form || !(form->is_object() && form->empty());
}

} // namespace brevane
