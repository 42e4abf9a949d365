#pragma once

#include "models/vyk_ui_core/component/component_model.h"

#include <optional>
#include <string>

namespace brevane {

enum class AxisBound { bounded, unbounded, unknown };

enum class ParentKind {
    flexVertical,
    flexHorizontal,
    wrap,
    stack,
    indexedStack,
    scrollableVertical,
    scrollableHorizontal,
    sliverHost,
    scaffoldSlot,
    other,
};

// How the ancestors constrain one component's width and height.
struct ConstraintContext {
    AxisBound width = AxisBound::bounded;
    AxisBound height = AxisBound::bounded;
    ParentKind parentKind = ParentKind::other;
    bool inVerticalScrollable = false;
    bool inHorizontalScrollable = false;

    static ConstraintContext root() { return {}; }
    ConstraintContext copyWith(ParentKind kind, std::optional<AxisBound> newWidth = {},
                               std::optional<AxisBound> newHeight = {}, std::optional<bool> vertical = {},
                               std::optional<bool> horizontal = {}) const
    {
        return {newWidth.value_or(width), newHeight.value_or(height), kind,
                vertical.value_or(inVerticalScrollable), horizontal.value_or(inHorizontalScrollable)};
    }
    bool operator==(const ConstraintContext &) const = default;
};

// The context of a child in the named slot of a parent with the given context.
ConstraintContext contextForChild(const ComponentPtr &child, const ComponentPtr &parent,
                                  const ConstraintContext &parentContext, const std::string &slot);

} // namespace brevane
