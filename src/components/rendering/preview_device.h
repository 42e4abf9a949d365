#pragma once

// The simulated devices pages are previewed and run in.

#include "models/project/project_app.h"

#include <string>
#include <vector>

namespace brevane {

struct PreviewDevice {
    std::string name;
    double width = 0;   // logical pixels
    double height = 0;
    double pixelRatio = 1;
    TargetPlatformType platformType = TargetPlatformType::mobile;
    bool custom = false;
};

// The built-in devices; the first is the fallback device.
const std::vector<PreviewDevice> &defaultPreviewDevices();

// ---- paint7: the current preview device
// The device the editor previews in now, for the process; the first
// built-in device until one is chosen.
PreviewDevice &selectedConfig();
// ---- end paint7

} // namespace brevane
