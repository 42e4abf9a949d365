#include "toolkit/gestures/gesture_arena.h"

#include "toolkit/gestures/gesture_binding.h"

#include <algorithm>
#include <utility>

namespace brevane::toolkit {

GestureArenaMember::~GestureArenaMember()
{
    GestureBinding::instance().gestureArena.forget(this);
}

void GestureArenaEntry::resolve(GestureDisposition disposition)
{
    if (!m_arena || !m_member)
        return;
    auto *arena = std::exchange(m_arena, nullptr);
    arena->resolve(m_pointer, m_member, disposition);
}

GestureArenaEntry GestureArenaManager::add(int pointer, GestureArenaMember *member)
{
    m_arenas[pointer].members.push_back(member);
    return GestureArenaEntry(this, pointer, member);
}

void GestureArenaManager::close(int pointer)
{
    auto it = m_arenas.find(pointer);
    if (it == m_arenas.end())
        return;
    it->second.isOpen = false;
    tryToResolveArena(pointer);
}

void GestureArenaManager::sweep(int pointer)
{
    auto it = m_arenas.find(pointer);
    if (it == m_arenas.end())
        return;
    if (it->second.isHeld) {
        it->second.hasPendingSweep = true;
        return;
    }
    const std::vector<GestureArenaMember *> members = std::move(it->second.members);
    m_arenas.erase(it);
    if (members.empty())
        return;
    members.front()->acceptGesture(pointer);
    for (std::size_t i = 1; i < members.size(); ++i)
        members[i]->rejectGesture(pointer);
}

void GestureArenaManager::hold(int pointer)
{
    if (auto it = m_arenas.find(pointer); it != m_arenas.end())
        it->second.isHeld = true;
}

void GestureArenaManager::release(int pointer)
{
    auto it = m_arenas.find(pointer);
    if (it == m_arenas.end())
        return;
    it->second.isHeld = false;
    if (it->second.hasPendingSweep)
        sweep(pointer);
}

void GestureArenaManager::forget(GestureArenaMember *member)
{
    std::vector<int> touched;
    for (auto &[pointer, arena] : m_arenas) {
        if (std::erase(arena.members, member) > 0)
            touched.push_back(pointer);
        if (arena.eagerWinner == member)
            arena.eagerWinner = nullptr;
    }
    for (int pointer : touched)
        if (auto it = m_arenas.find(pointer); it != m_arenas.end() && !it->second.isOpen)
            tryToResolveArena(pointer);
}

void GestureArenaManager::resolve(int pointer, GestureArenaMember *member, GestureDisposition disposition)
{
    auto it = m_arenas.find(pointer);
    if (it == m_arenas.end())
        return; // already resolved
    Arena &arena = it->second;
    if (std::find(arena.members.begin(), arena.members.end(), member) == arena.members.end())
        return;
    if (disposition == GestureDisposition::rejected) {
        std::erase(arena.members, member);
        member->rejectGesture(pointer);
        if (auto again = m_arenas.find(pointer); again != m_arenas.end() && !again->second.isOpen)
            tryToResolveArena(pointer);
    } else if (arena.isOpen) {
        if (!arena.eagerWinner)
            arena.eagerWinner = member;
    } else {
        resolveInFavorOf(pointer, member);
    }
}

void GestureArenaManager::tryToResolveArena(int pointer)
{
    auto it = m_arenas.find(pointer);
    if (it == m_arenas.end())
        return;
    Arena &arena = it->second;
    if (arena.members.size() == 1) {
        if (m_eventDepth > 0) {
            if (std::find(m_pendingDefault.begin(), m_pendingDefault.end(), pointer) == m_pendingDefault.end())
                m_pendingDefault.push_back(pointer);
        } else {
            resolveByDefault(pointer);
        }
    } else if (arena.members.empty()) {
        m_arenas.erase(it);
    } else if (arena.eagerWinner) {
        resolveInFavorOf(pointer, arena.eagerWinner);
    }
}

void GestureArenaManager::resolveByDefault(int pointer)
{
    auto it = m_arenas.find(pointer);
    if (it == m_arenas.end() || it->second.members.size() != 1 || it->second.isOpen)
        return; // decided meanwhile
    GestureArenaMember *only = it->second.members.front();
    m_arenas.erase(it);
    only->acceptGesture(pointer);
}

void GestureArenaManager::endEvent()
{
    if (--m_eventDepth > 0)
        return;
    m_eventDepth = 0;
    while (!m_pendingDefault.empty()) {
        const int pointer = m_pendingDefault.front();
        m_pendingDefault.erase(m_pendingDefault.begin());
        resolveByDefault(pointer);
    }
}

void GestureArenaManager::resolveInFavorOf(int pointer, GestureArenaMember *winner)
{
    auto it = m_arenas.find(pointer);
    if (it == m_arenas.end())
        return;
    const std::vector<GestureArenaMember *> members = std::move(it->second.members);
    m_arenas.erase(it);
    for (GestureArenaMember *member : members)
        if (member != winner)
            member->rejectGesture(pointer);
    winner->acceptGesture(pointer);
}

} // namespace brevane::toolkit
