#pragma once

#include "common/json.h"
#include "models/paint/vyk_paint_obj.h"

#include <memory>

namespace brevane {

class Component;

// The paint objects a component draws above its painter. A linked copy of
// the component holds the same list object, so an object added through
// either is seen by both; a deep copy holds copies of the objects.
class VykPainter {
public:
    virtual ~VykPainter() = default;

    // The mixin of a component that draws paint objects; null otherwise.
    static VykPainter *of(Component &component);

    // The objects' JSON in order (an empty list when there are none).
    Json paintObjectsJson() const;
    // Appends the objects of a stored list. Entries may be documents or,
    // as older documents keep them, base64 texts of documents. Throws
    // AppException for an entry that is neither, or an unknown kind; the
    // list is then left as it was.
    void readPaintObjects(const Json &list);
    // Base64 text of an object's JSON, one byte per character, to the
    // object (the older code form).
    static PaintObjPtr paintObjFromBase64(const std::string &text);
    // A deep copy gets its own list of copies; a linked copy the same list.
    void copyPaintObjectsInto(VykPainter &copy, bool deepClone) const;

    std::shared_ptr<PaintObjList> paintObjects = std::make_shared<PaintObjList>();
};

} // namespace brevane
