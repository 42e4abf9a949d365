#include "toolkit/material/scaffold.h"

#include "toolkit/material/app_bar.h"
#include "toolkit/material/material.h"
#include "toolkit/material/media_query.h"
#include "toolkit/material/scaffold_messenger.h"
#include "toolkit/material/theme.h"
#include "toolkit/scrolling/scroll_notification.h"
#include "toolkit/widgets/basic.h"

namespace brevane::toolkit {

// ------------------------------------------------------ RenderScaffoldLayout

void RenderScaffoldLayout::configure(std::vector<ScaffoldSlot> slots, EdgeInsets minInsets, EdgeInsets minViewPadding,
                                     TextDirection direction)
{
    if (slots == m_slots && minInsets == m_minInsets && minViewPadding == m_minViewPadding && direction == m_direction)
        return;
    m_slots = std::move(slots);
    m_minInsets = minInsets;
    m_minViewPadding = minViewPadding;
    m_direction = direction;
    markNeedsLayout();
}

RenderBox *RenderScaffoldLayout::childFor(ScaffoldSlot slot) const
{
    for (std::size_t i = 0; i < m_slots.size() && i < children().size(); ++i)
        if (m_slots[i] == slot)
            return children()[i];
    return nullptr;
}

void RenderScaffoldLayout::performLayout()
{
    setSize(constraints().biggest());
    const Size size = this->size();
    const BoxConstraints loose = BoxConstraints::loose(size);
    const BoxConstraints fullWidth(size.width(), size.width(), 0, size.height());
    const bool ltr = m_direction == TextDirection::ltr;
    double contentTop = 0, bottomWidgetsHeight = 0;

    // Step 1.
    if (RenderBox *appBar = childFor(ScaffoldSlot::appBar)) {
        appBar->layout(fullWidth, true);
        contentTop = appBar->size().height();
        setChildOffset(appBar, Offset());
    }
    // Step 2.
    if (RenderBox *nav = childFor(ScaffoldSlot::bottomNavigationBar)) {
        nav->layout(fullWidth, true);
        bottomWidgetsHeight += nav->size().height();
        setChildOffset(nav, Offset(0, std::max(0.0, size.height() - bottomWidgetsHeight)));
    }
    // Step 3.
    const double contentBottom = std::max(0.0, size.height() - std::max(m_minInsets.bottom(), bottomWidgetsHeight));
    if (RenderBox *body = childFor(ScaffoldSlot::body)) {
        const double bodyMaxHeight = std::max(0.0, contentBottom - contentTop);
        body->layout(BoxConstraints(size.width(), size.width(), 0, bodyMaxHeight), true);
        setChildOffset(body, Offset(0, contentTop));
    }
    // Step 4.
    Size sheetSize(0, 0);
    if (RenderBox *sheet = childFor(ScaffoldSlot::bottomSheet)) {
        sheet->layout(BoxConstraints(0, size.width(), 0, std::max(0.0, contentBottom - contentTop)), true);
        sheetSize = sheet->size();
        setChildOffset(sheet, Offset((size.width() - sheetSize.width()) / 2, contentBottom - sheetSize.height()));
    }
    // Step 7 (sized first: a fixed snack bar moves the button).
    double fixedSnackBarHeight = 0;
    if (RenderBox *snackBar = childFor(ScaffoldSlot::snackBar)) {
        snackBar->layout(BoxConstraints(size.width(), size.width(), 0, std::max(0.0, contentBottom - contentTop)), true);
        fixedSnackBarHeight = snackBar->size().height();
        setChildOffset(snackBar, Offset(0, contentBottom - fixedSnackBarHeight));
    }
    double snackBarBase = contentBottom;
    // Step 5.
    if (RenderBox *fab = childFor(ScaffoldSlot::floatingActionButton)) {
        fab->layout(loose, true);
        const Size fabSize = fab->size();
        const double margin = kFloatingActionButtonMargin;
        const double x = ltr ? size.width() - margin - m_minInsets.right() - fabSize.width()
                             : margin + m_minInsets.left();
        const double bottomContentHeight = size.height() - contentBottom;
        const double safeMargin = std::max(margin, m_minViewPadding.bottom() - bottomContentHeight + margin);
        double y = contentBottom - fabSize.height() - safeMargin;
        if (sheetSize.height() > 0)
            y = std::min(y, contentBottom - sheetSize.height() - fabSize.height() / 2);
        if (fixedSnackBarHeight > 0)
            y = std::min(y, contentBottom - fixedSnackBarHeight - fabSize.height() - margin);
        setChildOffset(fab, Offset(x, y));
        snackBarBase = y;
    }
    if (RenderBox *snackBar = childFor(ScaffoldSlot::floatingSnackBar)) {
        snackBar->layout(BoxConstraints(size.width(), size.width(), 0, std::max(0.0, snackBarBase - contentTop)), true);
        setChildOffset(snackBar, Offset(0, snackBarBase - snackBar->size().height()));
    }
    // Step 6.
    if (RenderBox *scrim = childFor(ScaffoldSlot::drawerScrim)) {
        scrim->layout(BoxConstraints::tight(size), false);
        setChildOffset(scrim, Offset());
    }
    for (ScaffoldSlot slot : {ScaffoldSlot::drawer, ScaffoldSlot::endDrawer})
        if (RenderBox *drawer = childFor(slot)) {
            drawer->layout(BoxConstraints(0, size.width(), size.height(), size.height()), true);
            const bool atLeft = (slot == ScaffoldSlot::drawer) == ltr;
            setChildOffset(drawer, Offset(atLeft ? 0 : size.width() - drawer->size().width(), 0));
        }
}

namespace {
class ScaffoldLayout : public MultiChildRenderObjectWidget {
public:
    ScaffoldLayout(std::vector<ScaffoldSlot> slots, WidgetList children, EdgeInsets minInsets, EdgeInsets minViewPadding)
        : MultiChildRenderObjectWidget({}, std::move(children)), slots(std::move(slots)), minInsets(minInsets),
          minViewPadding(minViewPadding) {}
    std::unique_ptr<RenderObject> createRenderObject(BuildContext &context) const override
    {
        auto r = std::make_unique<RenderScaffoldLayout>();
        updateRenderObject(context, *r);
        return r;
    }
    void updateRenderObject(BuildContext &context, RenderObject &renderObject) const override
    {
        static_cast<RenderScaffoldLayout &>(renderObject)
            .configure(slots, minInsets, minViewPadding, Directionality::of(context));
    }
    const std::vector<ScaffoldSlot> slots;
    const EdgeInsets minInsets, minViewPadding;
};

// Keyed by slot so a region keeps its state when others come and go.
class SlotSubtree : public StatelessWidget {
public:
    SlotSubtree(ScaffoldSlot slot, WidgetRef child) : StatelessWidget(Key::value(int(slot))), child(std::move(child)) {}
    WidgetRef build(BuildContext &) const override { return child; }
    const WidgetRef child;
};

WidgetRef inSlot(ScaffoldSlot slot, WidgetRef child)
{
    return std::make_shared<SlotSubtree>(slot, std::move(child));
}
} // namespace

// ------------------------------------------------------------------ Scaffold

std::unique_ptr<State> Scaffold::createState() const
{
    return std::make_unique<ScaffoldState>();
}

ScaffoldState *Scaffold::maybeOf(BuildContext &context)
{
    return context.findAncestorStateOfType<ScaffoldState>();
}

void ScaffoldState::openDrawer()
{
    if (hasDrawer())
        setState([this] { m_drawerOpen = true, m_endDrawerOpen = false; });
}

void ScaffoldState::closeDrawer()
{
    setState([this] { m_drawerOpen = false; });
}

void ScaffoldState::openEndDrawer()
{
    if (hasEndDrawer())
        setState([this] { m_endDrawerOpen = true, m_drawerOpen = false; });
}

void ScaffoldState::closeEndDrawer()
{
    setState([this] { m_endDrawerOpen = false; });
}

WidgetRef ScaffoldState::build(BuildContext &context)
{
    const Scaffold::Args &a = widget().args;
    const ThemeData &theme = Theme::of(context);
    const MediaQueryData media = MediaQuery::of(context);
    // The keyboard (bottom inset) shrinks the content only when asked.
    const EdgeInsets minInsets = EdgeInsets::fromLTRB(media.padding.left(), media.padding.top(), media.padding.right(),
                                                      a.resizeToAvoidBottomInset ? media.viewInsets.bottom() : 0.0);
    std::vector<ScaffoldSlot> slots;
    WidgetList children;
    auto add = [&](ScaffoldSlot slot, const WidgetRef &child, bool removeTop, bool removeBottom) {
        if (!child)
            return;
        slots.push_back(slot);
        WidgetRef content = child;
        if (removeTop || removeBottom)
            content = MediaQuery::make({.data = media.removePadding(false, removeTop, false, removeBottom),
                                        .child = content});
        children.push_back(inSlot(slot, content));
    };
    add(ScaffoldSlot::body, a.body, bool(a.appBar), bool(a.bottomNavigationBar));
    if (a.appBar) {
        // The app bar is as tall as it prefers plus the top padding.
        const double topPadding = a.primary ? media.padding.top() : 0.0;
        double height = AppBar::kToolbarHeight;
        if (const auto *preferred = dynamic_cast<const PreferredSizeWidget *>(a.appBar.get()))
            height = preferred->preferredSize().height();
        add(ScaffoldSlot::appBar,
            ConstrainedBox::make({.constraints = BoxConstraints(0, kInfinity, 0, height + topPadding), .child = a.appBar}),
            false, true);
    }
    add(ScaffoldSlot::bottomSheet, a.bottomSheet, false, false);
    add(ScaffoldSlot::bottomNavigationBar, a.bottomNavigationBar, true, false);
    add(ScaffoldSlot::floatingActionButton, a.floatingActionButton, true, true);
    // Snack bars come from the messenger, on the outermost Scaffold only.
    if (ScaffoldMessengerState *messenger = ScaffoldMessenger::maybeOf(context))
        if (auto snackBar = messenger->currentSnackBar(); snackBar && messenger->isRootScaffold(context))
            add(snackBar->effectiveBehavior() == SnackBarBehavior::floating ? ScaffoldSlot::floatingSnackBar
                                                                            : ScaffoldSlot::snackBar,
                snackBar, true, false);
    if ((m_drawerOpen && a.drawer) || (m_endDrawerOpen && a.endDrawer))
        add(ScaffoldSlot::drawerScrim, ColoredBox::make({.color = a.drawerScrimColor.value_or(Color(0x8A000000))}),
            false, false);
    if (m_drawerOpen)
        add(ScaffoldSlot::drawer, a.drawer, false, false);
    if (m_endDrawerOpen)
        add(ScaffoldSlot::endDrawer, a.endDrawer, false, false);
    // The app bar hears the body's scrolling through the observer.
    return ScrollNotificationObserver::make(
        {.child = Material::make({.color = a.backgroundColor.value_or(theme.scaffoldBackgroundColor),
                                  .child = std::make_shared<ScaffoldLayout>(std::move(slots), std::move(children),
                                                                            minInsets, media.viewPadding)})});
}

} // namespace brevane::toolkit
