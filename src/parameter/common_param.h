#pragma once

#include "parameter/parameter.h"

#include <memory>
#include <string>
#include <vector>

namespace brevane {

class Component;
class VykProject;

// The states of the property panel's sharing control.
enum class UsableParamState { initial, saved, connected };
std::string usableParamStateText(UsableParamState state);

// One project-wide shared parameter value: the parameter holding the value,
// its name, and the components using it. Every parameter carrying the name
// reads the value through `parameter`; the export writes it as a static
// field of a generated class.
class CommonParam {
public:
    CommonParam(ParameterPtr parameter, std::string name);

    ParameterPtr parameter;
    std::string name;
    std::vector<std::weak_ptr<Component>> users;

    void addUser(const std::shared_ptr<Component> &component);
    // name + " : " + the hash code of the parameter.
    std::string toString() const;
    // The class file name without extension ("border_radius").
    std::string fileName() const;
    // "Common" + the file name in upper camel case.
    std::string className() const;
    // "static final <name> = <value>;" with the parameter's own value.
    std::string implCode(VykProject *project) const;

    // The entry of `name` in the project, or none.
    static std::shared_ptr<CommonParam> find(VykProject &project, const std::string &name);
    // Registers the shared parameters among `parameters` (nested ones
    // included) after reading: a name without entry gets one; a parameter
    // stored as the value's holder (not inherited) replaces a provisional
    // entry made from an inherited one, so each name ends with one entry.
    static void registerRead(VykProject &project, const std::vector<ParameterPtr> &parameters,
                             const std::shared_ptr<Component> &user = nullptr);

    struct ClassFile {
        std::string path;     // "lib/common/<fileName>.dart"
        std::string content;
    };
    // The class files of the project's entries, grouped by file name in the
    // order of `commonParams`; `imports` are the project's import lines.
    static std::vector<ClassFile> classFiles(VykProject &project, const std::string &imports);
};

// Whether two parameters may share one value: the same kind and value type,
// or the same structure of options and sub-parameters.
bool sharingCompatible(const Parameter &a, const Parameter &b);

} // namespace brevane
