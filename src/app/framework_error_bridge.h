#pragma once

namespace brevane {

// Sends the toolkit's framework errors into the process-wide framework-error
// hook (common/error_hooks.h), where crash reporting and later the root view
// take them. The hook's first handler keeps the toolkit's own log line.
// Call once, before crash reporting installs itself.
void connectToolkitFrameworkErrors();

} // namespace brevane
