#pragma once

#include "toolkit/widgets/framework.h"

#include <functional>
#include <memory>
#include <vector>

namespace brevane::toolkit {

class OverlayState;

// One layer of an Overlay, built by its builder. Entries below an opaque
// entry are not built unless they maintain their state (then they are kept
// offstage).
class OverlayEntry : public std::enable_shared_from_this<OverlayEntry> {
public:
    struct Args {
        std::function<WidgetRef(BuildContext &)> builder{};
        bool opaque = false;
        bool maintainState = false;
    };
    explicit OverlayEntry(Args a);
    static std::shared_ptr<OverlayEntry> make(Args a) { return std::make_shared<OverlayEntry>(std::move(a)); }

    std::function<WidgetRef(BuildContext &)> builder;
    bool opaque() const { return m_opaque; }
    void setOpaque(bool value);
    bool maintainState() const { return m_maintainState; }

    // Takes the entry out of its overlay; again (or when not inserted) it
    // does nothing.
    void remove();
    // Rebuilds the entry's widget.
    void markNeedsBuild();
    bool mounted() const { return m_overlay != nullptr; }
    const Key &key() const { return m_key; }

private:
    friend class OverlayState;
    friend class OverlayEntryState;
    OverlayState *m_overlay = nullptr;
    State *m_state = nullptr;
    bool m_opaque;
    bool m_maintainState;
    Key m_key;
};
using OverlayEntryRef = std::shared_ptr<OverlayEntry>;

// A stack of entries each filling the overlay, later ones on top: where
// routes, dialogs, menus and tooltips are shown.
class Overlay : public StatefulWidget {
public:
    struct Args {
        Key key{};
        std::vector<OverlayEntryRef> initialEntries{};
    };
    explicit Overlay(Args a) : StatefulWidget(a.key), args(std::move(a)) {}
    static WidgetRef make(Args a) { return std::make_shared<Overlay>(std::move(a)); }
    std::unique_ptr<State> createState() const override;

    static OverlayState *maybeOf(BuildContext &context, bool rootOverlay = false);

    const Args args;
};

class OverlayState : public StateOf<Overlay> {
public:
    // Inserts on top, or just above `above` / below `below` when given.
    void insert(const OverlayEntryRef &entry, const OverlayEntryRef &below = nullptr,
                const OverlayEntryRef &above = nullptr);
    void insertAll(const std::vector<OverlayEntryRef> &entries, const OverlayEntryRef &above = nullptr);
    void remove(OverlayEntry *entry);
    const std::vector<OverlayEntryRef> &entries() const { return m_entries; }

    void initState() override;
    void dispose() override;
    WidgetRef build(BuildContext &context) override;

private:
    void adopt(const OverlayEntryRef &entry);
    std::vector<OverlayEntryRef> m_entries;
};

} // namespace brevane::toolkit
