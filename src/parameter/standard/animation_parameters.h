#pragma once

#include "parameter/parameter.h"

#include <any>
#include <functional>
#include <memory>
#include <map>
#include <optional>
#include <string>
#include <string_view>

namespace brevane {

// One entry effect of the "Animations" group: what it animates, from and to
// which value, and the call it appends to the generated animation chain.
struct AnimationEffect {
    enum class Property { slideX, slideY, opacity, scaleXY, scaleX, scaleY, saturation };
    const char *key;
    Property property;
    double begin;
    double end;
    const char *codeStart;
};

// The effects in the order the type choice offers them.
const std::vector<AnimationEffect> &animationEffects();
const AnimationEffect *findAnimationEffect(std::string_view key);

// The chain that follows a component's code when its "Animations" group is
// on: ".animate(" + the group delay's code + ")", then one call per entry
// with a chosen type. `codeOf` gives a parameter's exported code. Empty when
// the group is off.
std::string animationChainCode(const ComplexParameter &group,
                               const std::function<std::string(const Parameter &)> &codeOf);

// The scroll physics key of a code text ("NeverScrollableScrollPhysics()").
std::string scrollPhysicsKeyFromCode(const std::string &code);

// The grid-delegate option for the named arguments an AI answer gives:
// 1 for a max-extent key, else 0 for a cross-count key, else 1.
int sliverDelegateChoice(const std::map<std::string, std::string> &arguments);

} // namespace brevane

namespace brevane::toolkit {
class SliverGridDelegate;
}

namespace brevane {

// The grid delegate of an option's sub-values, read by position as numbers:
// option 0 (a fixed count across) or 1 (a maximum tile width). Absent counts
// fall back to 2 columns or 200 wide, spacings to 0, the aspect ratio to 1.
std::shared_ptr<toolkit::SliverGridDelegate> sliverDelegateValue(int option, const std::vector<std::any> &values);

} // namespace brevane
