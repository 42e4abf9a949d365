#include "toolkit/services/shortcuts.h"

#include "toolkit/foundation/diagnostics.h"
#include "toolkit/services/focus_widgets.h"
#include "toolkit/services/widgets_binding.h"

namespace brevane::toolkit {

bool SingleActivator::accepts(const KeyEvent &event) const
{
    if (event.kind == KeyEventKind::up || (event.kind == KeyEventKind::repeat && !args.includeRepeats))
        return false;
    // Qt reports Shift+Tab as Backtab.
    const int logical = event.logicalKey == Qt::Key_Backtab ? int(Qt::Key_Tab) : event.logicalKey;
    if (logical != key)
        return false;
    return event.isControlPressed() == args.control && event.isShiftPressed() == args.shift
           && event.isAltPressed() == args.alt && event.isMetaPressed() == args.meta;
}

bool CharacterActivator::accepts(const KeyEvent &event) const
{
    return event.kind != KeyEventKind::up && event.character == character && event.isControlPressed() == control
           && event.isAltPressed() == alt && event.isMetaPressed() == meta;
}

Action *Actions::find(BuildContext &context, const Intent &intent)
{
    Action *found = nullptr;
    const std::type_index type(typeid(intent));
    auto check = [&](Element *e) {
        if (typeid(e->widget()) != typeid(Actions))
            return true;
        const auto &map = static_cast<const Actions &>(e->widget()).actions;
        auto it = map.find(type);
        if (it != map.end() && it->second && it->second->isEnabled(intent)) {
            found = it->second.get();
            return false;
        }
        return true;
    };
    if (check(&context))
        context.visitAncestorElements(check);
    return found;
}

bool Actions::maybeInvoke(BuildContext &context, const Intent &intent, std::any *result)
{
    Action *action = find(context, intent);
    if (!action)
        return false;
    try {
        std::any value = action->invoke(intent);
        if (result)
            *result = std::move(value);
    } catch (const std::exception &error) {
        FrameworkError::report(FrameworkErrorDetails{QString::fromUtf8(error.what()), QStringLiteral("widgets library"),
                                                     QStringLiteral("while invoking an action")});
    }
    return true;
}

namespace {
Element *primaryFocusContext()
{
    auto *binding = WidgetsBinding::instance();
    FocusNode *primary = binding ? binding->focusManager().primaryFocus() : nullptr;
    Element *context = primary ? primary->context() : nullptr;
    return context && context->mounted() ? context : nullptr;
}
} // namespace

WidgetRef Shortcuts::build(BuildContext &context) const
{
    ShortcutMap shortcuts = args.shortcuts;
    return Focus::make({
        .onKeyEvent = [shortcuts](FocusNode &node, const KeyEvent &event) {
            for (const auto &[activator, intent] : shortcuts) {
                if (!activator || !intent || !activator->accepts(event))
                    continue;
                Element *target = primaryFocusContext();
                if (!target)
                    target = node.context();
                if (!target)
                    return KeyEventResult::ignored;
                Action *action = Actions::find(*target, *intent);
                if (!action)
                    return KeyEventResult::ignored;
                Actions::maybeInvoke(*target, *intent);
                return action->consumesKey(*intent) ? KeyEventResult::handled : KeyEventResult::skipRemainingHandlers;
            }
            return KeyEventResult::ignored;
        },
        .canRequestFocus = false,
        .skipTraversal = true,
        .debugLabel = args.debugLabel.isEmpty() ? QStringLiteral("Shortcuts") : args.debugLabel,
        .child = args.child,
    });
}

WidgetRef CallbackShortcuts::build(BuildContext &) const
{
    auto bindings = args.bindings;
    return Focus::make({
        .onKeyEvent = [bindings](FocusNode &, const KeyEvent &event) {
            for (const auto &[activator, callback] : bindings)
                if (activator && activator->accepts(event)) {
                    if (callback)
                        callback();
                    return KeyEventResult::handled;
                }
            return KeyEventResult::ignored;
        },
        .canRequestFocus = false,
        .skipTraversal = true,
        .child = args.child,
    });
}

ShortcutMap defaultShortcuts()
{
    return {
        {SingleActivator::make(Qt::Key_Tab), std::make_shared<NextFocusIntent>()},
        {SingleActivator::make(Qt::Key_Tab, {.shift = true}), std::make_shared<PreviousFocusIntent>()},
        {SingleActivator::make(Qt::Key_Space), std::make_shared<ActivateIntent>()},
        {SingleActivator::make(Qt::Key_Return), std::make_shared<ActivateIntent>()},
        {SingleActivator::make(Qt::Key_Enter), std::make_shared<ActivateIntent>()},
        {SingleActivator::make(Qt::Key_Escape), std::make_shared<DismissIntent>()},
    };
}

} // namespace brevane::toolkit
