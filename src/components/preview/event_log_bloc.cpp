#include "components/preview/event_log_bloc.h"

#include <functional>

namespace brevane {

const std::vector<ConsoleMessage> &EventLogState::messagesOf(RuntimeMode mode) const
{
    static const std::vector<ConsoleMessage> none;
    const auto found = messages.find(mode);
    return found == messages.end() ? none : found->second;
}

void EventLogBloc::rehash(EventLogState &state, RuntimeMode mode)
{
    std::size_t hash = 0;
    for (const ConsoleMessage &message : state.messagesOf(mode))
        hash = hash * 31 + std::hash<std::string>()(message.text) + (message.isError ? 1 : 0);
    state.hashes[mode] = hash;
}

void EventLogBloc::add(const LogMessageEvent &event)
{
    EventLogState next = state();
    next.messages[event.mode].push_back(event.message);
    rehash(next, event.mode);
    emit(std::move(next));
}

void EventLogBloc::add(const ClearMessageEvent &event)
{
    EventLogState next = state();
    next.messages.erase(event.mode);
    rehash(next, event.mode);
    emit(std::move(next));
}

EventLogBloc &EventLogBloc::instance()
{
    static EventLogBloc bloc;
    return bloc;
}

} // namespace brevane
