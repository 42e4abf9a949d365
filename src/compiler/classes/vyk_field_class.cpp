#include "compiler/classes/vyk_field_class.h"

#include "compiler/processor/processor.h"
#include "compiler/vyk_variable.h"

namespace brevane {

void addFieldVariables(VykClass::CreateArgs &args, const std::vector<VykFieldSpec> &fields)
{
    for (const VykFieldSpec &f : fields) {
        const std::string name = f.name;
        const DataType type = f.type;
        const bool nullable = f.nullable;
        args.vars.set(name, [name, type, nullable] {
            return std::make_shared<VykVariable>(name, vyk::Value(), type, false, nullable);
        });
    }
}

bool hasFieldVariables(const VykClass &cls, const std::vector<VykFieldSpec> &fields)
{
    for (const VykFieldSpec &f : fields)
        if (!cls.vykVariables.contains(f.name))
            return false;
    return true;
}

std::shared_ptr<VykClass> ensureRegisteredClass(const std::string &name,
                                                const std::function<bool(const VykClass &)> &complete,
                                                const std::function<std::shared_ptr<VykClass>()> &make)
{
    auto &classes = Processor::classes();
    const auto found = classes.find(name);
    if (found != classes.end() && found->second && complete(*found->second))
        return found->second;
    auto made = make();
    classes[name] = made;
    // Lookups cached against the old table must see the new class.
    Processor::structureChanged();
    return made;
}

} // namespace brevane
