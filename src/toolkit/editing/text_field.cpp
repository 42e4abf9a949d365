#include "toolkit/editing/text_field.h"

#include "toolkit/gestures/pointer_listener.h"
#include "toolkit/material/theme.h"
#include "toolkit/services/focus_manager.h"
#include "toolkit/widgets/basic.h"

namespace brevane::toolkit {

namespace {

class TextFieldState : public StateOf<TextField> {
public:
    void initState() override
    {
        if (!widget().args.controller)
            m_ownController = TextEditingController::make();
        if (!widget().args.focusNode)
            m_ownFocusNode = std::make_unique<FocusNode>(FocusNode::Args{.debugLabel = QStringLiteral("TextField")});
        listen();
    }
    void didUpdateWidget(const TextField &old) override
    {
        if (old.args.controller != widget().args.controller || old.args.focusNode != widget().args.focusNode) {
            unlisten(old);
            if (!widget().args.controller && !m_ownController)
                m_ownController = TextEditingController::make(old.args.controller ? old.args.controller->text() : QString());
            if (!widget().args.focusNode && !m_ownFocusNode)
                m_ownFocusNode = std::make_unique<FocusNode>(FocusNode::Args{.debugLabel = QStringLiteral("TextField")});
            listen();
        }
        // A field that becomes disabled lets go of the keyboard.
        if (!enabled() && focusNode().hasFocus())
            focusNode().unfocus();
    }
    void dispose() override
    {
        unlisten(widget());
        if (m_ownFocusNode)
            m_ownFocusNode->dispose();
    }

    TextEditingController &controller() const
    {
        return widget().args.controller ? *widget().args.controller : *m_ownController;
    }
    TextEditingControllerRef controllerRef() const
    {
        return widget().args.controller ? widget().args.controller : m_ownController;
    }
    FocusNode &focusNode() const { return widget().args.focusNode ? *widget().args.focusNode : *m_ownFocusNode; }
    bool enabled() const
    {
        const auto &a = widget().args;
        return a.enabled.value_or(a.decoration ? a.decoration->enabled : true);
    }

    WidgetRef build(BuildContext &context) override
    {
        const ThemeData &theme = Theme::of(context);
        const ColorScheme &cs = theme.colorScheme;
        const auto &a = widget().args;
        const bool isEnabled = enabled();
        const int length = characterCount(controller().text());

        // The decoration with the counter and the over-length error.
        InputDecoration decoration = a.decoration.value_or(InputDecoration{});
        decoration.enabled = isEnabled;
        if (a.maxLength && *a.maxLength > 0 && !decoration.counter && !decoration.counterText) {
            decoration.counterText = QStringLiteral("%1/%2").arg(length).arg(*a.maxLength);
            if (length > *a.maxLength) {
                if (!decoration.errorText && !decoration.error)
                    decoration.errorText = QString();
                TextStyle counterStyle = theme.textTheme.bodySmall;
                counterStyle.color = cs.error;
                decoration.counterStyle = counterStyle.merge(decoration.counterStyle);
            }
        } else if (a.maxLength && *a.maxLength == -1 && !decoration.counter && !decoration.counterText) {
            decoration.counterText = QString::number(length);
        }
        const bool hasError = decoration.hasError();

        TextStyle style = theme.textTheme.bodyLarge;
        style.color = isEnabled ? cs.onSurface : cs.onSurface.withOpacity(0.38);
        style = style.merge(a.style);

        std::vector<TextInputFormatterRef> formatters = a.inputFormatters;
        if (a.maxLength && *a.maxLength > 0 && a.maxLengthEnforcement != MaxLengthEnforcement::none)
            formatters.push_back(std::make_shared<LengthLimitingTextInputFormatter>(*a.maxLength, a.maxLengthEnforcement));

        WidgetRef editable = EditableText::make({
            .controller = controllerRef(),
            .focusNode = &focusNode(),
            .style = style,
            .textAlign = a.textAlign,
            .readOnly = a.readOnly || !isEnabled,
            .obscureText = a.obscureText,
            .obscuringCharacter = a.obscuringCharacter,
            .autofocus = a.autofocus,
            .maxLines = a.obscureText ? std::optional<int>(1) : a.maxLines,
            .minLines = a.minLines,
            .showCursor = a.showCursor.value_or(true),
            .cursorColor = a.cursorColor.value_or(hasError ? cs.error : cs.primary),
            .cursorWidth = a.cursorWidth,
            .cursorHeight = a.cursorHeight,
            .cursorRadius = a.cursorRadius,
            .selectionColor = cs.primary.withOpacity(0.4),
            .enableInteractiveSelection = a.enableInteractiveSelection,
            .inputFormatters = formatters,
            .onChanged = a.onChanged,
            .onEditingComplete = a.onEditingComplete,
            .onSubmitted = a.onSubmitted,
            .onTap = a.onTap,
        });
        WidgetRef field = editable;
        if (a.decoration)
            field = InputDecorator::make({
                .decoration = decoration,
                .baseStyle = style,
                .isFocused = focusNode().hasFocus(),
                .isHovering = m_hovering && isEnabled,
                .isEmpty = controller().text().isEmpty(),
                .child = editable,
            });
        // A press anywhere on the decoration focuses the field.
        field = Listener::make({
            .onPointerDown = [this](const PointerEvent &) {
                if (enabled() && !focusNode().hasFocus())
                    focusNode().requestFocus();
            },
            .behavior = HitTestBehavior::translucent,
            .child = field,
        });
        field = MouseRegion::make({
            .onEnter = [this](const PointerEnterEvent &) { setHovering(true); },
            .onExit = [this](const PointerExitEvent &) { setHovering(false); },
            .cursor = isEnabled ? int(Qt::IBeamCursor) : kDeferCursor,
            .opaque = false,
            .child = field,
        });
        // The same tree either way, so the field keeps its state.
        return IgnorePointer::make({.ignoring = !isEnabled, .child = field});
    }

private:
    void listen()
    {
        m_controllerListener = controller().addListener([this] {
            // The counter, the empty state and the label follow the text.
            if (mounted())
                setState();
        });
        m_focusListener = focusNode().addListener([this] {
            if (mounted())
                setState();
        });
    }
    void unlisten(const TextField &w)
    {
        TextEditingController &c = w.args.controller ? *w.args.controller : *m_ownController;
        c.removeListener(m_controllerListener);
        FocusNode &f = w.args.focusNode ? *w.args.focusNode : *m_ownFocusNode;
        f.removeListener(m_focusListener);
    }
    void setHovering(bool value)
    {
        if (value != m_hovering && mounted())
            setState([&] { m_hovering = value; });
    }

    TextEditingControllerRef m_ownController;
    std::unique_ptr<FocusNode> m_ownFocusNode;
    int m_controllerListener = 0, m_focusListener = 0;
    bool m_hovering = false;
};

} // namespace

std::unique_ptr<State> TextField::createState() const
{
    return std::make_unique<TextFieldState>();
}

} // namespace brevane::toolkit
