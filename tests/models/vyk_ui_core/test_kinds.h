#pragma once

// Catalogue-shaped kinds for the tests: leaves, clickable holders, named
// slots and builders with the parameter shapes the catalogue uses.

#include "components/built_in/component_list.h"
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

class TListViewBuilder : public BuilderComponent {
public:
    TListViewBuilder()
        : BuilderComponent("ListView.builder", {textParameter("itemCount", "itemCount")}, {"itemBuilder"}, {},
                           {{"itemBuilder", SlotFunction{"itemBuilder", {{"context", "dynamic"}, {"index", "int"}}, {}}}})
    {
    }
};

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
}

template<typename T = Component>
std::shared_ptr<T> make(const std::string &name)
{
    registerTestKinds();
    return std::dynamic_pointer_cast<T>(createCatalogueComponent(name));
}

} // namespace brevane::testing
