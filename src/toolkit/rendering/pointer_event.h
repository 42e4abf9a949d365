#pragma once

#include "toolkit/painting/basic_types.h"

namespace brevane::toolkit {

enum class PointerEventKind { down, move, up, cancel, hover, scroll };

// A pointer event in the coordinates of the surface (position) and of the
// render object receiving it (localPosition).
struct PointerEvent {
    PointerEventKind kind = PointerEventKind::down;
    int pointer = 0;
    Offset position;
    Offset localPosition;
    Offset delta;
    Offset scrollDelta;
    int buttons = 0;
    int modifiers = 0; // Qt::KeyboardModifiers
};

} // namespace brevane::toolkit
