#pragma once

#include <any>
#include <optional>
#include <string>
#include <vector>

namespace brevane {

// The host value a parameter yields for a preview or an export: empty for
// none, else a value of the host type that the parameter's value type names:
//   int -> int64_t, double -> double, num -> int64_t or double,
//   String -> std::string, bool -> bool, Color -> HostColor,
//   Duration -> HostDuration, VykImage -> VykImage,
//   Uint8List -> std::vector<unsigned char>, dynamic -> vyk::Value,
//   a list parameter -> ParamValueList;
// any other type: whatever the parameter's conversion (`evaluate`,
// `valueBuilder`) builds.
using ParamValue = std::any;
using ParamValueList = std::vector<ParamValue>;

inline bool isNone(const ParamValue &value) { return !value.has_value(); }

template<class T>
const T *paramAs(const ParamValue &value)
{
    return std::any_cast<T>(&value);
}

// An int64_t or a double as a double; none for anything else.
std::optional<double> paramNumber(const ParamValue &value);
// The text form the language would print ("12", "2.0", "true", "'name'" for
// an image); "null" for none; the type name for values without one.
std::string paramValueText(const ParamValue &value);
// Value equality over the host types above; identity-free types compare
// false unless both are none.
bool paramValueEquals(const ParamValue &a, const ParamValue &b);

} // namespace brevane
