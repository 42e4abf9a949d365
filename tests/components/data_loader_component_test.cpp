#include "components/render_fixture.h"
#include "support/manual_data_source.h"

#include "compiler/dart_syntax/dart_syntax.h"
#include "models/vyk_ui_core/component/component_callbacks.h"
#include "models/vyk_ui_core/component/component_export.h"

#include "compiler/classes/vyk_class.h"
#include "compiler/classes/vyk_future.h"
#include "compiler/function_processor.h"
#include "components/built_in/data_loader.h"
#include "components/rendering/component_boundary.h"
#include "components/rendering/data_loader_widget.h"
#include "models/data_sources/collection_loader_binding.h"
#include "models/project/canvas_preview_mode.h"
#include "models/data_sources/collection_vyk_cache.h"
#include "models/data_sources/data_source.h"
#include "models/data_sources/data_source_exception.h"
#include "models/data_sources/data_source_registry.h"
#include "models/vyk_ui_core/collection_form_state.h"
#include "parameter/data_loader_future_parameter.h"

#include "compiler/processor/runtime.h"

#include <gtest/gtest.h>

namespace brevane {
namespace {

using namespace brevane::testing;
using vyk::Value;

// Answers with rows titled in order, primary keys from 1.
class FakeSource : public ManualDataSource {
public:
    void answerTitles(std::vector<std::string> titles)
    {
        Records records;
        for (size_t i = 0; i < titles.size(); ++i)
            records.push_back({std::to_string(i + 1), int64_t(i + 1), {{"title", Value::utf8(titles[i])}}});
        answer(std::move(records));
    }
};

std::shared_ptr<CDataLoaderWidget> loader(const char *kind)
{
    return std::dynamic_pointer_cast<CDataLoaderWidget>(createCatalogueComponent(kind));
}

std::shared_ptr<CDataLoaderWidget> collectionLoader(const std::string &collection, const char *kind = "CollectionsLoader")
{
    auto l = loader(kind);
    l->futureParam()->mode = DataLoaderFutureMode::dataCollection;
    l->futureParam()->collection = collection;
    return l;
}

std::shared_ptr<CDataLoaderWidget> codeLoader(const std::string &code)
{
    auto l = loader("DataLoaderWidget");
    l->futureParam()->setCode(code);
    return l;
}

std::shared_ptr<MultiHolder> loaderColumn(ComponentList kids)
{
    auto c = std::dynamic_pointer_cast<MultiHolder>(createCatalogueComponent("Column"));
    dynamic_cast<ChoiceValueParameter &>(*c->parameters.at(2)).selectedKey = "min";
    for (auto &k : kids)
        c->addChild(k);
    return c;
}

void setTestFlags(CDataLoaderWidget &l, bool showLoading, bool showError)
{
    auto &test = dynamic_cast<ComplexParameter &>(*l.parameters.at(1));
    test.params.at(0)->setCode(showLoading ? "true" : "false");
    test.params.at(1)->setCode(showError ? "true" : "false");
}

// Each slot holds a box of its own height, so the shown slot can be told.
void fillSlots(CDataLoaderWidget &l)
{
    l.updateChildWitKey("onLoad", std::make_shared<TestBox>(50, 40));
    l.updateChildWitKey("onLoading", std::make_shared<TestBox>(50, 20));
    l.updateChildWitKey("onError", std::make_shared<TestBox>(50, 30));
}

class DataLoaderComponentTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        reset();
        DataSourceRegistry::instance().setSource("tasks", source);
        // The slots' code reports what they received.
        h.scope->declareVariable("seen", Value(), DataType::dynamicType(), false, true);
        h.scope->declareVariable("calls", Value::integer(0), DataType::intType(), false, false);
        auto fetch = std::make_shared<VykFunction>();
        fetch->name = "fetchTasks";
        fetch->returnType = DataType::future();
        fetch->dartCall = [this](std::vector<Value> &, VykInstance *, Processor *scope) {
            ++fetches;
            pendingFuture = vyk::newFuture(DataType::dynamicType(), scope);
            return vyk::futureValue(pendingFuture);
        };
        h.scope->functions["fetchTasks"] = fetch;
        Processor::structureChanged();
    }
    void TearDown() override
    {
        DataSourceRegistry::instance().setSource("tasks", nullptr);
        reset();
    }
    static void reset()
    {
        DataLoaderWidget::clearAllCaches();
        CollectionVykCache::clear();
        CollectionFormState::clearAll();
        canvasPreviewMode() = false;
    }

    void show(const ComponentPtr &root) { h.show(root); }
    // Rebuilds everything, as a new frame of the page does.
    void rebuild(const ComponentPtr &root)
    {
        h.tester.pumpWidget(toolkit::SizedBox::shrink());
        h.show(root);
    }
    void settle()
    {
        vyk::drainMicrotasks();
        h.tester.pump();
    }
    std::string shownSlot(CDataLoaderWidget &l) { return l.viewableSlots[&h.viewable]; }
    Value seen() { return h.scope->cleanAndExecute("seen"); }

    RenderHarness h;
    std::shared_ptr<FakeSource> source = std::make_shared<FakeSource>();
    vyk::FuturePtr pendingFuture;
    int fetches = 0;
};

TEST(DataLoaderModel, KindsShapesAndKeys)
{
    for (const char *kind : {"DataLoaderWidget", "CollectionsLoader"}) {
        SCOPED_TRACE(kind);
        auto l = loader(kind);
        ASSERT_TRUE(l);
        EXPECT_EQ(l->name, kind);
        EXPECT_EQ(l->type(), 4);
        ASSERT_EQ(l->parameters.size(), 2u);
        EXPECT_EQ(l->parameters[0]->info.name, "future");
        auto &test = dynamic_cast<ComplexParameter &>(*l->parameters[1]);
        EXPECT_EQ(test.displayName, "Test");
        EXPECT_FALSE(test.generateCode);
        EXPECT_EQ(test.params.at(0)->displayName, "Show Loading");
        EXPECT_EQ(test.params.at(1)->displayName, "Show Error");
        EXPECT_EQ(l->singleSlotNames, (std::vector<std::string>{"onLoad", "onLoading", "onError"}));
        EXPECT_FALSE(l->wrapInKeyedSubtree);
        EXPECT_TRUE(std::all_of(l->defaultParameters.begin(), l->defaultParameters.end(),
                                [](const ParameterPtr &p) { return !p; }));
        ASSERT_EQ(l->componentControls.size(), 1u);
        EXPECT_EQ(l->componentControls[0]->name, "Reload");
    }
    EXPECT_EQ(loader("DataLoaderWidget")->futureParam()->mode, DataLoaderFutureMode::code);
    EXPECT_TRUE(loader("CollectionsLoader")->futureParam()->collectionOnly);

    const struct {
        std::shared_ptr<CDataLoaderWidget> component;
        const char *key;
        std::optional<std::string> onLoadCollection;
    } cases[] = {
        {collectionLoader(" tasks "), "data: tasks ", "tasks"},
        {collectionLoader("", "DataLoaderWidget"), "data:", ""},
        {codeLoader("App.apis.fetch( 1,\n  'a b' )"), "App.apis.fetch(1,'a b')", ""},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.key);
        EXPECT_EQ(c.component->cacheKey(), c.key);
        EXPECT_EQ(c.component->declaredDataCollection("onLoad"), c.onLoadCollection);
    }
    // Other slots declare records only through a "data" argument.
    EXPECT_EQ(cases[0].component->declaredDataCollection("onError"), std::nullopt);
}

TEST(DataLoaderModel, StoredAndCopiedWithSlotsSettingsAndCode)
{
    auto source = collectionLoader("tasks");
    source->updateChildWitKey("onError", createCatalogueComponent("SizedBox"));
    source->function("onLoad")->code = "print(data);";
    setTestFlags(*source, false, true);
    const auto check = [](const ComponentPtr &made) {
        auto l = std::dynamic_pointer_cast<CCollectionsLoader>(made);
        ASSERT_TRUE(l);
        EXPECT_EQ(l->cacheKey(), "data:tasks");
        EXPECT_TRUE(l->showError());
        EXPECT_FALSE(l->showLoading());
        ASSERT_TRUE(*l->singleSlot("onError"));
        EXPECT_EQ((*l->singleSlot("onError"))->name, "SizedBox");
        EXPECT_EQ(l->function("onLoad")->code, "print(data);");
    };
    {
        SCOPED_TRACE("stored");
        check(Component::fromJson(source->toJson()));
    }
    {
        SCOPED_TRACE("copied");
        check(source->clone(nullptr, true));
    }
    // A stored query's options are read for the preview and written back
    // as they were.
    Json stored = source->toJson();
    EXPECT_EQ(Component::fromJson(stored)->toJson(), stored);
}

TEST(DataLoaderModel, ReadsTheStoredOptionsOfItsCollection)
{
    auto l = collectionLoader("tasks");
    Json stored = l->toJson();
    Json *future = nullptr;
    for (Json &p : stored["parameters"])
        if (p.is_object() && p.contains("mode"))
            future = &p;
    ASSERT_TRUE(future) << dumpJson(stored);
    (*future)["collection"] = "orders";
    (*future)["filter"] = Json{{"field", "status"}, {"operator", "in"}, {"value", "open"}};
    (*future)["sort"] = Json{{"field", "due"}, {"descending", "true"}};
    (*future)["limit"] = 20;
    auto read = std::dynamic_pointer_cast<CDataLoaderWidget>(Component::fromJson(stored));
    ASSERT_TRUE(read);
    const auto *p = read->futureParam();
    EXPECT_EQ(read->cacheKey(), "data:orders");
    EXPECT_EQ(p->filterField, "status");
    EXPECT_EQ(p->filterOperator, DataLoaderFilterOperator::inList);
    EXPECT_EQ(p->filterValueCode, "open");
    EXPECT_EQ(p->sortField, "due");
    EXPECT_TRUE(p->sortDescending);
    EXPECT_EQ(p->limitCode, "20");
    // Written back with the same keys and values ("mode" is written last).
    EXPECT_EQ(nlohmann::json::parse(dumpJson(read->toJson())), nlohmann::json::parse(dumpJson(stored)));
}

TEST_F(DataLoaderComponentTest, LoadersOfOneCollectionShareOneLoadAndGiveTheRowsToOnLoad)
{
    auto a = collectionLoader("tasks"), b = collectionLoader("tasks", "DataLoaderWidget");
    fillSlots(*a);
    a->function("onLoad")->code = "seen = data;";
    auto root = loaderColumn({a, b});
    show(root);
    EXPECT_EQ(source->lists, 1);
    EXPECT_EQ(shownSlot(*a), "onLoading");

    source->answerTitles({"Write", "Test"});
    settle();
    EXPECT_EQ(shownSlot(*a), "onLoad");
    EXPECT_EQ(shownSlot(*b), "onLoad");
    // A response whose rows are the ones the row cache adopted.
    const Value data = seen();
    ASSERT_TRUE(data.isInstance());
    auto *response = data.as<VykInstance>();
    EXPECT_EQ(response->field("status")->asInt(), 200);
    EXPECT_TRUE(response->field("success")->asBool());
    const Value rows = *response->field("bodyList");
    ASSERT_EQ(rows.listObj()->items.size(), 2u);
    EXPECT_EQ(rows.listObj()->items[0].identity(),
              CollectionVykCache::cachedRows("tasks")->listObj()->items[0].identity());

    // A search of the collection filters the rows without loading again.
    CollectionFormState::setField("tasks", "_searchQuery", Value::utf8("TES"));
    settle();
    EXPECT_EQ(seen().as<VykInstance>()->field("bodyList")->listObj()->items.size(), 1u);
    EXPECT_EQ(source->lists, 1);
}

TEST_F(DataLoaderComponentTest, OwnFilterSortAndLimitShapeTheRows)
{
    const struct {
        const char *name;
        DataLoaderFilterOperator op;
        const char *value;
        bool descending;
        const char *limit;
        const char *expected;
    } cases[] = {
        {"contains, any case", DataLoaderFilterOperator::contains, "ES", false, "", "Rest,Test"},
        {"greater than, sorted down", DataLoaderFilterOperator::greaterThan, "Rest", true, "", "Write,Test"},
        {"limit truncates", DataLoaderFilterOperator::equals, "", false, "2.9", "Apply,Rest"},
        {"negative limit keeps all", DataLoaderFilterOperator::equals, "", false, "-1", "Apply,Rest,Test,Write"},
        {"inList of no list matches nothing", DataLoaderFilterOperator::inList, "Test", false, "", ""},
        {"an operand that fails is dropped", DataLoaderFilterOperator::equals, "${missing()}", false, "", "Apply,Rest,Test,Write"},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.name);
        reset();
        auto l = collectionLoader("tasks");
        l->function("onLoad")->code = "seen = data;";
        auto *future = l->futureParam();
        future->filterField = *c.value ? "title" : "";
        future->filterOperator = c.op;
        future->filterValueCode = c.value;
        future->sortField = "title";
        future->sortDescending = c.descending;
        future->limitCode = c.limit;
        rebuild(l);
        source->answerTitles({"Write", "Test", "Rest", "Apply"});
        settle();
        std::string titles;
        for (const auto &row : seen().as<VykInstance>()->field("bodyList")->listObj()->items)
            titles += (titles.empty() ? "" : ",") + vyk::toDisplayUtf8(nullptr, *row.mapObj()->find(Value::utf8("title")));
        EXPECT_EQ(titles, c.expected);
    }
}

TEST_F(DataLoaderComponentTest, FailureShowsItsMessageAndTheNextBuildLoadsAgain)
{
    auto l = collectionLoader("tasks");
    fillSlots(*l);
    l->function("onError")->code = "seen = error;";
    show(l);
    source->fail("Permission denied");
    settle();
    EXPECT_EQ(shownSlot(*l), "onError");
    EXPECT_EQ(vyk::toDisplayUtf8(nullptr, seen()), "Permission denied");
    rebuild(l);
    EXPECT_EQ(source->lists, 2);
    source->answerTitles({"Back"});
    settle();
    EXPECT_EQ(shownSlot(*l), "onLoad");
}

TEST_F(DataLoaderComponentTest, EmptyAnswerShowsOnLoadAndIsAskedForAgain)
{
    auto l = collectionLoader("tasks");
    fillSlots(*l);
    show(l);
    source->answerTitles({});
    settle();
    EXPECT_EQ(shownSlot(*l), "onLoad");
    rebuild(l);
    EXPECT_EQ(source->lists, 2);
}

TEST_F(DataLoaderComponentTest, WithoutACollectionOnLoadGetsNoRowsAndNothingLoads)
{
    auto l = collectionLoader("");
    fillSlots(*l);
    l->function("onLoad")->code = "seen = data;";
    show(l);
    settle();
    EXPECT_EQ(shownSlot(*l), "onLoad");
    EXPECT_TRUE(seen().as<VykInstance>()->field("bodyList")->listObj()->items.empty());
    EXPECT_EQ(source->lists, 0);
}

TEST_F(DataLoaderComponentTest, InvalidationDuringALoadShowsLoadingUntilTheFreshRows)
{
    auto l = collectionLoader("tasks");
    fillSlots(*l);
    show(l);
    CollectionVykCache::invalidate("tasks");
    settle();
    // The loader built anew and asked again; the first answer is stale.
    EXPECT_EQ(source->lists, 2);
    source->answerTitles({"Stale"});
    settle();
    EXPECT_EQ(shownSlot(*l), "onLoading");
    source->answerTitles({"Fresh"});
    settle();
    EXPECT_EQ(shownSlot(*l), "onLoad");
}

TEST_F(DataLoaderComponentTest, TestOptionsForceTheirSlot)
{
    const struct {
        bool showLoading, showError;
        const char *slot;
    } cases[] = {{true, true, "onLoading"}, {false, true, "onError"}, {false, false, "onLoad"}};
    for (const auto &c : cases) {
        SCOPED_TRACE(c.slot);
        reset();
        auto l = collectionLoader("tasks");
        fillSlots(*l);
        l->function("onError")->code = "seen = error;";
        setTestFlags(*l, c.showLoading, c.showError);
        rebuild(l);
        source->answerTitles({"One"});
        settle();
        EXPECT_EQ(shownSlot(*l), c.slot);
        if (c.showError && !c.showLoading)
            EXPECT_EQ(vyk::toDisplayUtf8(nullptr, seen()), "Test Error");
    }
}

TEST_F(DataLoaderComponentTest, CodeLoadersDifferingInBlanksShareOneFutureAndReloadTogether)
{
    auto a = codeLoader("fetchTasks()"), b = codeLoader("fetchTasks( )");
    a->function("onLoad")->code = "seen = data;";
    auto root = loaderColumn({a, b});
    show(root);
    EXPECT_EQ(fetches, 1);
    pendingFuture->complete(Value::utf8("done"));
    settle();
    EXPECT_EQ(shownSlot(*b), "onLoad");
    // Code data reaches the slot as it is.
    EXPECT_EQ(vyk::toDisplayUtf8(nullptr, seen()), "done");

    b->reload();
    EXPECT_FALSE(DataLoaderWidget::hasCachedFuture("fetchTasks()"));
    rebuild(root);
    EXPECT_EQ(fetches, 2);
}

TEST_F(DataLoaderComponentTest, FailingCodeShowsTheError)
{
    auto l = codeLoader("fetchTasks()");
    fillSlots(*l);
    l->function("onError")->code = "seen = error;";
    show(l);
    pendingFuture->fail(vyk::FutureFailure::of(VykProcessError("offline", "MainScope", VykProcessErrorType::runtimeError)));
    settle();
    EXPECT_EQ(shownSlot(*l), "onError");
    EXPECT_NE(vyk::toDisplayUtf8(nullptr, seen()).find("offline"), std::string::npos);
}

TEST_F(DataLoaderComponentTest, ReloadOfACollectionClearsItsQueriesOnly)
{
    auto l = collectionLoader("tasks");
    auto &cache = DataLoaderWidget::futureCache();
    for (const char *key : {"data:tasks", "data:tasks|v0|q", "data:tasksArchive"})
        cache[key] = std::make_shared<LoaderFuture>();
    l->reload();
    EXPECT_FALSE(DataLoaderWidget::hasCachedFuture("data:tasks"));
    EXPECT_FALSE(DataLoaderWidget::hasCachedFuture("data:tasks|v0|q"));
    EXPECT_TRUE(DataLoaderWidget::hasCachedFuture("data:tasksArchive"));
}

TEST_F(DataLoaderComponentTest, HitSearchLooksOnlyIntoTheSlotInView)
{
    auto l = collectionLoader("tasks");
    fillSlots(*l);
    setTestFlags(*l, true, true);
    show(l);
    std::vector<HitRecord> hits;
    l->searchTappedComponent("", &h.viewable, h.viewable, 10, 10, hits);
    ASSERT_EQ(hits.size(), 2u);
    EXPECT_EQ(hits[0].component->cloneOf.lock(), *l->singleSlot("onLoading"));
    EXPECT_EQ(hits[1].component, l.get());
    hits.clear();
    l->searchTappedComponent("", &h.viewable, h.viewable, 10, 500, hits);
    EXPECT_TRUE(hits.empty());
}

TEST(DataLoaderExport, WritesTheSupportWidgetWithItsSlots)
{
    auto collection = collectionLoader("tasks");
    collection->updateChildWitKey("onLoad", createCatalogueComponent("SizedBox"));
    collection->function("onError")->code = "print(error);";
    const std::string code = collection->exportCode();
    EXPECT_EQ(dart_syntax::describeErrors(dart_syntax::checkDartExpression(code)), "");
    for (const char *piece : {
             "future:SheetCollectionLoaderBinding.loadCollection(\"tasks\"),",
             "collectionName:\"tasks\",reload:()=>SheetCollectionLoaderBinding.loadCollection(\"tasks\"),",
             "onLoad:(context, rawData){ final bodyModel = (rawData as List?)?.map((e) => Tasks.fromRow(",
             "onError:(context, error){ print(error);  return ",
         })
        EXPECT_NE(code.find(piece), std::string::npos) << piece << "\n" << code;
    EXPECT_EQ(code.find("Show"), std::string::npos);
    // An empty slot writes the empty container.
    const std::string container = std::make_shared<CContainer>()->exportCode();
    EXPECT_NE(code.find("onLoading:(context){   return " + container + ";}"), std::string::npos) << code;

    auto fetch = codeLoader("App.apis.orders.fetch()");
    const std::string fetchCode = fetch->exportCode();
    EXPECT_EQ(dart_syntax::describeErrors(dart_syntax::checkDartExpression(fetchCode)), "");
    EXPECT_NE(fetchCode.find("future:App.apis.orders.fetch(),"), std::string::npos) << fetchCode;
    EXPECT_NE(fetchCode.find("onLoad:(context, data){ "), std::string::npos);
    EXPECT_EQ(fetchCode.find("collectionName:"), std::string::npos);
    EXPECT_EQ(fetch->import(), "data_loader");
}

TEST(DataLoaderExport, CollectionOptionsFilterSortAndCutTheRows)
{
    const struct {
        DataLoaderFilterOperator op;
        const char *value;
        const char *test;
    } cases[] = {
        {DataLoaderFilterOperator::contains, "ann",
         "final filterValue=\"ann\";rows=rows.where((row)=>row[\"title\"]!=null&&(row[\"title\"]?.toString()."
         "toLowerCase().contains(filterValue.toString().toLowerCase())==true)).toList();"},
        {DataLoaderFilterOperator::greaterThan, "b",
         "rows=rows.where((row)=>row[\"title\"]!=null&&(compare(row[\"title\"],filterValue,\"string\")>0)).toList();"},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.value);
        auto l = collectionLoader("tasks");
        auto *future = l->futureParam();
        future->filterField = "title";
        future->filterOperator = c.op;
        future->filterValueCode = c.value;
        future->sortField = "due";
        future->sortDescending = true;
        future->limitCode = " 2 ";
        const std::string code = l->exportCode();
        EXPECT_EQ(dart_syntax::describeErrors(dart_syntax::checkDartExpression(code)), "");
        for (const std::string piece : {
                 std::string("future:SheetCollectionLoaderBinding.loadCollection(\"tasks\").then((rawRows){var rows="),
                 std::string(c.test),
                 std::string("return -compare(av,bv,\"string\");});final requestedLimit=2;"),
                 std::string("reload:()=>SheetCollectionLoaderBinding.loadCollection(\"tasks\").then("),
             })
            EXPECT_NE(code.find(piece), std::string::npos) << piece << "\n" << code;
    }
    // A null test has no code in this form.
    auto nullTest = collectionLoader("tasks");
    nullTest->futureParam()->filterField = "due";
    nullTest->futureParam()->filterOperator = DataLoaderFilterOperator::isNull;
    EXPECT_THROW(nullTest->exportCode(), ExportStateError);
}

TEST(DataLoaderExport, RefusesALoaderWithoutASource)
{
    for (const auto &l : {collectionLoader("  "), codeLoader(" ")}) {
        try {
            l->exportCode();
            ADD_FAILURE() << "exported without a source";
        } catch (const ExportGenerationError &error) {
            EXPECT_EQ(error.phase(), "parameter");
            EXPECT_EQ(error.reason(), "No data source is set. Choose a Data Collection or enter the Future to load.");
        }
    }
}

} // namespace
} // namespace brevane
