#pragma once

#include "models/vyk_ui_core/component/component_model.h"

#include <functional>
#include <map>
#include <string>

namespace brevane {

using ComponentFactory = std::function<ComponentPtr()>;

// The catalogue: name to factory of a new component of that kind. Tests and
// later kinds register more entries.
std::map<std::string, ComponentFactory> &componentList();
// The built-in entries alone, as componentList starts out.
std::map<std::string, ComponentFactory> builtInComponentList();
// Catalogue name to the name the editor shows.
const std::map<std::string, std::string> &componentFriendlyNames();
// A new component of a catalogue kind, or null for an unknown name.
ComponentPtr createCatalogueComponent(const std::string &name);

// Row, Column and Flex: a list holder along one axis.
class CFlexModel : public MultiHolder {
public:
    using MultiHolder::MultiHolder;
    Axis direction() const override = 0;
    std::shared_ptr<const toolkit::Widget> create(toolkit::Element &context) override;
};

class CRow : public CFlexModel {
public:
    CRow();
    Axis direction() const override { return Axis::horizontal; }
};

class CColumn : public CFlexModel {
public:
    CColumn();
    Axis direction() const override { return Axis::vertical; }
};

class CFlex : public CFlexModel {
public:
    CFlex();
    Axis direction() const override;
    // Stored after the three flex parameters: direction (then spacing and
    // textBaseline, not built yet).
    std::span<const uint8_t> storedParameterPositions() const override;
};

class CContainer : public Holder {
public:
    CContainer();
    // Stored as padding, width, height, margin, alignment, decoration,
    // clipBehavior; only width and height are built yet.
    std::span<const uint8_t> storedParameterPositions() const override;
    std::shared_ptr<const toolkit::Widget> create(toolkit::Element &context) override;
};

class CSizedBox : public Holder {
public:
    CSizedBox();
    std::shared_ptr<const toolkit::Widget> create(toolkit::Element &context) override;
};

class CExpanded : public Holder {
public:
    CExpanded();
    std::shared_ptr<const toolkit::Widget> create(toolkit::Element &context) override;
};

class COffstage : public Holder {
public:
    COffstage();
    std::shared_ptr<const toolkit::Widget> create(toolkit::Element &context) override;
};

} // namespace brevane
