#include "models/vyk_ui_core/component/component_from_code.h"

#include "common/app_exception.h"

namespace brevane {

ComponentPtr componentFromCode(const std::string &code, ComponentReadContext &)
{
    if (code.find_first_not_of(" \t\r\n") == std::string::npos)
        return nullptr;
    throw AppException("Reading components from code is not supported yet");
}

} // namespace brevane
