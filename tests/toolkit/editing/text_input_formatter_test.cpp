#include "toolkit/editing/text_editing_history.h"
#include "toolkit/editing/text_input_formatter.h"

#include <gtest/gtest.h>

using namespace brevane::toolkit;
using namespace std::chrono_literals;

namespace {

TextEditingValue caretAt(const QString &text, int caret) { return {text, TextSelection::collapsed(caret), {}}; }

TEST(TextEditingValueTest, ReplacedMovesSelectionAndComposingWithTheText)
{
    const TextEditingValue value{"hello world", TextSelection::range(6, 11), {6, 11}};
    const TextEditingValue before = value.replaced({0, 5}, "hi");
    EXPECT_EQ(before.text, "hi world");
    EXPECT_EQ(before.selection, TextSelection::range(3, 8));
    EXPECT_EQ(before.composing, (TextRange{3, 8}));
    EXPECT_EQ(value.replaced({20, 25}, "x"), value) << "a range outside the text changes nothing";
    EXPECT_EQ(value.replaced({6, 11}, "").composing, TextRange()) << "an emptied composing range ends";
}

TEST(TextInputFormatterTest, FilteringKeepsOrRemovesAndMapsTheCaret)
{
    struct Case {
        const char *name;
        TextInputFormatterRef formatter;
        TextEditingValue input;
        QString text;
        int caret;
    };
    const std::vector<Case> cases = {
        {"digits only", FilteringTextInputFormatter::digitsOnly(), caretAt("a1b2c3", 4), "123", 2},
        {"deny with replacement", FilteringTextInputFormatter::denyPattern("[aeiou]", "*"), caretAt("banana", 6),
         "b*n*n*", 6},
        {"single line removes breaks", FilteringTextInputFormatter::singleLineFormatter(), caretAt("a\nb\n", 4), "ab", 2},
        {"nothing to filter", FilteringTextInputFormatter::digitsOnly(), caretAt("42", 1), "42", 1},
        {"an invalid pattern passes the text", FilteringTextInputFormatter::allowPattern("(["), caretAt("x", 1), "x", 1},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        const TextEditingValue out = c.formatter->formatEditUpdate({}, c.input);
        EXPECT_EQ(out.text, c.text);
        EXPECT_EQ(out.selection.extentOffset, c.caret);
    }
}

TEST(TextInputFormatterTest, LengthLimitCountsCharactersAndFollowsTheEnforcement)
{
    const QString family = QString::fromUtf8("\U0001F468\u200D\U0001F469\u200D\U0001F467"); // one character
    EXPECT_EQ(characterCount(family + "ab"), 3);
    struct Case {
        const char *name;
        MaxLengthEnforcement enforcement;
        TextEditingValue oldValue, newValue;
        QString text;
    };
    TextEditingValue composing = caretAt("abcdef", 6);
    composing.composing = {3, 6};
    const std::vector<Case> cases = {
        {"under the limit", MaxLengthEnforcement::enforced, caretAt("ab", 2), caretAt("abc", 3), "abc"},
        {"at the limit the key is refused", MaxLengthEnforcement::enforced, caretAt("abcd", 4), caretAt("abcde", 5), "abcd"},
        {"a paste is cut", MaxLengthEnforcement::enforced, caretAt("a", 1), caretAt("a123456", 7), "a123"},
        {"an emoji cluster counts once", MaxLengthEnforcement::enforced, caretAt("abc", 3), caretAt("abc" + family, 7),
         "abc" + family},
        {"none lets it run over", MaxLengthEnforcement::none, caretAt("abcd", 4), caretAt("abcdef", 6), "abcdef"},
        {"composition may run over", MaxLengthEnforcement::truncateAfterCompositionEnds, caretAt("abc", 3), composing,
         "abcdef"},
        {"committed text is cut", MaxLengthEnforcement::truncateAfterCompositionEnds, composing, caretAt("abcdef", 6),
         "abcd"},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        const TextEditingValue out = LengthLimitingTextInputFormatter(4, c.enforcement).formatEditUpdate(c.oldValue, c.newValue);
        EXPECT_EQ(out.text, c.text);
        EXPECT_TRUE(out.selection.isWithin(out.text));
    }
}

TEST(TextEditingHistoryTest, CoalescesOnlyQuickEditsOfOneKind)
{
    TextEditingHistory history;
    auto v = [](const char *t) { return TextEditingValue::fromText(t); };
    history.record(v(""), v("a"), TextEditingHistory::EditKind::insert, 0ms);
    history.record(v("a"), v("ab"), TextEditingHistory::EditKind::insert, 100ms);
    history.record(v("ab"), v("a"), TextEditingHistory::EditKind::remove, 200ms); // another kind
    history.record(v("a"), v("ac"), TextEditingHistory::EditKind::insert, 2000ms); // after a pause
    EXPECT_EQ(history.undo()->text, "a");
    EXPECT_EQ(history.undo()->text, "ab");
    EXPECT_EQ(history.undo()->text, "");
    EXPECT_FALSE(history.undo());
    EXPECT_EQ(history.redo()->text, "ab");

    TextEditingValue composing = v("abc");
    composing.composing = {1, 3};
    history.record(v("ab"), composing, TextEditingHistory::EditKind::insert, 3000ms);
    EXPECT_TRUE(history.canRedo()) << "a composing value is no step";
}

} // namespace
