#pragma once

// What loaders learn when a collection's cached rows go stale.

#include "common/cubit.h"

#include <string>

namespace brevane {

struct CollectionCacheEvents {
    // Raised once per invalidation; loader components rebuild on it.
    static Cubit<int> &revision();
    // Drops the data loaders' futures of the collection, then raises the
    // revision.
    static void invalidated(const std::string &collection);
};

} // namespace brevane
