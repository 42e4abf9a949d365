#include "components/built_in/component_list.h"

#include "components/built_in/app_structure.h"
#include "components/built_in/data_loader.h"
#include "components/built_in/custom_paint.h" // paint7
#include "parameter/parameters.h"

namespace brevane {
namespace {

ParameterPtr choice(const std::string &name, const std::string &cls, std::vector<std::string> values,
                    const std::string &defaultKey)
{
    std::vector<std::pair<std::string, std::string>> options;
    for (const auto &v : values)
        options.emplace_back(v, cls + "." + v);
    return std::make_shared<ChoiceValueParameter>(defaultKey, name, std::move(options), true,
                                                  ParameterInfo::named(name, true, cls + "." + defaultKey));
}

// ---- perf: the catalogue's own parameters are built once per kind and
// copied for each component read; a copy shares the option lists.
std::vector<ParameterPtr> clones(const std::vector<ParameterPtr> &prototypes)
{
    std::vector<ParameterPtr> out;
    out.reserve(prototypes.size());
    for (const auto &p : prototypes)
        out.push_back(p->cloneParameter());
    return out;
}
// ---- end perf

std::vector<ParameterPtr> buildFlexParameters()
{
    return {choice("mainAxisAlignment", "MainAxisAlignment",
                   {"start", "end", "center", "spaceBetween", "spaceAround", "spaceEvenly"}, "start"),
            choice("crossAxisAlignment", "CrossAxisAlignment", {"start", "end", "center", "stretch", "baseline"},
                   "center"),
            choice("mainAxisSize", "MainAxisSize", {"min", "max"}, "max")};
}

std::vector<ParameterPtr> flexParameters()
{
    static const std::vector<ParameterPtr> prototypes = buildFlexParameters();
    return clones(prototypes);
}

ParameterPtr sizeParameter(const char *argument, const char *display)
{
    auto p = std::make_shared<SimpleParameter>(argument, "double", false, ParameterInfo::named(argument, true));
    p->withDisplayName(display);
    return p;
}

template<typename T>
void add(std::map<std::string, ComponentFactory> &list, const std::string &name)
{
    list[name] = [] { return std::static_pointer_cast<Component>(std::make_shared<T>()); };
}

} // namespace

CRow::CRow() : CFlexModel("Row", flexParameters()) {}
CColumn::CColumn() : CFlexModel("Column", flexParameters()) {}

CFlex::CFlex() : CFlexModel("Flex", [] {
    auto params = flexParameters();
    params.insert(params.begin(), choice("direction", "Axis", {"horizontal", "vertical"}, "horizontal"));
    return params;
}())
{
}

std::span<const uint8_t> CFlex::storedParameterPositions() const
{
    static constexpr uint8_t positions[] = {3, 0, 1, 2};
    return positions;
}

std::span<const uint8_t> CContainer::storedParameterPositions() const
{
    static constexpr uint8_t positions[] = {1, 2};
    return positions;
}

Axis CFlex::direction() const
{
    auto *p = dynamic_cast<ChoiceValueParameter *>(parameters.front().get());
    if (p && p->selectedKey.is_string() && p->selectedKey.get<std::string>() == "vertical")
        return Axis::vertical;
    return Axis::horizontal;
}

// The width and height of the sized kinds.
static std::vector<ParameterPtr> sizeParameters()
{
    static const std::vector<ParameterPtr> prototypes{sizeParameter("width", "W"), sizeParameter("height", "H")};
    return clones(prototypes);
}

CContainer::CContainer()
    : Holder("Container", sizeParameters(),
             ComponentOptions{std::nullopt, ComponentDefaultParamConfig{true, false, false, true, true, true}, {}})
{
}

CSizedBox::CSizedBox() : Holder("SizedBox", sizeParameters()) {}

CExpanded::CExpanded()
    : Holder("Expanded",
             {std::make_shared<SimpleParameter>("flex", "int", true, ParameterInfo::named("flex", true, "1"),
                                                std::string("1"))})
{
}

COffstage::COffstage()
    : Holder("Offstage", {std::make_shared<BooleanParameter>("offstage", ParameterInfo::named("offstage", true),
                                                             true, true)})
{
}

std::map<std::string, ComponentFactory> &componentList()
{
    static std::map<std::string, ComponentFactory> list = builtInComponentList();
    return list;
}

std::map<std::string, ComponentFactory> builtInComponentList()
{
    std::map<std::string, ComponentFactory> l;
    add<CContainer>(l, "Container");
    add<CColumn>(l, "Column");
    add<CRow>(l, "Row");
    add<CFlex>(l, "Flex");
    add<CSizedBox>(l, "SizedBox");
    add<CExpanded>(l, "Expanded");
    add<COffstage>(l, "Offstage");
    add<CMaterialApp>(l, "MaterialApp");
    add<CScaffold>(l, "Scaffold");
    // ---- data loaders
    addDataLoaderKinds(l);
    // ---- end of data loaders
    // ---- paint7
    add<CCustomPaint>(l, "CustomPaint");
    // ---- end paint7
    return l;
}

const std::map<std::string, std::string> &componentFriendlyNames()
{
    static const std::map<std::string, std::string> names = {
        {"Container", "Container"}, {"Column", "Column"},     {"Row", "Row"},         {"Flex", "Flex"},
        {"SizedBox", "Sized Box"},  {"Expanded", "Expanded"}, {"Offstage", "Offstage"}, {"Scaffold", "Screen"},
        // ---- data loaders
        {"DataLoaderWidget", "Data Loader"}, {"CollectionsLoader", "Collections Loader"},
        // ---- end of data loaders
        {"CustomPaint", "Custom Drawing Area"}, // paint7
    };
    return names;
}

ComponentPtr createCatalogueComponent(const std::string &name)
{
    auto &list = componentList();
    auto it = list.find(name);
    if (it == list.end() || !it->second)
        return nullptr;
    return it->second();
}

} // namespace brevane
