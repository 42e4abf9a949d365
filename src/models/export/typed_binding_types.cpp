// The export type of a binding, worked out from what the binding says: its
// origin and the declarations the origin names in the project, the type
// stored with it as a fallback, a transform or date format on top, and the
// expression text of computed values.

#include "models/export/typed_export.h"

#include "common/text_utils.h"
#include "models/export/typed_expression_types.h"
#include "models/project/project_model.h"
#include "models/screen_model.h"
#include "models/state_variable_model.h"
#include "models/vyk_ui_core/component/custom_component.h"
#include "models/vyk_ui_core/record_bindings.h"
#include "models/vyk_ui_core/record_type.h"
#include "models/vyk_ui_core/value_source.h"
#include "models/vyk_ui_core/value_transform.h"

namespace brevane {
namespace {

ExportValueType storedType(const ValueSource &source)
{
    const auto type = source.declaredType();
    if (!type)
        return ExportValueType::unresolved();
    return {*type, type->nullable() ? ExportNullability::nullable : ExportNullability::unknown,
            TypeProvenance::persisted};
}

ExportValueType declaredWith(const DataType &type, ExportNullability nullability)
{
    return {type, nullability, TypeProvenance::declaration};
}

ExportValueType byNullability(const DataType &type)
{
    return declaredWith(type, type.nullable() ? ExportNullability::nullable : ExportNullability::nonNull);
}

ExportValueType authField(const std::string &field)
{
    if (field == "isLoggedIn" || field == "isLoading")
        return declaredWith(DataType::boolType(), ExportNullability::nonNull);
    if (field == "user.emailVerified")
        return declaredWith(DataType::boolType().withNullable(true), ExportNullability::nullable);
    if (field == "user.id" || field == "user.email" || field == "user.displayName")
        return declaredWith(DataType::stringType().withNullable(true), ExportNullability::nullable);
    return ExportValueType::unresolved();
}

// The state declaration a reference names: app state, a page's state or a
// custom component's state.
const StateVariableModel *stateDeclaration(const Json &ref, const VykProject *project)
{
    if (!project)
        return nullptr;
    const std::string scope = jsonString(ref, "scope");
    const std::string owner = jsonString(ref, "owner");
    const std::string name = jsonString(ref, "name");
    const StateVariableMap *map = nullptr;
    if (scope == "app") {
        map = &project->appState;
    } else if (scope == "page") {
        for (const auto &screen : project->screens)
            if (screen && screen->viewableId() == owner)
                map = &screen->pageState;
    } else if (scope == "component") {
        for (const auto &component : project->customComponents) {
            if (!component)
                continue;
            const std::string id = component->viewableId();
            if ((!id.empty() && id == owner) || (id.empty() && component->name == owner))
                map = &component->componentState;
        }
    }
    if (!map)
        return nullptr;
    const auto *found = map->find(name);
    return found && *found ? found->get() : nullptr;
}

// The declared type of a Record field, made nullable: the Record may be
// missing.
ExportValueType recordField(const std::string &collection, const std::string &field, const VykProject *project)
{
    const auto type = RecordType::fieldType(collection, field, project);
    if (!type)
        return ExportValueType::unresolved();
    return declaredWith(type->withNullable(true), ExportNullability::nullable);
}

// The flow error an Attempt step hands to its error branch.
std::optional<DataType> outcomeFieldType(const DataType &type, const std::string &field)
{
    if (!type.isVykInstance() || type.vykName() != "FlowError")
        return std::nullopt;
    if (field == "message" || field == "kind" || field == "step")
        return DataType::stringType();
    if (field == "code")
        return DataType::stringType().withNullable(true);
    if (field == "status")
        return DataType::intType().withNullable(true);
    return std::nullopt;
}

ExportValueType originType(const ValueSource &source, const VykProject *project, const TypedValueScope &scope)
{
    const Json &origin = jsonMember(source.toJson(), "source");
    const std::string kind = jsonString(origin, "type");
    const std::string field = trimmedText(jsonString(origin, "field"));
    if (kind == "staticValue" || kind == "fixedValue") {
        if (auto literal = TypedExportBoundary::typeOfLiteral(source.generateVykCode(false)))
            return *literal;
        const auto stored = source.declaredType();
        if (!stored)
            return ExportValueType::unresolved();
        return {*stored, stored->nullable() ? ExportNullability::nullable : ExportNullability::nonNull,
                TypeProvenance::persisted};
    }
    if (kind == "random") {
        const std::string random = jsonString(origin, "kind");
        if (random == "doubleValue" || random == "double")
            return declaredWith(DataType::doubleType(), ExportNullability::nonNull);
        if (random == "uuid")
            return declaredWith(DataType::stringType(), ExportNullability::nonNull);
        if (random == "boolean" || random == "bool")
            return declaredWith(DataType::boolType(), ExportNullability::nonNull);
        return declaredWith(DataType::intType(), ExportNullability::nonNull);
    }
    if (kind == "authentication")
        return authField(jsonString(origin, "field"));
    if (kind == "collection") {
        const std::string collection = trimmedText(jsonString(origin, "collection"));
        const std::string aggregate = jsonString(origin, "aggregate", "items");
        const bool resolves = !project || RecordType::resolve(project, collection);
        if (aggregate == "count")
            return declaredWith(DataType::intType(), ExportNullability::nonNull);
        if (aggregate == "currentRecord" || aggregate == "formRecord") {
            if (!resolves)
                return ExportValueType::unresolved();
            return ExportValueType::declared(RecordType::of(collection).withNullable(aggregate == "formRecord"));
        }
        if (aggregate == "items" || aggregate == "first") {
            if (!resolves)
                return storedType(source);
            if (aggregate == "items")
                return declaredWith(RecordType::listOf(collection), ExportNullability::nonNull);
            return declaredWith(RecordType::of(collection).withNullable(true), ExportNullability::nullable);
        }
        if (!field.empty() && (aggregate == "itemField" || aggregate == "formField" || aggregate == "fieldOfFirst")) {
            const auto type = RecordType::fieldType(collection, field, project);
            if (!type)
                return storedType(source);
            if (aggregate == "fieldOfFirst")
                return declaredWith(*type, ExportNullability::unknown);
            return byNullability(*type);
        }
        return storedType(source);
    }
    if (kind == "state") {
        const Json &ref = jsonMember(origin, "ref");
        const StateVariableModel *declaration = stateDeclaration(ref, project);
        if (const std::string record = trimmedText(jsonString(origin, "recordField")); !record.empty()) {
            if (!declaration)
                return ExportValueType::unresolved();
            const auto collection = RecordType::collectionOf(declaration->dataType.withNullable(false), project);
            return collection ? recordField(*collection, record, project) : ExportValueType::unresolved();
        }
        if (!field.empty() || !declaration)
            return storedType(source);
        return TypedValueScope::declaredVariable(*declaration);
    }
    if (kind == "pageParameter") {
        if (scope.page)
            if (const auto *parameter = scope.page->pageParameters.find(jsonString(origin, "name"))) {
                const DataType type = parameter->exportType();
                return declaredWith(type, type.nullable() ? ExportNullability::nullable : ExportNullability::unknown);
            }
        return storedType(source);
    }
    if (kind == "actionOutput") {
        const std::string name = trimmedText(jsonString(origin, "outputName"));
        if (jsonMember(origin, "responseType").is_string()) {
            // The response shapes of endpoints are not typed yet: the stored
            // type stands for the value read.
            const auto stored = source.declaredType();
            if (!stored)
                return ExportValueType::unresolved();
            return declaredWith(stored->withNullable(false), ExportNullability::unknown);
        }
        const ExportValueType output = scope.actionOutput(name);
        if (field.empty()) {
            if (output.provenance == TypeProvenance::declaration || !source.declaredType())
                return output;
            return storedType(source);
        }
        if (output.dataType) {
            const DataType plain = output.dataType->withNullable(false);
            if (auto type = outcomeFieldType(plain, field))
                return ExportValueType::declared(*type);
            if (auto collection = RecordType::collectionOf(plain, project))
                if (auto type = RecordType::fieldType(*collection, field, project))
                    return ExportValueType::declared(*type);
        }
        return storedType(source);
    }
    if (kind == "triggerInput") {
        const ExportValueType input = scope.triggerInput(jsonString(origin, "trigger"),
                                                         jsonString(origin, "argumentName"));
        const bool declared = input.provenance == TypeProvenance::declaration;
        if (field.empty())
            return declared ? input : storedType(source);
        if (!declared)
            return storedType(source);
        const auto collection = RecordType::collectionOf(input.dataType->withNullable(false), project);
        return collection ? recordField(*collection, field, project) : ExportValueType::unresolved();
    }
    if (kind == "related") {
        const auto read = RelatedRecordValueOrigin::of(source);
        const auto relationship = read ? RelationshipCatalog::byId(project, read->relationship) : std::nullopt;
        if (project && (!relationship || relationship->isToMany(read->inverse) != read->many))
            return ExportValueType::unresolved();
        return storedType(source);
    }
    if (kind == "custom") {
        TypedValueScope withProject = scope;
        if (!withProject.project)
            withProject.project = project;
        return TypedExpressionTypes::infer(jsonString(origin, "code"), withProject);
    }
    if (kind == "listItem" && jsonBool(origin, "index", false))
        return declaredWith(DataType::intType(), ExportNullability::nonNull);
    return storedType(source);
}

// The result type of a transform for an input type; none for transforms
// that do not apply to it.
std::optional<DataType> transformResult(const ValueTransform &transform, const DataType &input)
{
    const DataType plain = input.withNullable(false);
    const bool sized = plain.name() == "String" || plain.isList() || plain.isMap();
    if (transform.id == "getter:length" && sized)
        return DataType::intType();
    if ((transform.id == "getter:isEmpty" || transform.id == "getter:isNotEmpty") && sized)
        return DataType::boolType();
    if (transform.id == "method:contains" && (plain.name() == "String" || plain.isList()))
        return DataType::boolType();
    if (transform.id.rfind("operator:", 0) == 0)
        return DataType::boolType();
    if (transform.id == "prefix:not" && plain.name() == "bool")
        return DataType::boolType();
    return std::nullopt;
}

} // namespace

ExportValueType TypedExportBoundary::typeOfValueSource(const ValueSource &source, const VykProject *project,
                                                       const TypedValueScope *scope)
{
    TypedValueScope fallback;
    if (!scope) {
        fallback.project = project;
        fallback.triggerInputs = std::map<std::string, DataType>();
        scope = &fallback;
    }
    if (!trimmedText(jsonString(source.toJson(), "dateTimeFormat")).empty())
        return declaredWith(DataType::stringType(), ExportNullability::nonNull);
    const VykProject *inScope = scope->project ? scope->project : project;
    const ExportValueType origin = originType(source, inScope, *scope);
    const auto transform = ValueTransform::of(source);
    if (!transform)
        return origin;
    if (origin.certainty() == TypeCertainty::unresolved)
        return origin;
    std::optional<DataType> result = transformResult(*transform, *origin.dataType);
    if (!result)
        if (const auto stored = source.declaredType())
            result = transformResult(*transform, *stored);
    if (!result)
        return origin.certainty() == TypeCertainty::dynamic ? origin : ExportValueType::unresolved();
    return {*result, result->nullable() ? ExportNullability::nullable : ExportNullability::nonNull, origin.provenance};
}

std::optional<TypedExportDiagnostic> TypedExportBoundary::checkValueSource(const ValueSource &source,
                                                                           const TypedExportSlot &slot,
                                                                           const VykProject *project,
                                                                           const TypedValueScope *scope)
{
    const ExportValueType type = typeOfValueSource(source, project, scope);
    return lower(type, source.generateVykCode(), slot, "the value (" + source.displayLabel() + ")").diagnostic;
}

} // namespace brevane
