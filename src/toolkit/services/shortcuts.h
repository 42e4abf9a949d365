#pragma once

#include "toolkit/services/keyboard.h"
#include "toolkit/widgets/framework.h"

#include <any>
#include <map>
#include <memory>
#include <typeindex>
#include <vector>

namespace brevane::toolkit {

// What the user wants done, independent of the key that asked for it.
class Intent {
public:
    virtual ~Intent() = default;
};
using IntentRef = std::shared_ptr<const Intent>;

class ActivateIntent : public Intent {};
class ButtonActivateIntent : public Intent {};
class DismissIntent : public Intent {};
class NextFocusIntent : public Intent {};
class PreviousFocusIntent : public Intent {};
class DoNothingIntent : public Intent {};

// Carries out one kind of intent.
class Action {
public:
    virtual ~Action() = default;
    virtual bool isEnabled(const Intent &intent) const { return true; }
    // False lets the key go on to other handlers even after invoking.
    virtual bool consumesKey(const Intent &intent) const { return true; }
    virtual std::any invoke(const Intent &intent) = 0;
};
using ActionRef = std::shared_ptr<Action>;

template<typename I>
class CallbackAction : public Action {
public:
    explicit CallbackAction(std::function<std::any(const I &)> onInvoke) : onInvoke(std::move(onInvoke)) {}
    std::any invoke(const Intent &intent) override { return onInvoke(static_cast<const I &>(intent)); }
    std::function<std::any(const I &)> onInvoke;
};

// Which key events trigger a shortcut.
class ShortcutActivator {
public:
    virtual ~ShortcutActivator() = default;
    virtual bool accepts(const KeyEvent &event) const = 0;
};
using ActivatorRef = std::shared_ptr<const ShortcutActivator>;

// One key with exactly the given modifiers.
class SingleActivator : public ShortcutActivator {
public:
    struct Args {
        bool control = false, shift = false, alt = false, meta = false;
        bool includeRepeats = true;
    };
    explicit SingleActivator(int key) : key(key), args() {}
    SingleActivator(int key, Args a) : key(key), args(a) {}
    static ActivatorRef make(int key) { return std::make_shared<SingleActivator>(key); }
    static ActivatorRef make(int key, Args a) { return std::make_shared<SingleActivator>(key, a); }
    bool accepts(const KeyEvent &event) const override;
    const int key;
    const Args args;
};

// A typed character, whatever key made it.
class CharacterActivator : public ShortcutActivator {
public:
    CharacterActivator(QString character, bool control = false, bool alt = false, bool meta = false)
        : character(std::move(character)), control(control), alt(alt), meta(meta) {}
    bool accepts(const KeyEvent &event) const override;
    const QString character;
    const bool control, alt, meta;
};

using ShortcutMap = std::vector<std::pair<ActivatorRef, IntentRef>>;

// Maps intent classes to actions for the subtree below.
class Actions : public InheritedWidget {
public:
    using ActionMap = std::map<std::type_index, ActionRef>;
    struct Args {
        Key key{};
        ActionMap actions{};
        WidgetRef child{};
    };
    explicit Actions(Args a) : InheritedWidget(a.key, a.child), actions(std::move(a.actions)) {}
    static WidgetRef make(Args a) { return std::make_shared<Actions>(std::move(a)); }
    bool updateShouldNotify(const InheritedWidget &) const override { return true; }

    template<typename I>
    static std::pair<std::type_index, ActionRef> bind(std::function<std::any(const I &)> onInvoke)
    {
        return {std::type_index(typeid(I)), std::make_shared<CallbackAction<I>>(std::move(onInvoke))};
    }

    // The nearest enabled action for `intent` above `context`.
    static Action *find(BuildContext &context, const Intent &intent);
    // Invokes it; false (and no result) when there is none.
    static bool maybeInvoke(BuildContext &context, const Intent &intent, std::any *result = nullptr);

    const ActionMap actions;
};

// Turns key events reaching the focus below into intents, handed to the
// actions around the focused widget.
class Shortcuts : public StatelessWidget {
public:
    struct Args {
        Key key{};
        ShortcutMap shortcuts{};
        QString debugLabel{};
        WidgetRef child{};
    };
    explicit Shortcuts(Args a) : StatelessWidget(a.key), args(std::move(a)) {}
    static WidgetRef make(Args a) { return std::make_shared<Shortcuts>(std::move(a)); }
    WidgetRef build(BuildContext &context) const override;
    const Args args;
};

// Key bindings straight to callbacks.
class CallbackShortcuts : public StatelessWidget {
public:
    struct Args {
        Key key{};
        std::vector<std::pair<ActivatorRef, std::function<void()>>> bindings{};
        WidgetRef child{};
    };
    explicit CallbackShortcuts(Args a) : StatelessWidget(a.key), args(std::move(a)) {}
    static WidgetRef make(Args a) { return std::make_shared<CallbackShortcuts>(std::move(a)); }
    WidgetRef build(BuildContext &context) const override;
    const Args args;
};

// The shortcuts every application has: Tab and Shift+Tab, Enter and Space
// to activate, Escape to dismiss.
ShortcutMap defaultShortcuts();

} // namespace brevane::toolkit
