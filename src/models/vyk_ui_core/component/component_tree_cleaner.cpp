#include "models/vyk_ui_core/component/component_tree_cleaner.h"

#include "common/logger.h"
#include "components/built_in/component_list.h"
#include "models/vyk_ui_core/component/layout/component_slots.h"
#include "models/vyk_ui_core/component/layout/layout_analyzer.h"
#include "models/vyk_ui_core/viewable.h"
#include "parameter/parameter_value.h"

#include <algorithm>
#include <cmath>
#include <optional>
#include <set>
#include <stdexcept>

namespace brevane {

namespace {

// ---- plain tree edits, used until the editor installs its operations

// Puts `replacement` where `component` hangs: its parent's slot, its
// component parameter, or its viewable's root.
void putInPlaceOf(const ComponentPtr &component, const ComponentPtr &replacement, Viewable *viewable)
{
    Viewable *owner = component->parentViewable();
    if (!owner && viewable && viewable->rootComponent() == component)
        owner = viewable;
    if (owner) {
        owner->updateRoot(replacement);
        return;
    }
    replaceInParent(component, replacement);
}

void plainWrap(const ComponentPtr &component, const ComponentPtr &wrapper, Viewable *viewable, bool)
{
    putInPlaceOf(component, wrapper, viewable);
    if (auto holder = std::dynamic_pointer_cast<Holder>(wrapper)) {
        holder->updateChild(component);
        component->setParent(wrapper);
    } else if (auto multi = std::dynamic_pointer_cast<MultiHolder>(wrapper)) {
        multi->addChild(component);
    }
}

void plainRemove(const ComponentPtr &component, Viewable *viewable)
{
    auto holder = std::dynamic_pointer_cast<Holder>(component);
    if (ComponentPtr child = holder ? holder->child : nullptr) {
        holder->child = nullptr;
        putInPlaceOf(component, child, viewable);
        return;
    }
    Viewable *owner = component->parentViewable();
    if (!owner && viewable && viewable->rootComponent() == component)
        owner = viewable;
    if (owner)
        owner->updateRoot(nullptr);
    else
        removeFromParent(component);
}

TreeCleanerServices &services()
{
    return TreeCleanerServices::instance();
}

void refresh(const std::string &id)
{
    if (services().refresh)
        services().refresh(id);
}

void changed(Viewable *viewable)
{
    if (viewable && services().changedComponent)
        services().changedComponent(viewable);
}

std::string friendly(const std::string &name)
{
    return ComponentTreeCleaner::getFriendlyName(name);
}

// ---- tests by catalogue name

bool isExpandedLike(const Component &c) { return LayoutClass::isExpandedLike(c); }
bool isScaffold(const Component &c) { return LayoutClass::isScaffold(c); }
bool isPositioned(const Component &c) { return LayoutClass::isPositioned(c); }

bool isScrollable(const Component &c, bool vertical)
{
    static const std::set<std::string> names = {"SingleChildScrollView", "ListView", "ListView.builder",
                                                "ListView.separated", "CustomScrollView", "GridView",
                                                "GridView.builder"};
    if (!names.count(c.name) || !LayoutClass::isScrollable(c))
        return false;
    return LayoutClass::scrollAxis(c) == (vertical ? Axis::vertical : Axis::horizontal);
}

std::optional<double> numberOf(const ParamValue &value)
{
    if (const double *d = paramAs<double>(value))
        return *d;
    if (const int64_t *i = paramAs<int64_t>(value))
        return double(*i);
    if (const int *i = paramAs<int>(value))
        return double(*i);
    return std::nullopt;
}

bool boundsSize(Component &c, bool height)
{
    ParameterPtr size;
    if (c.name == "SizedBox" || c.name == "Container") {
        for (const auto &p : c.parameters)
            if (p && p->displayName == (height ? "H" : "W")) {
                size = p;
                break;
            }
    } else {
        const size_t index = height ? 1 : 0;
        if (c.defaultParameters.size() > index)
            size = c.defaultParameters[index];
    }
    if (!size)
        return false;
    const auto value = numberOf(size->value());
    return value && !(std::isinf(*value) && *value > 0);
}

ParameterPtr shrinkWrapParameter(const Component &c)
{
    for (const auto &p : c.parameters)
        if (p && (p->idName() == "shrinkwrap" || p->displayName == "shrinkWrap"))
            return p;
    return nullptr;
}

bool isShrinkWrapped(const Component &c)
{
    ParameterPtr p = shrinkWrapParameter(c);
    if (!p)
        return false;
    const ParamValue value = p->value();
    if (const bool *b = paramAs<bool>(value))
        return *b;
    return false;
}

size_t codePoints(const std::string &text)
{
    return size_t(std::count_if(text.begin(), text.end(), [](unsigned char c) { return (c & 0xC0) != 0x80; }));
}

bool isTextLikelyToOverflowInRow(Component &c)
{
    if (c.name != "Text" || boundsSize(c, false))
        return false;
    std::string text;
    if (!c.parameters.empty() && c.parameters[0]) {
        const ParamValue value = c.parameters[0]->value();
        if (const std::string *s = paramAs<std::string>(value))
            text = *s;
    }
    if (std::all_of(text.begin(), text.end(), [](unsigned char ch) { return std::isspace(ch) != 0; }))
        return false;
    // An overflow setting (the fourth parameter) takes care of it.
    if (c.parameters.size() > 3 && c.parameters[3] && !isNone(c.parameters[3]->value()))
        return false;
    if (codePoints(text) >= 28)
        return true;
    size_t longest = 0, run = 0;
    for (size_t i = 0; i < text.size(); ++i) {
        const unsigned char ch = static_cast<unsigned char>(text[i]);
        if (std::isspace(ch)) {
            run = 0;
            continue;
        }
        if ((ch & 0xC0) != 0x80)
            longest = std::max(longest, ++run);
    }
    return longest >= 18;
}

using ReplaceAction = std::function<void(const ComponentPtr &replacement)>;

// What the walk knows about where a component stands.
struct Position {
    std::set<std::string> ancestorIds;
    bool parentIsRow = false;
    bool parentIsColumn = false;
    bool insideScaffold = false;
    bool inVerticalScrollable = false;
    bool isVerticalUnbounded = false;
    bool isHorizontalUnbounded = false;
    std::optional<std::string> columnPath;
    std::string path = "$";
    ReplaceAction replace;
};

FixSuggestion suggestion(std::string label, std::function<ComponentPtr()> action, std::optional<bool> autoApply,
                         bool recommended)
{
    FixSuggestion s;
    s.label = std::move(label);
    s.apply = [action = std::move(action)](void *) { return action(); };
    s.autoApply = autoApply;
    s.recommended = recommended;
    return s;
}

void unwrapExpandedFlexibleInSubtree(Viewable *viewable, const ComponentPtr &x)
{
    if (!x)
        return;
    // The children as they were: removing x puts its child in its place.
    std::vector<ComponentPtr> held;
    if (auto holder = std::dynamic_pointer_cast<Holder>(x)) {
        if (holder->child)
            held.push_back(holder->child);
    } else if (auto multi = std::dynamic_pointer_cast<MultiHolder>(x)) {
        held = multi->children;
    } else if (auto named = std::dynamic_pointer_cast<CustomNamedHolder>(x)) {
        for (const auto &[key, child] : named->childMap)
            if (child)
                held.push_back(child);
        for (const auto &[key, list] : named->childrenMap)
            held.insert(held.end(), list.begin(), list.end());
    }
    if (isExpandedLike(*x))
        services().removeComponentOperation(x, viewable);
    for (const auto &child : held)
        unwrapExpandedFlexibleInSubtree(viewable, child);
}

class Validation {
public:
    Validation(const ComponentTreeCleaner &cleaner, Viewable *viewable) : m_cleaner(cleaner), m_viewable(viewable) {}

    std::vector<ComponentIssue> analyzeOnce(const ComponentPtr &root)
    {
        m_issues.clear();
        Position top;
        Viewable *viewable = m_viewable;
        top.replace = [viewable](const ComponentPtr &replacement) {
            if (!viewable)
                return;
            viewable->updateRoot(replacement);
            refresh(viewable->viewableId());
        };
        walk(root, nullptr, top);
        indexedSelectionIssues(root);
        return std::move(m_issues);
    }

private:
    void add(const ComponentPtr &c, const ComponentPtr &parent, const Position &at, IssueType type, std::string message,
             std::vector<FixSuggestion> suggestions = {})
    {
        m_issues.push_back({at.path, parent, c, std::move(message), std::move(suggestions), type});
    }

    void walk(const ComponentPtr &c, const ComponentPtr &parent, const Position &at)
    {
        if (!c)
            return;
        const std::string type = friendly(c->name);
        if (at.ancestorIds.count(c->id())) {
            add(c, parent, at, IssueType::error, "Circular reference detected: " + type + " is its own descendant.");
            return;
        }
        rules(c, parent, at, type);
        children(c, at);
    }

    void rules(const ComponentPtr &c, const ComponentPtr &parent, const Position &at, const std::string &type)
    {
        Viewable *viewable = m_viewable;
        const std::string row = friendly("Row"), column = friendly("Column"), expanded = friendly("Expanded");
        const bool parentIsCRow = parent && dynamic_cast<CRow *>(parent.get());
        const bool parentIsCColumn = parent && dynamic_cast<CColumn *>(parent.get());
        const auto wrapWithExpanded = [c, viewable]() -> ComponentPtr {
            if (!viewable)
                return nullptr;
            auto wrapper = createCatalogueComponent("Expanded");
            return wrapper ? wrapWith(c, wrapper, viewable) : nullptr;
        };
        const auto setShrinkWrap = [c, viewable]() -> ComponentPtr {
            ParameterPtr p = shrinkWrapParameter(*c);
            // Already set: nothing to do, so nothing counts as applied (the
            // nested-scrollable warning stays and would repeat the fix).
            if (!p || p->compiler.code == "true")
                return nullptr;
            p->compiler.code = "true";
            if (auto *boolean = dynamic_cast<BooleanParameter *>(p.get()))
                boolean->val = true;
            changed(viewable);
            return c;
        };

        // 1
        if (isExpandedLike(*c) && !at.parentIsRow && !at.parentIsColumn) {
            const CleanerFactories &factories = m_cleaner.factories;
            add(c, parent, at, IssueType::error, type + " must be inside a " + row + " or " + column + ".",
                {suggestion("Wrap with " + row, [c, viewable, f = factories.wrapInRow] { return f ? f(c, viewable) : nullptr; },
                            std::nullopt, false),
                 suggestion("Wrap with " + column,
                            [c, viewable, f = factories.wrapInColumn] { return f ? f(c, viewable) : nullptr; },
                            std::nullopt, false),
                 suggestion("Remove " + type + " and keep its child with constraints.",
                            [c, viewable]() -> ComponentPtr {
                                auto holder = std::dynamic_pointer_cast<Holder>(c);
                                ComponentPtr child = holder ? holder->child : nullptr;
                                if (!child) {
                                    if (viewable)
                                        services().removeComponentAndRefresh(c, viewable);
                                    return nullptr;
                                }
                                if (!viewable)
                                    return nullptr;
                                auto box = createCatalogueComponent("SizedBox");
                                if (!box)
                                    return nullptr;
                                box->onFreshAdded();
                                services().removeComponent(c, viewable);
                                services().wrapWithComponent(child, box, viewable, false);
                                return box;
                            },
                            true, true)});
        }
        // 2
        if (isExpandedLike(*c) && parentIsCRow && at.isHorizontalUnbounded) {
            add(c, parent, at, IssueType::error,
                expanded + " inside " + friendly(parent->name) + " (unbounded width) will cause layout error.",
                {suggestion("Remove " + type,
                            [c, viewable, replace = at.replace]() -> ComponentPtr {
                                auto holder = std::dynamic_pointer_cast<Holder>(c);
                                ComponentPtr child = holder ? holder->child : nullptr;
                                if (!child || !viewable)
                                    return nullptr;
                                services().removeComponent(c, viewable);
                                replace(child);
                                refresh(viewable->viewableId());
                                return child;
                            },
                            std::nullopt, false)});
        }
        // 3
        if (isScaffold(*c) && at.insideScaffold) {
            const std::string scaffold = friendly("Scaffold");
            add(c, parent, at, IssueType::warning,
                "Nested " + scaffold + " detected. " + scaffold + "s should usually be at the root of a screen.",
                {suggestion("Remove nested " + scaffold + " (keep body, discard other slots).",
                            [c, viewable, replace = at.replace]() -> ComponentPtr {
                                if (!viewable)
                                    return nullptr;
                                auto named = std::dynamic_pointer_cast<CustomNamedHolder>(c);
                                ComponentPtr *body = named ? named->singleSlot("body") : nullptr;
                                ComponentPtr replacement = body ? *body : nullptr;
                                if (!replacement) {
                                    replacement = createCatalogueComponent("SizedBox");
                                    if (!replacement)
                                        return nullptr;
                                    replacement->onFreshAdded();
                                }
                                if (body)
                                    *body = nullptr;
                                const ParentRef former = c->parentRef();
                                replace(replacement);
                                replacement->setParent(former);
                                c->clearParent();
                                refresh(viewable->viewableId());
                                changed(viewable);
                                return replacement;
                            },
                            true, false)});
        }
        // 4
        if (c->name == "SizedBox" && parent && parent->name == "SizedBox") {
            const std::string box = friendly("SizedBox");
            add(c, parent, at, IssueType::info, box + " inside " + box + " is redundant.");
        }
        // 5
        if (isPositioned(*c) && (!parent || (parent->name != "Stack" && parent->name != "IndexedStack")))
            add(c, parent, at, IssueType::error, friendly("Positioned") + " must be inside a " + friendly("Stack") + ".");
        // 6
        if (parent && ((isScrollable(*c, true) && isScrollable(*parent, true)) ||
                       (isScrollable(*c, false) && isScrollable(*parent, false))))
            add(c, parent, at, IssueType::warning, "Nested Scrollable with same direction causes scrolling issues.",
                {suggestion("Set shrinkWrap: true on inner Scrollable", setShrinkWrap, std::nullopt, true)});
        // 7
        if (c->name == "Spacer" && !at.parentIsRow && !at.parentIsColumn)
            add(c, parent, at, IssueType::error, friendly("Spacer") + " must be inside a " + row + " or " + column + ".");
        // 8
        if (parentIsCColumn && isScrollable(*c, true) && !isShrinkWrapped(*c) && !boundsSize(*c, true))
            add(c, parent, at, IssueType::error,
                type + " inside " + column + " (unbounded height) will cause layout error. Set shrinkWrap: true or wrap in " +
                    expanded + ".",
                {suggestion("Wrap with " + expanded, wrapWithExpanded, false, true),
                 suggestion("Set shrinkWrap: true", setShrinkWrap, false, at.inVerticalScrollable)});
        // 9
        if (parentIsCRow && isScrollable(*c, false) && !isShrinkWrapped(*c) && !boundsSize(*c, false))
            add(c, parent, at, IssueType::error,
                type + " inside " + row + " (unbounded width) will cause layout error. Set shrinkWrap: true or wrap in " +
                    expanded + ".",
                {suggestion("Wrap with " + expanded, wrapWithExpanded, false, true),
                 suggestion("Set shrinkWrap: true", setShrinkWrap, false, false)});
        // 10
        if (parentIsCRow && (c->name == "TextField" || c->name == "TextFormField") && !boundsSize(*c, false))
            add(c, parent, at, IssueType::error,
                friendly("TextField") + " inside " + row + " causes unbounded width. Wrap in " + expanded + " or " +
                    friendly("SizedBox") + ".",
                {suggestion("Wrap with " + expanded, wrapWithExpanded, true, true)});
        // 11
        if (parentIsCRow && isTextLikelyToOverflowInRow(*c))
            add(c, parent, at, IssueType::warning,
                friendly("Text") + " inside " + row + " may cause RenderFlex overflow. Wrap with " + expanded + "/" +
                    friendly("Flexible") + " or constrain text width.",
                {suggestion("Wrap with " + expanded, wrapWithExpanded, false, true)});
        // 12
        if (isExpandedLike(*c) && at.columnPath && at.inVerticalScrollable && at.isVerticalUnbounded) {
            const std::string flexible = friendly("Flexible");
            add(c, parent, at, IssueType::error,
                "Scrollable Area contains a " + column + " that contains " + expanded + "/" + flexible +
                    ". This causes unbounded constraints.",
                {suggestion("Unwrap " + expanded + "/" + flexible + " inside the " + column + " subtree.",
                            [c, viewable]() -> ComponentPtr {
                                unwrapExpandedFlexibleInSubtree(viewable, c);
                                refresh(c->id());
                                changed(viewable);
                                return c;
                            },
                            std::nullopt, true),
                 suggestion("Replace Scrollable with a constrained parent (manual).", [] { return ComponentPtr(); },
                            std::nullopt, false)});
        }
    }

    // The position of c's children, before their own place is known.
    Position childPosition(const ComponentPtr &c, const Position &at) const
    {
        Position next;
        next.ancestorIds = at.ancestorIds;
        next.ancestorIds.insert(c->id());
        next.parentIsRow = LayoutClass::isHorizontalFlex(*c);
        next.parentIsColumn = LayoutClass::isVerticalFlex(*c);
        next.insideScaffold = isScaffold(*c) || at.insideScaffold;
        const bool vertical = isScrollable(*c, true), horizontal = isScrollable(*c, false);
        next.inVerticalScrollable = vertical || at.inVerticalScrollable;
        next.isVerticalUnbounded = (vertical || at.isVerticalUnbounded) && !boundsSize(*c, true);
        next.isHorizontalUnbounded = (horizontal || at.isHorizontalUnbounded) && !boundsSize(*c, false);
        if (c->name == "Column")
            next.columnPath = at.path;
        else if (c->name == "Row")
            next.columnPath.reset();
        else
            next.columnPath = at.columnPath;
        return next;
    }

    void children(const ComponentPtr &c, const Position &at)
    {
        const Position base = childPosition(c, at);
        const auto visit = [&](const ComponentPtr &child, std::string suffix, ReplaceAction replace) {
            Position p = base;
            p.path = at.path + suffix;
            p.replace = std::move(replace);
            walk(child, c, p);
        };
        const std::weak_ptr<Component> weakParent = c;
        if (auto holder = std::dynamic_pointer_cast<Holder>(c)) {
            if (holder->child)
                visit(holder->child, ".child", [weakParent](const ComponentPtr &r) {
                    auto h = std::dynamic_pointer_cast<Holder>(weakParent.lock());
                    if (!h)
                        throw std::logic_error("Parent is not a Holder; cannot set child.");
                    h->child = r;
                });
        }
        if (auto multi = std::dynamic_pointer_cast<MultiHolder>(c)) {
            const ComponentList list = multi->children;
            for (size_t i = 0; i < list.size(); ++i)
                visit(list[i], ".children[" + std::to_string(i) + "]", [weakParent, i](const ComponentPtr &r) {
                    auto parent = weakParent.lock();
                    auto m = std::dynamic_pointer_cast<MultiHolder>(parent);
                    if (!m)
                        throw std::logic_error("Parent is not a MultiHolder; cannot set children[" + std::to_string(i) + "].");
                    if (i >= m->children.size())
                        throw std::logic_error("Cannot replace children[" + std::to_string(i) + "] on " + m->name +
                                               "; current length is " + std::to_string(m->children.size()) + ".");
                    m->children[i] = r;
                });
        }
        if (auto named = std::dynamic_pointer_cast<CustomNamedHolder>(c)) {
            const auto singles = named->childMap;
            for (const auto &[key, child] : singles)
                if (child)
                    visit(child, ".childMap['" + key + "']", [weakParent, key = key](const ComponentPtr &r) {
                        auto n = std::dynamic_pointer_cast<CustomNamedHolder>(weakParent.lock());
                        if (!n)
                            throw std::logic_error("Parent is not a CustomNamedHolder; cannot set childMap[\"" + key + "\"].");
                        if (ComponentPtr *slot = n->singleSlot(key))
                            *slot = r;
                        else
                            n->childMap.emplace_back(key, r);
                    });
            const auto lists = named->childrenMap;
            for (const auto &[key, list] : lists)
                for (size_t i = 0; i < list.size(); ++i)
                    visit(list[i], ".childrenMap['" + key + "'][" + std::to_string(i) + "]",
                          [weakParent, key = key, i](const ComponentPtr &r) {
                              auto n = std::dynamic_pointer_cast<CustomNamedHolder>(weakParent.lock());
                              const std::string at = "[\"" + key + "\"][" + std::to_string(i) + "]";
                              if (!n)
                                  throw std::logic_error("Parent is not a CustomNamedHolder; cannot set childrenMap" + at + ".");
                              ComponentList *items = n->listSlot(key);
                              const size_t length = items ? items->size() : 0;
                              if (i >= length)
                                  throw std::logic_error("Cannot replace childrenMap" + at + " on " + n->name +
                                                         "; current length is " + std::to_string(length) + ".");
                              (*items)[i] = r;
                          });
        }
        for (const auto &parameter : std::vector(c->componentParameters)) {
            if (!parameter)
                continue;
            const ComponentList list = parameter->components;
            for (size_t i = 0; i < list.size(); ++i) {
                const ComponentPtr old = list[i];
                visit(old,
                      ".componentParameters['" + parameter->displayName.value_or("") + "'][" + std::to_string(i) + "]",
                      [parameter, old](const ComponentPtr &r) { parameter->replace(old, r); });
            }
        }
    }

    void indexedSelectionIssues(const ComponentPtr &root)
    {
        if (!services().inspectIndexedSelection || !root)
            return;
        const IndexedSelectionInspection found = services().inspectIndexedSelection(root);
        const auto issue = [&](const ComponentPtr &selector, std::string message, std::vector<FixSuggestion> fixes) {
            m_issues.push_back({"$", nullptr, selector, std::move(message), std::move(fixes), IssueType::warning});
        };
        for (const IndexedSelectionPair &pair : found.connectable) {
            const std::string selector = friendly(pair.selector->name), content = friendly(pair.content->name);
            issue(pair.selector,
                  selector + " is not connected to " + content + "; selecting an item will not change the content.",
                  {suggestion("Connect " + selector + " to " + content,
                              [pair]() -> ComponentPtr {
                                  const auto &connect = services().connectIndexedSelectionPair;
                                  return connect && connect(pair) ? pair.selector : nullptr;
                              },
                              std::nullopt, true)});
        }
        for (const IndexedSelectionPair &pair : found.countsDiffer)
            issue(pair.selector,
                  friendly(pair.selector->name) + " has " + std::to_string(pair.selectorItemCount) + " items but " +
                      friendly(pair.content->name) + " has " + std::to_string(pair.contentPageCount) +
                      " pages, so they were not connected.",
                  {});
        for (const auto &[selector, candidates] : found.ambiguous) {
            std::vector<std::string> names;
            for (const auto &candidate : candidates) {
                const std::string n = friendly(candidate->name);
                if (std::find(names.begin(), names.end(), n) == names.end())
                    names.push_back(n);
            }
            std::string joined;
            for (const auto &n : names)
                joined += (joined.empty() ? "" : " / ") + n;
            issue(selector,
                  friendly(selector->name) + " could control more than one " + joined +
                      " here, so it was not connected automatically. Connect it in Bindings.",
                  {});
        }
    }

    const ComponentTreeCleaner &m_cleaner;
    Viewable *m_viewable;
    std::vector<ComponentIssue> m_issues;
};

// The bottom navigation bar of a Scaffold drives its page view.
bool normalizePageNavigationBinding(const ComponentPtr &root)
{
    bool changedAny = false;
    root->forEach([&](const ComponentPtr &c) {
        auto scaffold = std::dynamic_pointer_cast<CustomNamedHolder>(c);
        if (!scaffold || scaffold->name != "Scaffold")
            return false;
        ComponentPtr *bodySlot = scaffold->singleSlot("body");
        ComponentPtr *barSlot = scaffold->singleSlot("bottomNavigationBar");
        ComponentPtr view = bodySlot ? *bodySlot : nullptr, bar = barSlot ? *barSlot : nullptr;
        if (!view || !bar || view->name != "PageView" || bar->name != "BottomNavigationBar")
            return false;
        const auto targets = [](const Component &from, const std::string &id) {
            return std::any_of(from.dataBinders.begin(), from.dataBinders.end(), [&](const std::shared_ptr<DataBinder> &b) {
                auto *binder = dynamic_cast<const ComponentValueBinder *>(b.get());
                return binder && binder->targetComponentId == id;
            });
        };
        const std::string barId = bar->id(), viewId = view->id();
        const bool r = targets(*view, barId), s = targets(*bar, viewId);
        if (!r && !s)
            return false;
        if (r) {
            auto &binders = view->dataBinders;
            binders.erase(std::remove_if(binders.begin(), binders.end(),
                                         [&](const std::shared_ptr<DataBinder> &b) {
                                             auto *binder = dynamic_cast<const ComponentValueBinder *>(b.get());
                                             return binder && binder->targetComponentId == barId;
                                         }),
                          binders.end());
            changedAny = true;
        }
        if (s)
            return false;
        auto &binders = bar->dataBinders;
        binders.erase(std::remove_if(binders.begin(), binders.end(),
                                     [](const std::shared_ptr<DataBinder> &b) {
                                         return dynamic_cast<const ComponentValueBinder *>(b.get()) != nullptr;
                                     }),
                      binders.end());
        binders.push_back(std::make_unique<ComponentValueBinder>(
            viewId, view->definedName.empty() ? view->friendlyName() : view->definedName));
        changedAny = true;
        return false;
    });
    return changedAny;
}

// The first suggestion that may run without asking and did something.
bool applyFirstAutoFix(const std::vector<ComponentIssue> &issues, bool autoApplyRecommended,
                       std::vector<std::string> &applied)
{
    for (const ComponentIssue &issue : issues) {
        for (const FixSuggestion &s : issue.fixes) {
            const bool qualifies = s.autoApply.value_or(false) || (autoApplyRecommended && s.recommended);
            if (!qualifies || !s.apply)
                continue;
            try {
                if (s.apply(nullptr)) {
                    applied.push_back(s.label);
                    return true;
                }
            } catch (const std::exception &e) {
                Logger::info("Auto fix failed for issue: " + issue.message + " with error: " + e.what());
            }
        }
    }
    return false;
}

ComponentPtr topmost(ComponentPtr c)
{
    while (c) {
        ComponentPtr up = Component::getParent(*c);
        if (!up)
            break;
        c = up;
    }
    return c;
}

} // namespace

TreeCleanerServices TreeCleanerServices::defaults()
{
    TreeCleanerServices s;
    s.wrapWithComponent = plainWrap;
    s.removeComponent = plainRemove;
    s.removeComponentAndRefresh = plainRemove;
    s.removeComponentOperation = plainRemove;
    return s;
}

TreeCleanerServices &TreeCleanerServices::instance()
{
    static TreeCleanerServices s = defaults();
    return s;
}

ComponentPtr wrapWith(const ComponentPtr &component, const ComponentPtr &wrapper, Viewable *viewable)
{
    wrapper->onFreshAdded();
    services().wrapWithComponent(component, wrapper, viewable, true);
    return wrapper;
}

ComponentTreeCleaner::ComponentTreeCleaner()
{
    const auto wrapIn = [](const char *name) {
        return [name](const ComponentPtr &component, Viewable *viewable) -> ComponentPtr {
            auto wrapper = createCatalogueComponent(name);
            return wrapper ? wrapWith(component, wrapper, viewable) : nullptr;
        };
    };
    factories.wrapInRow = wrapIn("Row");
    factories.wrapInColumn = wrapIn("Column");
}

TreeValidation ComponentTreeCleaner::validate(const ComponentPtr &root, Viewable *viewable,
                                              bool autoApplyRecommended) const
{
    TreeValidation out;
    if (!root)
        return out;
    const auto linkRepaired = [&](const std::string &label) {
        out.applied.push_back(label);
        if (viewable) {
            refresh(viewable->viewableId());
            changed(viewable);
        }
    };
    if (normalizePageNavigationBinding(root))
        linkRepaired("Connect Bottom Navigation to Page View");
    if (services().migrateLegacyTabBarViewLinks && services().migrateLegacyTabBarViewLinks(root))
        linkRepaired("Connect Tab Bar to Tab Bar View");

    Validation validation(*this, viewable);
    ComponentPtr current = root;
    out.issues = validation.analyzeOnce(current);
    for (int round = 0; round < kMaxAutoFixes; ++round) {
        if (!applyFirstAutoFix(out.issues, autoApplyRecommended, out.applied))
            break;
        current = viewable && viewable->rootComponent() ? viewable->rootComponent() : topmost(current);
        out.issues = validation.analyzeOnce(current);
    }
    return out;
}

GeneratedTreeRepair ComponentTreeCleaner::repairGeneratedTree(const ComponentPtr &root) const
{
    LayoutAnalyzer analyzer;
    auto fixed = runFixpoint(root, analyzer);
    GeneratedTreeRepair out;
    out.appliedFixes = std::move(fixed.appliedFixes);
    out.root = fixed.root;
    out.unresolvedErrors = out.root ? unresolvedLayoutErrors(out.root, &analyzer) : std::vector<LayoutIssue>{};
    return out;
}

std::string ComponentTreeCleaner::getFriendlyName(const std::string &name)
{
    if (Component::useFlutterWidgetNames())
        return name;
    const auto &names = componentFriendlyNames();
    auto it = names.find(name);
    return it != names.end() ? it->second : name;
}

ComponentTreeCleaner &componentTreeCleaner()
{
    static ComponentTreeCleaner cleaner;
    return cleaner;
}

} // namespace brevane
