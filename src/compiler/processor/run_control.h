#pragma once

// What a run of the editor controls in the interpreter from outside: the
// halt flag of a scope and where errors without a receiver are shown.

#include <cstddef>
#include <functional>

namespace brevane {

class Processor;
class VykProcessError;

// A halted scope runs nothing more on its own: its periodic timers cancel at
// their next tick, its loops end before their next pass and its pending async
// continuations do not resume. Scopes nested in it (pages under the project)
// keep running. Running changed code in the scope clears it.
void setHalted(Processor &scope, bool halted);
bool isHaltedSlow(const Processor &scope);
// How many scopes are halted now; zero keeps the checks to one load.
extern std::size_t g_haltedScopes;
inline bool isHalted(const Processor *scope)
{
    return g_haltedScopes != 0 && scope && isHaltedSlow(*scope);
}

// Where `Processor::defaultOnEvent` shows errors; the run console installs
// itself here (the log by default).
std::function<void(const VykProcessError &)> &processErrorHook();

} // namespace brevane
