#pragma once

// What serves a collection's records: the backends (local store,
// Firestore, Supabase, Google Sheets) and the fakes of tests all list
// their records through this interface.

#include "compiler/processor/value.h"

#include <cstdint>
#include <exception>
#include <functional>
#include <optional>
#include <string>
#include <utility>
#include <vector>

namespace brevane {

// One record of a data source.
struct DataRecord {
    std::optional<std::string> pkValue;
    std::optional<int64_t> rowNumber;
    std::vector<std::pair<std::string, vyk::Value>> fields;
};

class DataSource {
public:
    using Records = std::vector<DataRecord>;
    using Done = std::function<void(Records)>;
    using Failed = std::function<void(std::exception_ptr)>;

    virtual ~DataSource() = default;
    // Every record the source returns. Calls exactly one of the two, at
    // once or later on the UI thread; failures are DataSourceExceptions.
    virtual void list(Done done, Failed failed) = 0;
};

} // namespace brevane
