#pragma once

// The error and exception classes of Dart's core library that user code
// throws and catches: Exception, FormatException, Error, ArgumentError,
// RangeError, StateError, UnsupportedError and UnimplementedError. Each
// keeps its `message` and prints as Dart prints it; the class chain
// (`subClassOf`) lets `on Error catch` take an ArgumentError.

#include <memory>
#include <vector>

namespace brevane {

class VykClass;

std::vector<std::shared_ptr<VykClass>> coreErrorClasses();

} // namespace brevane
