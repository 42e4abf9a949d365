#pragma once

#include "common/app_exception.h"

namespace brevane {

// A failure of a collection's data source; views show its message as is.
class DataSourceException : public AppException {
public:
    using AppException::AppException;
};

} // namespace brevane
