#pragma once

#include <QCoro/QCoroTask>

#include <nlohmann/json_fwd.hpp>

#include <functional>
#include <stdexcept>
#include <string>

namespace brevane::toolkit {

// Plain values crossing between the executable and the library: texts,
// numbers, booleans, lists and maps.
using ChannelValue = nlohmann::ordered_json;

// Which deliverable a channel endpoint lives in.
enum class ChannelSide { host, app };

// Raised when the other side registered no handler for a channel.
class MissingPluginException : public std::runtime_error {
public:
    using std::runtime_error::runtime_error;
};

// Raised by a handler to report a failure with a code, as platform code does.
class PlatformException : public std::runtime_error {
public:
    PlatformException(std::string code, std::string message)
        : std::runtime_error(message), m_code(std::move(code)) {}
    const std::string &code() const { return m_code; }

private:
    std::string m_code;
};

// A named, two-ended channel: a call made on one side runs the handler that
// the other side set for the same name. Each side owns the values it gets.
class MethodChannel {
public:
    using Handler = std::function<QCoro::Task<ChannelValue>(std::string method, ChannelValue arguments)>;

    MethodChannel(std::string name, ChannelSide side);

    const std::string &name() const { return m_name; }
    ChannelSide side() const { return m_side; }

    // Sets (or clears, with an empty handler) this side's handler.
    void setMethodCallHandler(Handler handler);

    // Runs the other side's handler. Fails with MissingPluginException when
    // there is none.
    QCoro::Task<ChannelValue> invokeMethod(std::string method, ChannelValue arguments);
    QCoro::Task<ChannelValue> invokeMethod(std::string method);

    // Clears every handler of every channel (tests).
    static void resetAll();

private:
    std::string m_name;
    ChannelSide m_side;
};

} // namespace brevane::toolkit
