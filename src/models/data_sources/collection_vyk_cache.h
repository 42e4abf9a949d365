#pragma once

// The preview's cached rows of collections, with a version per collection
// that every change of its rows raises, so a load that started before a
// change can tell that its rows are stale.

#include "common/cubit.h"
#include "compiler/processor/value.h"

#include <optional>
#include <string>

namespace brevane {

class CollectionVykCache {
public:
    // 0 until the collection's rows first change; never goes down except
    // through clear().
    static int versionOf(const std::string &collection);
    // The cached rows (live: read them, never change them). On a miss the
    // editor preview takes the mock rows; otherwise one background load of
    // the collection starts, shared by every reader until it ends, and an
    // empty read-only list answers meanwhile.
    static vyk::Value rows(const std::string &collection);
    static bool isLoading(const std::string &collection);
    // Raised when a background load stored rows, so views reading rows
    // build again.
    static Cubit<int> &rowsLoaded();
    static bool hasSnapshot(const std::string &collection);
    // The cached list (shared, live), or none.
    static std::optional<vyk::Value> cachedRows(const std::string &collection);

    // The backend's records changed: raises the version, forgets the rows,
    // tells the loaders and waits for rows of the new version. Answers it.
    static int invalidate(const std::string &collection);

    // Takes loaded rows unless rows are cached (they win) or the backend has
    // not yet reached the awaited version (an empty read-only list).
    static vyk::Value adoptRows(const std::string &collection, const vyk::Value &rows);
    // Stores rows only when the version is still `version`; else answers the
    // cached rows or a new empty list.
    static vyk::Value storeRowsIfCurrent(const std::string &collection, const vyk::Value &rows, int version);

    // Sets one field of a cached row, found as the very row object, else by
    // "_pkValue" or "_rowNumber" of `row`, else (when neither key could be
    // tried) by `index`. Raises the version; false when no row was found.
    static bool updateRowField(const std::string &collection, const std::string &field, std::optional<int> index,
                               const vyk::Value &row, const vyk::Value &value);

    static void clear();
};

} // namespace brevane
