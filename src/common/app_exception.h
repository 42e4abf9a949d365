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

namespace brevane {

// A call made with a value it cannot accept: names the argument and the value.
class ArgumentError : public AppException {
public:
    ArgumentError(const std::string &name, const std::string &value, const std::string &message)
        : AppException("Invalid argument (" + name + "): " + message + ": " + value), m_name(name), m_value(value) {}
    const std::string &name() const { return m_name; }
    const std::string &value() const { return m_value; }

private:
    std::string m_name;
    std::string m_value;
};

} // namespace brevane
