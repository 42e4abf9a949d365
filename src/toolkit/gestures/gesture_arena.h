#pragma once

#include <map>
#include <vector>

namespace brevane::toolkit {

enum class GestureDisposition { accepted, rejected };

// A competitor in the arena of a pointer: exactly one member of each arena
// is accepted, all others are rejected.
class GestureArenaMember {
public:
    virtual ~GestureArenaMember();
    virtual void acceptGesture(int pointer) = 0;
    virtual void rejectGesture(int pointer) = 0;
};

class GestureArenaManager;

// A member's ticket in one arena.
class GestureArenaEntry {
public:
    GestureArenaEntry() = default;
    // Declares victory or defeat; a second call does nothing.
    void resolve(GestureDisposition disposition);
    int pointer() const { return m_pointer; }

private:
    friend class GestureArenaManager;
    GestureArenaEntry(GestureArenaManager *arena, int pointer, GestureArenaMember *member)
        : m_arena(arena), m_pointer(pointer), m_member(member) {}
    GestureArenaManager *m_arena = nullptr;
    int m_pointer = 0;
    GestureArenaMember *m_member = nullptr;
};

// Decides, per pointer, which recognizer gets the gesture. Members join while
// the down event is dispatched; then the arena closes. A member may win or
// give up at any time; the last member standing wins; when the pointer goes
// up the first member wins a still undecided (and not held) arena.
class GestureArenaManager {
public:
    GestureArenaEntry add(int pointer, GestureArenaMember *member);
    void close(int pointer);
    void sweep(int pointer);
    // Keeps the arena from being swept on pointer up (double tap waits).
    void hold(int pointer);
    void release(int pointer);
    bool hasArena(int pointer) const { return m_arenas.count(pointer) > 0; }

    // Forgets a member that is going away, in every arena, without calling it.
    void forget(GestureArenaMember *member);

    // While an event is being routed, an arena left with one member is
    // decided only after the routing, so that member sees the event first.
    void beginEvent() { ++m_eventDepth; }
    void endEvent();

private:
    friend class GestureArenaEntry;
    struct Arena {
        std::vector<GestureArenaMember *> members;
        bool isOpen = true;
        bool isHeld = false;
        bool hasPendingSweep = false;
        GestureArenaMember *eagerWinner = nullptr;
    };
    void resolve(int pointer, GestureArenaMember *member, GestureDisposition disposition);
    void tryToResolveArena(int pointer);
    void resolveInFavorOf(int pointer, GestureArenaMember *winner);

    void resolveByDefault(int pointer);

    std::map<int, Arena> m_arenas;
    std::vector<int> m_pendingDefault;
    int m_eventDepth = 0;
};

} // namespace brevane::toolkit
