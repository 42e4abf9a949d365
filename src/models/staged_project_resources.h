#pragma once

// Which in-memory resources carry changes of an AI edit that is not applied
// yet, and the filter persistence uses to keep them out of stored documents
// (or to store their form from before the change).

#include "common/json.h"

#include <memory>
#include <optional>
#include <ranges>
#include <type_traits>

namespace brevane {

// A staged change as seen by persistence.
class StagedResourceMark {
public:
    virtual ~StagedResourceMark() = default;
    // The JSON to store for the resource while the change is staged, or none
    // when the resource is not to be stored at all.
    virtual std::optional<Json> savedForm() const = 0;
};

class StagedProjectResources {
public:
    // Marks are kept by identity, in the order they were added; a mark
    // already present is not added twice.
    static void mark(const void *resource, std::shared_ptr<const StagedResourceMark> mark);
    static void unmark(const void *resource, const StagedResourceMark *mark);
    // Drops every mark of a resource; resources call it when they die so
    // that the table never outlives them.
    static void forget(const void *resource);

    static bool isMarked(const void *resource);
    // None when unmarked; the first mark's saved form, or an empty object
    // when that mark has none.
    static std::optional<Json> savedFormOf(const void *resource);
    static bool isPersistable(const void *resource);

    // A lazy view of the resources whose saved form is not the empty object.
    template<std::ranges::viewable_range R>
    static auto persistable(R &&resources)
    {
        return std::views::filter(std::forward<R>(resources),
                                  [](const auto &r) { return isPersistable(addressOf(r)); });
    }

    template<typename T>
    static const void *addressOf(const T &r)
    {
        if constexpr (std::is_pointer_v<T>)
            return static_cast<const void *>(r);
        else if constexpr (requires { r.get(); })
            return static_cast<const void *>(r.get());
        else if constexpr (requires { r.second; })
            return addressOf(r.second);
        else
            return static_cast<const void *>(&r);
    }
};

} // namespace brevane
