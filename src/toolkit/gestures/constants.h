#pragma once

#include "toolkit/scheduler/scheduler_binding.h"

#include <chrono>

namespace brevane::toolkit {

using namespace std::chrono_literals;

// The toolkit's gesture timings and distances (logical pixels).
inline constexpr Duration kPressTimeout = 100ms;
inline constexpr Duration kDoubleTapTimeout = 300ms;
inline constexpr Duration kDoubleTapMinTime = 40ms;
inline constexpr Duration kLongPressTimeout = 500ms;
inline constexpr Duration kHoverTapTimeout = 150ms;
inline constexpr double kTouchSlop = 18.0;
inline constexpr double kDoubleTapTouchSlop = kTouchSlop;
inline constexpr double kDoubleTapSlop = 100.0;
inline constexpr double kPanSlop = kTouchSlop * 2.0;
inline constexpr double kScaleSlop = kTouchSlop;
inline constexpr double kMinFlingDistance = kTouchSlop;
inline constexpr double kMinFlingVelocity = 50.0;
inline constexpr double kMaxFlingVelocity = 8000.0;

// Pointer buttons, as Qt numbers them.
inline constexpr int kPrimaryButton = 0x01;
inline constexpr int kSecondaryButton = 0x02;
inline constexpr int kTertiaryButton = 0x04;

} // namespace brevane::toolkit
