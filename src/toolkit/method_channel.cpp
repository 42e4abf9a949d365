#include "toolkit/method_channel.h"

#include <nlohmann/json.hpp>

#include <map>
#include <utility>

namespace brevane::toolkit {

namespace {

// Handlers by channel name and side; one UI thread touches this.
std::map<std::pair<std::string, ChannelSide>, MethodChannel::Handler> &handlers()
{
    static std::map<std::pair<std::string, ChannelSide>, MethodChannel::Handler> h;
    return h;
}

ChannelSide otherSide(ChannelSide side)
{
    return side == ChannelSide::host ? ChannelSide::app : ChannelSide::host;
}

} // namespace

MethodChannel::MethodChannel(std::string name, ChannelSide side)
    : m_name(std::move(name)), m_side(side)
{
}

void MethodChannel::setMethodCallHandler(Handler handler)
{
    if (handler)
        handlers()[{m_name, m_side}] = std::move(handler);
    else
        handlers().erase({m_name, m_side});
}

QCoro::Task<ChannelValue> MethodChannel::invokeMethod(std::string method, ChannelValue arguments)
{
    auto it = handlers().find({m_name, otherSide(m_side)});
    if (it == handlers().end())
        throw MissingPluginException("No implementation found for method " + method + " on channel " + m_name);
    // Copy the handler: it may replace itself while it runs.
    Handler handler = it->second;
    co_return co_await handler(std::move(method), std::move(arguments));
}

QCoro::Task<ChannelValue> MethodChannel::invokeMethod(std::string method)
{
    return invokeMethod(std::move(method), ChannelValue());
}

void MethodChannel::resetAll()
{
    handlers().clear();
}

} // namespace brevane::toolkit
