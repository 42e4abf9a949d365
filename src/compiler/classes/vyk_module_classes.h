#pragma once

#include <memory>
#include <string>
#include <unordered_map>

namespace brevane {

class VykClass;
class VykEnum;

// The built-in classes and enumerations of the interpreter, made once at
// first use. Names the registry does not hold resolve here.
struct VykModuleClasses {
    std::unordered_map<std::string, std::shared_ptr<VykClass>> vykClasses;
    std::unordered_map<std::string, std::shared_ptr<VykEnum>> vykEnums;
};

const VykModuleClasses &vykModuleClasses();
std::shared_ptr<VykClass> moduleClass(const std::string &name);
std::shared_ptr<VykEnum> moduleEnum(const std::string &name);

} // namespace brevane
