#pragma once

// Catalogue-shaped kinds for the tests: leaves, clickable holders, named
// slots and builders with the parameter shapes the catalogue uses.

#include "components/built_in/component_list.h"
#include "components/built_in/scroll_model.h"
#include "models/vyk_ui_core/component/component_model.h"
#include "models/vyk_ui_core/viewable.h"

namespace brevane::testing {

inline ParameterPtr textParameter(const char *name, const char *argument = nullptr)
{
    return std::make_shared<SimpleParameter>(name, "String", true,
                                             argument ? ParameterInfo::named(argument) : ParameterInfo::simple());
}

class TText : public Component {
public:
    TText()
        : Component("Text",
                    {textParameter("text"),
                     std::make_shared<ComplexParameter>(
                         std::vector<ParameterPtr>{
                             std::make_shared<SimpleParameter>("fontSize", "double", false,
                                                               ParameterInfo::named("fontSize", true)),
                             std::make_shared<SimpleParameter>("color", "Color", false,
                                                               ParameterInfo::named("color", true))},
                         std::string("style"), false, ParameterInfo::inner("TextStyle", "style", true))},
                    ComponentOptions{std::nullopt, ComponentDefaultParamConfig{true, true, true, true, false, false}, {}})
    {
    }
};

class TIcon : public Component {
public:
    TIcon() : Component("Icon", {textParameter("icon")}) {}
};

class TImageNetwork : public Component {
public:
    TImageNetwork() : Component("Image.network", {textParameter("url")}) {}
};

class TTextField : public Component, public Clickable {
public:
    TTextField() : Component("TextField", {textParameter("value", "initialValue")}), Clickable({"onChanged"}) {}
    Clickable *clickable() override { return this; }
    std::optional<BindableValue> bindableValue() const override
    {
        return BindableValue{0, "value", "onChanged", "String", std::nullopt};
    }
};

class TIconButton : public Component, public Clickable {
public:
    TIconButton() : Component("IconButton", {}), Clickable({"onPressed"})
    {
        auto icon = std::make_shared<ComponentParameter>(
            ParameterInfo::named("icon"), [] { return ComponentPtr(std::make_shared<TIcon>()); }, true);
        parameters.push_back(icon);
        m_icon = icon;
    }
    Clickable *clickable() override { return this; }
    void registerParameters() { addComponentParameters({m_icon}); }

private:
    std::shared_ptr<ComponentParameter> m_icon;
};

class TElevatedButton : public Holder, public Clickable {
public:
    TElevatedButton()
        : Holder("ElevatedButton", {},
                 ComponentOptions{std::nullopt, std::nullopt,
                                  {{"child", [] { return RequiredDefaultValue::one(std::make_shared<TText>()); }}}}),
          Clickable({"onPressed", "onLongPress"})
    {
    }
    Clickable *clickable() override { return this; }
};

class TScaffold : public CustomNamedHolder {
public:
    TScaffold()
        : CustomNamedHolder("Scaffold", {}, {"appBar", "body", "floatingActionButton"}, {"persistentFooterButtons"})
    {
    }
};

class TAppBar : public CustomNamedHolder {
public:
    TAppBar() : CustomNamedHolder("AppBar", {}, {"title", "leading"}, {"actions"}) {}
};

class TSwitchListTile : public CustomNamedHolder {
public:
    TSwitchListTile()
        : CustomNamedHolder("SwitchListTile", {}, {"title", "subtitle"}, {},
                            ComponentOptions{std::nullopt, std::nullopt,
                                             {{"title", [] { return RequiredDefaultValue::one(std::make_shared<TText>()); }}}})
    {
    }
};

class TNavigationBar : public CustomNamedHolder {
public:
    TNavigationBar()
        : CustomNamedHolder("NavigationBar", {}, {}, {"destinations"},
                            ComponentOptions{std::nullopt, std::nullopt,
                                             {{"destinations", [] {
                                                   return RequiredDefaultValue::list(
                                                       {std::make_shared<TIcon>(), std::make_shared<TIcon>()});
                                               }}}})
    {
    }
};

inline ParameterPtr shrinkWrapParameter()
{
    return std::make_shared<BooleanParameter>("shrinkWrap", ParameterInfo::named("shrinkWrap", true), true, false);
}

// Box scroll views answer their axis and shrink-wrap from their parameters.
class TScroll : public CScrollModel {
public:
    explicit TScroll(Component *self) : m_self(*self) {}
    bool shrinkWrap() const override
    {
        for (auto &p : m_self.parameters)
            if (p->idName() == "shrinkwrap")
                return p->compiler.code == "true";
        return false;
    }
    Axis direction() const override
    {
        for (auto &p : m_self.parameters)
            if (p->idName() == "scrolldirection")
                return p->compiler.code == "Axis.horizontal" ? Axis::horizontal : Axis::vertical;
        return Axis::vertical;
    }

private:
    Component &m_self;
};

class TListViewBuilder : public BuilderComponent, public TScroll {
public:
    TListViewBuilder()
        : BuilderComponent("ListView.builder",
                           {textParameter("itemCount", "itemCount"), shrinkWrapParameter(),
                            textParameter("scrollDirection", "scrollDirection")},
                           {"itemBuilder"}, {},
                           {{"itemBuilder", SlotFunction{"itemBuilder", {{"context", "dynamic"}, {"index", "int"}}, {}}}}),
          TScroll(static_cast<Component *>(this))
    {
    }
};

class TListView : public MultiHolder, public TScroll {
public:
    TListView()
        : MultiHolder("ListView", {shrinkWrapParameter(), textParameter("scrollDirection", "scrollDirection")}),
          TScroll(static_cast<Component *>(this))
    {
    }
    Axis direction() const override { return TScroll::direction(); }
};

class TSingleChildScrollView : public Holder, public TScroll {
public:
    TSingleChildScrollView() : Holder("SingleChildScrollView", {}), TScroll(static_cast<Component *>(this)) {}
};

class TCustomScrollView : public MultiHolder, public CScrollModel {
public:
    TCustomScrollView() : MultiHolder("CustomScrollView", {}) {}
    bool isBoxScroll() const override { return false; }
};

// Kinds whose layout role comes from their name alone.
inline void registerNamedKinds()
{
    for (const char *leaf : {"Spacer", "SliverList", "SliverAppBar"})
        componentList()[leaf] = [n = std::string(leaf)] { return std::make_shared<Component>(n, std::vector<ParameterPtr>{}); };
    for (const char *multi : {"Stack", "IndexedStack", "Wrap", "PageView"})
        componentList()[multi] = [n = std::string(multi)] { return ComponentPtr(std::make_shared<MultiHolder>(n, std::vector<ParameterPtr>{})); };
    for (const char *single : {"Positioned", "IntrinsicHeight", "AspectRatio", "FittedBox", "SliverToBoxAdapter", "Flexible", "Padding", "Center"})
        componentList()[single] = [n = std::string(single)] { return ComponentPtr(std::make_shared<Holder>(n, std::vector<ParameterPtr>{})); };
}

class TForLoop : public BuilderComponent {
public:
    TForLoop()
        : BuilderComponent("ForLoop", {}, {"itemBuilder"}, {},
                           {{"itemBuilder", SlotFunction{"itemBuilder", {{"index", "int"}}, {}, "void"}}})
    {
    }
};

// A page-like owner for the tests.
class TestViewable : public Viewable {
public:
    explicit TestViewable(std::string name = "Home Page") : m_name(std::move(name)) {}
    std::string viewableId() const override { return "page-" + m_name; }
    std::string viewableName() const override { return m_name; }

private:
    std::string m_name;
};

template<typename T>
void registerKind(const std::string &name)
{
    componentList()[name] = [] { return ComponentPtr(std::make_shared<T>()); };
}

inline void registerTestKinds()
{
    registerKind<TText>("Text");
    registerKind<TIcon>("Icon");
    registerKind<TImageNetwork>("Image.network");
    registerKind<TTextField>("TextField");
    componentList()["IconButton"] = [] {
        auto b = std::make_shared<TIconButton>();
        b->registerParameters();
        return ComponentPtr(b);
    };
    registerKind<TElevatedButton>("ElevatedButton");
    registerKind<TScaffold>("Scaffold");
    registerKind<TAppBar>("AppBar");
    registerKind<TSwitchListTile>("SwitchListTile");
    registerKind<TNavigationBar>("NavigationBar");
    registerKind<TListViewBuilder>("ListView.builder");
    registerKind<TForLoop>("ForLoop");
    registerKind<TListView>("ListView");
    registerKind<TSingleChildScrollView>("SingleChildScrollView");
    registerKind<TCustomScrollView>("CustomScrollView");
    registerNamedKinds();
}

template<typename T = Component>
std::shared_ptr<T> make(const std::string &name)
{
    registerTestKinds();
    return std::dynamic_pointer_cast<T>(createCatalogueComponent(name));
}

} // namespace brevane::testing
