#include "components/built_in/data_loader.h"

#include "compiler/classes/vyk_api_response.h"
#include "compiler/classes/vyk_future.h"
#include "compiler/processor/code_operations.h"
#include "compiler/processor/processor.h"
#include "compiler/processor/runtime.h"
#include "components/built_in/component_list.h"
#include "components/rendering/component_boundary.h"
#include "components/rendering/component_providers.h"
#include "components/rendering/data_loader_widget.h"
#include "components/rendering/runtime_provider.h"
#include "components/rendering/state_management_bloc.h"
#include "models/data_sources/collection_loader_binding.h"
#include "models/data_sources/collection_vyk_cache.h"
#include "models/vyk_ui_core/collection_form_state.h"
#include "models/project/project_model.h"
#include "models/vyk_ui_core/component/component_callbacks.h"
#include "models/vyk_ui_core/component/component_export.h"
#include "models/vyk_ui_core/record_type.h"
#include "models/vyk_ui_core/value_source.h"
#include "models/vyk_ui_core/component/processor_provider.h"
#include "models/vyk_ui_core/viewable.h"
#include "parameter/data_loader_future_parameter.h"
#include "parameter/parameters.h"
#include "parameter/user_project_collection.h"
#include "parameter/string_operation.h"

#include <algorithm>
#include <cctype>

namespace brevane {

using toolkit::WidgetRef;

namespace {

ParameterPtr testFlagParameter(const char *name)
{
    auto flag = std::make_shared<BooleanParameter>(name, ParameterInfo::simple(), true, false);
    flag->defaultValue = false;
    flag->generateCode = false;
    return flag;
}

// Design-time switches forcing a slot into view; never exported.
ParameterPtr testParameter()
{
    auto test = std::make_shared<ComplexParameter>(
        std::vector<ParameterPtr>{testFlagParameter("Show Loading"), testFlagParameter("Show Error")},
        std::string("Test"), true, ParameterInfo::simple());
    test->valueBuilder = [](const std::vector<ParameterPtr> &) { return ParamValue(); };
    test->generateCode = false;
    return test;
}

std::vector<std::pair<std::string, SlotFunction>> slotFunctions()
{
    return {{"onLoad", SlotFunction{"onLoad", {{"context", ""}, {"data", "ApiResponse?"}}, "", "void"}},
            {"onLoading", SlotFunction{"onLoading", {{"context", ""}}, "", "void"}},
            {"onError", SlotFunction{"onError", {{"context", ""}, {"error", "String"}}, "", "void"}}};
}

std::string lowered(std::string text)
{
    std::transform(text.begin(), text.end(), text.begin(), [](unsigned char c) { return char(std::tolower(c)); });
    return text;
}

std::string textOf(const vyk::Value &value)
{
    return vyk::toDisplayUtf8(nullptr, value);
}

// A row stays while searching when a field not starting with "_" holds a
// value whose text contains the search.
bool matchesSearch(const vyk::Value &row, const std::string &search)
{
    if (!row.isMap())
        return false;
    for (const auto &[key, value] : row.mapObj()->entries) {
        const std::string name = textOf(key);
        if (name.rfind('_', 0) == 0 || value.isNull())
            continue;
        if (lowered(textOf(value)).find(search) != std::string::npos)
            return true;
    }
    return false;
}

// The load of a code future: settles with the future's outcome; a plain
// value counts as a load that already finished with it.
std::shared_ptr<LoaderFuture> loaderOf(const vyk::Value &value)
{
    auto load = std::make_shared<LoaderFuture>();
    if (value.kind() != vyk::Value::Kind::future) {
        load->complete(value);
        return load;
    }
    vyk::FuturePtr future = value.shared<vyk::FutureObj>();
    future->listen([load, weak = std::weak_ptr<vyk::FutureObj>(future)] {
        auto settled = weak.lock();
        if (!settled)
            return;
        if (settled->state == vyk::FutureObj::State::failed) {
            const vyk::FutureFailure &f = settled->failure;
            if (f.host)
                load->fail(f.host);
            else
                load->fail(std::make_exception_ptr(f.toError(settled->scopeName)));
        } else {
            load->complete(settled->value);
        }
    });
    return load;
}

// ---- the loader's own filter, sort and limit, applied in the preview

bool textLike(const SchemaColumn *column)
{
    return !column || column->dataType == ColumnType::string || column->dataType == ColumnType::enumeration ||
           column->dataType == ColumnType::date || column->dataType == ColumnType::datetime;
}


// What a cell compares as for its column type: a number, a boolean, or
// lower-cased text (dates compare as their ISO text).
struct Normalized {
    enum class Kind { none, number, boolean, text } kind = Kind::none;
    double number = 0;
    bool boolean = false;
    std::string text;
};

Normalized normalize(const vyk::Value &value, ColumnType type)
{
    Normalized n;
    if (value.isNull())
        return n;
    std::string text = textOf(value);
    const auto first = text.find_first_not_of(" \t\r\n");
    text = first == std::string::npos ? std::string() : text.substr(first, text.find_last_not_of(" \t\r\n") - first + 1);
    if (type == ColumnType::integer || type == ColumnType::decimal) {
        if (value.isNum()) {
            n.kind = Normalized::Kind::number;
            n.number = value.asNum();
            return n;
        }
        try {
            size_t used = 0;
            const double parsed = std::stod(text, &used);
            if (used == text.size()) {
                n.kind = Normalized::Kind::number;
                n.number = parsed;
                return n;
            }
        } catch (const std::exception &) {
        }
    }
    if (type == ColumnType::boolean && (lowered(text) == "true" || lowered(text) == "false")) {
        n.kind = Normalized::Kind::boolean;
        n.boolean = lowered(text) == "true";
        return n;
    }
    n.kind = Normalized::Kind::text;
    n.text = lowered(text);
    return n;
}

int compareNormalized(const Normalized &a, const Normalized &b)
{
    if (a.kind == Normalized::Kind::number && b.kind == Normalized::Kind::number)
        return a.number < b.number ? -1 : a.number > b.number ? 1 : 0;
    if (a.kind == Normalized::Kind::boolean && b.kind == Normalized::Kind::boolean)
        return int(a.boolean) - int(b.boolean);
    const std::string left = a.kind == Normalized::Kind::number ? std::to_string(a.number) : a.text;
    const std::string right = b.kind == Normalized::Kind::number ? std::to_string(b.number) : b.text;
    return left.compare(right) < 0 ? -1 : left.compare(right) > 0 ? 1 : 0;
}

vyk::Value fieldOf(const vyk::Value &row, const std::string &field)
{
    const vyk::Value *found = row.mapObj()->find(vyk::Value::utf8(field));
    return found ? *found : vyk::Value();
}

// An operand: literal text for a text-like column without interpolation,
// else the code's value in the scope; none when it cannot be evaluated.
std::optional<vyk::Value> evaluateOption(const std::string &text, bool asText, Processor *scope)
{
    const std::string code = asText ? text : CodeOperations::trim(text);
    if (code.empty())
        return std::nullopt;
    if (asText && code.find("${") == std::string::npos)
        return vyk::Value::utf8(code);
    if (!scope)
        return std::nullopt;
    bool failed = false;
    ProcessorConfig config;
    config.onError = [&failed](const VykProcessError &) { failed = true; };
    const OperationType previous = Processor::operationType;
    Processor::operationType = OperationType::regular;
    vyk::Value value;
    try {
        value = scope->cleanAndExecute(asText ? StringOperation::formatDartStringLiteral(code) : code, config);
    } catch (const std::exception &) {
        failed = true;
    }
    Processor::operationType = previous;
    if (failed || value.isNull())
        return std::nullopt;
    return value;
}

std::vector<vyk::Value> elementsOf(const vyk::Value &value)
{
    std::vector<vyk::Value> out;
    if (value.isList())
        out = value.listObj()->items;
    else if (value.isSet())
        for (const auto &[key, unused] : value.mapObj()->entries)
            out.push_back(key);
    return out;
}

vyk::Value applyCollectionOptions(const DataLoaderFutureParameter &future, const vyk::Value &rows, Processor *scope,
                                  const std::vector<SchemaColumn> &columns)
{
    const auto columnOf = [&columns](const std::string &field) -> const SchemaColumn * {
        for (const SchemaColumn &column : columns)
            if (column.fieldName() == field)
                return &column;
        return nullptr;
    };
    const auto typeOf = [&](const std::string &field) {
        const SchemaColumn *column = columnOf(field);
        return column ? column->dataType : ColumnType::string;
    };
    std::vector<vyk::Value> kept;
    for (const auto &row : rows.listObj()->items)
        if (row.isMap())
            kept.push_back(row);

    const DataLoaderFilterOperator op = future.filterOperator;
    const bool nullTest = op == DataLoaderFilterOperator::isNull || op == DataLoaderFilterOperator::isNotNull;
    const bool hasFilter = !future.filterField.empty() &&
                           (nullTest || !CodeOperations::trim(future.filterValueCode).empty() || future.filterValueBinding);
    if (hasFilter) {
        const SchemaColumn *column = columnOf(future.filterField);
        const ColumnType type = typeOf(future.filterField);
        const bool listTest = op == DataLoaderFilterOperator::inList || op == DataLoaderFilterOperator::notIn;
        const std::optional<vyk::Value> operand =
            nullTest ? std::nullopt : evaluateOption(future.filterValueCode, textLike(column), scope);
        if (listTest && operand && !operand->isList() && !operand->isSet())
            return vyk::Value::list();
        // An operand that gives nothing drops the condition.
        if (nullTest || operand) {
            std::vector<vyk::Value> matching;
            for (const auto &row : kept) {
                const vyk::Value cell = fieldOf(row, future.filterField);
                bool match = false;
                if (op == DataLoaderFilterOperator::isNull || op == DataLoaderFilterOperator::isNotNull) {
                    match = cell.isNull() == (op == DataLoaderFilterOperator::isNull);
                } else if (cell.isNull()) {
                    match = false;
                } else if (listTest) {
                    bool found = false;
                    for (const auto &element : elementsOf(*operand))
                        found = found || compareNormalized(normalize(cell, type), normalize(element, type)) == 0;
                    match = found == (op == DataLoaderFilterOperator::inList);
                } else if (op == DataLoaderFilterOperator::contains) {
                    match = lowered(textOf(cell)).find(lowered(textOf(*operand))) != std::string::npos;
                } else {
                    const int order = compareNormalized(normalize(cell, type), normalize(*operand, type));
                    switch (op) {
                    case DataLoaderFilterOperator::equals: match = order == 0; break;
                    case DataLoaderFilterOperator::notEquals: match = order != 0; break;
                    case DataLoaderFilterOperator::greaterThan: match = order > 0; break;
                    case DataLoaderFilterOperator::greaterThanOrEqual: match = order >= 0; break;
                    case DataLoaderFilterOperator::lessThan: match = order < 0; break;
                    case DataLoaderFilterOperator::lessThanOrEqual: match = order <= 0; break;
                    default: break;
                    }
                }
                if (match)
                    matching.push_back(row);
            }
            kept = std::move(matching);
        }
    }
    if (!future.sortField.empty()) {
        const ColumnType type = typeOf(future.sortField);
        std::stable_sort(kept.begin(), kept.end(), [&](const vyk::Value &a, const vyk::Value &b) {
            const vyk::Value av = fieldOf(a, future.sortField), bv = fieldOf(b, future.sortField);
            // Empty cells go last in both directions.
            if (av.isNull() || bv.isNull())
                return !av.isNull() && bv.isNull();
            const int order = compareNormalized(normalize(av, type), normalize(bv, type));
            return future.sortDescending ? order > 0 : order < 0;
        });
    }
    if (const auto limit = evaluateOption(future.limitCode, false, scope)) {
        std::optional<int64_t> count;
        if (limit->isNum())
            count = int64_t(limit->asNum());
        else
            try {
                count = std::stoll(textOf(*limit));
            } catch (const std::exception &) {
            }
        if (count && *count >= 0 && kept.size() > size_t(*count))
            kept.resize(size_t(*count));
    }
    return vyk::Value::list(std::move(kept));
}

} // namespace

CDataLoaderWidget::CDataLoaderWidget(std::string componentName, ParameterPtr futureParameter)
    : BuilderComponent(std::move(componentName),
                       {futureParameter ? std::move(futureParameter) : Parameters::futureParameter(), testParameter()},
                       {"onLoad", "onLoading", "onError"}, {}, slotFunctions(), ComponentOptions{}, {"T"})
{
    wrapInKeyedSubtree = false;
    controls({std::make_shared<ButtonControl>(
        "Reload", [] { return std::string("Reload"); },
        [this] { reload(); })});
}

ComponentPtr CDataLoaderWidget::fallbackOfSameKind() const
{
    return std::make_shared<CDataLoaderWidget>(name);
}

DataLoaderFutureParameter *CDataLoaderWidget::futureParam() const
{
    return parameters.empty() ? nullptr : dynamic_cast<DataLoaderFutureParameter *>(parameters.front().get());
}

bool CDataLoaderWidget::testFlag(size_t index) const
{
    auto *test = parameters.size() > 1 ? dynamic_cast<ComplexParameter *>(parameters[1].get()) : nullptr;
    if (!test || index >= test->params.size())
        return false;
    auto *flag = dynamic_cast<BooleanParameter *>(test->params[index].get());
    return flag && flag->val.value_or(false);
}

std::string CDataLoaderWidget::cacheKey() const
{
    const DataLoaderFutureParameter *future = futureParam();
    if (!future)
        return {};
    if (future->mode == DataLoaderFutureMode::dataCollection)
        return "data:" + future->collection;
    return CodeOperations::trim(future->compiler.code);
}

void CDataLoaderWidget::reload()
{
    DataLoaderWidget::clearCache(cacheKey());
    StateManagementBloc::instance().add({id(), RuntimeMode::edit});
}

std::optional<std::string> CDataLoaderWidget::declaredDataCollection(const std::string &slot) const
{
    if (slot != "onLoad")
        return BuilderComponent::declaredDataCollection(slot);
    const DataLoaderFutureParameter *future = futureParam();
    if (future && future->mode == DataLoaderFutureMode::dataCollection)
        return CodeOperations::trim(future->collection);
    return std::string();
}

WidgetRef CDataLoaderWidget::create(toolkit::Element &context)
{
    init();
    const std::string key = cacheKey();
    const DataLoaderFutureParameter *future = futureParam();
    if (!future || future->mode == DataLoaderFutureMode::code)
        return buildLoader(context, key);
    // A collection's loader builds anew whenever its cached rows go stale.
    auto self = std::static_pointer_cast<CDataLoaderWidget>(shared_from_this());
    return LoaderRevisionBuilder::make(
        {.builder = [self, key](toolkit::BuildContext &ctx) { return self->buildLoader(ctx, key); }});
}

std::shared_ptr<LoaderFuture> CDataLoaderWidget::makeFuture(toolkit::Element &context)
{
    DataLoaderFutureParameter *future = futureParam();
    if (!future) {
        auto none = std::make_shared<LoaderFuture>();
        none->complete(vyk::Value());
        return none;
    }
    if (future->mode == DataLoaderFutureMode::dataCollection) {
        if (future->collection.empty()) {
            auto empty = std::make_shared<LoaderFuture>();
            empty->complete(vyk::Value::list());
            return empty;
        }
        return CollectionLoaderBinding::loadCollection(future->collection);
    }
    std::shared_ptr<Processor> scope = ProcessorProvider::maybeOf(context);
    if (!scope)
        scope = parentProcessor(ViewableProvider::maybeOf(context));
    // The code's failure is the load's failure, shown in the error slot.
    std::exception_ptr failure;
    ProcessorConfig config;
    config.onError = [&failure](const VykProcessError &error) {
        if (!failure)
            failure = std::make_exception_ptr(error);
    };
    Processor *runIn = future->processorForBinding(scope.get());
    vyk::Value value;
    if (runIn) {
        // A future is no host value, so the code runs without the input's
        // type check.
        const OperationType previous = Processor::operationType;
        Processor::operationType = OperationType::regular;
        try {
            value = runIn->cleanAndExecute(future->compiler.code, config);
        } catch (const VykProcessError &error) {
            config.onError(error);
        }
        Processor::operationType = previous;
    }
    if (failure) {
        auto failed = std::make_shared<LoaderFuture>();
        failed->fail(failure);
        return failed;
    }
    return loaderOf(value);
}

WidgetRef CDataLoaderWidget::buildLoader(toolkit::Element &context, const std::string &key)
{
    std::shared_ptr<LoaderFuture> future;
    if (!DataLoaderWidget::hasCachedFuture(key))
        future = makeFuture(context);
    auto self = std::static_pointer_cast<CDataLoaderWidget>(shared_from_this());
    return DataLoaderWidget::make({
        .future = std::move(future),
        .loadingBuilder = [self](toolkit::BuildContext &c) { return self->builder(c, "onLoading", {vyk::Value()}, {}); },
        .errorBuilder =
            [self](toolkit::BuildContext &c, const std::string &message) {
                return self->builder(c, "onError", {vyk::Value(), vyk::Value::utf8(message)}, {});
            },
        .dataBuilder =
            [self](toolkit::BuildContext &c, const vyk::Value &data) {
                return self->builder(c, "onLoad", {vyk::Value(), self->wrapCollectionData(c, data)}, {});
            },
        .showLoading = showLoading(),
        .showError = showError(),
        .cacheKey = key,
    });
}

vyk::Value CDataLoaderWidget::wrapCollectionData(toolkit::Element &context, const vyk::Value &data)
{
    const DataLoaderFutureParameter *future = futureParam();
    if (!future || future->mode != DataLoaderFutureMode::dataCollection || !data.isList())
        return data;
    const std::string &collection = future->collection;
    std::vector<vyk::Value> maps;
    for (const auto &item : data.listObj()->items)
        if (item.isMap())
            maps.push_back(item);
    vyk::Value rows = CollectionVykCache::adoptRows(collection, vyk::Value::list(std::move(maps)));
    std::shared_ptr<Processor> scope = ProcessorProvider::maybeOf(context);
    if (!scope)
        scope = parentProcessor(ViewableProvider::maybeOf(context));
    std::string search;
    if (auto field = CollectionFormState::getField(collection, "_searchQuery"); field && !field->isNull())
        search = lowered(textOf(*field));
    if (!search.empty()) {
        std::vector<vyk::Value> kept;
        for (const auto &row : rows.listObj()->items)
            if (matchesSearch(row, search))
                kept.push_back(row);
        rows = vyk::Value::list(std::move(kept));
    }
    std::vector<SchemaColumn> columns;
    if (const DataCollectionRecord *record = RecordType::resolve(UserProjectCollection::openProject(), collection))
        columns = CollectionSchema::of(*record).columns;
    rows = applyCollectionOptions(*future, rows, scope.get(), columns);
    return newVykApiResponse(scope.get(), rows, rows);
}

// Only the slot in view can be under the pointer.
void CDataLoaderWidget::searchTappedComponent(const std::string &prefix, Viewable *owner, Viewable &viewable, double x,
                                              double y, std::vector<HitRecord> &results)
{
    const std::string key = prefix + id();
    auto own = viewable.renderedBoundaries.find(key);
    if (own == viewable.renderedBoundaries.end() || !own->second.contains(x, y))
        return;
    std::string slot = "onLoad";
    if (showLoading())
        slot = "onLoading";
    else if (showError())
        slot = "onError";
    else if (auto last = viewableSlots.find(&viewable); last != viewableSlots.end())
        slot = last->second;
    if (ComponentPtr *templ = singleSlot(slot); templ && *templ)
        (*templ)->searchTappedComponent(prefix, owner, viewable, x, y, results);
    if (auto built = builtComponents.find(slot); built != builtComponents.end()) {
        for (const auto &[index, item] : built->second) {
            if (!item)
                continue;
            const size_t before = results.size();
            item->searchTappedComponent(std::to_string(index) + prefix, owner, viewable, x, y, results);
            if (results.size() > before)
                break;
        }
    }
    for (const auto &r : results)
        if (r.component == this && r.owner == owner && r.boundaryKey == key)
            return;
    results.push_back({this, owner, key});
}

namespace {

// An operand as Dart: the binding's export form while the text is its code;
// a quoted string for text-like columns, else the trimmed code.
std::string optionDartCode(const std::string &text, const std::optional<ValueSource> &binding, bool asText)
{
    const std::string code = BoundCode::exportCode(binding, text);
    return asText ? StringOperation::formatDartStringLiteral(code) : CodeOperations::trim(code);
}

const char *comparisonTest(DataLoaderFilterOperator op)
{
    switch (op) {
    case DataLoaderFilterOperator::equals: return "==0";
    case DataLoaderFilterOperator::notEquals: return "!=0";
    case DataLoaderFilterOperator::greaterThan: return ">0";
    case DataLoaderFilterOperator::greaterThanOrEqual: return ">=0";
    case DataLoaderFilterOperator::lessThan: return "<0";
    case DataLoaderFilterOperator::lessThanOrEqual: return "<=0";
    default: return nullptr;
    }
}

} // namespace

std::string CDataLoaderWidget::collectionFutureExpression(VykProject *project) const
{
    const DataLoaderFutureParameter *future = futureParam();
    const std::string collection = future ? future->collection : std::string();
    const std::string base = "SheetCollectionLoaderBinding.loadCollection(" + dumpJson(Json(collection)) + ")";
    if (!future)
        return base;
    const bool hasFilter = !future->filterField.empty() &&
                           (future->filterOperator == DataLoaderFilterOperator::isNull ||
                            future->filterOperator == DataLoaderFilterOperator::isNotNull ||
                            !CodeOperations::trim(future->filterValueCode).empty() || future->filterValueBinding);
    const bool hasLimit = !CodeOperations::trim(future->limitCode).empty();
    if (!hasFilter && future->sortField.empty() && !hasLimit)
        return base;

    std::optional<CollectionSchema> schema;
    if (const DataCollectionRecord *record = RecordType::resolve(project, collection))
        schema = CollectionSchema::of(*record);
    const auto columnOf = [&schema](const std::string &field) -> const SchemaColumn * {
        if (!schema)
            return nullptr;
        for (const SchemaColumn &column : schema->columns)
            if (column.fieldName() == field)
                return &column;
        return nullptr;
    };
    const auto typeWord = [&](const std::string &field) {
        const SchemaColumn *column = columnOf(field);
        return dumpJson(Json(columnTypeWire(column ? column->dataType : ColumnType::string)));
    };

    std::string out = base + ".then((rawRows){" + "var rows=List<Map<String,dynamic>>.from(rawRows);" +
                      "dynamic normalize(dynamic value,String type){if(value==null)return null;final text=value."
                      "toString().trim();if(type=='int')return int.tryParse(text)??text.toLowerCase();if(type=="
                      "'double')return num.tryParse(text)??text.toLowerCase();if(type=='bool'){if(text.toLowerCase"
                      "()=='true')return true;if(text.toLowerCase()=='false')return false;}if(type=='date'||type=="
                      "'datetime')return value is DateTime?value:(DateTime.tryParse(text)??text.toLowerCase());"
                      "return text.toLowerCase();}" +
                      "int compare(dynamic left,dynamic right,String type){final a=normalize(left,type),b=normalize("
                      "right,type);if(a is num&&b is num)return a.compareTo(b);if(a is DateTime&&b is DateTime)"
                      "return a.compareTo(b);if(a is bool&&b is bool)return (a?1:0).compareTo(b?1:0);return "
                      "a.toString().compareTo(b.toString());}";
    if (hasFilter) {
        const std::string field = dumpJson(Json(future->filterField));
        std::string test;
        if (future->filterOperator == DataLoaderFilterOperator::contains) {
            test = "row[" + field + "]?.toString().toLowerCase().contains(filterValue.toString().toLowerCase())==true";
        } else if (const char *comparison = comparisonTest(future->filterOperator)) {
            test = "compare(row[" + field + "],filterValue," + typeWord(future->filterField) + ")" + comparison;
        } else {
            // This form has no code for them; the query form lowers them.
            throw ExportStateError("Query operator " +
                                   std::string(DataLoaderFilterOperatorSemantics::wireName(future->filterOperator)) +
                                   " requires Query Language export lowering.");
        }
        out += "final filterValue=" +
               optionDartCode(future->filterValueCode, future->filterValueBinding,
                              textLike(columnOf(future->filterField))) +
               ";" + "rows=rows.where((row)=>row[" + field + "]!=null&&(" + test + ")).toList();";
    }
    if (!future->sortField.empty()) {
        const std::string field = dumpJson(Json(future->sortField));
        out += "rows.sort((a,b){final av=a[" + field + "],bv=b[" + field +
               "];if(av==null&&bv==null)return 0;if(av==null)return 1;if(bv==null)return -1;return " +
               (future->sortDescending ? "-" : "") + "compare(av,bv," + typeWord(future->sortField) + ");});";
    }
    if (hasLimit)
        out += "final requestedLimit=" + optionDartCode(future->limitCode, future->limitBinding, false) +
               ";if(requestedLimit is num&&requestedLimit>=0&&rows.length>requestedLimit.toInt())rows=rows.take("
               "requestedLimit.toInt()).toList();";
    return out + "return rows;})";
}

std::string CDataLoaderWidget::exportCode(VykProject *project)
{
    try {
        DataLoaderFutureParameter *future = futureParam();
        const bool collectionMode = future && future->mode == DataLoaderFutureMode::dataCollection;
        std::string futureArgument;
        if (future) {
            const std::string source = collectionMode ? future->collection : future->compiler.code;
            if (CodeOperations::trim(source).empty())
                throw ExportGenerationError(
                    "parameter", "parameter \"" + future->displayName.value_or(future->info.name) + "\"",
                    "No data source is set. Choose a Data Collection or enter the Future to load.");
            futureArgument = future->info.code(collectionMode ? collectionFutureExpression(project) : future->compiler.code) + ",";
        }
        // The other arguments as every component writes them; the future's
        // is written above.
        std::string arguments;
        {
            const bool generated = future && future->generateCode;
            if (future)
                future->generateCode = false;
            try {
                arguments = generateParametersCode(project);
            } catch (...) {
                if (future)
                    future->generateCode = generated;
                throw;
            }
            if (future)
                future->generateCode = generated;
        }
        const std::string collection = future ? future->collection : std::string();
        std::string collectionPart;
        if (collectionMode)
            collectionPart = "collectionName:" + dumpJson(Json(collection)) + ",reload:()=>" + collectionFutureExpression(project) + ",";

        const std::string placeholder = std::make_shared<CContainer>()->exportCode(project);
        std::string slots;
        for (const auto &[slot, child] : childMap) {
            const SlotFunction *f = function(slot);
            const std::string code = f ? f->code : std::string();
            const std::string childCode = child ? child->exportCode(project) : placeholder;
            std::string text;
            if (slot == "onLoad" && collectionMode) {
                text = "onLoad:(context, rawData){ final bodyModel = (rawData as List?)?.map((e) => " +
                       StringOperation::toCamelCase(collection) +
                       ".fromRow(Map<String, dynamic>.from(e as Map))).toList() ?? []; final data = "
                       "ApiResponse(jsonEncode(rawData ?? [], toEncodable: (e) => e is DateTime ? "
                       "e.toIso8601String() : e.toString()), 200, bodyModel: bodyModel); " +
                       code + "  return " + childCode + ";}";
            } else {
                std::string names;
                if (f)
                    for (const SlotArgument &a : f->arguments)
                        names += (names.empty() ? "" : ", ") + a.name;
                text = slot + ":(" + names + "){ " + code + "  return " + childCode + ";}";
            }
            slots += (slots.empty() ? "" : ",") + text;
        }
        return withState(project, "DataLoaderWidget(" + arguments + futureArgument + collectionPart + slots + ")");
    } catch (const ExportGenerationError &) {
        throw;
    } catch (const AppException &error) {
        throw ExportGenerationError("component", "component \"" + name + "\"",
                                    std::string("Could not generate it: ") + error.what());
    }
}

CCollectionsLoader::CCollectionsLoader() : CDataLoaderWidget("CollectionsLoader", Parameters::collectionFutureParameter())
{
}

ComponentPtr CCollectionsLoader::fallbackOfSameKind() const
{
    return std::make_shared<CCollectionsLoader>();
}

void addDataLoaderKinds(std::map<std::string, std::function<ComponentPtr()>> &list)
{
    list["DataLoaderWidget"] = [] { return ComponentPtr(std::make_shared<CDataLoaderWidget>()); };
    list["CollectionsLoader"] = [] { return ComponentPtr(std::make_shared<CCollectionsLoader>()); };
}

} // namespace brevane
