#include "compiler/processor/vyk_process_error.h"

#include <algorithm>

namespace brevane {

const char *vykProcessErrorTypeName(VykProcessErrorType type)
{
    switch (type) {
    case VykProcessErrorType::syntaxError:
        return "syntaxError";
    case VykProcessErrorType::typeError:
        return "typeError";
    case VykProcessErrorType::referenceError:
        return "referenceError";
    case VykProcessErrorType::runtimeError:
        return "runtimeError";
    case VykProcessErrorType::internalError:
        return "internalError";
    }
    return "internalError";
}

VykProcessError::VykProcessError(std::string message, std::string scopeName, VykProcessErrorType type)
    : m_message(std::move(message)), m_scopeName(std::move(scopeName)), m_type(type),
      m_identity(std::make_shared<char>(0))
{
}

VykProcessError VykProcessError::from(const std::string &scopeName, const std::string &text)
{
    std::string message = text;
    std::replace(message.begin(), message.end(), '@', ' ');
    return VykProcessError(std::move(message), scopeName, VykProcessErrorType::internalError);
}

VykProcessError VykProcessError::copyWith(std::optional<std::string> code, std::shared_ptr<VykFunction> function,
                                          std::optional<Location> location) const
{
    VykProcessError copy = *this;
    if (code)
        copy.m_code = std::move(code);
    if (function)
        copy.m_function = std::move(function);
    if (location)
        copy.m_location = location;
    copy.m_text.clear();
    copy.m_identity = std::make_shared<char>(0);
    return copy;
}

std::string VykProcessError::toString() const
{
    std::string text;
    if (m_location)
        text += "[(" + std::to_string(m_location->first) + ", " + std::to_string(m_location->second) + ")] ";
    std::string typeName = vykProcessErrorTypeName(m_type);
    typeName[0] = static_cast<char>(std::toupper(static_cast<unsigned char>(typeName[0])));
    text += m_message + " [" + typeName + "] (" + m_scopeName + ")";
    return text;
}

const char *VykProcessError::what() const noexcept
{
    try {
        if (m_text.empty())
            m_text = toString();
        return m_text.c_str();
    } catch (...) {
        return "VykProcessError";
    }
}

} // namespace brevane
