#include <gtest/gtest.h>

#include "common/app_exception.h"
#include "compiler/processor/processor.h"
#include "models/project/project_model.h"
#include "models/screen_model.h"
#include "models/vyk_ui_core/component/custom_component.h"
#include "models/vyk_ui_core/data_binder.h"
#include "models/project/project_fixtures.h"
#include "support/test_support.h"
#include "toolkit/host/widget_tester.h"
#include "toolkit/widgets/basic.h"

#include <QCoro/QCoroTask>

namespace brevane {
namespace {

vyk::Value evaluate(const Screen &page, const std::string &code)
{
    return page.processor()
        ->executeCode(code, {.config = ProcessorConfig{.singleLineProcess = true, .returnOutput = true}})
        .value;
}

TEST(PageJson, TolerantAndLegacyReads)
{
    struct Row {
        const char *name;
        Json doc;
        int64_t index;
        PageAccess access;
        size_t onLoad;
    };
    const Json step{{"type", "updateState"}, {"target", "count"}};
    const Row rows[] = {
        {"fractional index is truncated", Json{{"index", 3.7}}, 3, PageAccess::isPublic, 0},
        {"text index reads as -1", Json{{"index", "3"}}, -1, PageAccess::isPublic, 0},
        {"unknown access is public", Json{{"pageAccess", "admins"}}, -1, PageAccess::isPublic, 0},
        {"access by name", Json{{"pageAccess", "unauthenticatedOnly"}}, -1, PageAccess::unauthenticatedOnly, 0},
        {"legacy on-load key", Json{{"onPageLoadActions", Json::array({step, 7})}}, -1, PageAccess::isPublic, 1},
        {"events object without onPageLoad hides the legacy key",
         Json{{"appEvents", Json::object()}, {"onPageLoadActions", Json::array({step})}}, -1, PageAccess::isPublic, 0},
        {"events list is not an object", Json{{"appEvents", Json::array({step})}, {"onPageLoadActions", Json::array({step})}},
         -1, PageAccess::isPublic, 1},
    };
    for (const Row &row : rows) {
        Json doc = row.doc;
        doc["id"] = "pg";
        doc["name"] = "P";
        const auto page = Screen::fromJson(doc);
        EXPECT_EQ(page->index, row.index) << row.name;
        EXPECT_EQ(page->pageAccess, row.access) << row.name;
        EXPECT_EQ(page->onPageLoad.size(), row.onLoad) << row.name;
        EXPECT_FALSE(page->toJson().contains("onPageLoadActions")) << row.name;
    }
}

TEST(PageJson, WrongTypesOfStrictKeysFailNamingTheKey)
{
    const std::pair<const char *, Json> rows[] = {
        {"id", 5},
        {"actionCode", Json::array()},
        {"schemaVersion", "2"},
        {"variables", Json::object()},
        {"dataBinding", "orders"},
    };
    for (const auto &[key, value] : rows) {
        Json doc{{"name", "P"}};
        doc[key] = value;
        try {
            Screen::fromJson(doc);
            ADD_FAILURE() << key << " was accepted";
        } catch (const AppException &e) {
            EXPECT_NE(std::string(e.what()).find(std::string("\"") + key + "\""), std::string::npos) << e.what();
        }
    }
}

TEST(PageNamespaces, StateAndParametersFollowTheirMaps)
{
    const Json doc{
        {"id", "pgOrders"},
        {"name", "Orders"},
        {"pageState", Json::array({Json{{"name", "count"}, {"dataType", "int"}, {"initialValue", "4"}}})},
        {"pageParameters",
         Json::array({Json{{"name", "orderId"}, {"dataType", "int"}, {"isRequired", false}, {"defaultValue", "40 + 2"}},
                      Json{{"name", "note"}, {"dataType", "String"}, {"isRequired", false}, {"nullable", true}}})}};
    const auto page = Screen::fromJson(doc);
    EXPECT_EQ(evaluate(*page, "pageState.count").asInt(), 4);
    // Defaults until the page is opened with arguments.
    EXPECT_EQ(evaluate(*page, "params.orderId").asInt(), 42);
    EXPECT_TRUE(evaluate(*page, "pageParams.note").isNull());

    page->setRuntimeArguments(Json{{"orderId", 7}, {"note", "rush"}});
    EXPECT_EQ(evaluate(*page, "params.orderId").asInt(), 7);
    EXPECT_EQ(vyk::toUtf8(evaluate(*page, "pageParams.note").asString()), "rush");
    // A run's reset keeps what navigation handed over.
    page->processor()->destroyProcess();
    EXPECT_EQ(evaluate(*page, "pageParams.orderId").asInt(), 7);

    // The copy publishes its own state; the arguments are the source's run only.
    const auto copy = page->clone(1, "Orders copy", nullptr);
    EXPECT_EQ(evaluate(*copy, "pageState.count").asInt(), 4);
    EXPECT_EQ(evaluate(*copy, "params.orderId").asInt(), 42);

    // Changes elsewhere show after the matching refresh.
    page->pageState.remove("count");
    page->refreshPageStateNamespace();
    EXPECT_THROW(evaluate(*page, "pageState.count"), VykProcessError);
}

TEST(PageCopy, ReferencesInsideTheTreePointAtTheCopies)
{
    const testing::CatalogueKinds catalogue;
    const Json text{{"id", "Text-own1"}, {"name", "Text"}, {"parameters", Json::array()},
                    {"defaultParameters", Json::array()}};
    const Json doc{{"id", "pg"},
                   {"name", "Home"},
                   {"root", Json{{"id", "Column-own0"},
                                 {"name", "Column"},
                                 {"parameters", Json::array()},
                                 {"defaultParameters", Json::array()},
                                 {"children", Json::array({dumpJson(text)})}}},
                   {"appEvents", Json{{"onPageLoad", Json::array({Json{{"type", "updateState"}, {"target", "Text-own1"}}})}}}};
    const auto page = Screen::fromJson(doc);
    const auto copy = page->clone(2, "Home 2", nullptr);
    ASSERT_TRUE(copy->rootComponent());
    EXPECT_NE(copy->id(), page->id());
    EXPECT_EQ(copy->id().size(), 28u);
    EXPECT_NE(copy->rootComponent()->id(), "Column-own0");
    std::string copiedText;
    copy->rootComponent()->forEach([&](const ComponentPtr &c) {
        if (c->name == "Text")
            copiedText = c->id();
        return false;
    });
    ASSERT_FALSE(copiedText.empty());
    EXPECT_NE(copiedText, "Text-own1");
    EXPECT_EQ(copy->onPageLoad.at(0).document()["target"], copiedText);
    // The source is untouched.
    EXPECT_EQ(page->onPageLoad.at(0).document()["target"], "Text-own1");
}

TEST(PageRun, ImplicitValuesResetOnlyOutsideCustomInstances)
{
    const testing::CatalogueKinds catalogue;
    auto page = Screen::otherScreen("Form", nullptr, 0);
    auto field = createCatalogueComponent("SizedBox");
    auto custom = std::make_shared<StatefulComponent>("cc-1", "Badge");
    auto instance = custom->createInstance(nullptr);
    auto inner = createCatalogueComponent("SizedBox");
    custom->updateRoot(inner);
    auto innerCopy = instance->rootComponent();
    ASSERT_TRUE(innerCopy);
    auto column = createCatalogueComponent("Column");
    auto *holder = dynamic_cast<MultiHolder *>(column.get());
    ASSERT_NE(holder, nullptr);
    holder->addChild(field);
    holder->addChild(instance);
    page->updateRoot(column);

    for (const ComponentPtr &c : {field, innerCopy}) {
        c->implicitBinder = std::make_unique<SelfValueBinder>();
        c->implicitBinder->storedValue = true;
        c->implicitValue = std::make_shared<vyk::Value>(vyk::Value::utf8("typed"));
    }
    page->resetImplicitValues();
    EXPECT_FALSE(field->implicitValue);
    EXPECT_FALSE(field->implicitBinder->storedValue);
    EXPECT_TRUE(innerCopy->implicitValue);
    EXPECT_TRUE(innerCopy->implicitBinder->storedValue);
}

TEST(PageRun, PageLoadActionsRunInThePageScope)
{
    auto page = Screen::fromJson(
        Json{{"id", "pgA"},
             {"name", "A"},
             {"appEvents",
              Json{{"onPageLoad", Json::array({Json{{"type", "custom"}, {"code", "loads = loads + 1;"}},
                                               Json{{"type", "custom"}, {"code", "seen = actionOutputs == null ? 'none' : 'outputs';"}}})}}}});
    page->processor()->declareVariable("loads", vyk::Value::integer(0), DataType::intType(), false, false);
    page->processor()->declareVariable("seen", vyk::Value(), DataType::stringType(), false, true);
    toolkit::WidgetTester tester;
    tester.pumpWidget(toolkit::SizedBox::shrink());
    toolkit::Element &context = *tester.allElements().front();
    testing::runTask(page->performPageLoadActions(context));
    EXPECT_EQ(evaluate(*page, "loads").asInt(), 1);
    EXPECT_TRUE(evaluate(*page, "seen").asString() == u"outputs");

    // A step the preview cannot run stops the flow and fails it.
    page->onPageLoad.insert(page->onPageLoad.begin(), ActionModel::fromJson(Json{{"type", "launchUrl"}}, "onPageLoad"));
    EXPECT_THROW(
        {
            try {
                testing::runTask(page->performPageLoadActions(context));
            } catch (const std::exception &e) {
                EXPECT_STREQ(e.what(), "Launch URL cannot run in the preview yet.");
                throw;
            }
        },
        std::exception);
    EXPECT_EQ(evaluate(*page, "loads").asInt(), 1);

    // Nothing to run completes at once.
    page->onPageLoad.clear();
    testing::runTask(page->performPageLoadActions(context));
    EXPECT_EQ(evaluate(*page, "loads").asInt(), 1);
}

} // namespace
} // namespace brevane
