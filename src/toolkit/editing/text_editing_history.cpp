#include "toolkit/editing/text_editing_history.h"

namespace brevane::toolkit {

void TextEditingHistory::record(const TextEditingValue &before, const TextEditingValue &after, EditKind kind,
                                Duration now)
{
    if (after.composing.isValid() || before.text == after.text)
        return;
    if (m_steps.empty()) {
        m_steps.push_back(before);
        m_index = 0;
    } else if (m_steps[m_index].text != before.text) {
        // Changed from outside since the last step: that state is a step too.
        m_steps.resize(m_index + 1);
        m_steps.push_back(before);
        ++m_index;
        m_groupOpen = false;
    }
    const bool coalesce = m_groupOpen && kind != EditKind::other && kind == m_lastKind
        && now - m_lastTime <= kCoalesceWindow && m_index > 0 && !canRedo();
    if (coalesce) {
        m_steps[m_index] = after;
    } else {
        m_steps.resize(m_index + 1);
        m_steps.push_back(after);
        ++m_index;
        if (int(m_steps.size()) > kMaxSteps) {
            m_steps.erase(m_steps.begin());
            --m_index;
        }
    }
    m_groupOpen = true;
    m_lastKind = kind;
    m_lastTime = now;
}

std::optional<TextEditingValue> TextEditingHistory::undo()
{
    m_groupOpen = false;
    if (!canUndo())
        return std::nullopt;
    return m_steps[--m_index];
}

std::optional<TextEditingValue> TextEditingHistory::redo()
{
    m_groupOpen = false;
    if (!canRedo())
        return std::nullopt;
    return m_steps[++m_index];
}

void TextEditingHistory::clear()
{
    m_steps.clear();
    m_index = -1;
    m_groupOpen = false;
}

} // namespace brevane::toolkit
