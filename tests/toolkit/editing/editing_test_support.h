#pragma once

#include "toolkit/editing/editable_text.h"
#include "toolkit/editing/render_editable.h"
#include "toolkit/services/interaction_tester.h"

#include <ostream>

namespace brevane::toolkit {

// Readable selections in failure messages.
inline void PrintTo(const TextSelection &s, std::ostream *os)
{
    *os << "TextSelection(" << s.baseOffset << ", " << s.extentOffset << ")";
}
inline void PrintTo(const TextRange &r, std::ostream *os) { *os << "TextRange(" << r.start << ", " << r.end << ")"; }

// Types `text` one key at a time, as a keyboard would.
inline void typeText(InteractionTester &tester, const QString &text)
{
    for (QChar c : text)
        tester.sendKeyEvent(c.isLetter() ? int(c.toUpper().unicode()) : int(c.unicode()), 0, QString(c));
    tester.pump();
}

inline void pressKey(InteractionTester &tester, int key, int modifiers = 0)
{
    tester.sendKeyEvent(key, modifiers);
    tester.pump();
}

// The plain style every editing test uses: Roboto 16 in black.
inline TextStyle editingStyle()
{
    TextStyle style;
    style.fontFamily = QStringLiteral("Roboto");
    style.fontSize = 16;
    style.color = Color(0xFF000000);
    return style;
}

} // namespace brevane::toolkit
