#pragma once

#include "common/text_utils.h"

#include "common/app_exception.h"

#include <string>
#include <string_view>

namespace brevane {

class Component;
class Parameter;
class VykProject;

// A failure to write exported code: a phase ("component", "Page State" ...),
// the place it happened and the reason. The message is place ": " reason.
class ExportGenerationError : public AppException {
public:
    ExportGenerationError(std::string phase, std::string place, std::string reason)
        : AppException(place + ": " + reason), m_phase(std::move(phase)), m_place(std::move(place)),
          m_reason(std::move(reason))
    {
    }
    const std::string &phase() const { return m_phase; }
    const std::string &place() const { return m_place; }
    const std::string &reason() const { return m_reason; }

private:
    std::string m_phase;
    std::string m_place;
    std::string m_reason;
};

// Why a value does not fit a typed slot of the export (models/export).
struct TypedExportDiagnostic;

// True while the template of a builder slot whose function declares
// "index" is exported: record expressions then refer to the list row.
bool &exportingIndexedSlot();

} // namespace brevane
