#pragma once

#include "toolkit/services/focus_manager.h"
#include "toolkit/widgets/framework.h"

#include <optional>

namespace brevane::toolkit {

// Puts a focus node in the focus tree where this widget sits. Without a
// focusNode it owns one; with one it attaches (but does not own) it.
class Focus : public StatefulWidget {
public:
    struct Args {
        Key key{};
        FocusNode *focusNode = nullptr;
        bool autofocus = false;
        std::function<void(bool)> onFocusChange{};
        FocusNode::KeyHandler onKeyEvent{};
        std::optional<bool> canRequestFocus{};
        std::optional<bool> skipTraversal{};
        std::optional<bool> descendantsAreFocusable{};
        std::optional<bool> descendantsAreTraversable{};
        QString debugLabel{};
        WidgetRef child{};
    };
    explicit Focus(Args a) : StatefulWidget(a.key), args(std::move(a)) {}
    static WidgetRef make(Args a) { return std::make_shared<Focus>(std::move(a)); }
    std::unique_ptr<State> createState() const override;

    // The nearest node above `context` (the root scope when there is none).
    static FocusNode *maybeOf(BuildContext &context);
    static FocusNode &of(BuildContext &context);

    const Args args;

protected:
    virtual bool createsScope() const { return false; }
    friend class FocusStateBase;
};

// A Focus whose node is a scope: focus inside it is remembered and Tab stays
// within it.
class FocusScope : public Focus {
public:
    explicit FocusScope(Args a) : Focus(std::move(a)) {}
    static WidgetRef make(Args a) { return std::make_shared<FocusScope>(std::move(a)); }
    static FocusScopeNode &of(BuildContext &context);

protected:
    bool createsScope() const override { return true; }
};

class FocusTraversalPolicy;

// Sets the traversal order for the nodes below (in a scope of its own).
class FocusTraversalGroup : public StatelessWidget {
public:
    struct Args {
        Key key{};
        std::shared_ptr<FocusTraversalPolicy> policy{};
        WidgetRef child{};
    };
    explicit FocusTraversalGroup(Args a) : StatelessWidget(a.key), args(std::move(a)) {}
    static WidgetRef make(Args a) { return std::make_shared<FocusTraversalGroup>(std::move(a)); }
    WidgetRef build(BuildContext &context) const override;
    const Args args;
};

} // namespace brevane::toolkit
