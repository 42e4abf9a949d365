#pragma once

#include "components/built_in/component_list.h"

namespace brevane {

// Marks the catalogue's scroll components (list and grid views, the single
// child scroll view, the sliver host). Box scroll views answer their own
// axis and shrink-wrap flag; the layout analysis reads them.
class CScrollModel {
public:
    virtual ~CScrollModel() = default;
    // False for the sliver host, whose axis and shrink-wrap are not its own.
    virtual bool isBoxScroll() const { return true; }
    virtual Axis direction() const { return Axis::vertical; }
    virtual bool shrinkWrap() const { return false; }
};

} // namespace brevane
