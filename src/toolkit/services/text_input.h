#pragma once

#include "toolkit/painting/basic_types.h"

#include <QtCore/QString>

#include <functional>

class QInputMethodEvent;
class QVariant;

namespace brevane::toolkit {

// What an input method sends: replace `replacementLength` units at
// `replacementStart` (relative to the caret, or to the composing text when
// there is one) with `commitString`, then show `preeditString` as the new
// composing text with the caret `preeditCursor` units into it.
struct InputMethodUpdate {
    QString commitString;
    int replacementStart = 0;
    int replacementLength = 0;
    QString preeditString;
    int preeditCursor = -1; // -1: after the preedit text
};

// A field that takes text from input methods (the focused editable text).
class TextInputClient {
public:
    virtual ~TextInputClient() = default;
    virtual void applyInputMethodUpdate(const InputMethodUpdate &update) = 0;
    // The caret in surface coordinates, where the input method puts its window.
    virtual Rect caretRectInSurface() const = 0;
    virtual QString surroundingText() const = 0;
    virtual int cursorPosition() const = 0;
};

// The connection between input methods and the one field that holds the
// keyboard. The host forwards QInputMethodEvents and queries here.
class TextInput {
public:
    // Makes `client` the receiver; it detaches itself when it loses focus.
    static void attach(TextInputClient *client);
    static void detach(TextInputClient *client);
    static TextInputClient *currentClient();
    static bool hasClient() { return currentClient() != nullptr; }

    // Hands an input method event to the current client; false without one.
    static bool handleInputMethodEvent(const QInputMethodEvent &event);
    // Answers Qt's input method queries (Qt::InputMethodQuery).
    static QVariant inputMethodQuery(int query);
    // The client's text, selection or caret moved: input methods re-query.
    static void notifyStateChanged(TextInputClient *client);
    // Called when the client or its state changed (the host asks the
    // platform's input method to query again).
    static std::function<void()> &onClientChanged();
};

} // namespace brevane::toolkit
