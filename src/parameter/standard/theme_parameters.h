#pragma once

#include "parameter/parameter.h"

#include <vector>

namespace brevane {

// Moves a legacy app-bar "color" (first sub-parameter) into an empty
// "backgroundColor" (third), then clears "color". Runs after the app-bar
// theme has been read from stored JSON or from code.
void migrateAppBarTheme(std::vector<ParameterPtr> &params);

// The scheme colours the colour scheme needs, with their defaults (ARGB).
struct SchemeColorDefault {
    const char *name;
    unsigned argb;
};
inline constexpr SchemeColorDefault kRequiredSchemeColors[] = {
    {"primary", 0xFF6750A4}, {"onPrimary", 0xFFFFFFFF}, {"secondary", 0xFF625B71}, {"onSecondary", 0xFFFFFFFF},
    {"error", 0xFFB3261E},   {"onError", 0xFFFFFFFF},   {"surface", 0xFFFFFBFE},   {"onSurface", 0xFF1C1B1F},
};

// The code of a colour value as generated code writes it ("const Color(0xff6750a4)").
std::string colorValueCode(unsigned argb);

} // namespace brevane
