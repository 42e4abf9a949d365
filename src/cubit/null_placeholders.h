#pragma once

#include <memory>

namespace brevane {

class Component;
class Screen;
class Viewable;

// The placeholder component that stands for "no component" in issues and
// editing operations; one per process.
const std::shared_ptr<Component> &kNullWidget();
// The placeholder page "Empty" whose root is kNullWidget, standing for
// "no page"; one per process.
Screen &kNullScreen();

// Whether the component or viewable is absent or the placeholder.
bool isNullWidget(const Component *component);
bool isNullScreen(const Viewable *viewable);

} // namespace brevane
