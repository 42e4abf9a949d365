#pragma once

#include <stdexcept>
#include <string>

namespace brevane {

// A failure with a message a user can read. Backend failures begin with
// "Failed to " and name the operation, the object and the cause.
class AppException : public std::runtime_error {
public:
    explicit AppException(const std::string &message) : std::runtime_error(message) {}
};

} // namespace brevane
