#include "toolkit/editing/editable_text.h"

#include "toolkit/editing/render_editable.h"
#include "toolkit/foundation/diagnostics.h"
#include "toolkit/gestures/constants.h"
#include "toolkit/gestures/pointer_listener.h"
#include "toolkit/scheduler/scheduler_binding.h"
#include "toolkit/services/clipboard.h"
#include "toolkit/services/focus_widgets.h"
#include "toolkit/widgets/basic.h"

#include <QtCore/QLineF>

#include <cmath>

namespace brevane::toolkit {

namespace {
constexpr Duration kCursorBlinkHalfPeriod = std::chrono::milliseconds(500);

// The render object's configuration, taken from the field's state.
class EditableLeaf : public LeafRenderObjectWidget {
public:
    EditableLeaf(const EditableText::Args &args, TextEditingValue value, bool showCursor, bool hasFocus)
        : args(args), value(std::move(value)), showCursor(showCursor), hasFocus(hasFocus) {}
    QString typeName() const override { return QStringLiteral("Editable"); }
    std::unique_ptr<RenderObject> createRenderObject(BuildContext &context) const override
    {
        auto render = std::make_unique<RenderEditable>();
        apply(*render);
        return render;
    }
    void updateRenderObject(BuildContext &, RenderObject &renderObject) const override
    {
        apply(static_cast<RenderEditable &>(renderObject));
    }
    void apply(RenderEditable &r) const
    {
        r.setStyle(args.style);
        r.setTextScaleFactor(args.textScaleFactor);
        r.setTextAlign(args.textAlign);
        r.setObscureText(args.obscureText);
        r.setObscuringCharacter(args.obscuringCharacter);
        r.setMaxLines(args.maxLines);
        r.setMinLines(args.minLines);
        r.setForceLine(args.forceLine);
        r.setCursorColor(args.cursorColor);
        r.setCursorWidth(args.cursorWidth);
        r.setCursorHeight(args.cursorHeight);
        r.setCursorRadius(args.cursorRadius);
        r.setSelectionColor(hasFocus ? args.selectionColor : std::nullopt);
        r.setText(value.text);
        r.setSelection(value.selection);
        r.setComposing(value.composing);
        r.setShowCursor(showCursor);
    }

    const EditableText::Args args;
    const TextEditingValue value;
    const bool showCursor;
    const bool hasFocus;
};

RenderEditable *findEditable(RenderObject *node)
{
    if (!node)
        return nullptr;
    if (auto *editable = dynamic_cast<RenderEditable *>(node))
        return editable;
    RenderEditable *found = nullptr;
    node->visitChildren([&found](RenderObject *child) {
        if (!found)
            found = findEditable(child);
    });
    return found;
}
} // namespace

std::unique_ptr<State> EditableText::createState() const
{
    return std::make_unique<EditableTextState>();
}

std::vector<TextInputFormatterRef> EditableText::effectiveFormatters() const
{
    std::vector<TextInputFormatterRef> formatters;
    if (args.maxLines == 1)
        formatters.push_back(FilteringTextInputFormatter::singleLineFormatter());
    formatters.insert(formatters.end(), args.inputFormatters.begin(), args.inputFormatters.end());
    return formatters;
}

EditableTextState::~EditableTextState()
{
    *m_alive = false;
}

void EditableTextState::initState()
{
    if (!widget().args.focusNode)
        m_ownFocusNode = std::make_unique<FocusNode>(FocusNode::Args{.debugLabel = QStringLiteral("EditableText")});
    m_focusNode = widget().args.focusNode ? widget().args.focusNode : m_ownFocusNode.get();
    m_focusListener = m_focusNode->addListener([this] { onFocusChanged(); });
    attachController();
}

void EditableTextState::attachController()
{
    if (widget().args.controller) {
        m_controller = widget().args.controller;
    } else {
        if (!m_ownController)
            m_ownController = TextEditingController::make();
        m_controller = m_ownController;
    }
    m_lastValue = m_controller->value();
    m_controllerListener = m_controller->addListener([this] { onControllerChanged(); });
}

void EditableTextState::detachController()
{
    if (m_controller)
        m_controller->removeListener(m_controllerListener);
    m_controller.reset();
}

void EditableTextState::didUpdateWidget(const EditableText &oldWidget)
{
    if (oldWidget.args.controller != widget().args.controller) {
        detachController();
        attachController();
        m_history.clear();
    }
    FocusNode *wanted = widget().args.focusNode ? widget().args.focusNode : nullptr;
    if (wanted != oldWidget.args.focusNode) {
        m_focusNode->removeListener(m_focusListener);
        if (!wanted && !m_ownFocusNode)
            m_ownFocusNode = std::make_unique<FocusNode>(FocusNode::Args{.debugLabel = QStringLiteral("EditableText")});
        m_focusNode = wanted ? wanted : m_ownFocusNode.get();
        m_focusListener = m_focusNode->addListener([this] { onFocusChanged(); });
    }
    if (oldWidget.args.readOnly != widget().args.readOnly && widget().args.readOnly)
        m_controller->clearComposing();
}

void EditableTextState::dispose()
{
    stopCursorBlink();
    TextInput::detach(this);
    m_focusNode->removeListener(m_focusListener);
    detachController();
    if (m_ownFocusNode)
        m_ownFocusNode->dispose();
}

RenderEditable *EditableTextState::renderEditable() const
{
    return mounted() ? findEditable(context().findRenderObject()) : nullptr;
}

RenderEditable *EditableTextState::syncedRenderEditable() const
{
    RenderEditable *render = renderEditable();
    if (render && m_controller) {
        const TextEditingValue &value = m_controller->value();
        render->setText(value.text);
        render->setSelection(value.selection);
        render->setComposing(value.composing);
    }
    return render;
}

Duration EditableTextState::now() const
{
    SchedulerBinding *binding = SchedulerBinding::instance();
    return binding ? binding->now() : Duration{0};
}

WidgetRef EditableTextState::build(BuildContext &)
{
    const auto &a = widget().args;
    const bool focused = m_focusNode->hasFocus();
    const bool showCursor = a.showCursor && focused && m_cursorVisible && !a.readOnly;
    return Focus::make({
        .focusNode = m_focusNode,
        .autofocus = a.autofocus,
        .onKeyEvent = [this](FocusNode &, const KeyEvent &event) { return handleKey(event); },
        .child = MouseRegion::make({
            .cursor = Qt::IBeamCursor,
            .child = Listener::make({
                .onPointerDown = [this](const PointerEvent &e) { handlePointerDown(e); },
                .onPointerMove = [this](const PointerEvent &e) { handlePointerMove(e); },
                .onPointerUp = [this](const PointerEvent &) {
                    if (m_dragging && widget().args.onTap && m_clickCount == 1)
                        widget().args.onTap();
                    m_dragging = false;
                },
                .onPointerCancel = [this](const PointerEvent &) { m_dragging = false; },
                .behavior = HitTestBehavior::opaque,
                .child = std::make_shared<EditableLeaf>(a, m_controller->value(), showCursor, focused),
            }),
        }),
    });
}

// ------------------------------------------------------------------- value

void EditableTextState::updateValue(TextEditingValue next, Cause cause, TextEditingHistory::EditKind kind)
{
    if (!mounted() || m_controller->isDisposed())
        return;
    const TextEditingValue current = m_controller->value();
    const bool textChanged = next.text != current.text;
    if (textChanged && widget().args.readOnly)
        return;
    if (textChanged || next.composing != current.composing)
        for (const TextInputFormatterRef &formatter : widget().effectiveFormatters())
            if (formatter)
                next = formatter->formatEditUpdate(current, next);
    next = next.clamped();
    if (next == current)
        return;
    if (next.text != current.text && cause != Cause::history)
        m_history.record(current, next, kind, now());
    else if (next.text == current.text)
        m_history.breakGroup();
    m_applying = true;
    m_controller->setValue(next);
    m_applying = false;
    m_lastValue = m_controller->value();
    restartCursorBlink();
    TextInput::notifyStateChanged(this);
    if (!mounted())
        return;
    setState();
    if (m_lastValue.selection != current.selection && widget().args.onSelectionChanged)
        widget().args.onSelectionChanged(m_lastValue.selection);
    if (m_lastValue.text != current.text && widget().args.onChanged)
        widget().args.onChanged(m_lastValue.text);
}

void EditableTextState::setSelection(const TextSelection &selection, Cause cause)
{
    TextEditingValue next = m_controller->value();
    next.selection = selection;
    updateValue(next, cause);
}

void EditableTextState::onControllerChanged()
{
    if (m_applying)
        return;
    // Changed by code: show it, and let undo return to what was there before.
    const TextEditingValue value = m_controller->value();
    if (value.text != m_lastValue.text)
        m_history.record(m_lastValue, value, TextEditingHistory::EditKind::other, now());
    m_lastValue = value;
    if (mounted())
        setState();
}

void EditableTextState::insertText(const QString &text)
{
    TextEditingValue value = m_controller->value();
    if (!value.selection.isValid())
        value.selection = TextSelection::collapsed(int(value.text.size()));
    TextEditingValue next = value.replaced(value.selection.textRange(), text);
    next.selection = TextSelection::collapsed(value.selection.start() + int(text.size()));
    next.composing = {};
    updateValue(next, Cause::keyboard, TextEditingHistory::EditKind::insert);
}

void EditableTextState::selectAll()
{
    setSelection(TextSelection::range(0, int(m_controller->text().size())), Cause::keyboard);
}

void EditableTextState::copySelection()
{
    const TextEditingValue &value = m_controller->value();
    if (widget().args.obscureText || !value.selection.isValid() || value.selection.isCollapsed())
        return;
    Clipboard::setData(value.selection.textRange().textInside(value.text));
}

void EditableTextState::cutSelection()
{
    const TextEditingValue value = m_controller->value();
    if (widget().args.obscureText || widget().args.readOnly || !value.selection.isValid()
        || value.selection.isCollapsed())
        return;
    Clipboard::setData(value.selection.textRange().textInside(value.text));
    TextEditingValue next = value.replaced(value.selection.textRange(), QString());
    next.selection = TextSelection::collapsed(value.selection.start());
    m_history.breakGroup();
    updateValue(next, Cause::clipboard, TextEditingHistory::EditKind::other);
}

void EditableTextState::pasteText()
{
    if (widget().args.readOnly)
        return;
    const auto text = Clipboard::getData();
    if (!text || text->isEmpty())
        return;
    m_history.breakGroup();
    TextEditingValue value = m_controller->value();
    if (!value.selection.isValid())
        value.selection = TextSelection::collapsed(int(value.text.size()));
    TextEditingValue next = value.replaced(value.selection.textRange(), *text);
    next.selection = TextSelection::collapsed(value.selection.start() + int(text->size()));
    next.composing = {};
    updateValue(next, Cause::clipboard, TextEditingHistory::EditKind::other);
}

void EditableTextState::undo()
{
    if (widget().args.readOnly)
        return;
    if (auto value = m_history.undo())
        updateValue(*value, Cause::history);
}

void EditableTextState::redo()
{
    if (widget().args.readOnly)
        return;
    if (auto value = m_history.redo())
        updateValue(*value, Cause::history);
}

void EditableTextState::deleteBackward(bool word)
{
    const TextEditingValue value = m_controller->value();
    if (!value.selection.isValid())
        return;
    RenderEditable *render = syncedRenderEditable();
    TextRange range = value.selection.textRange();
    if (value.selection.isCollapsed()) {
        const int caret = value.selection.extentOffset;
        if (caret == 0 || !render)
            return;
        range = {word ? render->previousWordStart(caret) : render->previousCharacter(caret), caret};
    }
    TextEditingValue next = value.replaced(range, QString());
    next.selection = TextSelection::collapsed(range.start);
    updateValue(next, Cause::keyboard, TextEditingHistory::EditKind::remove);
}

void EditableTextState::deleteForward(bool word)
{
    const TextEditingValue value = m_controller->value();
    if (!value.selection.isValid())
        return;
    RenderEditable *render = syncedRenderEditable();
    TextRange range = value.selection.textRange();
    if (value.selection.isCollapsed()) {
        const int caret = value.selection.extentOffset;
        if (caret >= value.text.size() || !render)
            return;
        range = {caret, word ? render->nextWordEnd(caret) : render->nextCharacter(caret)};
    }
    TextEditingValue next = value.replaced(range, QString());
    next.selection = TextSelection::collapsed(range.start);
    updateValue(next, Cause::keyboard, TextEditingHistory::EditKind::remove);
}

void EditableTextState::handleSubmit()
{
    const auto &a = widget().args;
    const QString text = m_controller->text();
    if (a.onEditingComplete) {
        a.onEditingComplete();
    } else {
        m_controller->clearComposing();
        m_focusNode->unfocus();
    }
    if (a.onSubmitted)
        a.onSubmitted(text);
}

// -------------------------------------------------------------------- keys

bool EditableTextState::moveCaret(const KeyEvent &event)
{
    RenderEditable *render = syncedRenderEditable();
    const TextEditingValue value = m_controller->value();
    if (!render)
        return false;
    const int length = int(value.text.size());
    TextSelection selection = value.selection.isValid() ? value.selection : TextSelection::collapsed(length);
    const bool shift = event.isShiftPressed(), ctrl = event.isControlPressed();
    const int extent = selection.extentOffset;
    int target = extent;
    bool vertical = false;
    switch (event.logicalKey) {
    case Qt::Key_Left:
        if (!shift && !selection.isCollapsed() && !ctrl) {
            setSelection(TextSelection::collapsed(selection.start()), Cause::keyboard);
            m_verticalX.reset();
            return true;
        }
        target = ctrl ? render->previousWordStart(extent) : render->previousCharacter(extent);
        break;
    case Qt::Key_Right:
        if (!shift && !selection.isCollapsed() && !ctrl) {
            setSelection(TextSelection::collapsed(selection.end()), Cause::keyboard);
            m_verticalX.reset();
            return true;
        }
        target = ctrl ? render->nextWordEnd(extent) : render->nextCharacter(extent);
        break;
    case Qt::Key_Up:
    case Qt::Key_Down: {
        const bool down = event.logicalKey == Qt::Key_Down;
        if (!isMultiline()) {
            target = down ? length : 0;
            break;
        }
        if (!m_verticalX)
            m_verticalX = render->caretRectFor(extent).left() + render->scrollOffset().x();
        target = render->verticalMove(extent, down ? 1 : -1, *m_verticalX);
        vertical = true;
        break;
    }
    case Qt::Key_Home: target = ctrl ? 0 : render->lineBoundaryAt(extent).start; break;
    case Qt::Key_End: target = ctrl ? length : render->lineBoundaryAt(extent).end; break;
    default: return false;
    }
    if (!vertical)
        m_verticalX.reset();
    setSelection(shift ? selection.extendTo(target) : TextSelection::collapsed(target), Cause::keyboard);
    return true;
}

KeyEventResult EditableTextState::handleKey(const KeyEvent &event)
{
    if (!event.isDownOrRepeat() || !mounted() || m_controller->isDisposed())
        return KeyEventResult::ignored;
    const auto &a = widget().args;
    const bool ctrl = event.isControlPressed(), shift = event.isShiftPressed();
    const int key = event.logicalKey;
    if (ctrl && !event.isAltPressed()) {
        switch (key) {
        case Qt::Key_A: selectAll(); return KeyEventResult::handled;
        case Qt::Key_C: copySelection(); return KeyEventResult::handled;
        case Qt::Key_X: cutSelection(); return KeyEventResult::handled;
        case Qt::Key_V: pasteText(); return KeyEventResult::handled;
        case Qt::Key_Z: shift ? redo() : undo(); return KeyEventResult::handled;
        case Qt::Key_Y: redo(); return KeyEventResult::handled;
        default: break;
        }
    }
    switch (key) {
    case Qt::Key_Left:
    case Qt::Key_Right:
    case Qt::Key_Up:
    case Qt::Key_Down:
    case Qt::Key_Home:
    case Qt::Key_End:
        return moveCaret(event) ? KeyEventResult::handled : KeyEventResult::ignored;
    case Qt::Key_Backspace:
        if (!a.readOnly)
            deleteBackward(ctrl);
        return KeyEventResult::handled;
    case Qt::Key_Delete:
        if (!a.readOnly)
            deleteForward(ctrl);
        return KeyEventResult::handled;
    case Qt::Key_Return:
    case Qt::Key_Enter:
        if (isMultiline() && !a.readOnly)
            insertText(QStringLiteral("\n"));
        else
            handleSubmit();
        return KeyEventResult::handled;
    default: break;
    }
    // Printable text types itself; Tab and Escape stay with focus traversal.
    const QString &typed = event.character;
    if (!typed.isEmpty() && !ctrl && !event.isMetaPressed() && key != Qt::Key_Tab && key != Qt::Key_Backtab
        && key != Qt::Key_Escape && typed.at(0).isPrint()) {
        if (!a.readOnly)
            insertText(typed);
        return KeyEventResult::handled;
    }
    return KeyEventResult::ignored;
}

// ---------------------------------------------------------------- pointer

void EditableTextState::handlePointerDown(const PointerEvent &event)
{
    if (!(event.buttons & kPrimaryButton))
        return;
    requestKeyboard();
    RenderEditable *render = syncedRenderEditable();
    if (!render)
        return;
    const Duration t = now();
    const bool repeated = m_clickCount > 0 && t - m_lastDownTime <= kDoubleTapTimeout
        && QLineF(event.position, m_lastDownPosition).length() <= kDoubleTapSlop;
    m_clickCount = repeated ? std::min(m_clickCount + 1, 3) : 1;
    m_lastDownTime = t;
    m_lastDownPosition = event.position;
    m_dragging = true;
    m_verticalX.reset();
    const int position = render->positionForPoint(event.localPosition);
    const TextSelection current = m_controller->selection();
    if (!widget().args.enableInteractiveSelection) {
        m_dragAnchor = TextRange::collapsed(position);
        setSelection(TextSelection::collapsed(position), Cause::pointer);
        return;
    }
    if ((event.modifiers & Qt::ShiftModifier) && current.isValid()) {
        m_clickCount = 1;
        m_dragAnchor = TextRange::collapsed(current.baseOffset);
        setSelection(current.extendTo(position), Cause::pointer);
        return;
    }
    switch (m_clickCount) {
    case 1: m_dragAnchor = TextRange::collapsed(position); break;
    case 2: m_dragAnchor = render->wordBoundaryAt(position); break;
    default: {
        // A third click takes the whole line (paragraph).
        const QString &text = m_controller->text();
        const int from = position > 0 ? int(text.lastIndexOf(QLatin1Char('\n'), position - 1)) + 1 : 0;
        int to = int(text.indexOf(QLatin1Char('\n'), position));
        if (to < 0)
            to = int(text.size());
        m_dragAnchor = {from, to};
        break;
    }
    }
    setSelection(TextSelection::range(m_dragAnchor.start, m_dragAnchor.end), Cause::pointer);
}

void EditableTextState::handlePointerMove(const PointerEvent &event)
{
    if (!m_dragging || !(event.buttons & kPrimaryButton) || !widget().args.enableInteractiveSelection)
        return;
    RenderEditable *render = syncedRenderEditable();
    if (!render)
        return;
    const int position = render->positionForPoint(event.localPosition);
    if (m_clickCount <= 1) {
        setSelection(TextSelection::range(m_dragAnchor.start, position), Cause::pointer);
        return;
    }
    // Word (or line) wise: the anchor's unit stays selected.
    const TextRange unit = m_clickCount == 2 ? render->wordBoundaryAt(position) : TextRange::collapsed(position);
    if (position < m_dragAnchor.start)
        setSelection(TextSelection::range(m_dragAnchor.end, std::min(unit.start, position)), Cause::pointer);
    else
        setSelection(TextSelection::range(m_dragAnchor.start, std::max(unit.end, m_dragAnchor.end)), Cause::pointer);
}

void EditableTextState::requestKeyboard()
{
    if (!m_focusNode->hasFocus())
        m_focusNode->requestFocus();
}

// ------------------------------------------------------------------- focus

void EditableTextState::onFocusChanged()
{
    if (!mounted())
        return;
    const bool focused = m_focusNode->hasFocus();
    if (focused == m_hadFocus)
        return;
    m_hadFocus = focused;
    if (focused) {
        TextInput::attach(this);
        if (!m_controller->selection().isValid())
            setSelection(TextSelection::collapsed(int(m_controller->text().size())), Cause::keyboard);
        startCursorBlink();
    } else {
        TextInput::detach(this);
        stopCursorBlink();
        if (m_controller->value().composing.isValid())
            m_controller->clearComposing();
        m_history.breakGroup();
    }
    setState();
}

void EditableTextState::startCursorBlink()
{
    stopCursorBlink();
    m_cursorVisible = true;
    SchedulerBinding *binding = SchedulerBinding::instance();
    if (!binding)
        return;
    std::weak_ptr<bool> alive = m_alive;
    m_blinkTimer = binding->startTimer(kCursorBlinkHalfPeriod, [this, alive] {
        if (alive.expired() || !*alive.lock() || !mounted())
            return;
        m_blinkTimer = 0;
        const bool visible = !m_cursorVisible;
        startCursorBlink();
        m_cursorVisible = visible;
        setState();
    });
}

void EditableTextState::stopCursorBlink()
{
    if (m_blinkTimer)
        if (SchedulerBinding *binding = SchedulerBinding::instance())
            binding->cancelTimer(m_blinkTimer);
    m_blinkTimer = 0;
    m_cursorVisible = false;
}

void EditableTextState::restartCursorBlink()
{
    if (m_focusNode->hasFocus())
        startCursorBlink();
}

// ------------------------------------------------------------ input method

void EditableTextState::applyInputMethodUpdate(const InputMethodUpdate &update)
{
    if (!mounted() || widget().args.readOnly || m_controller->isDisposed())
        return;
    TextEditingValue value = m_controller->value();
    const int length = int(value.text.size());
    // The composing text (or the selection) is what the commit replaces.
    TextRange target = value.isComposingRangeValid() ? value.composing
        : value.selection.isValid()                  ? value.selection.textRange()
                                                     : TextRange::collapsed(length);
    if (update.replacementLength > 0) {
        const int from = std::clamp(target.start + update.replacementStart, 0, length);
        const int to = std::clamp(from + update.replacementLength, from, length);
        target = {std::min(from, target.start), std::max(to, target.end)};
    }
    TextEditingValue next = value.replaced(target, update.commitString + update.preeditString);
    const int commitEnd = target.start + int(update.commitString.size());
    if (update.preeditString.isEmpty()) {
        next.composing = {};
        next.selection = TextSelection::collapsed(commitEnd);
    } else {
        next.composing = {commitEnd, commitEnd + int(update.preeditString.size())};
        const int cursor = update.preeditCursor >= 0 ? std::min(update.preeditCursor, int(update.preeditString.size()))
                                                     : int(update.preeditString.size());
        next.selection = TextSelection::collapsed(commitEnd + cursor);
    }
    updateValue(next, Cause::inputMethod, TextEditingHistory::EditKind::insert);
}

Rect EditableTextState::caretRectInSurface() const
{
    RenderEditable *render = renderEditable();
    if (!render || !render->attached())
        return Rect();
    const Rect caret = render->caretRectFor(std::max(0, m_controller->selection().extentOffset));
    return Rect(render->localToGlobal(caret.topLeft()), caret.size());
}

QString EditableTextState::surroundingText() const
{
    return widget().args.obscureText ? QString() : m_controller->text();
}

int EditableTextState::cursorPosition() const
{
    return std::max(0, m_controller->selection().extentOffset);
}

} // namespace brevane::toolkit
