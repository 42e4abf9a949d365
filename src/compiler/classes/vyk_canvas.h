#pragma once

// The language's Canvas and Size: what a custom painter's "paint" function
// receives. A Canvas instance draws on a host surface that is valid only
// while the painter runs; the interpreter itself knows nothing of the
// toolkit, which implements the surface.

#include "compiler/processor/value.h"
#include "compiler/vyk_converter.h"

#include <memory>

namespace brevane {

class Processor;
class VykClass;

// The host's drawing target, in the host values of the interpreter.
class VykCanvasSurface {
public:
    virtual ~VykCanvasSurface() = default;
    virtual void drawRect(const HostRect &rect, const HostPaint &paint) = 0;
    virtual void drawOval(const HostRect &rect, const HostPaint &paint) = 0;
    virtual void drawColor(const HostColor &color) = 0;
    virtual void save() = 0;
    virtual void restore() = 0;
    virtual void translate(double dx, double dy) = 0;
    virtual void rotate(double radians) = 0;
    virtual void scale(double sx, double sy) = 0;
};

// Ties a Canvas instance to its surface; the painter detaches it when the
// paint ends, so a canvas kept by user code draws nothing later.
struct VykCanvasHandle {
    VykCanvasSurface *surface = nullptr;
};

// A Canvas instance drawing on `handle`'s surface.
vyk::Value newCanvasInstance(Processor *scope, const std::shared_ptr<VykCanvasHandle> &handle);
// A Size instance of the given width and height.
vyk::Value newSizeInstance(Processor *scope, double width, double height);

// The built-in class tables (registered with the other built-in classes).
std::shared_ptr<VykClass> makeCanvasClass();
std::shared_ptr<VykClass> makeSizeClass();

} // namespace brevane
