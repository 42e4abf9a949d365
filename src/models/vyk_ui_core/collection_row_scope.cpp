#include "models/vyk_ui_core/collection_row_scope.h"

#include "compiler/classes/vyk_class.h"
#include "compiler/processor/processor.h"
#include "compiler/processor/run_mode_guard.h"
#include "compiler/processor/vyk_process_error.h"
#include "models/data_sources/collection_vyk_cache.h"
#include "models/model_names.h"
#include "models/vyk_ui_core/component/component_model.h"
#include "models/vyk_ui_core/record_type.h"
#include "parameter/dart_literal.h"

#include <optional>
#include <vector>

namespace brevane {
namespace {

// One item template between the component and the top of its tree.
struct SlotEntry {
    std::optional<std::string> data; // declared data: a collection, "" for other data, none
    bool declaresIndex = false;
    bool ownsData = false;
};

// The collection of the index entry at `k`: the first data found outward; an
// outer index entry ends the scan unless `k` owns its data.
std::optional<std::string> collectionOfEntry(const std::vector<SlotEntry> &entries, size_t k)
{
    for (size_t i = k; i < entries.size(); ++i) {
        if (i != k && entries[i].declaresIndex && !entries[k].ownsData)
            return std::nullopt;
        if (entries[i].data)
            return entries[i].data->empty() ? std::nullopt : entries[i].data;
    }
    return std::nullopt;
}

} // namespace

CollectionRowExportScope CollectionRowScope::exportScopeOf(Component &component, const std::string &collection)
{
    std::vector<SlotEntry> entries; // nearest first
    ComponentPtr child = component.shared_from_this();
    for (ComponentPtr parent = Component::getParent(*child); parent; parent = Component::getParent(*parent)) {
        if (auto *builder = dynamic_cast<BuilderComponent *>(parent.get())) {
            if (auto slot = builder->slotOf(child)) {
                const SlotFunction *function = builder->function(*slot);
                entries.push_back({builder->declaredDataCollection(*slot),
                                   function && function->hasArgument("index"), function && function->hasArgument("data")});
            }
        }
        child = parent;
    }
    size_t a = entries.size();
    for (size_t i = 0; i < entries.size(); ++i)
        if (entries[i].declaresIndex) {
            a = i;
            break;
        }
    if (a == entries.size())
        return CollectionRowExportScope::form;
    bool hidden = false;
    for (size_t i = 0; i < a; ++i)
        hidden = hidden || entries[i].data.has_value();
    const auto matches = [&](size_t k) {
        const auto found = collectionOfEntry(entries, k);
        return found && *found == collection;
    };
    if (!hidden && matches(a))
        return CollectionRowExportScope::row;
    for (size_t i = a + 1; i < entries.size(); ++i)
        if (entries[i].declaresIndex && matches(i))
            return CollectionRowExportScope::shadowed;
    if (hidden && matches(a))
        return CollectionRowExportScope::shadowed;
    return CollectionRowExportScope::form;
}

std::string CollectionRowScope::exportFieldExpression(const std::string &field)
{
    return "data.bodyModel[index]." + field;
}

std::string CollectionRowScope::exportWriteStatement(const std::string &collection, const std::string &field,
                                                     const std::string &value)
{
    const std::string row = "data.bodyModel[index]";
    return "(() {\n        final updatedRow = SheetCollectionLoaderBinding.updateCollectionField(\n          " +
           DartLiteral::string(collection) + ",\n          field: " + DartLiteral::string(field) +
           ",\n          value: " + value + ",\n          pkValue: (" + row + "?.effectivePk ?? " + row +
           "?.pkValue)?.toString(),\n          rowNumber: " + row +
           "?.rowNumber,\n          index: index,\n        );\n        if (updatedRow != null) " + row + " = " +
           toCamelCaseName(collection) + ".fromRow(updatedRow);\n      })();";
}

// ---- rows in the preview

namespace {

// One ordinary evaluation; any failure is none.
vyk::Value evaluate(Processor &scope, const std::string &code)
{
    RunModeGuard guard;
    Processor::operationType = OperationType::regular;
    try {
        ProcessorConfig config;
        config.onError = [](const VykProcessError &) {};
        return scope.cleanAndExecute(code, config);
    } catch (const std::exception &) {
        return {};
    }
}

bool declares(const Processor &scope, const char *name)
{
    return scope.localValues.contains(name);
}

// The scope declaring `data` for the item scope: climbs only while the
// parent is not itself an item scope.
bool hasData(const Processor &item)
{
    for (const Processor *scope = &item; scope; scope = scope->parentProcessor.get()) {
        if (declares(*scope, "data"))
            return true;
        const Processor *parent = scope->parentProcessor.get();
        if (!parent || declares(*parent, "index"))
            return false;
    }
    return false;
}

} // namespace

std::optional<CollectionRowScope> CollectionRowScope::resolve(Processor *scope, const std::string &collection)
{
    if (!scope || collection.find_first_not_of(" \t\r\n") == std::string::npos)
        return std::nullopt;
    const std::string rowClass = RecordType::modelClassName(collection);
    for (Processor *each = scope; each; each = each->parentProcessor.get()) {
        if (!declares(*each, "index") || !hasData(*each))
            continue;
        const vyk::Value row = evaluate(*each, "data.bodyModel[index]");
        if (!row.isInstance())
            continue;
        auto instance = row.shared<VykInstance>();
        if (!instance->vykClass || instance->vykClass->name != rowClass)
            continue;
        CollectionRowScope found{collection, each->shared_from_this(), instance, std::nullopt};
        if (const auto local = each->localValues.find("index"); local != each->localValues.end())
            if (local->second.value.isInt())
                found.index = int(local->second.value.asInt());
        return found;
    }
    return std::nullopt;
}

vyk::Value CollectionRowScope::backingRow() const
{
    vyk::Value row = processor ? evaluate(*processor, "data.bodyList[index]") : vyk::Value();
    return row.isMap() ? row : vyk::Value();
}

vyk::Value CollectionRowScope::read(const std::string &field) const
{
    if (instance)
        if (const vyk::Value *own = instance->field(field))
            return *own;
    const vyk::Value row = backingRow();
    if (!row.isMap())
        return {};
    const vyk::Value *entry = row.mapObj()->find(vyk::Value::utf8(field));
    return entry ? *entry : vyk::Value();
}

bool CollectionRowScope::write(const std::string &field, const vyk::Value &value) const
{
    if (instance)
        if (vyk::Value *own = instance->field(field))
            *own = value;
    vyk::Value row = backingRow();
    if (row.isMap()) {
        row.mapObj()->put(vyk::Value::utf8(field), value);
    } else {
        // Without a raw row the cache finds the row by its identity.
        row = vyk::Value::map();
        for (const char *key : {"_pkValue", "_rowNumber"})
            if (const vyk::Value *own = instance ? instance->field(key) : nullptr; own && !own->isNull())
                row.mapObj()->put(vyk::Value::utf8(key), *own);
    }
    return CollectionVykCache::updateRowField(collection, field, index, row, value);
}

} // namespace brevane
