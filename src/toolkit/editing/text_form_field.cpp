#include "toolkit/editing/text_form_field.h"

#include "toolkit/services/focus_manager.h"

namespace brevane::toolkit {

namespace {

class TextFormFieldState : public StateOf<TextFormField> {
public:
    void initState() override
    {
        if (!widget().args.controller)
            m_ownController = TextEditingController::make(widget().args.initialValue);
        if (!widget().args.focusNode)
            m_ownFocusNode = std::make_unique<FocusNode>(FocusNode::Args{.debugLabel = QStringLiteral("TextFormField")});
        m_focusListener = focusNode().addListener([this] { onFocusChanged(); });
        m_initialText = controller()->text();
    }
    void didUpdateWidget(const TextFormField &old) override
    {
        if (old.args.focusNode != widget().args.focusNode) {
            (old.args.focusNode ? *old.args.focusNode : *m_ownFocusNode).removeListener(m_focusListener);
            if (!widget().args.focusNode && !m_ownFocusNode)
                m_ownFocusNode = std::make_unique<FocusNode>(FocusNode::Args{.debugLabel = QStringLiteral("TextFormField")});
            m_focusListener = focusNode().addListener([this] { onFocusChanged(); });
        }
        if (!widget().args.controller && !m_ownController)
            m_ownController = TextEditingController::make(old.args.controller ? old.args.controller->text() : QString());
    }
    void dispose() override
    {
        focusNode().removeListener(m_focusListener);
        if (m_ownFocusNode)
            m_ownFocusNode->dispose();
    }

    TextEditingControllerRef controller() const
    {
        return widget().args.controller ? widget().args.controller : m_ownController;
    }
    FocusNode &focusNode() const { return widget().args.focusNode ? *widget().args.focusNode : *m_ownFocusNode; }

    WidgetRef build(BuildContext &) override
    {
        const auto &a = widget().args;
        TextEditingControllerRef c = controller();
        return FormField<QString>::make({
            .builder = [this, c](FormFieldState<QString> &field) -> WidgetRef {
                m_field = &field;
                const auto &a = widget().args;
                // The field's value follows the text, whoever changed it.
                if (field.value() != c->text())
                    field.setValue(c->text());
                InputDecoration decoration = a.decoration;
                if (field.errorText())
                    decoration.errorText = field.errorText();
                return TextField::make({
                    .controller = c,
                    .focusNode = &focusNode(),
                    .decoration = decoration,
                    .style = a.style,
                    .textAlign = a.textAlign,
                    .readOnly = a.readOnly,
                    .autofocus = a.autofocus,
                    .obscureText = a.obscureText,
                    .maxLines = a.maxLines,
                    .minLines = a.minLines,
                    .maxLength = a.maxLength,
                    .maxLengthEnforcement = a.maxLengthEnforcement,
                    .onChanged = [this, &field](const QString &text) {
                        field.didChange(text);
                        if (widget().args.onChanged)
                            widget().args.onChanged(text);
                    },
                    .onEditingComplete = a.onEditingComplete,
                    .onSubmitted = a.onFieldSubmitted,
                    .inputFormatters = a.inputFormatters,
                    .enabled = a.enabled,
                    .onTap = a.onTap,
                });
            },
            .onSaved = a.onSaved,
            .validator = a.validator,
            .initialValue = m_initialText,
            .enabled = a.enabled.value_or(a.decoration.enabled),
            .autovalidateMode = a.autovalidateMode,
            .forceErrorText = a.forceErrorText,
            .onReset = [c](const QString &initial) { c->setText(initial); },
        });
    }

private:
    void onFocusChanged()
    {
        if (m_field && !focusNode().hasFocus())
            m_field->didLoseFocus();
    }

    TextEditingControllerRef m_ownController;
    std::unique_ptr<FocusNode> m_ownFocusNode;
    int m_focusListener = 0;
    FormFieldState<QString> *m_field = nullptr;
    QString m_initialText;
};

} // namespace

std::unique_ptr<State> TextFormField::createState() const
{
    return std::make_unique<TextFormFieldState>();
}

} // namespace brevane::toolkit
