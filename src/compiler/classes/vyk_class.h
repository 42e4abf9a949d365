#pragma once

#include "compiler/data_type.h"
#include "compiler/processor/value.h"

#include <map>
#include <memory>
#include <string>
#include <unordered_map>
#include <vector>

namespace brevane {

class VykFunction;
namespace vyk {
struct ClassDecl;
struct Program;
}

// A class declared in user code (or a built-in one).
class VykClass {
public:
    std::string name;
    const vyk::ClassDecl *decl = nullptr;
    std::shared_ptr<vyk::Program> program;
    std::unordered_map<std::string, std::shared_ptr<VykFunction>> staticFunctions;
    std::unordered_map<std::string, vyk::Value> staticValues;
    bool staticsReady = false;
};

// An object of a class: its fields by name, in declaration order.
class VykInstance {
public:
    std::shared_ptr<VykClass> vykClass;
    std::vector<std::pair<std::string, vyk::Value>> fields;
    bool constructing = false;  // final fields may be set until the constructor ends

    vyk::Value *field(const std::string &name)
    {
        for (auto &f : fields) {
            if (f.first == name)
                return &f.second;
        }
        return nullptr;
    }
    DataType dataType() const { return DataType::vykInstance(vykClass->name); }
};

// An enumeration and its values.
class VykEnumValue {
public:
    std::string enumName;
    std::string name;
    int index = 0;
    std::string toString() const { return enumName + "." + name; }
};

class VykEnum {
public:
    std::string name;
    std::vector<std::shared_ptr<VykEnumValue>> values;
};

} // namespace brevane
