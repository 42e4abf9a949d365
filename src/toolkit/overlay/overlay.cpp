#include "toolkit/overlay/overlay.h"

#include "toolkit/foundation/diagnostics.h"
#include "toolkit/widgets/basic.h"
#include "toolkit/widgets/stack.h"

#include <algorithm>

namespace brevane::toolkit {

namespace {
class OverlayEntryWidget : public StatefulWidget {
public:
    OverlayEntryWidget(OverlayEntryRef entry)
        : StatefulWidget(Key()), entry(std::move(entry)) {}
    std::unique_ptr<State> createState() const override;
    const OverlayEntryRef entry;
};
} // namespace

class OverlayEntryState : public StateOf<OverlayEntryWidget> {
public:
    void initState() override { widget().entry->m_state = this; }
    void didUpdateWidget(const OverlayEntryWidget &old) override
    {
        if (old.entry->m_state == this)
            old.entry->m_state = nullptr;
        widget().entry->m_state = this;
    }
    void dispose() override
    {
        if (widget().entry->m_state == this)
            widget().entry->m_state = nullptr;
    }
    WidgetRef build(BuildContext &context) override
    {
        const auto &builder = widget().entry->builder;
        return builder ? builder(context) : SizedBox::shrink();
    }
};

namespace {
std::unique_ptr<State> OverlayEntryWidget::createState() const
{
    return std::make_unique<OverlayEntryState>();
}
} // namespace

OverlayEntry::OverlayEntry(Args a)
    : builder(std::move(a.builder)), m_opaque(a.opaque), m_maintainState(a.maintainState), m_key(Key::unique())
{
}

void OverlayEntry::setOpaque(bool value)
{
    if (value == m_opaque)
        return;
    m_opaque = value;
    if (m_overlay && m_overlay->mounted())
        m_overlay->setState();
}

void OverlayEntry::remove()
{
    if (!m_overlay)
        return;
    OverlayState *overlay = std::exchange(m_overlay, nullptr);
    overlay->remove(this);
}

void OverlayEntry::markNeedsBuild()
{
    if (m_state && m_state->mounted())
        m_state->setState();
}

std::unique_ptr<State> Overlay::createState() const
{
    return std::make_unique<OverlayState>();
}

OverlayState *Overlay::maybeOf(BuildContext &context, bool rootOverlay)
{
    OverlayState *found = nullptr;
    auto check = [&](Element *e) {
        if (auto *s = dynamic_cast<OverlayState *>(e->stateOrNull())) {
            found = s;
            return rootOverlay; // keep looking for the outermost
        }
        return true;
    };
    if (check(&context))
        context.visitAncestorElements(check);
    return found;
}

void OverlayState::initState()
{
    for (const auto &entry : widget().args.initialEntries)
        adopt(entry);
}

void OverlayState::dispose()
{
    for (const auto &entry : m_entries)
        entry->m_overlay = nullptr;
    m_entries.clear();
}

void OverlayState::adopt(const OverlayEntryRef &entry)
{
    if (!entry)
        return;
    if (entry->m_overlay) {
        FrameworkError::report(FrameworkErrorDetails{QStringLiteral("The OverlayEntry was already inserted."),
                                                     QStringLiteral("widgets library"),
                                                     QStringLiteral("while inserting an OverlayEntry")});
        return;
    }
    entry->m_overlay = this;
    m_entries.push_back(entry);
}

void OverlayState::insert(const OverlayEntryRef &entry, const OverlayEntryRef &below, const OverlayEntryRef &above)
{
    if (!entry || entry->m_overlay)
        return adopt(entry); // reports a second insert
    entry->m_overlay = this;
    auto position = m_entries.end();
    if (below)
        position = std::find(m_entries.begin(), m_entries.end(), below);
    else if (above) {
        position = std::find(m_entries.begin(), m_entries.end(), above);
        if (position != m_entries.end())
            ++position;
    }
    m_entries.insert(position, entry);
    setState();
}

void OverlayState::insertAll(const std::vector<OverlayEntryRef> &entries, const OverlayEntryRef &above)
{
    OverlayEntryRef anchor = above;
    for (const auto &entry : entries) {
        insert(entry, nullptr, anchor);
        anchor = entry;
    }
}

void OverlayState::remove(OverlayEntry *entry)
{
    auto it = std::find_if(m_entries.begin(), m_entries.end(), [entry](const auto &e) { return e.get() == entry; });
    if (it == m_entries.end())
        return;
    (*it)->m_overlay = nullptr;
    m_entries.erase(it);
    if (mounted())
        setState();
}

WidgetRef OverlayState::build(BuildContext &)
{
    // Top down: everything under an opaque entry is hidden; entries that
    // keep their state stay in the tree offstage. Each entry sits under a
    // keyed Offstage so going off and on stage keeps its state.
    WidgetList children;
    bool hidden = false;
    for (auto it = m_entries.rbegin(); it != m_entries.rend(); ++it) {
        const OverlayEntryRef &entry = *it;
        if (!hidden || entry->maintainState())
            children.insert(children.begin(), Offstage::make({.key = entry->key(), .offstage = hidden,
                                                              .child = std::make_shared<OverlayEntryWidget>(entry)}));
        if (entry->opaque())
            hidden = true;
    }
    return Stack::make({.fit = StackFit::expand, .clipBehavior = Clip::none, .children = children});
}

} // namespace brevane::toolkit
