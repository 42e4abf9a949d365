#pragma once

#include "common/cubit.h"

namespace brevane {

class Viewable;

// The canvas's hover and overflow state holder; rendering tells it when a
// viewable's drawn boundaries changed.
struct VisualBoxState {
    bool updated = false; // a VisualBoxUpdatedState
    Viewable *viewable = nullptr;
};

class VisualBoxCubit : public Cubit<VisualBoxState> {
public:
    VisualBoxCubit() : Cubit(VisualBoxState{}) {}
    void visualUpdated(Viewable *viewable) { emit({true, viewable}); }
    // The canvas's holder; rendering outside the canvas has none.
    static VisualBoxCubit *&active();
};

} // namespace brevane
