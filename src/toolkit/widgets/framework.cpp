#include "toolkit/widgets/framework.h"

#include "toolkit/foundation/diagnostics.h"
#include "toolkit/rendering/render_box.h"
#include "toolkit/widgets/error_widget.h"

#include <cxxabi.h>

#include <algorithm>
#include <cstdlib>
#include <limits>

namespace brevane::toolkit {

QString Widget::typeName() const
{
    int status = 0;
    const char *mangled = typeid(*this).name();
    char *demangled = abi::__cxa_demangle(mangled, nullptr, nullptr, &status);
    QString name = QString::fromUtf8(status == 0 && demangled ? demangled : mangled);
    std::free(demangled);
    const int colon = name.lastIndexOf(QLatin1String("::"));
    return colon >= 0 ? name.mid(colon + 2) : name;
}

WidgetRef reportBuildError(const Element &element, const std::exception &error)
{
    const QString message = QString::fromStdString(error.what());
    FrameworkError::report(FrameworkErrorDetails{message, QStringLiteral("widgets library"),
                                                 QStringLiteral("building %1").arg(element.widget().typeName())});
    return ErrorWidget::builder()(message);
}

// ------------------------------------------------------------------ Element

Element::Element(WidgetRef widget) : m_widget(std::move(widget)) {}

Element::~Element()
{
    if (m_owner)
        m_owner->forget(this);
}

void Element::visitAncestorElements(const std::function<bool(Element *)> &visitor) const
{
    for (Element *e = m_parent; e; e = e->m_parent)
        if (!visitor(e))
            return;
}

RenderObject *Element::findRenderObject() const
{
    const Element *e = this;
    while (e && e->m_shape == Shape::component)
        e = static_cast<const ComponentElement *>(e)->child();
    if (!e)
        return nullptr;
    if (e->m_shape == Shape::renderObject)
        return static_cast<const RenderObjectElement *>(e)->renderObject();
    RenderObject *found = nullptr;
    e->visitChildren([&found](Element *child) {
        if (!found)
            found = child->findRenderObject();
    });
    return found;
}

Size Element::size() const
{
    auto *box = dynamic_cast<RenderBox *>(findRenderObject());
    return box && box->hasSize() ? box->size() : Size(0, 0);
}

void Element::markNeedsBuild()
{
    if (!m_mounted || m_dirty)
        return;
    m_dirty = true;
    if (m_owner)
        m_owner->scheduleBuildFor(this);
}

void Element::rebuild()
{
    if (!m_mounted || !m_dirty)
        return;
    performRebuild();
    m_dirty = false;
}

void Element::didChangeDependencies()
{
    markNeedsBuild();
}

int widgetTypeKey(const std::type_info &type)
{
    static std::unordered_map<std::type_index, int> keys;
    return keys.try_emplace(std::type_index(type), int(keys.size())).first->second;
}

InheritedElement *Element::inheritedElementOf(int typeKey) const
{
    if (!m_inherited)
        return nullptr;
    // Keys are unique; the providers asked most sit nearest, at the end.
    for (auto it = m_inherited->rbegin(); it != m_inherited->rend(); ++it)
        if (it->first == typeKey)
            return it->second;
    return nullptr;
}

const Widget *Element::dependOnInheritedElement(InheritedElement *ancestor)
{
    // Builds ask again on every rebuild; only the first time registers.
    if (std::find(m_dependencies.begin(), m_dependencies.end(), ancestor) == m_dependencies.end()) {
        m_dependencies.push_back(ancestor);
        ancestor->addDependent(this);
    }
    return &ancestor->widget();
}

const Widget *Element::inheritedWidgetOf(InheritedElement *element)
{
    return &element->widget();
}

void Element::mount(Element *parent, Slot slot)
{
    m_parent = parent;
    m_slot = slot;
    m_depth = parent ? parent->m_depth + 1 : 1;
    if (parent) {
        m_owner = parent->m_owner;
        m_inherited = parent->m_inherited;
    }
    m_mounted = true;
    if (m_widget->key().isGlobal())
        BuildOwner::registerGlobalKey(m_widget->key(), this);
}

void Element::update(WidgetRef newWidget)
{
    m_widget = std::move(newWidget);
}

void Element::unmount()
{
    if (m_widget->key().isGlobal())
        BuildOwner::unregisterGlobalKey(m_widget->key(), this);
    for (InheritedElement *dependency : m_dependencies)
        dependency->removeDependent(this);
    m_dependencies.clear();
    if (m_owner)
        m_owner->forget(this);
    m_mounted = false;
}

void Element::detachRenderObject()
{
    visitChildren([](Element *child) { child->detachRenderObject(); });
    m_slot = Slot{};
}

void Element::attachRenderObject(Slot slot)
{
    visitChildren([slot](Element *child) { child->attachRenderObject(slot); });
    m_slot = slot;
}

void Element::updateSlotForChild(Element *child, Slot newSlot)
{
    // Walk down to the render object elements, which move their render objects.
    std::function<void(Element *)> visit = [&](Element *element) {
        element->updateSlot(newSlot);
        if (!dynamic_cast<RenderObjectElement *>(element))
            element->visitChildren(visit);
    };
    visit(child);
}

std::unique_ptr<Element> Element::inflateWidget(const WidgetRef &widget, Slot slot)
{
    std::unique_ptr<Element> element = widget->createElement();
    element->mount(this, slot);
    return element;
}

void Element::deactivateChild(std::unique_ptr<Element> child)
{
    if (!child)
        return;
    child->detachRenderObject();
    child->unmount();
    // Destroyed here: children before parents, render objects with them.
}

std::unique_ptr<Element> Element::updateChild(std::unique_ptr<Element> child, const WidgetRef &newWidget,
                                              Slot newSlot)
{
    if (!newWidget) {
        deactivateChild(std::move(child));
        return nullptr;
    }
    if (child) {
        if (child->m_widget == newWidget) {
            if (!(child->m_slot == newSlot))
                updateSlotForChild(child.get(), newSlot);
            return child;
        }
        if (Widget::canUpdate(*child->m_widget, *newWidget)) {
            if (!(child->m_slot == newSlot))
                updateSlotForChild(child.get(), newSlot);
            child->update(newWidget);
            return child;
        }
        deactivateChild(std::move(child));
    }
    return inflateWidget(newWidget, newSlot);
}

std::vector<std::unique_ptr<Element>> Element::updateChildren(std::vector<std::unique_ptr<Element>> oldChildren,
                                                              const WidgetList &newWidgets)
{
    // 1. Sync the matching children at the top.
    // 2. Scan the matching children at the bottom (updated last, in order).
    // 3. Index the keyed old children of the middle; drop the unkeyed ones.
    // 4. Update the new middle, taking old children by key where possible.
    // 5. Update the bottom children.
    // 6. Drop the old keyed children nobody took.
    int newTop = 0, oldTop = 0;
    int newBottom = int(newWidgets.size()) - 1, oldBottom = int(oldChildren.size()) - 1;
    std::vector<std::unique_ptr<Element>> result(newWidgets.size());
    Element *previous = nullptr;

    auto canUpdate = [](const Element &e, const WidgetRef &w) { return w && Widget::canUpdate(e.widget(), *w); };

    // 1.
    while (oldTop <= oldBottom && newTop <= newBottom) {
        if (!oldChildren[oldTop] || !canUpdate(*oldChildren[oldTop], newWidgets[newTop]))
            break;
        result[newTop] = updateChild(std::move(oldChildren[oldTop]), newWidgets[newTop], Slot{newTop, previous});
        previous = result[newTop].get();
        ++newTop;
        ++oldTop;
    }
    // 2.
    while (oldTop <= oldBottom && newTop <= newBottom) {
        if (!oldChildren[oldBottom] || !canUpdate(*oldChildren[oldBottom], newWidgets[newBottom]))
            break;
        --oldBottom;
        --newBottom;
    }
    // 3.
    const bool haveOldChildren = oldTop <= oldBottom;
    std::unordered_map<Key, int, KeyHash> oldKeyed;
    if (haveOldChildren) {
        while (oldTop <= oldBottom) {
            auto &old = oldChildren[oldTop];
            if (old) {
                if (!old->widget().key().isNull())
                    oldKeyed[old->widget().key()] = oldTop;
                else
                    deactivateChild(std::move(old));
            }
            ++oldTop;
        }
    }
    // 4.
    while (newTop <= newBottom) {
        std::unique_ptr<Element> oldChild;
        const WidgetRef &newWidget = newWidgets[newTop];
        if (haveOldChildren && newWidget && !newWidget->key().isNull()) {
            auto it = oldKeyed.find(newWidget->key());
            if (it != oldKeyed.end() && oldChildren[it->second] && canUpdate(*oldChildren[it->second], newWidget)) {
                oldChild = std::move(oldChildren[it->second]);
                oldKeyed.erase(it);
            }
        }
        result[newTop] = updateChild(std::move(oldChild), newWidget, Slot{newTop, previous});
        if (result[newTop])
            previous = result[newTop].get();
        ++newTop;
    }
    // 5.
    newBottom = int(newWidgets.size()) - 1;
    oldBottom = int(oldChildren.size()) - 1;
    while (oldTop <= oldBottom && newTop <= newBottom) {
        result[newTop] = updateChild(std::move(oldChildren[oldTop]), newWidgets[newTop], Slot{newTop, previous});
        if (result[newTop])
            previous = result[newTop].get();
        ++newTop;
        ++oldTop;
    }
    // 6.
    for (auto &old : oldChildren)
        if (old)
            deactivateChild(std::move(old));
    std::erase_if(result, [](const auto &e) { return !e; });
    return result;
}

// --------------------------------------------------------------- BuildOwner

namespace {
std::unordered_map<Key, Element *, KeyHash> &globalKeyRegistry()
{
    static std::unordered_map<Key, Element *, KeyHash> registry;
    return registry;
}
} // namespace

BuildOwner::~BuildOwner() = default;

Element *BuildOwner::elementForGlobalKey(const Key &key)
{
    auto &registry = globalKeyRegistry();
    auto it = registry.find(key);
    return it == registry.end() ? nullptr : it->second;
}

void BuildOwner::registerGlobalKey(const Key &key, Element *element)
{
    auto &registry = globalKeyRegistry();
    if (auto it = registry.find(key); it != registry.end() && it->second != element) {
        FrameworkError::report(FrameworkErrorDetails{
            QStringLiteral("Duplicate GlobalKey detected in widget tree: %1").arg(key.toString()),
            QStringLiteral("widgets library"), QStringLiteral("while finalizing the widget tree")});
    }
    registry[key] = element;
}

void BuildOwner::unregisterGlobalKey(const Key &key, Element *element)
{
    auto &registry = globalKeyRegistry();
    if (auto it = registry.find(key); it != registry.end() && it->second == element)
        registry.erase(it);
}

void BuildOwner::scheduleBuildFor(Element *element)
{
    m_dirty.push_back(element);
    if (!m_building && onBuildScheduled)
        onBuildScheduled();
}

void BuildOwner::forget(Element *element)
{
    std::replace(m_dirty.begin(), m_dirty.end(), element, static_cast<Element *>(nullptr));
}

void BuildOwner::buildScope(const std::function<void()> &callback)
{
    m_building = true;
    if (callback)
        callback();
    // Parents first; a rebuild may dirty more elements, so re-sort as we go.
    std::size_t index = 0;
    auto depthOf = [](Element *e) { return e ? e->depth() : std::numeric_limits<int>::max(); };
    auto byDepth = [&depthOf](Element *a, Element *b) { return depthOf(a) < depthOf(b); };
    std::stable_sort(m_dirty.begin(), m_dirty.end(), byDepth);
    std::size_t sortedCount = m_dirty.size();
    while (index < m_dirty.size()) {
        if (m_dirty.size() != sortedCount) {
            std::stable_sort(m_dirty.begin() + index, m_dirty.end(), byDepth);
            sortedCount = m_dirty.size();
        }
        Element *element = m_dirty[index];
        ++index;
        if (element && element->dirty() && element->mounted())
            element->rebuild();
    }
    m_dirty.clear();
    m_building = false;
}

// ---------------------------------------------------------- widget classes

std::unique_ptr<Element> StatelessWidget::createElement() const { return std::make_unique<StatelessElement>(ref()); }
std::unique_ptr<Element> StatefulWidget::createElement() const { return std::make_unique<StatefulElement>(ref()); }
std::unique_ptr<Element> InheritedWidget::createElement() const { return std::make_unique<InheritedElement>(ref()); }
std::unique_ptr<Element> ParentDataWidget::createElement() const
{
    return std::make_unique<ParentDataElement>(ref());
}
std::unique_ptr<Element> LeafRenderObjectWidget::createElement() const
{
    return std::make_unique<LeafRenderObjectElement>(ref());
}
std::unique_ptr<Element> SingleChildRenderObjectWidget::createElement() const
{
    return std::make_unique<SingleChildRenderObjectElement>(ref());
}
std::unique_ptr<Element> MultiChildRenderObjectWidget::createElement() const
{
    return std::make_unique<MultiChildRenderObjectElement>(ref());
}

MultiChildRenderObjectWidget::MultiChildRenderObjectWidget(Key key, WidgetList children)
    : RenderObjectWidget(std::move(key)), m_children(std::move(children))
{
    // Absent children are skipped rather than crashing the tree.
    std::erase(m_children, nullptr);
}

// -------------------------------------------------------------------- State

BuildContext &State::context() const
{
    return *m_element;
}

void State::setState(const std::function<void()> &fn)
{
    if (!m_element || !m_element->mounted()) {
        FrameworkError::report(FrameworkErrorDetails{
            QStringLiteral("setState() called after dispose(): %1").arg(m_widget ? m_widget->typeName() : QString()),
            QStringLiteral("widgets library"), QStringLiteral("while calling setState()")});
        return;
    }
    if (fn)
        fn();
    m_element->markNeedsBuild();
}

// --------------------------------------------------------- ComponentElement

void ComponentElement::mount(Element *parent, Slot slot)
{
    Element::mount(parent, slot);
    firstBuild();
}

void ComponentElement::performRebuild()
{
    WidgetRef built;
    try {
        built = build();
        if (!built)
            throw FrameworkAssertion(QStringLiteral("A build function returned null.").toStdString());
    } catch (const std::exception &error) {
        built = reportBuildError(*this, error);
    }
    m_child = updateChild(std::move(m_child), built, slot());
}

void ComponentElement::visitChildren(const std::function<void(Element *)> &visitor) const
{
    if (m_child)
        visitor(m_child.get());
}

void ComponentElement::unmount()
{
    if (m_child) {
        m_child->unmount();
        m_child.reset();
    }
    Element::unmount();
}

void StatelessElement::update(WidgetRef newWidget)
{
    Element::update(std::move(newWidget));
    rebuildForUpdate();
}

WidgetRef StatelessElement::build()
{
    return static_cast<const StatelessWidget &>(widget()).build(*this);
}

StatefulElement::StatefulElement(WidgetRef widget) : ComponentElement(widget)
{
    m_state = static_cast<const StatefulWidget &>(*widget).createState();
    m_state->m_element = this;
    m_state->m_widget = std::move(widget);
}

StatefulElement::~StatefulElement()
{
    if (m_state)
        m_state->m_element = nullptr;
}

void StatefulElement::firstBuild()
{
    try {
        m_state->initState();
        m_state->didChangeDependencies();
    } catch (const std::exception &error) {
        FrameworkError::report(FrameworkErrorDetails{QString::fromStdString(error.what()),
                                                     QStringLiteral("widgets library"),
                                                     QStringLiteral("during initState()")});
    }
    ComponentElement::firstBuild();
}

WidgetRef StatefulElement::build()
{
    if (m_didChangeDependencies) {
        m_didChangeDependencies = false;
        m_state->didChangeDependencies();
    }
    return m_state->build(*this);
}

void StatefulElement::update(WidgetRef newWidget)
{
    WidgetRef oldWidget = widgetRef();
    Element::update(newWidget);
    m_state->m_widget = std::move(newWidget);
    try {
        m_state->didUpdateWidgetBase(*oldWidget);
    } catch (const std::exception &error) {
        FrameworkError::report(FrameworkErrorDetails{QString::fromStdString(error.what()),
                                                     QStringLiteral("widgets library"),
                                                     QStringLiteral("during didUpdateWidget()")});
    }
    rebuildForUpdate();
}

void StatefulElement::unmount()
{
    ComponentElement::unmount();
    try {
        m_state->deactivate();
        m_state->dispose();
    } catch (const std::exception &error) {
        FrameworkError::report(FrameworkErrorDetails{QString::fromStdString(error.what()),
                                                     QStringLiteral("widgets library"),
                                                     QStringLiteral("during dispose()")});
    }
    m_state->m_element = nullptr;
}

void StatefulElement::didChangeDependencies()
{
    m_didChangeDependencies = true;
    ComponentElement::didChangeDependencies();
}

// ------------------------------------------------------------- ProxyElement

void ProxyElement::update(WidgetRef newWidget)
{
    WidgetRef oldWidget = widgetRef();
    Element::update(std::move(newWidget));
    updated(static_cast<const ProxyWidget &>(*oldWidget));
    rebuildForUpdate();
}

WidgetRef ProxyElement::build()
{
    return static_cast<const ProxyWidget &>(widget()).child();
}

InheritedElement::~InheritedElement()
{
    for (Element *dependent : m_dependents)
        std::erase(dependent->m_dependencies, this);
}

void InheritedElement::mount(Element *parent, Slot slot)
{
    Element::mount(parent, slot);
    // Visible to the subtree before it is built.
    auto map = std::make_shared<InheritedMap>(m_inherited ? *m_inherited : InheritedMap());
    const int key = widgetTypeKey(typeid(widget()));
    auto it = std::find_if(map->begin(), map->end(), [key](const auto &entry) { return entry.first == key; });
    if (it != map->end())
        it->second = this;
    else
        map->emplace_back(key, this);
    m_inherited = std::move(map);
    firstBuild();
}

void InheritedElement::unmount()
{
    for (Element *dependent : m_dependents)
        std::erase(dependent->m_dependencies, this);
    m_dependents.clear();
    ProxyElement::unmount();
}

void InheritedElement::updated(const ProxyWidget &oldWidget)
{
    if (static_cast<const InheritedWidget &>(widget()).updateShouldNotify(
            static_cast<const InheritedWidget &>(oldWidget))) {
        for (Element *dependent : m_dependents)
            dependent->didChangeDependencies();
    }
}

namespace {

void applyParentDataOrReport(const ParentDataWidget &widget, RenderObject &renderObject)
{
    if (widget.applyParentData(renderObject))
        return;
    FrameworkError::report(FrameworkErrorDetails{
        QStringLiteral("Incorrect use of ParentDataWidget. %1 widgets must be placed directly inside %2 widgets.")
            .arg(widget.typeName(), widget.debugTypicalAncestorWidgetClass()),
        QStringLiteral("widgets library"), QStringLiteral("while applying parent data")});
}

} // namespace

void ParentDataElement::applyParentData(const ParentDataWidget &parentDataWidget)
{
    applyParentDataBelow(this, parentDataWidget);
}

void ParentDataElement::applyParentDataBelow(const Element *element, const ParentDataWidget &parentDataWidget)
{
    // Down through single children without a visitor; the first render
    // object on each path takes the data.
    const auto apply = [&parentDataWidget](const Element *child) {
        while (child && child->m_shape == Shape::component)
            child = static_cast<const ComponentElement *>(child)->child();
        if (!child)
            return;
        if (child->m_shape != Shape::renderObject) {
            applyParentDataBelow(child, parentDataWidget);
            return;
        }
        if (RenderObject *renderObject = static_cast<const RenderObjectElement *>(child)->renderObject())
            applyParentDataOrReport(parentDataWidget, *renderObject);
    };
    if (element->m_shape == Shape::component)
        apply(static_cast<const ComponentElement *>(element)->child());
    else
        element->visitChildren(apply);
}

void ParentDataElement::updated(const ProxyWidget &oldWidget)
{
    applyParentData(static_cast<const ParentDataWidget &>(widget()));
}

// ------------------------------------------------------ RenderObjectElement

RenderObjectElement::RenderObjectElement(WidgetRef widget) : Element(std::move(widget))
{
    m_shape = Shape::renderObject;
}

RenderObjectElement::~RenderObjectElement() = default;

void RenderObjectElement::mount(Element *parent, Slot slot)
{
    Element::mount(parent, slot);
    if (!m_renderObject) {
        m_ownedRenderObject = static_cast<const RenderObjectWidget &>(widget()).createRenderObject(*this);
        m_renderObject = m_ownedRenderObject.get();
    }
    attachRenderObject(slot);
    clearDirty();
}

void RenderObjectElement::update(WidgetRef newWidget)
{
    Element::update(std::move(newWidget));
    if (m_renderObject)
        static_cast<const RenderObjectWidget &>(widget()).updateRenderObject(*this, *m_renderObject);
}

void RenderObjectElement::performRebuild()
{
    if (m_renderObject)
        static_cast<const RenderObjectWidget &>(widget()).updateRenderObject(*this, *m_renderObject);
}

void RenderObjectElement::unmount()
{
    Element::unmount();
}

void RenderObjectElement::attachRenderObject(Slot slot)
{
    Element::updateSlot(slot);
    m_ancestor = nullptr;
    for (Element *e = parent(); e; e = e->parent()) {
        if (e->m_shape == Shape::renderObject) {
            m_ancestor = static_cast<RenderObjectElement *>(e);
            break;
        }
    }
    if (m_ancestor && m_renderObject)
        m_ancestor->insertRenderObjectChild(m_renderObject, slot);
    // Parent data widgets between us and the ancestor apply their data.
    for (Element *e = parent(); e && e != m_ancestor; e = e->parent()) {
        if (m_renderObject && e->widget().isParentData())
            applyParentDataOrReport(static_cast<const ParentDataWidget &>(e->widget()), *m_renderObject);
    }
}

void RenderObjectElement::detachRenderObject()
{
    if (m_ancestor && m_renderObject)
        m_ancestor->removeRenderObjectChild(m_renderObject, slot());
    m_ancestor = nullptr;
}

void RenderObjectElement::updateSlot(Slot newSlot)
{
    const Slot oldSlot = slot();
    Element::updateSlot(newSlot);
    if (m_ancestor && m_renderObject)
        m_ancestor->moveRenderObjectChild(m_renderObject, oldSlot, newSlot);
}

// ------------------------------------------- single and multi child elements

void SingleChildRenderObjectElement::mount(Element *parent, Slot slot)
{
    RenderObjectElement::mount(parent, slot);
    m_child = updateChild(nullptr, static_cast<const SingleChildRenderObjectWidget &>(widget()).child(), Slot{});
}

void SingleChildRenderObjectElement::update(WidgetRef newWidget)
{
    RenderObjectElement::update(std::move(newWidget));
    m_child = updateChild(std::move(m_child), static_cast<const SingleChildRenderObjectWidget &>(widget()).child(),
                          Slot{});
}

void SingleChildRenderObjectElement::unmount()
{
    if (m_child) {
        m_child->unmount();
        m_child.reset();
    }
    RenderObjectElement::unmount();
}

void SingleChildRenderObjectElement::visitChildren(const std::function<void(Element *)> &visitor) const
{
    if (m_child)
        visitor(m_child.get());
}

void SingleChildRenderObjectElement::insertRenderObjectChild(RenderObject *child, Slot)
{
    auto *parent = dynamic_cast<RenderBoxWithChild *>(renderObject());
    auto *box = dynamic_cast<RenderBox *>(child);
    if (parent && box)
        parent->setChild(box);
}

void SingleChildRenderObjectElement::removeRenderObjectChild(RenderObject *child, Slot)
{
    auto *parent = dynamic_cast<RenderBoxWithChild *>(renderObject());
    if (parent && parent->child() == child)
        parent->setChild(nullptr);
}

void MultiChildRenderObjectElement::mount(Element *parent, Slot slot)
{
    RenderObjectElement::mount(parent, slot);
    const auto &widgets = static_cast<const MultiChildRenderObjectWidget &>(widget()).children();
    Element *previous = nullptr;
    m_children.reserve(widgets.size());
    for (std::size_t i = 0; i < widgets.size(); ++i) {
        m_children.push_back(inflateWidget(widgets[i], Slot{int(i), previous}));
        previous = m_children.back().get();
    }
}

void MultiChildRenderObjectElement::update(WidgetRef newWidget)
{
    RenderObjectElement::update(std::move(newWidget));
    m_children = updateChildren(std::move(m_children),
                                static_cast<const MultiChildRenderObjectWidget &>(widget()).children());
}

void MultiChildRenderObjectElement::unmount()
{
    for (auto &child : m_children)
        child->unmount();
    m_children.clear();
    RenderObjectElement::unmount();
}

void MultiChildRenderObjectElement::visitChildren(const std::function<void(Element *)> &visitor) const
{
    for (const auto &child : m_children)
        visitor(child.get());
}

void MultiChildRenderObjectElement::insertRenderObjectChild(RenderObject *child, Slot slot)
{
    auto *parent = dynamic_cast<RenderBoxContainer *>(renderObject());
    auto *box = dynamic_cast<RenderBox *>(child);
    if (!parent || !box)
        return;
    auto *after = slot.previous ? dynamic_cast<RenderBox *>(slot.previous->findRenderObject()) : nullptr;
    parent->insert(box, after);
}

void MultiChildRenderObjectElement::moveRenderObjectChild(RenderObject *child, Slot, Slot newSlot)
{
    auto *parent = dynamic_cast<RenderBoxContainer *>(renderObject());
    auto *box = dynamic_cast<RenderBox *>(child);
    if (!parent || !box)
        return;
    auto *after = newSlot.previous ? dynamic_cast<RenderBox *>(newSlot.previous->findRenderObject()) : nullptr;
    parent->move(box, after);
}

void MultiChildRenderObjectElement::removeRenderObjectChild(RenderObject *child, Slot)
{
    if (auto *parent = dynamic_cast<RenderBoxContainer *>(renderObject()))
        if (auto *box = dynamic_cast<RenderBox *>(child))
            parent->remove(box);
}

} // namespace brevane::toolkit
