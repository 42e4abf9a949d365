#include "toolkit/editing/text_editing_controller.h"

#include "toolkit/foundation/diagnostics.h"

namespace brevane::toolkit {

namespace {
void reportBadRange(const QString &what, int start, int end, int length)
{
    FrameworkError::report(FrameworkErrorDetails{
        QStringLiteral("Invalid text %1 %2..%3 for a text of length %4; clamped.").arg(what).arg(start).arg(end).arg(length),
        QStringLiteral("widgets library"), QStringLiteral("while setting a TextEditingController's value")});
}
} // namespace

TextEditingController::TextEditingController(const QString &text)
    : m_value{text, TextSelection::collapsed(-1), {}}
{
}

TextEditingController::TextEditingController(TextEditingValue value) : m_value(value.clamped()) {}

bool TextEditingController::checkAlive(const char *method) const
{
    if (!m_disposed)
        return true;
    FrameworkError::report(FrameworkErrorDetails{
        QStringLiteral("A TextEditingController was used after being disposed (%1).").arg(QString::fromLatin1(method)),
        QStringLiteral("widgets library"), QStringLiteral("while using a TextEditingController")});
    return false;
}

void TextEditingController::setValue(const TextEditingValue &value)
{
    if (!checkAlive("value="))
        return;
    const int length = int(value.text.size());
    if (value.selection.isValid() && !value.selection.isWithin(value.text))
        reportBadRange(QStringLiteral("selection"), value.selection.baseOffset, value.selection.extentOffset, length);
    if (value.composing.isValid() && !value.isComposingRangeValid())
        reportBadRange(QStringLiteral("composing range"), value.composing.start, value.composing.end, length);
    TextEditingValue next = value.clamped();
    if (next == m_value)
        return;
    m_value = std::move(next);
    notifyListeners();
}

void TextEditingController::setText(const QString &text)
{
    setValue({text, TextSelection::collapsed(-1), {}});
}

void TextEditingController::setSelection(const TextSelection &selection)
{
    TextEditingValue next = m_value;
    next.selection = selection;
    setValue(next);
}

void TextEditingController::clear()
{
    setValue({QString(), TextSelection::collapsed(0), {}});
}

void TextEditingController::clearComposing()
{
    TextEditingValue next = m_value;
    next.composing = {};
    setValue(next);
}

void TextEditingController::dispose()
{
    m_disposed = true;
}

} // namespace brevane::toolkit
