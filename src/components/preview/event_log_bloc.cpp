#include "components/preview/event_log_bloc.h"

#include "common/logger.h"
#include "compiler/processor/processor.h"
#include "compiler/processor/run_control.h"

#include <algorithm>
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

void EventLogBloc::attachInterpreter(RuntimeMode mode)
{
    m_currentMode = mode;
    // Printed lines reach the host as "print:" requests; a host that
    // handles requests itself shows them too.
    if (!Processor::apiHook()) {
        Processor::apiHook() = [this](const std::string &request, const std::vector<vyk::Value> &) {
            if (request.rfind("print:", 0) == 0)
                add(LogMessageEvent{m_currentMode, ConsoleMessage{request.substr(6), false}});
        };
    }
    processErrorHook() = [this](const VykProcessError &error) {
        ConsoleMessage message{error.message() + (error.code() ? " " + *error.code() : std::string()), true};
        debugPrint(message.text);
        // An error leaving several nested runners arrives once per level;
        // the console shows it once.
        const auto &shown = state().messagesOf(m_currentMode);
        const bool known = std::any_of(shown.begin(), shown.end(), [&message](const ConsoleMessage &m) {
            return m.isError && m.text == message.text;
        });
        if (!known)
            add(LogMessageEvent{m_currentMode, std::move(message)});
    };
}

EventLogBloc &EventLogBloc::instance()
{
    static EventLogBloc bloc;
    return bloc;
}

} // namespace brevane
