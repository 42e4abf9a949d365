#include "models/vyk_ui_core/record_bindings.h"
#include "common/text_utils.h"

#include "models/project/project_model.h"
#include "models/vyk_ui_core/component/component_model.h"
#include "models/vyk_ui_core/record_type.h"

#include <algorithm>
#include <cctype>
#include <regex>

namespace brevane {
namespace {

std::optional<RelationshipKind> kindOf(const Json &value)
{
    std::string letters;
    for (char c : jsonText(value))
        if (std::isalpha(static_cast<unsigned char>(c)))
            letters += char(std::tolower(static_cast<unsigned char>(c)));
    if (letters == "manytoone" || letters == "belongsto")
        return RelationshipKind::manyToOne;
    if (letters == "onetoone" || letters == "hasone")
        return RelationshipKind::oneToOne;
    if (letters == "manytomany" || letters == "junction")
        return RelationshipKind::manyToMany;
    return std::nullopt;
}

std::optional<std::string> presentText(const Json &json, const char *key)
{
    const std::string text = jsonText(jsonMember(json, key));
    if (trimmedText(text).empty())
        return std::nullopt;
    return text;
}

// The collection of the whole Record a binding reads, when it names one.
std::optional<std::string> collectionOfSource(const ValueSource &binding, const VykProject *project)
{
    if (!binding.isWholeRecordSource())
        return std::nullopt;
    if (auto w = WidgetStateValueOrigin::of(binding))
        return w->record;
    const Json &origin = jsonMember(binding.toJson(), "source");
    const std::string kind = jsonString(origin, "type");
    if (kind == "collection")
        return jsonString(origin, "collection");
    if (auto related = RelatedRecordValueOrigin::of(binding)) {
        if (auto relationship = RelationshipCatalog::byId(project, related->relationship))
            return relationship->endCollection(related->inverse);
    }
    return std::nullopt;
}

// Readable outside a build: the options can be listed without a list item,
// trigger or action output in scope.
bool readableOutsideBuild(const ValueSource &binding)
{
    const Json &origin = jsonMember(binding.toJson(), "source");
    const std::string kind = jsonString(origin, "type");
    if (kind == "custom") {
        static const std::regex buildBound(R"(\b(item|index|data\.bodyModel|triggerInputs|actionOutputs)\b)");
        return !std::regex_search(jsonString(origin, "code"), buildBound);
    }
    if (kind == "collection") {
        const std::string aggregate = jsonString(origin, "aggregate");
        return aggregate != "itemField" && aggregate != "currentRecord";
    }
    if (kind == "actionOutput" || kind == "triggerInput" || kind == "listItem")
        return false;
    if (auto related = RelatedRecordValueOrigin::of(binding))
        return readableOutsideBuild(related->record);
    return true;
}

} // namespace

std::optional<CollectionRelationship> CollectionRelationship::fromJson(const Json &json)
{
    if (!json.is_object())
        return std::nullopt;
    const auto kind = kindOf(jsonMember(json, "kind"));
    CollectionRelationship r;
    r.id = jsonText(jsonMember(json, "id"));
    r.source = jsonText(jsonMember(json, "source"));
    r.target = jsonText(jsonMember(json, "target"));
    if (!kind || trimmedText(r.id).empty() || trimmedText(r.source).empty() || trimmedText(r.target).empty())
        return std::nullopt;
    r.kind = *kind;
    r.forwardName = presentText(json, "forwardName");
    r.inverseName = presentText(json, "inverseName");
    return r;
}

bool CollectionRelationship::isToMany(bool inverse) const
{
    switch (kind) {
    case RelationshipKind::manyToOne: return inverse;
    case RelationshipKind::oneToOne: return false;
    case RelationshipKind::manyToMany: return true;
    }
    return false;
}

std::string CollectionRelationship::endName(bool inverse) const
{
    const auto &name = inverse ? inverseName : forwardName;
    return name ? trimmedText(*name) : (inverse ? source : target);
}

std::string CollectionRelationship::sentence() const
{
    switch (kind) {
    case RelationshipKind::manyToOne:
        return "Each " + source + " belongs to one " + target + " \u00B7 One " + target + " has many " + source;
    case RelationshipKind::oneToOne:
        return "Each " + source + " belongs to one " + target + " \u00B7 Each " + target + " has at most one " + source;
    case RelationshipKind::manyToMany:
        return source + " can have many " + target + " \u00B7 " + target + " can have many " + source;
    }
    return {};
}

std::optional<CollectionRelationship> RelationshipCatalog::byId(const VykProject *project, const std::string &id)
{
    const std::string wanted = trimmedText(id);
    if (!project || wanted.empty())
        return std::nullopt;
    for (const Json &entry : project->dataRelationships)
        if (auto r = CollectionRelationship::fromJson(entry); r && r->id == wanted)
            return r;
    return std::nullopt;
}

std::vector<std::string> RelationshipCatalog::issuesOf(const VykProject &project, const CollectionRelationship &relationship)
{
    std::vector<std::string> issues;
    for (const std::string &collection : {relationship.source, relationship.target})
        if (!RecordType::resolve(&project, collection))
            issues.push_back("Collection \"" + collection + "\" no longer exists.");
    int sameId = 0;
    for (const Json &entry : project.dataRelationships)
        if (auto r = CollectionRelationship::fromJson(entry); r && r->id == relationship.id)
            ++sameId;
    if (sameId > 1)
        issues.push_back("Another relationship uses the same id \"" + relationship.id + "\".");
    return issues;
}

std::optional<std::string> RelationshipCatalog::traversalIssue(const VykProject *project, const std::string &id,
                                                               bool inverse, const std::optional<std::string> &field)
{
    if (!project)
        return std::nullopt;
    const auto relationship = byId(project, id);
    if (!relationship)
        return std::string("The relationship this reads was removed. Choose another source.");
    if (const auto issues = issuesOf(*project, *relationship); !issues.empty())
        return "Relationship \"" + relationship->sentence() + "\" is not usable: " + issues.front();
    const std::string reached = relationship->endCollection(inverse);
    if (field && !RecordType::fieldType(reached, *field, project))
        return "Field \"" + *field + "\" no longer exists in \"" + reached + "\".";
    return std::nullopt;
}

std::optional<std::string> RelatedRecordValidation::issue(const VykProject *project, const ValueSource &binding)
{
    if (!project)
        return std::nullopt;
    for (auto read = RelatedRecordValueOrigin::of(binding); read; read = RelatedRecordValueOrigin::of(read->record)) {
        if (auto message = RelationshipCatalog::traversalIssue(project, read->relationship, read->inverse, read->field))
            return message;
        const auto relationship = RelationshipCatalog::byId(project, read->relationship);
        const std::string end = relationship->endName(read->inverse);
        const std::string start = relationship->startCollection(read->inverse);
        if (read->many != relationship->isToMany(read->inverse))
            return "Related " + end + " now gives " + (read->many ? "one Record" : "a list of Records") +
                   " (the relationship changed). Choose the related source again.";
        if (!read->record.isWholeRecordSource())
            return "Related " + end + " starts from a whole " + start +
                   " Record: a list item's Record, this page's Record, a Record output, a For Each Record or another "
                   "related Record.";
        if (auto collection = collectionOfSource(read->record, project); collection && *collection != start)
            return "Related " + end + " starts from a " + start + " Record, but the chosen Record is a " + *collection +
                   " Record. A Record of one Collection never stands in for another.";
    }
    return std::nullopt;
}

std::optional<std::string> RelatedRecordValidation::componentBindingIssue(const VykProject *project,
                                                                          const ValueSource &binding, Component *,
                                                                          Viewable *)
{
    // Where the chain's first Record is available is the record target
    // contract's question; it comes with the data actions.
    return issue(project, binding);
}

std::optional<std::string> SelectedRecordProjection::collectionOf(const DynamicOptionsBinding *binding)
{
    if (!binding)
        return std::nullopt;
    const Json &json = binding->toJson();
    const std::string collection = trimmedText(jsonString(json, "targetCollection"));
    if (collection.empty() || trimmedText(jsonString(json, "valueExpression")).empty())
        return std::nullopt;
    const auto source = ValueSource::fromJson(jsonMember(json, "optionsSource"));
    if (!source)
        return std::nullopt;
    if (auto declared = source->declaredType(); declared && declared->hasGenerics()) {
        const DataType &element = declared->generics().front();
        if (element.isVykInstance() && element.vykName() && *element.vykName() != RecordType::modelClassName(collection))
            return std::nullopt;
    }
    if (!readableOutsideBuild(*source))
        return std::nullopt;
    const Json &origin = jsonMember(source->toJson(), "source");
    if (jsonString(origin, "type") != "collection")
        return collection;
    const bool items = jsonString(origin, "aggregate", "items") == "items";
    if (items && trimmedText(jsonString(origin, "collection")) == collection)
        return collection;
    return std::nullopt;
}

std::optional<std::string> SelectedRecordProjection::issueOf(const WidgetStateValueOrigin &origin, Component *component,
                                                             const VykProject *project)
{
    if (!origin.record)
        return std::nullopt;
    const std::string subject =
        (origin.componentName.empty() ? origin.componentId : origin.componentName) + " \u00B7 " + origin.memberLabel();
    const std::string &collection = *origin.record;
    if (!component)
        return "A value reads \"" + subject +
               "\", but that widget is not on this page, so the exported app would receive nothing. Bind it again to a "
               "widget on this page.";
    if (auto reason = RecordType::missingCollectionReason(project, collection))
        return "\"" + subject + "\" reads a " + collection + " Record. " + *reason;
    const auto own = component->bindableValue() && component->dynamicOptions
                         ? collectionOf(&*component->dynamicOptions)
                         : std::nullopt;
    if (own != origin.record)
        return "\"" + subject + "\" reads the chosen " + collection + " Record, but this widget's choices " +
               (own ? "are now " + *own + " Records" : std::string("are no longer Records of a Collection")) +
               ". Bind it again from its Selected Record.";
    if (origin.field && !RecordType::fieldType(collection, *origin.field, project))
        return "Field \"" + *origin.field + "\" no longer exists in Collection \"" + collection + "\", so \"" + subject +
               "\" cannot be read. Bind this value again.";
    return std::nullopt;
}

} // namespace brevane
