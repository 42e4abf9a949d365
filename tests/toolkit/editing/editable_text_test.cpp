#include "toolkit/editing/editing_test_support.h"

#include "toolkit/services/clipboard.h"
#include "toolkit/services/focus_manager.h"
#include "toolkit/services/text_input.h"
#include "toolkit/widgets/basic.h"

#include <QtGui/QInputMethodEvent>

#include <gtest/gtest.h>

using namespace brevane::toolkit;
using namespace std::chrono_literals;

namespace {

struct EditableTextTest : ::testing::Test {
    // The node and controller outlive the tree that uses them.
    TextEditingControllerRef controller = TextEditingController::make(QStringLiteral("hello world"));
    FocusNode focusNode;
    InteractionTester tester;
    std::vector<QString> changes, submissions;

    void show(EditableText::Args args = {}, double width = 300)
    {
        args.controller = controller;
        args.focusNode = &focusNode;
        args.style = editingStyle();
        args.selectionColor = Color(0xFF90CAF9);
        args.onChanged = [this](const QString &t) { changes.push_back(t); };
        args.onSubmitted = [this](const QString &t) { submissions.push_back(t); };
        tester.pumpWidget(Align::make({.alignment = Alignment::topLeft,
                                       .child = SizedBox::make({.width = width, .child = EditableText::make(args)})}));
    }
    void focus()
    {
        focusNode.requestFocus();
        tester.pump();
    }
    RenderEditable *editable() { return tester.findRenderObject<RenderEditable>(); }
    Offset surfacePointAt(int position)
    {
        const Rect caret = editable()->caretRectFor(position);
        return editable()->localToGlobal(caret.center());
    }
    TextSelection selection() { return controller->selection(); }
};

TEST_F(EditableTextTest, KeysEditAndMoveTheCaret)
{
    struct Case {
        const char *name;
        std::function<void(InteractionTester &)> keys;
        QString text;
        TextSelection selection;
    };
    const std::vector<Case> cases = {
        {"typing at the end", [](auto &t) { typeText(t, "!?"); }, "hello world!?", TextSelection::collapsed(13)},
        {"backspace", [](auto &t) { pressKey(t, Qt::Key_Backspace); }, "hello worl", TextSelection::collapsed(10)},
        {"ctrl+backspace removes a word", [](auto &t) { pressKey(t, Qt::Key_Backspace, Qt::ControlModifier); },
         "hello ", TextSelection::collapsed(6)},
        {"left twice then delete",
         [](auto &t) { pressKey(t, Qt::Key_Left); pressKey(t, Qt::Key_Left); pressKey(t, Qt::Key_Delete); },
         "hello word", TextSelection::collapsed(9)},
        {"home then ctrl+delete", [](auto &t) { pressKey(t, Qt::Key_Home); pressKey(t, Qt::Key_Delete, Qt::ControlModifier); },
         " world", TextSelection::collapsed(0)},
        {"ctrl+left moves to the word start", [](auto &t) { pressKey(t, Qt::Key_Left, Qt::ControlModifier); },
         "hello world", TextSelection::collapsed(6)},
        {"ctrl+right from the start ends the first word",
         [](auto &t) { pressKey(t, Qt::Key_Home); pressKey(t, Qt::Key_Right, Qt::ControlModifier); },
         "hello world", TextSelection::collapsed(5)},
        {"shift+left extends from the base", [](auto &t) {
             for (int i = 0; i < 3; ++i) pressKey(t, Qt::Key_Left, Qt::ShiftModifier); },
         "hello world", TextSelection::range(11, 8)},
        {"left collapses a selection to its start",
         [](auto &t) { pressKey(t, Qt::Key_Home, Qt::ShiftModifier); pressKey(t, Qt::Key_Left); },
         "hello world", TextSelection::collapsed(0)},
        {"select all then type replaces", [](auto &t) { pressKey(t, Qt::Key_A, Qt::ControlModifier); typeText(t, "x"); },
         "x", TextSelection::collapsed(1)},
        {"up on one line goes to the start", [](auto &t) { pressKey(t, Qt::Key_Up); }, "hello world",
         TextSelection::collapsed(0)},
        {"tab is left to focus traversal", [](auto &t) { t.sendKeyEvent(Qt::Key_Tab, 0, "\t"); t.pump(); }, "hello world",
         TextSelection::collapsed(11)},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        controller->setValue(TextEditingValue::fromText("hello world"));
        focusNode.unfocus();
        show();
        focus();
        c.keys(tester);
        EXPECT_EQ(controller->text(), c.text);
        EXPECT_EQ(selection().baseOffset, c.selection.baseOffset);
        EXPECT_EQ(selection().extentOffset, c.selection.extentOffset);
    }
}

TEST_F(EditableTextTest, TypingReportsChangesAndSubmitOnOneLineUnfocuses)
{
    show();
    focus();
    typeText(tester, "!");
    EXPECT_EQ(changes, std::vector<QString>{"hello world!"});
    pressKey(tester, Qt::Key_Return);
    EXPECT_EQ(submissions, std::vector<QString>{"hello world!"});
    EXPECT_FALSE(focusNode.hasFocus());
    EXPECT_EQ(controller->text(), "hello world!") << "no line break on one line";
}

TEST_F(EditableTextTest, MouseSelection)
{
    show();
    // A click places the caret at the nearest position and focuses.
    tester.tapAt(surfacePointAt(3));
    tester.pump();
    EXPECT_TRUE(focusNode.hasFocus());
    EXPECT_EQ(selection(), TextSelection::collapsed(3));
    tester.elapse(1s);

    // A drag selects from where it started.
    TestGesture drag = tester.startGesture(surfacePointAt(1));
    drag.moveTo(surfacePointAt(8));
    drag.up();
    tester.pump();
    EXPECT_EQ(selection(), TextSelection::range(1, 8));
    tester.elapse(1s);

    // Shift-click extends from the base.
    PointerEvent shiftClick;
    shiftClick.pointer = 9;
    shiftClick.position = surfacePointAt(10);
    shiftClick.buttons = 1;
    shiftClick.modifiers = Qt::ShiftModifier;
    tester.sendPointerEvent(shiftClick);
    shiftClick.kind = PointerEventKind::up;
    shiftClick.buttons = 0;
    tester.sendPointerEvent(shiftClick);
    tester.pump();
    EXPECT_EQ(selection(), TextSelection::range(1, 10));
    tester.elapse(1s);

    // A double click selects the word, a third click the line.
    const Offset inWorld = surfacePointAt(8);
    tester.tapAt(inWorld);
    tester.elapse(100ms);
    tester.tapAt(inWorld);
    tester.pump();
    EXPECT_EQ(selection(), TextSelection::range(6, 11));
    tester.elapse(100ms);
    tester.tapAt(inWorld);
    tester.pump();
    EXPECT_EQ(selection(), TextSelection::range(0, 11));
}

TEST_F(EditableTextTest, ClipboardRoundTripAndObscuredTextStaysPrivate)
{
    show();
    focus();
    controller->setSelection(TextSelection::range(6, 11));
    pressKey(tester, Qt::Key_C, Qt::ControlModifier);
    EXPECT_EQ(Clipboard::getData(), std::optional<QString>("world"));
    pressKey(tester, Qt::Key_End);
    pressKey(tester, Qt::Key_V, Qt::ControlModifier);
    EXPECT_EQ(controller->text(), "hello worldworld");
    EXPECT_EQ(selection(), TextSelection::collapsed(16));
    controller->setSelection(TextSelection::range(0, 6));
    pressKey(tester, Qt::Key_X, Qt::ControlModifier);
    EXPECT_EQ(controller->text(), "worldworld");
    EXPECT_EQ(Clipboard::getData(), std::optional<QString>("hello "));

    // A password is neither copied nor cut, and a double click takes all of it.
    Clipboard::setData("unchanged");
    show({.obscureText = true});
    controller->setSelection(TextSelection::range(0, 5));
    pressKey(tester, Qt::Key_C, Qt::ControlModifier);
    pressKey(tester, Qt::Key_X, Qt::ControlModifier);
    EXPECT_EQ(Clipboard::getData(), std::optional<QString>("unchanged"));
    EXPECT_EQ(controller->text(), "worldworld");
    EXPECT_EQ(editable()->wordBoundaryAt(3), (TextRange{0, 10}));
}

TEST_F(EditableTextTest, PasteOnOneLineDropsLineBreaks)
{
    show();
    focus();
    Clipboard::setData("a\nb");
    pressKey(tester, Qt::Key_V, Qt::ControlModifier);
    EXPECT_EQ(controller->text(), "hello worldab");
}

TEST_F(EditableTextTest, UndoAndRedoStepsGroupQuickTyping)
{
    controller->clear();
    show();
    focus();
    typeText(tester, "abc"); // quick typing is one step
    tester.elapse(1s);
    typeText(tester, "def");
    tester.elapse(1s);
    pressKey(tester, Qt::Key_Backspace);
    EXPECT_EQ(controller->text(), "abcde");

    pressKey(tester, Qt::Key_Z, Qt::ControlModifier);
    EXPECT_EQ(controller->text(), "abcdef");
    pressKey(tester, Qt::Key_Z, Qt::ControlModifier);
    EXPECT_EQ(controller->text(), "abc");
    pressKey(tester, Qt::Key_Z, Qt::ControlModifier);
    EXPECT_EQ(controller->text(), "");
    pressKey(tester, Qt::Key_Z, Qt::ControlModifier);
    EXPECT_EQ(controller->text(), "") << "nothing left to undo";
    pressKey(tester, Qt::Key_Z, Qt::ControlModifier | Qt::ShiftModifier);
    EXPECT_EQ(controller->text(), "abc");
    pressKey(tester, Qt::Key_Y, Qt::ControlModifier);
    EXPECT_EQ(controller->text(), "abcdef");

    // A new edit after undo drops the redo branch.
    pressKey(tester, Qt::Key_Z, Qt::ControlModifier);
    typeText(tester, "X");
    pressKey(tester, Qt::Key_Y, Qt::ControlModifier);
    EXPECT_EQ(controller->text(), "abcX");

    // A change made by code is a step of its own.
    tester.elapse(1s);
    controller->setText("set by code");
    tester.pump();
    typeText(tester, "!");
    pressKey(tester, Qt::Key_Z, Qt::ControlModifier);
    EXPECT_EQ(controller->text(), "set by code");
    pressKey(tester, Qt::Key_Z, Qt::ControlModifier);
    EXPECT_EQ(controller->text(), "abcX");
}

TEST_F(EditableTextTest, InputMethodComposesThenCommits)
{
    controller->setValue(TextEditingValue::fromText("hello"));
    show({.inputFormatters = {std::make_shared<LengthLimitingTextInputFormatter>(
              6, MaxLengthEnforcement::truncateAfterCompositionEnds)}});
    focus();
    ASSERT_TRUE(TextInput::hasClient());

    QInputMethodEvent preedit(QStringLiteral("nihao"), {});
    ASSERT_TRUE(TextInput::handleInputMethodEvent(preedit));
    tester.pump();
    EXPECT_EQ(controller->text(), "hellonihao") << "composing text may run over the limit";
    EXPECT_EQ(controller->value().composing, (TextRange{5, 10}));
    EXPECT_EQ(editable()->selection(), TextSelection::collapsed(10));

    QInputMethodEvent commit;
    commit.setCommitString(QString::fromUtf8("你好"));
    TextInput::handleInputMethodEvent(commit);
    tester.pump();
    EXPECT_EQ(controller->text(), QString::fromUtf8("hello你")) << "cut to the limit once committed";
    EXPECT_FALSE(controller->value().composing.isValid());

    // Losing focus ends the connection.
    focusNode.unfocus();
    tester.pump();
    EXPECT_FALSE(TextInput::hasClient());
    EXPECT_FALSE(TextInput::handleInputMethodEvent(commit));
}

TEST_F(EditableTextTest, MultilineEnterAddsLinesAndArrowsMoveBetweenThem)
{
    controller->setValue(TextEditingValue::fromText("one"));
    show({.maxLines = std::nullopt});
    focus();
    const double oneLine = editable()->size().height();
    pressKey(tester, Qt::Key_Return);
    typeText(tester, "two");
    EXPECT_EQ(controller->text(), "one\ntwo");
    EXPECT_DOUBLE_EQ(editable()->size().height(), 2 * oneLine) << "an unlimited field grows";
    EXPECT_TRUE(submissions.empty());

    pressKey(tester, Qt::Key_Up);
    EXPECT_EQ(selection(), TextSelection::collapsed(3));
    pressKey(tester, Qt::Key_Down, Qt::ShiftModifier);
    EXPECT_EQ(selection(), TextSelection::range(3, 7));
    pressKey(tester, Qt::Key_Down);
    EXPECT_EQ(selection(), TextSelection::collapsed(7)) << "down on the last line goes to the end";

    // Long lines wrap inside the width.
    controller->setText(QString(200, QLatin1Char('w')));
    tester.pump();
    EXPECT_GT(editable()->size().height(), 3 * oneLine);
    EXPECT_EQ(editable()->size().width(), 300);
}

TEST_F(EditableTextTest, CaretScrollsIntoViewOnOneLineAndInBoundedFields)
{
    controller->setValue(TextEditingValue::fromText(QString(300, QLatin1Char('m'))));
    show({}, 100);
    focus();
    RenderEditable *r = editable();
    EXPECT_GT(r->scrollOffset().x(), 0);
    Rect caret = r->caretRectFor(300);
    EXPECT_LE(caret.right(), 100);
    EXPECT_GE(caret.left(), 0);
    pressKey(tester, Qt::Key_Home);
    EXPECT_EQ(r->scrollOffset().x(), 0);

    controller->setValue(TextEditingValue::fromText("1\n2\n3\n4\n5\n6"));
    show({.maxLines = 3});
    r = editable();
    EXPECT_DOUBLE_EQ(r->size().height(), 3 * r->preferredLineHeight());
    EXPECT_NEAR(r->scrollOffset().y(), 3 * r->preferredLineHeight(), 1e-9);
    caret = r->caretRectFor(11);
    EXPECT_LE(caret.bottom(), r->size().height());
}

TEST_F(EditableTextTest, CaretBlinksWhileFocused)
{
    show();
    auto *state = static_cast<EditableTextState *>(&static_cast<StatefulElement *>(tester.findElement<EditableText>())->state());
    EXPECT_FALSE(editable()->showCursor());
    focus();
    EXPECT_TRUE(editable()->showCursor());
    tester.pump(500ms);
    EXPECT_FALSE(editable()->showCursor());
    tester.pump(500ms);
    EXPECT_TRUE(editable()->showCursor());
    tester.pump(300ms);
    typeText(tester, "x"); // typing shows the caret again
    tester.pump(300ms);
    EXPECT_TRUE(editable()->showCursor());
    EXPECT_TRUE(state->cursorCurrentlyVisible());
    // Painted: the caret's pixels are dark while shown.
    const Rect caret = editable()->caretRectFor(controller->selection().extentOffset);
    const QImage image = tester.renderImage();
    const Offset p = editable()->localToGlobal(caret.center());
    EXPECT_LT(QColor(image.pixel(int(p.x()), int(p.y()))).lightness(), 60);
}

TEST_F(EditableTextTest, ReadOnlyKeepsTextButSelectsAndCopies)
{
    show({.readOnly = true});
    focus();
    typeText(tester, "abc");
    pressKey(tester, Qt::Key_Backspace);
    pressKey(tester, Qt::Key_V, Qt::ControlModifier);
    EXPECT_EQ(controller->text(), "hello world");
    pressKey(tester, Qt::Key_Left, Qt::ControlModifier | Qt::ShiftModifier);
    pressKey(tester, Qt::Key_C, Qt::ControlModifier);
    EXPECT_EQ(Clipboard::getData(), std::optional<QString>("world"));
}

TEST_F(EditableTextTest, AnEditLaysOutOnlyItsParagraph)
{
    QStringList lines;
    for (int i = 0; i < 500; ++i)
        lines << QStringLiteral("line %1 of a long text").arg(i);
    controller->setValue(TextEditingValue::fromText(lines.join('\n')));
    show({.maxLines = std::nullopt});
    focus();
    EXPECT_EQ(editable()->paragraphCount(), 500);
    controller->setSelection(TextSelection::collapsed(30));
    tester.pump();
    typeText(tester, "x");
    EXPECT_EQ(editable()->lastLaidOutParagraphs(), 1);
    pressKey(tester, Qt::Key_Return);
    EXPECT_EQ(editable()->lastLaidOutParagraphs(), 2);
    EXPECT_EQ(editable()->paragraphCount(), 501);
    pressKey(tester, Qt::Key_Backspace);
    EXPECT_EQ(editable()->paragraphCount(), 500);
    // Positions after the edit still map to the right places.
    const int last = int(controller->text().size());
    EXPECT_EQ(editable()->positionForPoint(editable()->caretRectFor(last).center()), last);
}

TEST_F(EditableTextTest, MisuseIsReportedNotFatal)
{
    show();
    focus();
    controller->setSelection(TextSelection::range(2, 99));
    EXPECT_EQ(selection(), TextSelection::range(2, 11));
    auto errors = tester.takeErrors();
    ASSERT_EQ(errors.size(), 1u);
    EXPECT_TRUE(errors[0].message.contains("Invalid text selection"));

    // The field goes away while focused; a late input method event is dropped.
    tester.pumpWidget(SizedBox::make({}));
    EXPECT_FALSE(TextInput::hasClient());
    controller->dispose();
    controller->setText("late");
    EXPECT_EQ(controller->text(), "hello world");
    EXPECT_EQ(tester.takeErrors().size(), 1u);
}

} // namespace
