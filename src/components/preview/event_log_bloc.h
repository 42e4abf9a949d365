#pragma once

// The console of the running app and the canvas: messages kept per runtime
// mode, with a hash per mode that views compare to know whether to redraw.

#include "common/cubit.h"
#include "components/rendering/runtime_provider.h"

#include <cstddef>
#include <map>
#include <string>
#include <vector>

namespace brevane {

struct ConsoleMessage {
    std::string text;
    bool isError = false;
};

struct LogMessageEvent {
    RuntimeMode mode = RuntimeMode::run;
    ConsoleMessage message;
};

// Removes the messages kept for one mode.
struct ClearMessageEvent {
    RuntimeMode mode = RuntimeMode::run;
};

struct EventLogState {
    std::map<RuntimeMode, std::vector<ConsoleMessage>> messages;
    std::map<RuntimeMode, std::size_t> hashes;
    const std::vector<ConsoleMessage> &messagesOf(RuntimeMode mode) const;
};

class EventLogBloc : public Cubit<EventLogState> {
public:
    EventLogBloc() : Cubit(EventLogState{}) {}
    void add(const LogMessageEvent &event);
    void add(const ClearMessageEvent &event);

    // The mode messages of the interpreter are filed under: the mode of the
    // run that started last.
    RuntimeMode currentMode() const { return m_currentMode; }
    // Makes this the interpreter's console: printed lines (unless the host
    // already handles the interpreter's requests) and the errors of scopes
    // without their own receiver arrive under `mode` from now on.
    void attachInterpreter(RuntimeMode mode);

    // The registry's holder.
    static EventLogBloc &instance();

private:
    static void rehash(EventLogState &state, RuntimeMode mode);
    RuntimeMode m_currentMode = RuntimeMode::run;
};

} // namespace brevane
