#pragma once

#include "common/expected_non_fatal_error.h"

#include <any>
#include <exception>
#include <memory>
#include <optional>
#include <string>
#include <utility>

namespace brevane {

class VykFunction;

enum class VykProcessErrorType { syntaxError, typeError, referenceError, runtimeError, internalError };

// "syntaxError" ...
const char *vykProcessErrorTypeName(VykProcessErrorType type);

// A failure of user code: thrown by the interpreter and shown to the user.
class VykProcessError : public std::exception, public ExpectedNonFatalError {
public:
    // Start position and length of the failing statement in the cleaned code.
    using Location = std::pair<int, int>;

    VykProcessError(std::string message, std::string scopeName, VykProcessErrorType type);

    // An internal error whose message is `text` with the cleaned form's "@"
    // markers turned back into blanks.
    static VykProcessError from(const std::string &scopeName, const std::string &text);

    VykProcessError copyWith(std::optional<std::string> code = std::nullopt,
                             std::shared_ptr<VykFunction> function = nullptr,
                             std::optional<Location> location = std::nullopt) const;

    const std::string &message() const { return m_message; }
    VykProcessErrorType type() const { return m_type; }
    const std::string &scopeName() const { return m_scopeName; }
    const std::optional<Location> &location() const { return m_location; }
    const std::optional<std::string> &code() const { return m_code; }
    const std::optional<std::string> &trace() const { return m_trace; }
    const std::shared_ptr<VykFunction> &function() const { return m_function; }
    // The value user code threw, for an uncaught `throw`.
    const std::any &thrownValue() const { return m_thrownValue; }
    bool hasThrownValue() const { return m_thrownValue.has_value(); }

    void setLocation(std::optional<Location> location) { m_location = location; m_text.clear(); }
    void setCode(std::optional<std::string> code) { m_code = std::move(code); }
    void setTrace(std::optional<std::string> trace) { m_trace = std::move(trace); }
    void setFunction(std::shared_ptr<VykFunction> function) { m_function = std::move(function); }
    void setThrownValue(std::any value) { m_thrownValue = std::move(value); }

    // "[(0, 12)] message [SyntaxError] (MainScope)"
    std::string toString() const;
    const char *what() const noexcept override;
    bool shouldReportAsNonFatal() const override { return m_type != VykProcessErrorType::internalError; }
    // The error object's identity: shared by copies of a thrown error, new
    // for copyWith. Marks of the error boundary hang on it.
    const std::shared_ptr<const void> &identity() const { return m_identity; }

private:
    std::string m_message;
    std::string m_scopeName;
    VykProcessErrorType m_type;
    std::optional<Location> m_location;
    std::optional<std::string> m_code;
    std::optional<std::string> m_trace;
    std::shared_ptr<VykFunction> m_function;
    std::any m_thrownValue;
    mutable std::string m_text;
    std::shared_ptr<const void> m_identity;
};

} // namespace brevane
