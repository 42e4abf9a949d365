#pragma once

#include "toolkit/foundation/key.h"
#include "toolkit/painting/basic_types.h"

#include <QtCore/QString>

#include <functional>
#include <memory>
#include <typeindex>
#include <unordered_map>
#include <unordered_set>
#include <vector>

namespace brevane::toolkit {

class BuildOwner;
class Element;
class InheritedElement;
class RenderObject;
class RenderBox;
class State;
class Widget;

using WidgetRef = std::shared_ptr<const Widget>;
using WidgetList = std::vector<WidgetRef>;
// A widget's handle to its place in the tree.
using BuildContext = Element;

// A small number per widget class, the same wherever the class is looked
// up; inherited widgets are found by it without hashing type names.
int widgetTypeKey(const std::type_info &type);
template<typename T>
int inheritedTypeKey()
{
    static const int key = widgetTypeKey(typeid(T));
    return key;
}

// An immutable description of part of the interface. Widgets are shared and
// never change; the element tree keeps what lives across rebuilds.
class Widget : public std::enable_shared_from_this<Widget> {
public:
    explicit Widget(Key key = {}) : m_key(std::move(key)) {}
    virtual ~Widget() = default;
    Widget(const Widget &) = delete;
    Widget &operator=(const Widget &) = delete;

    const Key &key() const { return m_key; }
    virtual std::unique_ptr<Element> createElement() const = 0;
    // The class name, as diagnostics and finders show it.
    virtual QString typeName() const;
    // Whether this is a ParentDataWidget (asked on hot paths, where a
    // dynamic_cast costs too much).
    virtual bool isParentData() const { return false; }

    // An element showing `oldWidget` can show `newWidget` instead when both
    // are of the same class and have equal keys.
    static bool canUpdate(const Widget &oldWidget, const Widget &newWidget)
    {
        return typeid(oldWidget) == typeid(newWidget) && oldWidget.m_key == newWidget.m_key;
    }

    WidgetRef ref() const { return shared_from_this(); }

private:
    Key m_key;
};

// Where a child sits in its parent: its index and the element before it.
struct Slot {
    int index = 0;
    Element *previous = nullptr;
    bool operator==(const Slot &) const = default;
};

// An instance of a widget at a place in the tree.
class Element {
public:
    explicit Element(WidgetRef widget);
    virtual ~Element();
    Element(const Element &) = delete;
    Element &operator=(const Element &) = delete;

    const Widget &widget() const { return *m_widget; }
    const WidgetRef &widgetRef() const { return m_widget; }
    Element *parent() const { return m_parent; }
    BuildOwner *owner() const { return m_owner; }
    int depth() const { return m_depth; }
    const Slot &slot() const { return m_slot; }
    bool mounted() const { return m_mounted; }
    bool dirty() const { return m_dirty; }

    virtual void visitChildren(const std::function<void(Element *)> &visitor) const {}
    void visitAncestorElements(const std::function<bool(Element *)> &visitor) const;

    // The nearest render object at or below this element.
    RenderObject *findRenderObject() const;
    // The size of that render object when it is a laid-out box.
    Size size() const;

    void markNeedsBuild();
    void rebuild();

    // Inherited widgets: the nearest ancestor of exact type T; this element
    // rebuilds when it changes.
    template<typename T>
    const T *dependOnInheritedWidgetOfExactType()
    {
        InheritedElement *e = inheritedElementOf(inheritedTypeKey<T>());
        return e ? static_cast<const T *>(dependOnInheritedElement(e)) : nullptr;
    }
    // Same without a dependency.
    template<typename T>
    const T *getInheritedWidgetOfExactType() const
    {
        InheritedElement *e = inheritedElementOf(inheritedTypeKey<T>());
        return e ? static_cast<const T *>(inheritedWidgetOf(e)) : nullptr;
    }
    template<typename T>
    const T *findAncestorWidgetOfExactType() const
    {
        const T *found = nullptr;
        visitAncestorElements([&found](Element *e) {
            if (typeid(e->widget()) == typeid(T)) {
                found = static_cast<const T *>(&e->widget());
                return false;
            }
            return true;
        });
        return found;
    }
    template<typename S>
    S *findAncestorStateOfType() const
    {
        S *found = nullptr;
        visitAncestorElements([&found](Element *e) {
            if (auto *s = dynamic_cast<S *>(e->stateOrNull())) {
                found = s;
                return false;
            }
            return true;
        });
        return found;
    }

    // Called when an inherited widget this element depends on changed.
    virtual void didChangeDependencies();

    // Lifecycle, driven by the parent element.
    virtual void mount(Element *parent, Slot slot);
    virtual void update(WidgetRef newWidget);
    virtual void unmount();
    // Removes this subtree's render objects from the render tree.
    virtual void detachRenderObject();
    virtual void attachRenderObject(Slot slot);
    void updateSlotForChild(Element *child, Slot newSlot);
    virtual void updateSlot(Slot newSlot) { m_slot = newSlot; }
    virtual State *stateOrNull() const { return nullptr; }

protected:
    virtual void performRebuild() {}
    void clearDirty() { m_dirty = false; }
    // Rebuilds now, for a parent that hands this element a new widget: no
    // trip through the owner's dirty list.
    void rebuildForUpdate()
    {
        m_dirty = true;
        rebuild();
    }
    // For the root, which has no parent to take the owner from.
    void setOwner(BuildOwner *owner) { m_owner = owner; }

    // The core of reconciliation: reuses `child` for `newWidget` when it can,
    // otherwise replaces it; a null widget removes the child.
    std::unique_ptr<Element> updateChild(std::unique_ptr<Element> child, const WidgetRef &newWidget, Slot newSlot);
    // Keyed update of a child list.
    std::vector<std::unique_ptr<Element>> updateChildren(std::vector<std::unique_ptr<Element>> oldChildren,
                                                         const WidgetList &newWidgets);
    std::unique_ptr<Element> inflateWidget(const WidgetRef &widget, Slot slot);
    void deactivateChild(std::unique_ptr<Element> child);

private:
    friend class BuildOwner;
    friend class InheritedElement;
    friend class ParentDataElement;
    friend class RenderObjectElement;
    InheritedElement *inheritedElementOf(int typeKey) const;
    const Widget *dependOnInheritedElement(InheritedElement *ancestor);
    static const Widget *inheritedWidgetOf(InheritedElement *element);

protected:
    // What the tree walks need to know of an element's class, without a
    // dynamic_cast: component elements have at most one child, render
    // object elements end the search for a render object.
    enum class Shape : unsigned char { other, component, renderObject };
    Shape m_shape = Shape::other;

    // The nearest inherited element of every class above, shared down the
    // tree and copied only where an inherited element adds itself.
    using InheritedMap = std::vector<std::pair<int, InheritedElement *>>;
    std::shared_ptr<const InheritedMap> m_inherited;

private:
    WidgetRef m_widget;
    Element *m_parent = nullptr;
    BuildOwner *m_owner = nullptr;
    int m_depth = 0;
    Slot m_slot;
    bool m_mounted = false;
    bool m_dirty = true;
    // Few per element: a scan beats hashing on every lookup.
    std::vector<InheritedElement *> m_dependencies;
};

// Schedules and runs rebuilds of dirty elements, parents first.
class BuildOwner {
public:
    BuildOwner() = default;
    ~BuildOwner();

    std::function<void()> onBuildScheduled;
    void scheduleBuildFor(Element *element);
    // Rebuilds every dirty element (after running `callback`).
    void buildScope(const std::function<void()> &callback = {});
    bool hasDirtyElements() const { return !m_dirty.empty(); }

    static Element *elementForGlobalKey(const Key &key);

private:
    friend class Element;
    void forget(Element *element);
    static void registerGlobalKey(const Key &key, Element *element);
    static void unregisterGlobalKey(const Key &key, Element *element);

    std::vector<Element *> m_dirty;
    bool m_building = false;
};

// ----------------------------------------------------------------- widgets

// A widget built from other widgets, without state.
class StatelessWidget : public Widget {
public:
    using Widget::Widget;
    virtual WidgetRef build(BuildContext &context) const = 0;
    std::unique_ptr<Element> createElement() const override;
};

// A widget whose State lives across rebuilds.
class StatefulWidget : public Widget {
public:
    using Widget::Widget;
    virtual std::unique_ptr<State> createState() const = 0;
    std::unique_ptr<Element> createElement() const override;
};

class StatefulElement;

// The mutable part of a StatefulWidget, kept by its element.
class State {
public:
    virtual ~State() = default;
    virtual void initState() {}
    virtual void didUpdateWidgetBase(const Widget &oldWidget) {}
    virtual void didChangeDependencies() {}
    virtual void deactivate() {}
    virtual void dispose() {}
    virtual WidgetRef build(BuildContext &context) = 0;

    // Runs `fn` and schedules a rebuild. After dispose it only reports.
    void setState(const std::function<void()> &fn = {});
    bool mounted() const { return m_element != nullptr; }
    BuildContext &context() const;
    const Widget &widgetBase() const { return *m_widget; }

private:
    friend class StatefulElement;
    StatefulElement *m_element = nullptr;
    WidgetRef m_widget;
};

// A State that knows its widget's class.
template<typename W>
class StateOf : public State {
public:
    const W &widget() const { return static_cast<const W &>(widgetBase()); }
    virtual void didUpdateWidget(const W &oldWidget) {}

private:
    void didUpdateWidgetBase(const Widget &oldWidget) final { didUpdateWidget(static_cast<const W &>(oldWidget)); }
};

// A widget with one child that it does not build itself.
class ProxyWidget : public Widget {
public:
    ProxyWidget(Key key, WidgetRef child) : Widget(std::move(key)), m_child(std::move(child)) {}
    const WidgetRef &child() const { return m_child; }

private:
    WidgetRef m_child;
};

// Data for the subtree below, found by type; dependents rebuild when
// updateShouldNotify says so.
class InheritedWidget : public ProxyWidget {
public:
    using ProxyWidget::ProxyWidget;
    virtual bool updateShouldNotify(const InheritedWidget &oldWidget) const = 0;
    std::unique_ptr<Element> createElement() const override;
};

// Sets parent data (flex factor, position ...) on the render object below.
class ParentDataWidget : public ProxyWidget {
public:
    using ProxyWidget::ProxyWidget;
    // Writes the data; false when the render object's parent data is of the
    // wrong kind (the widget is used under the wrong parent).
    virtual bool applyParentData(RenderObject &renderObject) const = 0;
    // The widget this must sit under, for the error message.
    virtual QString debugTypicalAncestorWidgetClass() const = 0;
    std::unique_ptr<Element> createElement() const override;
    bool isParentData() const final { return true; }
};

// A widget configuring a render object.
class RenderObjectWidget : public Widget {
public:
    using Widget::Widget;
    virtual std::unique_ptr<RenderObject> createRenderObject(BuildContext &context) const = 0;
    virtual void updateRenderObject(BuildContext &context, RenderObject &renderObject) const {}
};

class LeafRenderObjectWidget : public RenderObjectWidget {
public:
    using RenderObjectWidget::RenderObjectWidget;
    std::unique_ptr<Element> createElement() const override;
};

class SingleChildRenderObjectWidget : public RenderObjectWidget {
public:
    SingleChildRenderObjectWidget(Key key, WidgetRef child)
        : RenderObjectWidget(std::move(key)), m_child(std::move(child)) {}
    const WidgetRef &child() const { return m_child; }
    std::unique_ptr<Element> createElement() const override;

private:
    WidgetRef m_child;
};

class MultiChildRenderObjectWidget : public RenderObjectWidget {
public:
    MultiChildRenderObjectWidget(Key key, WidgetList children);
    const WidgetList &children() const { return m_children; }
    std::unique_ptr<Element> createElement() const override;

private:
    WidgetList m_children;
};

// ---------------------------------------------------------------- elements

class ComponentElement : public Element {
public:
    explicit ComponentElement(WidgetRef widget) : Element(std::move(widget)) { m_shape = Shape::component; }
    void mount(Element *parent, Slot slot) override;
    void visitChildren(const std::function<void(Element *)> &visitor) const override;
    void unmount() override;
    Element *child() const { return m_child.get(); }

protected:
    virtual WidgetRef build() = 0;
    void performRebuild() override;
    virtual void firstBuild() { rebuild(); }

private:
    std::unique_ptr<Element> m_child;
};

class StatelessElement : public ComponentElement {
public:
    using ComponentElement::ComponentElement;
    void update(WidgetRef newWidget) override;

protected:
    WidgetRef build() override;
};

class StatefulElement : public ComponentElement {
public:
    explicit StatefulElement(WidgetRef widget);
    ~StatefulElement() override;
    State &state() const { return *m_state; }
    State *stateOrNull() const override { return m_state.get(); }
    void update(WidgetRef newWidget) override;
    void unmount() override;
    void didChangeDependencies() override;

protected:
    WidgetRef build() override;
    void firstBuild() override;

private:
    std::unique_ptr<State> m_state;
    bool m_didChangeDependencies = false;
};

class ProxyElement : public ComponentElement {
public:
    using ComponentElement::ComponentElement;
    void update(WidgetRef newWidget) override;

protected:
    WidgetRef build() override;
    virtual void updated(const ProxyWidget &oldWidget) {}
};

class InheritedElement : public ProxyElement {
public:
    using ProxyElement::ProxyElement;
    ~InheritedElement() override;
    void mount(Element *parent, Slot slot) override;
    void unmount() override;
    void addDependent(Element *dependent) { m_dependents.insert(dependent); }
    void removeDependent(Element *dependent) { m_dependents.erase(dependent); }

protected:
    void updated(const ProxyWidget &oldWidget) override;

private:
    std::unordered_set<Element *> m_dependents;
};

class ParentDataElement : public ProxyElement {
public:
    using ProxyElement::ProxyElement;
    // Applies this widget's data to the render objects below it.
    void applyParentData(const ParentDataWidget &widget);

protected:
    void updated(const ProxyWidget &oldWidget) override;

private:
    static void applyParentDataBelow(const Element *element, const ParentDataWidget &widget);
};

class RenderObjectElement : public Element {
public:
    explicit RenderObjectElement(WidgetRef widget);
    ~RenderObjectElement() override;
    RenderObject *renderObject() const { return m_renderObject; }
    void mount(Element *parent, Slot slot) override;
    void update(WidgetRef newWidget) override;
    void unmount() override;
    void attachRenderObject(Slot slot) override;
    void detachRenderObject() override;
    void updateSlot(Slot newSlot) override;

    virtual void insertRenderObjectChild(RenderObject *child, Slot slot) {}
    virtual void moveRenderObjectChild(RenderObject *child, Slot oldSlot, Slot newSlot) {}
    virtual void removeRenderObjectChild(RenderObject *child, Slot slot) {}

protected:
    void performRebuild() override;
    // For roots whose render object lives elsewhere.
    void adoptExternalRenderObject(RenderObject *renderObject) { m_renderObject = renderObject; }
    RenderObjectElement *ancestorRenderObjectElement() const { return m_ancestor; }

private:
    std::unique_ptr<RenderObject> m_ownedRenderObject;
    RenderObject *m_renderObject = nullptr;
    RenderObjectElement *m_ancestor = nullptr;
};

class LeafRenderObjectElement : public RenderObjectElement {
public:
    using RenderObjectElement::RenderObjectElement;
};

class SingleChildRenderObjectElement : public RenderObjectElement {
public:
    using RenderObjectElement::RenderObjectElement;
    void mount(Element *parent, Slot slot) override;
    void update(WidgetRef newWidget) override;
    void unmount() override;
    void visitChildren(const std::function<void(Element *)> &visitor) const override;
    void insertRenderObjectChild(RenderObject *child, Slot slot) override;
    void removeRenderObjectChild(RenderObject *child, Slot slot) override;

private:
    std::unique_ptr<Element> m_child;
};

class MultiChildRenderObjectElement : public RenderObjectElement {
public:
    using RenderObjectElement::RenderObjectElement;
    void mount(Element *parent, Slot slot) override;
    void update(WidgetRef newWidget) override;
    void unmount() override;
    void visitChildren(const std::function<void(Element *)> &visitor) const override;
    void insertRenderObjectChild(RenderObject *child, Slot slot) override;
    void moveRenderObjectChild(RenderObject *child, Slot oldSlot, Slot newSlot) override;
    void removeRenderObjectChild(RenderObject *child, Slot slot) override;

private:
    std::vector<std::unique_ptr<Element>> m_children;
};

// Reports a failed build and gives the widget shown in its place.
WidgetRef reportBuildError(const Element &element, const std::exception &error);

} // namespace brevane::toolkit
