#pragma once

#include <QtCore/QString>
#include <QtCore/Qt>

namespace brevane::toolkit {

enum class KeyEventKind { down, repeat, up };

// A key event as the focus system sees it. The logical key is a Qt::Key,
// modifiers are Qt::KeyboardModifiers, the character is what the key types
// (empty for keys that type nothing).
struct KeyEvent {
    KeyEventKind kind = KeyEventKind::down;
    int logicalKey = 0;
    QString character;
    int modifiers = 0;

    bool isDownOrRepeat() const { return kind != KeyEventKind::up; }
    bool isControlPressed() const { return modifiers & Qt::ControlModifier; }
    bool isShiftPressed() const { return modifiers & Qt::ShiftModifier; }
    bool isAltPressed() const { return modifiers & Qt::AltModifier; }
    bool isMetaPressed() const { return modifiers & Qt::MetaModifier; }
};

enum class KeyEventResult { handled, ignored, skipRemainingHandlers };

} // namespace brevane::toolkit
