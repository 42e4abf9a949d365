#include "models/vyk_ui_core/list_item_scope.h"
#include "common/text_utils.h"

#include "compiler/processor/processor.h"
#include "models/project/code_validity.h"
#include "models/project/project_model.h"
#include "models/vyk_ui_core/component/custom_component.h"
#include "models/vyk_ui_core/record_type.h"

#include <regex>

namespace brevane {
namespace {

ParameterPtr parameterNamed(Component &component, const std::string &name)
{
    for (const auto &p : component.parameters)
        if (p && (p->info.name == name || p->idName() == name))
            return p;
    return nullptr;
}

bool isEnabled(const Parameter &parameter)
{
    if (auto *simple = dynamic_cast<const SimpleParameter *>(&parameter))
        return simple->enable;
    return true;
}

// The binding while the parameter's code is still one of its forms.
std::optional<ValueSource> liveBinding(const Parameter &parameter)
{
    if (parameter.binding && parameter.binding->matchesCode(parameter.compiler.code))
        return parameter.binding;
    return std::nullopt;
}

bool isUntyped(const DataType &type)
{
    static const char *const names[] = {"dynamic", "unknown", "undetermined", "Generic", "Object"};
    for (const char *n : names)
        if (type.name() == n)
            return true;
    return false;
}

// The type of the items as the export sees it: the binding's declared type,
// or the type the code has in the scope.
std::optional<DataType> itemsType(const Parameter &parameter, Processor *scope)
{
    if (parameter.binding) {
        if (liveBinding(parameter))
            return parameter.binding->declaredType();
        return std::nullopt;
    }
    const std::string code = trimmedText(parameter.compiler.code);
    auto *input = dynamic_cast<const CodeInputParameter *>(&parameter);
    if (!scope || code.empty() || !input)
        return std::nullopt;
    const OperationType saved = Processor::operationType;
    std::shared_ptr<Processor> copy = disposableScopeCopy(*scope);
    std::optional<DataType> type;
    try {
        ProcessorConfig config;
        config.singleLineProcess = true;
        config.onError = [](const VykProcessError &) {};
        const VykCacheValue result =
            const_cast<CodeInputParameter *>(input)->process(code, copy.get(), &config, OperationType::checkOnly);
        type = result.dataType;
    } catch (...) {
    }
    Processor::operationType = saved;
    copy->destroyProcess();
    return type;
}

std::optional<std::string> collectionOfCode(const std::string &code)
{
    static const std::regex call(R"(^collections\(\s*(['"])([^'"]+)\1\s*\)$)");
    std::smatch m;
    const std::string t = trimmedText(code);
    if (std::regex_match(t, m, call))
        return m[2].str();
    return std::nullopt;
}

std::optional<std::string> collectionOfSource(const ValueSource &binding)
{
    const Json &json = binding.toJson();
    if (jsonMember(json, "operation").is_object() || jsonMember(json, "dateTimeFormat").is_string())
        return std::nullopt;
    const Json &origin = jsonMember(json, "source");
    if (jsonString(origin, "type") == "collection" && jsonString(origin, "aggregate", "items") == "items") {
        const std::string name = trimmedText(jsonString(origin, "collection"));
        if (!name.empty())
            return name;
    }
    return std::nullopt;
}

std::string givenName(const Component &component)
{
    return trimmedText(component.definedName).empty() ? component.name : component.definedName;
}

} // namespace

ParameterPtr ItemsRepeater::itemsParameterOf(BuilderComponent &builder, const std::string &slot)
{
    if (slot != "itemBuilder")
        return nullptr;
    ParameterPtr items = parameterNamed(builder, "items");
    if (!items || (trimmedText(items->compiler.code).empty() && !items->binding))
        return nullptr;
    return items;
}

std::optional<std::string> ItemsRepeater::itemsRecordCollectionOf(BuilderComponent &builder, const std::string &slot)
{
    if (!itemsParameterOf(builder, slot))
        return std::nullopt;
    ParameterPtr marked = parameterNamed(builder, "itemsCollection");
    if (!marked || !isEnabled(*marked) || trimmedText(marked->compiler.code).empty())
        return std::nullopt;
    return trimmedText(marked->compiler.code);
}

std::optional<ListItemOwner> ListItemScope::ownerOf(Component &component)
{
    ComponentPtr previous = component.shared_from_this();
    bool innerIndex = false;
    for (ComponentPtr ancestor = Component::getParent(*previous); ancestor;
         previous = ancestor, ancestor = Component::getParent(*ancestor)) {
        auto builder = std::dynamic_pointer_cast<BuilderComponent>(ancestor);
        if (!builder)
            continue;
        const auto slot = builder->slotOf(previous);
        if (!slot)
            continue;
        bool declaresItem = builder->slotDeclaresItem(*slot);
        for (const SlotArgument &local : builder->extraSlotLocals(*slot))
            declaresItem = declaresItem || local.name == "item";
        if (declaresItem)
            return ListItemOwner{builder, *slot, !innerIndex && builder->slotDeclaresIndex(*slot)};
        if (builder->slotDeclaresIndex(*slot))
            innerIndex = true;
    }
    return std::nullopt;
}

Viewable *ListItemScope::viewableOf(Component &component, const VykProject *project)
{
    if (Viewable *owner = component.ancestor())
        return owner;
    if (!project)
        return nullptr;
    ComponentPtr top = component.shared_from_this();
    while (ComponentPtr parent = Component::getParent(*top))
        top = parent;
    for (const auto &page : project->screens)
        if (page && page->rootComponent() == top)
            return page.get();
    for (const auto &custom : project->customComponents)
        if (custom && custom->rootComponent() == top)
            return custom.get();
    return nullptr;
}

std::optional<DataType> ListItemScope::listTypeOf(const ParameterPtr &items, const VykProject *, Processor *scope)
{
    if (!items)
        return std::nullopt;
    auto type = itemsType(*items, scope);
    if (type && type->isList())
        return type;
    return std::nullopt;
}

std::optional<std::string> ListItemScope::itemsIssue(const ParameterPtr &items, const VykProject *project,
                                                     Viewable *viewable)
{
    if (!items)
        return std::nullopt;
    Processor *scope = viewable ? viewable->processor() : nullptr;
    const auto type = itemsType(*items, scope);
    if (!type || type->isList() || isUntyped(*type))
        return std::nullopt;
    const std::string subject = items->binding ? "\"" + items->binding->displayLabel() + "\"" : std::string("this value");
    const DataType plain = type->withNullable(false);
    if (auto collection = RecordType::collectionOf(plain, project))
        return "Items to repeat must be a list, but " + subject + " is one " + *collection +
               " Record, not a list of them. Bind a list of " + *collection + " Records, such as the " + *collection +
               " Collection's records or a Record list state.";
    return "Items to repeat must be a list, but " + subject + " is " + plain.toString() +
           ". Bind a List, such as a List Page State or a Collection's records.";
}

std::optional<std::string> ListItemScope::rowCollectionOfItems(const ParameterPtr &items, const VykProject *project)
{
    if (!items)
        return std::nullopt;
    std::optional<std::string> found;
    if (items->binding) {
        if (auto live = liveBinding(*items))
            found = collectionOfSource(*live);
    } else {
        found = collectionOfCode(items->compiler.code);
    }
    if (found && RecordType::resolve(project, *found))
        return found;
    return std::nullopt;
}

ListItemElement ListItemScope::elementOf(const ListItemOwner &owner, const VykProject *project)
{
    ListItemElement element;
    const ParameterPtr items = owner.items();
    Viewable *viewable = viewableOf(*owner.component, project);
    if (items)
        if (auto issue = itemsIssue(items, project, viewable)) {
            element.issue = issue;
            return element;
        }
    const auto list = listTypeOf(items, project, viewable ? viewable->processor() : nullptr);
    element.itemType = list && list->hasGenerics() ? list->generics().front() : DataType::dynamicType();
    if (auto collection = RecordType::collectionOf(element.itemType.withNullable(false), project)) {
        element.recordCollection = collection;
        return element;
    }
    const bool untyped = element.itemType.isDynamic() || element.itemType.isMap();
    if (items && untyped)
        if (auto rows = rowCollectionOfItems(items, project)) {
            element.rowCollection = rows;
            return element;
        }
    if (element.itemType.isDynamic())
        if (auto marked = ItemsRepeater::itemsRecordCollectionOf(*owner.component, owner.slot);
            marked && RecordType::resolve(project, *marked)) {
            element.itemType = RecordType::of(*marked);
            element.recordCollection = marked;
            element.markedAsRecords = true;
        }
    return element;
}

std::optional<std::string> ListItemScope::associationIssue(BuilderComponent &builder, const std::string &slot,
                                                           const VykProject *project)
{
    const auto marked = ItemsRepeater::itemsRecordCollectionOf(builder, slot);
    if (!marked)
        return std::nullopt;
    const std::string head = "The items of \"" + givenName(builder) + "\" were marked as " + *marked + " Records";
    if (auto reason = RecordType::missingCollectionReason(project, *marked))
        return head + ". " + *reason;
    const ParameterPtr items = ItemsRepeater::itemsParameterOf(builder, slot);
    Viewable *viewable = viewableOf(builder, project);
    if (itemsIssue(items, project, viewable))
        return std::nullopt;
    const auto list = listTypeOf(items, project, viewable ? viewable->processor() : nullptr);
    if (!list || !list->hasGenerics())
        return std::nullopt;
    const DataType &item = list->generics().front();
    if (item.isDynamic() || RecordType::collectionOf(item.withNullable(false), project) == marked)
        return std::nullopt;
    return head + ", but their list now holds " + item.toString() + ". Clear that choice in Current Item, or repeat a list of " +
           *marked + " Records.";
}

std::optional<std::string> ListItemScope::componentBindingIssue(const VykProject *project, const ValueSource &binding,
                                                                Component *component)
{
    if (auto related = RelatedRecordValueOrigin::of(binding))
        return componentBindingIssue(project, related->record, component);
    const auto origin = ListItemValueOrigin::of(binding);
    if (!origin)
        return std::nullopt;
    const std::string label = origin->displayLabel();
    const auto owner = component ? ownerOf(*component) : std::nullopt;
    if (!owner)
        return "\"" + label + "\" is only available inside the item template of a repeating list (a ListView, GridView "
               "or PageView builder with Items to repeat). Bind this value again.";
    const std::string name = givenName(*owner->component);
    if (owner->component->id() != origin->builderId)
        return "\"" + label + "\" was bound to the items of another list, but this widget now repeats with \"" + name +
               "\". Bind it again from this list's Current Item.";
    if (!owner->items())
        return "\"" + name + "\" has no Items to repeat, so it has no Current Item. Set its Items to repeat, or bind this "
               "value to something else.";
    const ListItemElement element = elementOf(*owner, project);
    if (element.issue)
        return "\"" + label + "\" has no item to read: " + *element.issue;
    if (origin->index && !owner->hasIndex)
        return std::string("A nearer builder declares its own index, so this row's position cannot be read here.");
    if (!origin->field && !origin->key)
        return std::nullopt;
    if (origin->field) {
        if (!element.recordCollection)
            return "The items of \"" + name + "\" are no longer Records, so \"" + label + "\" cannot be read. Bind it again.";
        if (!RecordType::fieldType(*element.recordCollection, *origin->field, project))
            return "Field \"" + *origin->field + "\" no longer exists in Collection \"" + *element.recordCollection +
                   "\". Bind this value again.";
        return std::nullopt;
    }
    if (trimmedText(*origin->key).empty())
        return std::string("Choose which key of the Current Item to read.");
    if (!element.itemType.isMap() && !element.itemType.isDynamic())
        return "A key of the Current Item needs Map items, but this list now holds " + element.itemType.toString() +
               ". Bind this value again.";
    if (element.rowCollection && *origin->key != "_pkValue" &&
        !RecordType::fieldType(*element.rowCollection, *origin->key, project))
        return "Field \"" + *origin->key + "\" no longer exists in Collection \"" + *element.rowCollection +
               "\". Bind this value again.";
    return std::nullopt;
}

} // namespace brevane
