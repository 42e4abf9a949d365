#pragma once

// A typed parameter a page receives when it is opened.

#include "common/json.h"
#include "compiler/data_type.h"

#include <optional>
#include <string>

namespace brevane {

class PageParameterModel {
public:
    static PageParameterModel fromJson(const Json &json);
    Json toJson() const;
    PageParameterModel clone() const { return *this; }

    bool hasDefault() const;
    bool requiresArgument() const { return isRequired && !hasDefault(); }
    DataType exportType() const;
    std::string exportParameterDeclaration(bool fieldPrefix = false) const;

    // Equality leaves out the run-time value.
    bool operator==(const PageParameterModel &other) const;

    std::string name;
    DataType dataType = DataType::doubleType();
    bool isRequired = true;
    bool nullable = false;
    std::optional<std::string> defaultValue;
    std::optional<std::string> description;
    // The argument the page was opened with at run time.
    std::optional<Json> value;
};

} // namespace brevane
