#pragma once

#include "toolkit/editing/text_editing_value.h"
#include "toolkit/scheduler/scheduler_binding.h"

#include <optional>
#include <vector>

namespace brevane::toolkit {

// The undo and redo stack of one editable text. Edits that follow each
// other within kCoalesceWindow and are of the same kind (typing, deleting)
// form one step; a selection-only change or a pause starts a new step.
// Values with an active composition are not recorded.
class TextEditingHistory {
public:
    enum class EditKind { insert, remove, other };
    static constexpr Duration kCoalesceWindow = std::chrono::milliseconds(500);
    static constexpr int kMaxSteps = 100;

    // Records `after`, which followed `before`; `now` is the edit's time.
    void record(const TextEditingValue &before, const TextEditingValue &after, EditKind kind, Duration now);
    // Ends the current step, so the next edit starts a new one.
    void breakGroup() { m_groupOpen = false; }
    bool canUndo() const { return m_index > 0; }
    bool canRedo() const { return m_index + 1 < int(m_steps.size()); }
    std::optional<TextEditingValue> undo();
    std::optional<TextEditingValue> redo();
    void clear();

private:
    std::vector<TextEditingValue> m_steps;
    int m_index = -1;
    bool m_groupOpen = false;
    EditKind m_lastKind = EditKind::other;
    Duration m_lastTime{0};
};

} // namespace brevane::toolkit
