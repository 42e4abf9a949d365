#pragma once

#include "models/data_sources/data_source.h"
#include "models/data_sources/data_source_exception.h"

#include <string>
#include <utility>
#include <vector>

namespace brevane::testing {

// A data source whose lists the test answers by hand, in the order asked;
// counts the lists asked for.
class ManualDataSource : public DataSource {
public:
    void list(Done done, Failed failed) override
    {
        ++lists;
        pending.push_back({std::move(done), std::move(failed)});
    }
    void answer(Records records)
    {
        auto next = std::move(pending.front());
        pending.erase(pending.begin());
        next.first(std::move(records));
    }
    void fail(const std::string &message)
    {
        auto next = std::move(pending.front());
        pending.erase(pending.begin());
        next.second(std::make_exception_ptr(DataSourceException(message)));
    }
    int lists = 0;
    std::vector<std::pair<Done, Failed>> pending;
};

} // namespace brevane::testing
