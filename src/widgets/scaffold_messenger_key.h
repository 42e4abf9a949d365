#pragma once

#include "toolkit/foundation/key.h"

namespace brevane {

// A fresh global key for a page's notice area each time it is asked for, so
// every run view gets its own messenger.
toolkit::Key releaseDeviceScaffoldMessenger();

} // namespace brevane
