#pragma once

#include "toolkit/editing/text_editing_value.h"
#include "toolkit/foundation/change_notifier.h"

#include <memory>

namespace brevane::toolkit {

// The value of an editable text field, shared by the field and the code
// driving it; listeners hear every change. Used after dispose() it reports
// the misuse and does nothing.
class TextEditingController : public ChangeNotifier {
public:
    explicit TextEditingController(const QString &text = {});
    explicit TextEditingController(TextEditingValue value);
    static std::shared_ptr<TextEditingController> make(const QString &text = {})
    {
        return std::make_shared<TextEditingController>(text);
    }

    const TextEditingValue &value() const { return m_value; }
    // Out-of-range selections and composing ranges are reported and clamped.
    void setValue(const TextEditingValue &value);

    const QString &text() const { return m_value.text; }
    // Replaces the text; the selection becomes invalid (-1) and composing ends.
    void setText(const QString &text);
    const TextSelection &selection() const { return m_value.selection; }
    // An out-of-range selection is reported and clamped into the text.
    void setSelection(const TextSelection &selection);

    // Empties the text and puts the caret at 0.
    void clear();
    void clearComposing();

    void dispose();
    bool isDisposed() const { return m_disposed; }

private:
    bool checkAlive(const char *method) const;

    TextEditingValue m_value;
    bool m_disposed = false;
};

using TextEditingControllerRef = std::shared_ptr<TextEditingController>;

} // namespace brevane::toolkit
