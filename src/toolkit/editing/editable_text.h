#pragma once

#include "toolkit/editing/text_editing_controller.h"
#include "toolkit/editing/text_editing_history.h"
#include "toolkit/editing/text_input_formatter.h"
#include "toolkit/painting/color.h"
#include "toolkit/services/keyboard.h"
#include "toolkit/services/text_input.h"
#include "toolkit/text/text_style.h"
#include "toolkit/widgets/framework.h"

#include <optional>

namespace brevane::toolkit {

class FocusNode;
class RenderEditable;
struct PointerEvent;

// A field of editable text: typing, deleting, selection by mouse and
// keyboard, clipboard, undo and redo, input methods, obscured text,
// formatters, one or many lines, and a blinking caret while focused.
//
// Keys (Ctrl on this platform): arrows move by character or line, with
// Ctrl by word; Home/End to the line's ends, with Ctrl to the text's; Shift
// extends the selection; Ctrl+A selects all; Ctrl+C/X/V copy, cut and paste;
// Ctrl+Z undoes, Ctrl+Shift+Z and Ctrl+Y redo; Backspace/Delete remove a
// character (a word with Ctrl) or the selection; Enter adds a line when more
// than one line is allowed and submits otherwise.
class EditableText : public StatefulWidget {
public:
    struct Args {
        Key key{};
        // Without one the field keeps its own.
        TextEditingControllerRef controller{};
        FocusNode *focusNode = nullptr;
        TextStyle style{};
        TextAlign textAlign = TextAlign::start;
        double textScaleFactor = 1.0;
        bool readOnly = false;
        bool obscureText = false;
        QChar obscuringCharacter = QChar(0x2022);
        bool autofocus = false;
        std::optional<int> maxLines = 1;
        std::optional<int> minLines{};
        // Take the full width offered rather than the text's width.
        bool forceLine = true;
        bool showCursor = true;
        Color cursorColor = Color(0xFF000000);
        double cursorWidth = 2.0;
        std::optional<double> cursorHeight{};
        double cursorRadius = 0;
        std::optional<Color> selectionColor{};
        bool enableInteractiveSelection = true;
        std::vector<TextInputFormatterRef> inputFormatters{};
        std::function<void(const QString &)> onChanged{};
        std::function<void()> onEditingComplete{};
        std::function<void(const QString &)> onSubmitted{};
        std::function<void()> onTap{};
        std::function<void(const TextSelection &)> onSelectionChanged{};
    };
    explicit EditableText(Args a) : StatefulWidget(a.key), args(std::move(a)) {}
    static WidgetRef make(Args a) { return std::make_shared<EditableText>(std::move(a)); }
    std::unique_ptr<State> createState() const override;

    // The formatters that run: single-line fields drop line breaks first.
    std::vector<TextInputFormatterRef> effectiveFormatters() const;

    const Args args;
};

class EditableTextState : public StateOf<EditableText>, public TextInputClient {
public:
    ~EditableTextState() override;
    void initState() override;
    void didUpdateWidget(const EditableText &oldWidget) override;
    void dispose() override;
    WidgetRef build(BuildContext &context) override;

    TextEditingController &controller() const { return *m_controller; }
    FocusNode &focusNode() const { return *m_focusNode; }
    RenderEditable *renderEditable() const;
    // The render object holding the controller's current value: edits that
    // came in since the last frame are handed on first, so navigation never
    // works on a stale text.
    RenderEditable *syncedRenderEditable() const;
    bool cursorCurrentlyVisible() const { return m_cursorVisible; }

    // Editing operations (what the keys do).
    void selectAll();
    void copySelection();
    void cutSelection();
    void pasteText();
    void undo();
    void redo();
    // Replaces the selection with `text`, through the formatters.
    void insertText(const QString &text);
    void requestKeyboard();

    // TextInputClient.
    void applyInputMethodUpdate(const InputMethodUpdate &update) override;
    Rect caretRectInSurface() const override;
    QString surroundingText() const override;
    int cursorPosition() const override;

private:
    enum class Cause { keyboard, pointer, inputMethod, clipboard, history };
    // The one way edits reach the controller.
    void updateValue(TextEditingValue next, Cause cause,
                     TextEditingHistory::EditKind kind = TextEditingHistory::EditKind::other);
    void setSelection(const TextSelection &selection, Cause cause);
    KeyEventResult handleKey(const KeyEvent &event);
    bool moveCaret(const KeyEvent &event);
    void deleteBackward(bool word);
    void deleteForward(bool word);
    void handleSubmit();
    void handlePointerDown(const PointerEvent &event);
    void handlePointerMove(const PointerEvent &event);
    void onControllerChanged();
    void onFocusChanged();
    void startCursorBlink();
    void stopCursorBlink();
    void restartCursorBlink();
    void attachController();
    void detachController();
    Duration now() const;
    bool isMultiline() const { return !widget().args.maxLines || *widget().args.maxLines > 1; }

    TextEditingControllerRef m_controller;
    TextEditingControllerRef m_ownController;
    std::unique_ptr<FocusNode> m_ownFocusNode;
    FocusNode *m_focusNode = nullptr;
    int m_controllerListener = 0;
    int m_focusListener = 0;
    TextEditingValue m_lastValue;
    bool m_applying = false;
    bool m_hadFocus = false;
    TextEditingHistory m_history;

    bool m_cursorVisible = false;
    int m_blinkTimer = 0;

    // Vertical moves keep their starting x.
    std::optional<double> m_verticalX;
    // Pointer selection.
    int m_clickCount = 0;
    Duration m_lastDownTime{0};
    Offset m_lastDownPosition;
    TextRange m_dragAnchor;
    bool m_dragging = false;
    std::shared_ptr<bool> m_alive = std::make_shared<bool>(true);
};

} // namespace brevane::toolkit
