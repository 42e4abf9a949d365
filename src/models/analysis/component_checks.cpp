#include "models/analysis/component_checks.h"
#include "models/analysis/component_analysis_error.h"
#include "common/text_utils.h"
#include "models/analysis/component_checks_actions.h"
#include "models/export/typed_export.h"

#include "common/app_exception.h"
#include "compiler/function_processor.h"
#include "compiler/processor/code_operations.h"
#include "compiler/processor/processor.h"
#include "compiler/processor/run_mode_guard.h"
#include "compiler/processor/runtime.h"
#include "models/actions/parameter_value_sources.h"
#include "models/project/code_validity.h"
#include "models/project/project_model.h"
#include "models/vyk_ui_core/component/custom_component.h"
#include "models/vyk_ui_core/list_item_scope.h"
#include "models/vyk_ui_core/record_bindings.h"
#include "models/vyk_ui_core/record_type.h"
#include "parameter/collection_query_data_loader_future_parameter.h"
#include "parameter/endpoint_file_input_parameter.h"
#include "parameter/code_input_parameter.h"
#include "parameter/data_loader_future_parameter.h"

#include <algorithm>
#include <regex>
#include <set>

namespace brevane {

namespace {


std::string trimmedText(const std::string &text)
{
    const auto b = text.find_first_not_of(" \t\r\n");
    if (b == std::string::npos)
        return {};
    return text.substr(b, text.find_last_not_of(" \t\r\n") - b + 1);
}

// Collects interpreter errors, one per message text.
struct ErrorCollector {
    std::vector<VykProcessError> errors;
    void add(const VykProcessError &error)
    {
        const bool known = std::any_of(errors.begin(), errors.end(),
                                       [&](const VykProcessError &e) { return e.message() == error.message(); });
        if (!known)
            errors.push_back(error);
    }
    ProcessorConfig config(bool singleLine = false)
    {
        ProcessorConfig c;
        c.singleLineProcess = singleLine;
        c.onError = [this](const VykProcessError &e) { add(e); };
        return c;
    }
    std::string joinedMessages() const
    {
        std::string out;
        for (const auto &e : errors)
            out += (out.empty() ? "" : "\n") + e.message();
        return out;
    }
};

bool hasErrorOfType(const std::vector<VykProcessError> &errors, VykProcessErrorType type)
{
    return std::any_of(errors.begin(), errors.end(), [type](const VykProcessError &e) { return e.type() == type; });
}

// One walk: the fixed inputs and the two outputs.
struct Walk {
    VykProject &project;
    Viewable *viewable;
    std::vector<ComponentAnalysisError> &issues;
    bool repair;
    std::vector<ProjectSanitizationIssue> *findings;

    void report(const ComponentPtr &component, std::string message, AnalysisErrorType area,
                ComponentAnalysisError::Options options)
    {
        issues.emplace_back(viewable, component, std::move(message), area, std::move(options));
    }

    void record(const Component &component, std::optional<std::string_view> detail, const std::string &message,
                bool fatal)
    {
        if (!repair || !findings)
            return;
        const std::string owner = viewable ? viewable->viewableName() : std::string();
        findings->push_back({VykProject::sanitizationPlace(owner, component.name, detail), message,
                             ProjectSanitizationAction::excluded, fatal});
    }

    void fatal(const ComponentPtr &component, const std::string &message, AnalysisErrorType area,
               const std::string &title, std::string_view detail, ParameterPtr parameter = nullptr)
    {
        ComponentAnalysisError::Options o;
        o.issueTitle = title;
        o.issueSubtitle = kFatalSubtitle;
        o.isFatal = true;
        o.parameter = std::move(parameter);
        report(component, message, area, std::move(o));
        record(*component, detail, message, true);
    }

    void walk(Processor &scope, const ComponentPtr &component);
    void collectionLoader(const ComponentPtr &component);
    void customArguments(const ComponentPtr &component);
    void collectionBindings(const ComponentPtr &component);
    void uploadEndpoints(const ComponentPtr &component);
    void collectionBindingTypes(const ComponentPtr &component);
    void boundRecords(const ComponentPtr &component);
    void parameterCode(Processor &scope, const ComponentPtr &component);
    void checkParameter(Processor &scope, const ComponentPtr &component, const ParameterPtr &owner, Parameter &parameter);
    void builderFunctions(Processor &scope, BuilderComponent &builder);
};

// 1. A data loader reading a collection that cannot back it.
void Walk::collectionLoader(const ComponentPtr &component)
{
    if (component->parameters.empty())
        return;
    const ParameterPtr &first = component->parameters.front();
    auto *loader = dynamic_cast<DataLoaderFutureParameter *>(first.get());
    if (!loader || loader->mode != DataLoaderFutureMode::dataCollection)
        return;
    std::optional<std::string> message = project.collectionReferenceError(loader->collection);
    if (!message)
        if (auto *query = dynamic_cast<CollectionQueryDataLoaderFutureParameter *>(loader);
            query && query->hasCollectionOptions()) {
            const auto issues = query->queryIssues(&project);
            if (!issues.empty())
                message = issues.front();
        }
    if (message)
        fatal(component, *message, AnalysisErrorType::dataSource, "Collection list cannot be exported",
              "Collection loader", first);
}

// 2. Argument values of a placed custom component.
void Walk::customArguments(const ComponentPtr &component)
{
    auto *instance = dynamic_cast<CustomComponent *>(component.get());
    if (!instance)
        return;
    for (const TypedExportDiagnostic &d : instance->argumentIssues())
        fatal(component, d.message(), AnalysisErrorType::parameter, "Component argument cannot be exported", d.slot.name);
}

// 3. Upload endpoints that cannot take the file (top-level parameters only).
void Walk::uploadEndpoints(const ComponentPtr &component)
{
    for (const ParameterPtr &parameter : component->parameters) {
        auto *upload = dynamic_cast<EndpointFileInputParameter *>(parameter.get());
        if (!upload)
            continue;
        if (auto message = upload->validate(&project))
            fatal(component, *message, AnalysisErrorType::api, "Upload endpoint is not ready", "Upload using", parameter);
    }
}

// 4. Collection field bindings to collections or fields that are gone.
void Walk::collectionBindings(const ComponentPtr &component)
{
    std::vector<const DataBinder *> marked;
    for (const auto &binder : component->dataBinders) {
        auto *field = dynamic_cast<const CollectionFieldBinder *>(binder.get());
        if (!field)
            continue;
        auto message = project.collectionReferenceError(field->collection(), field->field());
        if (!message)
            message = field->rowScopeExportError(*component);
        if (!message)
            continue;
        ComponentAnalysisError::Options o;
        o.issueTitle = "Collection binding cannot be exported";
        o.issueSubtitle = "Left out of code export";
        report(component, *message, AnalysisErrorType::dataSource, std::move(o));
        if (repair) {
            marked.push_back(binder.get());
            record(*component, field->collection() + "." + field->field(), *message, false);
        }
    }
    if (marked.empty())
        return;
    auto &binders = component->dataBinders;
    binders.erase(std::remove_if(binders.begin(), binders.end(),
                                 [&](const std::shared_ptr<DataBinder> &b) {
                                     return std::find(marked.begin(), marked.end(), b.get()) != marked.end();
                                 }),
                  binders.end());
}

// 5. Collection bindings whose column type the component's value cannot
// hold. The binder takes the live column's type first; analysis mode works
// on a copy so the stored binder keeps its own.
void Walk::collectionBindingTypes(const ComponentPtr &component)
{
    for (const auto &binder : component->dataBinders) {
        auto *field = dynamic_cast<CollectionFieldBinder *>(binder.get());
        if (!field)
            continue;
        const DataCollectionRecord *record = RecordType::resolve(&project, trimmedText(field->collection()));
        if (!record)
            continue;
        const CollectionSchema schema = CollectionSchema::of(*record);
        const auto column = std::find_if(schema.columns.begin(), schema.columns.end(),
                                         [&](const SchemaColumn &c) { return c.fieldName() == field->field(); });
        if (column == schema.columns.end())
            continue;
        CollectionFieldBinder copy = *field;
        CollectionFieldBinder &target = repair ? *field : copy;
        target.adoptColumn(*column);
        if (auto message = target.valueSlotTypeIssue(*component))
            fatal(component, *message, AnalysisErrorType::dataSource, "Collection binding type does not match",
                  field->collection() + "." + field->field());
    }
}

// Every binding of the component's parameters and present default
// parameters, nested ones and those inside stored queries included.
std::vector<ValueSource> boundValues(Component &component)
{
    std::vector<ValueSource> out;
    std::vector<ParameterPtr> list = component.parameters;
    for (const auto &p : component.defaultParameters)
        if (p)
            list.push_back(p);
    visitParameterValueSources(list, [&](const ValueSource &v) { out.push_back(v); });
    return out;
}

// 6. and 7. Bound values that read Records or a Current Item, and the items
// a builder repeats.
void Walk::boundRecords(const ComponentPtr &component)
{
    const std::vector<ValueSource> sources = boundValues(*component);
    // 6.1 Related records.
    for (const ValueSource &source : sources) {
        if (!RelatedRecordValueOrigin::of(source))
            continue;
        if (auto message = RelatedRecordValidation::componentBindingIssue(&project, source, component.get(), viewable))
            fatal(component, *message, AnalysisErrorType::dataSource, "Related Record binding cannot be exported",
                  source.displayLabel());
    }
    // 6.2 The Record chosen in another component of the viewable.
    for (const ValueSource &source : sources) {
        const auto origin = WidgetStateValueOrigin::of(source);
        if (!origin || !origin->record)
            continue;
        ComponentPtr selector;
        if (viewable && viewable->rootComponent()) {
            viewable->rootComponent()->forEach([&](const ComponentPtr &c) {
                if (!c->hasStoredId() || c->id() != origin->componentId)
                    return false;
                selector = c;
                return true;
            });
        }
        if (auto message = SelectedRecordProjection::issueOf(*origin, selector.get(), &project))
            fatal(component, *message, AnalysisErrorType::parameter, "Selected Record binding cannot be exported",
                  source.displayLabel());
    }
    // 6.3 Current Item reads, then 7. the items to repeat, reported together.
    std::vector<std::pair<std::string, std::string>> titled;
    for (const ValueSource &source : sources)
        if (auto message = ListItemScope::componentBindingIssue(&project, source, component.get()))
            titled.emplace_back(*message, "Current Item binding cannot be used here");
    if (auto builder = std::dynamic_pointer_cast<BuilderComponent>(component)) {
        for (const auto &[slot, child] : builder->childMap) {
            if (ParameterPtr items = ItemsRepeater::itemsParameterOf(*builder, slot))
                if (auto message = ListItemScope::itemsIssue(items, &project, viewable))
                    titled.emplace_back(*message, "Items to repeat are not a list");
            if (auto message = ListItemScope::associationIssue(*builder, slot, &project))
                titled.emplace_back(*message, "Items to repeat: Record Collection is invalid");
        }
    }
    for (const auto &[message, title] : titled)
        fatal(component, message, AnalysisErrorType::parameter, title, title);
}

// 8. Code of every parameter, nested ones included; components held by
// component parameters are walked like children.
void Walk::parameterCode(Processor &scope, const ComponentPtr &component)
{
    std::vector<ParameterPtr> list;
    for (const auto &p : component->defaultParameters)
        if (p)
            list.push_back(p);
    list.insert(list.end(), component->parameters.begin(), component->parameters.end());
    for (const ParameterPtr &top : list) {
        if (!top)
            continue;
        std::vector<ComponentPtr> held;
        top->forEach([&](Parameter &p) {
            if (auto *components = dynamic_cast<ComponentParameter *>(&p)) {
                for (const auto &c : components->components)
                    if (c)
                        held.push_back(c);
                return false;
            }
            checkParameter(scope, component, top, p);
            return false;
        });
        for (const auto &c : held)
            walk(scope, c);
    }
}

void Walk::checkParameter(Processor &scope, const ComponentPtr &component, const ParameterPtr &owner,
                          Parameter &parameter)
{
    auto *input = dynamic_cast<CodeInputParameter *>(&parameter);
    if (!input)
        return;
    const std::string code = parameter.compiler.code;
    // No code, no value written: the export leaves the argument out.
    if (isBlank(code))
        return;
    ErrorCollector collector;
    std::optional<VykCacheValue> result;
    {
        RunModeGuard mode;
        const ProcessorConfig config = collector.config(true);
        try {
            result = input->process(code, &scope, &config, OperationType::checkOnly);
        } catch (const AppException &e) {
            VykProcessError error(e.what(), scope.name, VykProcessErrorType::syntaxError);
            error.setCode(code);
            collector.add(error);
        } catch (const std::exception &e) {
            VykProcessError error(e.what(), scope.name, VykProcessErrorType::internalError);
            error.setCode(code);
            collector.add(error);
        }
    }
    auto &errors = collector.errors;
    if (errors.empty() && result && !input->acceptsExportDataType(result->dataType)) {
        VykProcessError error("Type mismatch: " + result->dataType.toString() + " can't be assigned to this parameter.",
                              scope.name, VykProcessErrorType::typeError);
        error.setCode(code);
        errors.push_back(error);
    }
    const bool invalid = VykProject::hasInvalidExportExpressionSyntax(parameter);
    if (invalid && !hasErrorOfType(errors, VykProcessErrorType::syntaxError)) {
        VykProcessError error("Invalid Dart expression.", scope.name, VykProcessErrorType::syntaxError);
        error.setCode(code);
        errors.push_back(error);
    }
    if (errors.empty())
        return;
    // Errors about names the finished project will have are false alarms.
    if (!hasErrorOfType(errors, VykProcessErrorType::typeError) &&
        !hasErrorOfType(errors, VykProcessErrorType::syntaxError) && !invalid && !isBlank(code) &&
        codeReferencesResolveOrAreKnown(code, scope, &project))
        return;
    if (repair) {
        parameter.compiler.code.clear();
        std::string detail = parameter.displayName.value_or("");
        if (detail.empty())
            detail = parameter.info.name;
        if (detail.empty())
            detail = "Parameter";
        record(*component, detail, collector.joinedMessages(), false);
    }
    // The issue names the parameter that was checked; a nested one is
    // reached through its owner.
    ParameterPtr named = owner.get() == &parameter ? owner : nullptr;
    if (!named) {
        owner->forEach([&](Parameter &p) {
            if (&p != &parameter)
                return false;
            named = std::shared_ptr<Parameter>(owner, &p);
            return true;
        });
    }
    for (const VykProcessError &e : errors) {
        ComponentAnalysisError::Options o;
        o.parameter = named;
        report(component, e.message(),
               e.type() == VykProcessErrorType::typeError ? AnalysisErrorType::variable : AnalysisErrorType::parameter,
               std::move(o));
    }
}

// 11. Builder slots: each slot's function runs in a child scope that
// declares the slot's locals; the slot's components are walked there.
void Walk::builderFunctions(Processor &scope, BuilderComponent &builder)
{
    builder.init();
    const auto slotScope = [&](const std::string &slot) {
        ErrorCollector collector;
        Processor::BuildOptions options;
        options.parent = scope.shared_from_this();
        options.weak = true;
        if (!builder.generics.empty()) {
            std::map<std::string, DataType> generics;
            for (const auto &g : builder.generics)
                generics[g] = DataType::dynamicType();
            options.generics = std::move(generics);
        }
        std::shared_ptr<Processor> child = Processor::build(project.name, options);
        for (const SlotArgument &local : builder.extraSlotLocals(slot)) {
            const DataType type = local.type.empty() ? DataType::dynamicType() : DataType(local.type);
            child->localValues[local.name] = VykCacheValue{vyk::Value(), type};
        }
        SlotFunction *function = builder.function(slot);
        if (function) {
            std::vector<VykArgument> arguments;
            for (const auto &a : function->arguments)
                arguments.emplace_back(a.name, a.type.empty() ? DataType::dynamicType() : DataType(a.type),
                                       VykArgumentType::placed, vyk::Value(), true);
            const ProcessorConfig config = collector.config();
            try {
                VykFunction run(function->name, CodeOperations::cleanCode(function->code, child->name),
                                std::move(arguments));
                VykFunction::ExecuteOptions execute;
                execute.config = &config;
                execute.defaultProcessor = child;
                run.execute(&scope, nullptr, std::vector<vyk::Value>(function->arguments.size()), execute);
            } catch (const VykProcessError &e) {
                collector.add(e);
            }
        }
        if (!collector.errors.empty()) {
            if (repair && function) {
                function->code.clear();
                record(builder, function->name.empty() ? std::string("Builder") : function->name,
                       collector.joinedMessages(), false);
            }
            const ComponentPtr self = builder.shared_from_this();
            for (const VykProcessError &e : collector.errors)
                report(self, e.message(), AnalysisErrorType::code, {});
        }
        return child;
    };
    // Copies: a repair of one slot's code must not disturb the iteration.
    const auto singles = builder.childMap;
    for (const auto &[slot, child] : singles) {
        auto childScope = slotScope(slot);
        if (child)
            walk(*childScope, child);
    }
    const auto lists = builder.childrenMap;
    for (const auto &[slot, children] : lists) {
        auto childScope = slotScope(slot);
        for (const auto &child : children)
            if (child)
                walk(*childScope, child);
    }
}

void Walk::walk(Processor &scope, const ComponentPtr &component)
{
    if (!component)
        return;
    collectionLoader(component);
    customArguments(component);
    uploadEndpoints(component);
    collectionBindings(component);
    collectionBindingTypes(component);
    boundRecords(component);
    parameterCode(scope, component);
    // ---- 9, 10: action checks (component_checks_actions.cpp)
    checkComponentActions(project, scope, viewable, component, issues, repair, findings);
    // ---- end of action checks
    // A placed custom component's tree is walked once, from its definition.
    if (dynamic_cast<CustomComponent *>(component.get()))
        return;
    if (auto *builder = dynamic_cast<BuilderComponent *>(component.get())) {
        builderFunctions(scope, *builder);
    } else if (auto *holder = dynamic_cast<Holder *>(component.get())) {
        if (holder->child)
            walk(scope, holder->child);
    } else if (auto *multi = dynamic_cast<MultiHolder *>(component.get())) {
        const ComponentList children = multi->children;
        for (const auto &child : children)
            walk(scope, child);
    } else if (auto *named = dynamic_cast<CustomNamedHolder *>(component.get())) {
        const auto singles = named->childMap;
        for (const auto &[slot, child] : singles)
            if (child)
                walk(scope, child);
        const auto lists = named->childrenMap;
        for (const auto &[slot, children] : lists)
            for (const auto &child : children)
                walk(scope, child);
    }
}

std::set<std::string> rootIdentifiers(const std::string &code)
{
    static const std::regex literal(R"((['"])(?:\\.|(?!\1).)*\1)");
    const std::string text = std::regex_replace(code, literal, " ");
    std::set<std::string> out;
    static const std::regex identifier(R"([A-Za-z_]\w*)");
    for (auto it = std::sregex_iterator(text.begin(), text.end(), identifier); it != std::sregex_iterator(); ++it) {
        const size_t at = size_t(it->position());
        if (at > 0) {
            const char before = text[at - 1];
            if (before == '.' || before == '\'' || before == '"' || CodeOperations::isVariableChar(before))
                continue;
        }
        const std::string name = it->str();
        if (name == "true" || name == "false" || name == "null")
            continue;
        out.insert(name);
    }
    return out;
}

bool scopeKnows(const std::string &name, Processor &scope, const VykProject *project)
{
    for (Processor *s = &scope; s; s = s->parentProcessor.get())
        if (s->localValues.count(name) || s->variables.count(name) || s->functions.count(name) ||
            s->checkOnlyValues.count(name))
            return true;
    if (Processor::isUserVisibleClassName(name) && Processor::classes().count(name))
        return true;
    if (Processor::enums().count(name) || Processor::commonFunctions().count(name))
        return true;
    if (project)
        for (const auto &c : project->dataCollections) {
            const std::string collection = c->collectionName();
            if (name == collection + "List" || name == collection + "Form" || name == collection + "Record")
                return true;
        }
    return false;
}

} // namespace

void declareCheckContext(Processor &scope)
{
    const DataType type = DataType::vykInstance("BuildContext");
    scope.localValues["context"] = VykCacheValue{vyk::testValue(type, false), type};
}

bool codeReferencesResolveOrAreKnown(const std::string &code, Processor &scope, const VykProject *project)
{
    if (isBlank(code))
        return false;
    std::shared_ptr<Processor> copy = disposableScopeCopy(scope);
    bool resolves = true;
    {
        RunModeGuard mode;
        try {
            copy->process(CodeOperations::trim(code), ProcessorConfig());
        } catch (...) {
            resolves = false;
        }
    }
    copy->destroyProcess();
    if (resolves)
        return true;
    const auto names = rootIdentifiers(code);
    if (names.empty())
        return false;
    return std::all_of(names.begin(), names.end(), [&](const std::string &n) { return scopeKnows(n, scope, project); });
}

void VykProject::recurseComponent(Processor &scope, Viewable *viewable, const ComponentPtr &component,
                                  std::vector<ComponentAnalysisError> &issues, bool onErrorRemoveCode,
                                  std::vector<ProjectSanitizationIssue> *sanitizationIssues)
{
    Walk walk{*this, viewable, issues, onErrorRemoveCode, sanitizationIssues};
    walk.walk(scope, component);
}

} // namespace brevane
