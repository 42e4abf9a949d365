#pragma once

namespace brevane {

// True while a canvas preview was the last run to start: endpoints and
// collections then serve their mock data. The run view sets it.
bool &canvasPreviewMode();

} // namespace brevane
