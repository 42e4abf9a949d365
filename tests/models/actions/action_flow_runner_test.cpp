#include <gtest/gtest.h>

#include "components/preview/event_log_bloc.h"
#include "compiler/dart_syntax/dart_syntax.h"
#include "compiler/processor/processor.h"
#include "models/actions/action_flow_runner.h"
#include "models/actions/flow_outcome.h"
#include "support/test_support.h"

#include <QCoro/QCoroTask>

#include <regex>

namespace brevane {
namespace {

using vyk::Value;

std::string label(const ActionModel &step)
{
    const Json &value = step.setting("label");
    return value.is_string() ? value.get<std::string>() : step.canonicalType();
}

class FlowRunnerTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        savedPrint = Processor::printHook();
        // Printed lines stay out of the console these tests read.
        savedApi = Processor::apiHook();
        Processor::apiHook() = [](const std::string &, const std::vector<Value> &) {};
        Processor::printHook() = [this](const std::string &line) { printed.push_back(line); };
        EventLogBloc &console = EventLogBloc::instance();
        console.add(ClearMessageEvent{console.currentMode()});
        // Custom code runs for real; every other kind logs its label, fails
        // when told to, or answers a value.
        options.leafExecutor = [this](toolkit::Element *context, Processor &scope, const ActionModel &step,
                                      const RuntimeActionContext &) -> ActionStepResult {
            if (auto found = pending.find(label(step)); found != pending.end()) {
                ran.push_back(label(step));
                return ActionStepResult::later(found->second);
            }
            if (CustomAction::is(step) || TriggeredCustomAction::is(step))
                return step.perform(context);
            ran.push_back(label(step));
            scopes.push_back(scope.name);
            if (const Json &failure = step.setting("fail"); failure.is_string())
                throw std::runtime_error(failure.get<std::string>());
            if (const Json &result = step.setting("result"); result.is_string())
                return ActionStepResult::of(evaluate(result.get<std::string>()));
            const Json &value = step.setting("value");
            return ActionStepResult::of(value.is_number_integer() ? Value::integer(value.get<int64_t>()) : Value());
        };
    }
    void TearDown() override
    {
        Processor::printHook() = savedPrint;
        Processor::apiHook() = savedApi;
    }

    static ActionModel::ActionList steps(const std::string &json)
    {
        ActionModel::ActionList list;
        for (const Json &entry : Json::parse(json))
            list.push_back(ActionModel::fromJson(entry));
        return list;
    }
    // Runs the flow; answers its failure, if any.
    std::exception_ptr run(const std::string &json)
    {
        try {
            testing::runTask(ActionModel::performFlow(nullptr, steps(json), {}, "flow", scope, options));
        } catch (...) {
            return std::current_exception();
        }
        return nullptr;
    }
    static std::string textOf(const std::exception_ptr &error)
    {
        try {
            if (error)
                std::rethrow_exception(error);
        } catch (const std::exception &e) {
            return e.what();
        }
        return {};
    }
    std::vector<ConsoleMessage> console() const
    {
        EventLogBloc &bloc = EventLogBloc::instance();
        return bloc.state().messagesOf(bloc.currentMode());
    }
    Value evaluate(const std::string &code)
    {
        return scope->executeCode(code, {.config = ProcessorConfig{.singleLineProcess = true, .returnOutput = true}})
            .value;
    }

    std::shared_ptr<Processor> scope = Processor::build("flowRunnerTest");
    ActionFlowOptions options;
    std::map<std::string, SharedCompletion<Value>> pending;
    std::vector<std::string> ran;
    std::vector<std::string> scopes;
    std::vector<std::string> printed;
    std::function<void(const std::string &)> savedPrint;
    std::function<void(const std::string &, const std::vector<Value> &)> savedApi;
};

TEST_F(FlowRunnerTest, ConditionsChooseTheBranch)
{
    struct Row {
        const char *name;
        const char *condition;
        const char *branch;
    };
    const Row rows[] = {
        {"blank runs the false steps", "  ", "no"},
        {"true", "1 < 2", "yes"},
        {"false", "1 > 2", "no"},
        {"a value that is not a boolean counts as true", "'text'", "yes"},
        {"null counts as false", "null", "no"},
        {"code that cannot run counts as false", "undefinedName.member", "no"},
    };
    for (const Row &row : rows) {
        ran.clear();
        const Json flow = Json::array({Json{{"type", "conditional"},
                                            {"condition", row.condition},
                                            {"true", Json::array({Json{{"type", "hapticFeedback"}, {"label", "yes"}}})},
                                            {"false", Json::array({Json{{"type", "hapticFeedback"}, {"label", "no"}}})}},
                                       Json{{"type", "hapticFeedback"}, {"label", "after"}}});
        EXPECT_FALSE(run(flow.dump())) << row.name;
        EXPECT_EQ(ran, (std::vector<std::string>{row.branch, "after"})) << row.name;
    }
}

TEST_F(FlowRunnerTest, BranchOutputsStayInsideTheBranch)
{
    const auto failure = run(R"([
        {"type": "conditional", "condition": "true", "true": [
            {"type": "hapticFeedback", "wait": true, "value": 7, "outputVariableName": "x"},
            {"type": "custom", "code": "print('inside ${actionOutputs.x}');"}]},
        {"type": "custom", "code": "print('after ${actionOutputs.x}');"}])");
    EXPECT_EQ(printed, (std::vector<std::string>{"inside 7"}));
    const std::string message = "Custom Action reads Action Output \"x\", which \"Haptic Feedback\" has not produced "
                                "on this path (it is in another branch, runs later, or did not finish). Move the "
                                "producer before this step.";
    EXPECT_EQ(textOf(failure), message);
    ASSERT_FALSE(console().empty());
    EXPECT_EQ(console().back().text, message);
    EXPECT_TRUE(console().back().isError);
}

TEST_F(FlowRunnerTest, LoopsStopWhenTheConditionFailsOrAtTheLimit)
{
    struct Row {
        const char *name;
        const char *condition;
        Json maxIterations;
        int64_t passes;
    };
    const Row rows[] = {
        {"a condition that always holds stops at 10", "true", nullptr, 10},
        {"a stored limit", "true", 3, 3},
        {"false at the start runs nothing", "false", nullptr, 0},
        {"the condition sees what the body changed", "count < 4", nullptr, 4},
    };
    for (const Row &row : rows) {
        scope->declareVariable("count", Value::integer(0), DataType::intType(), false, false);
        Json loop = {{"type", "loop"},
                     {"condition", row.condition},
                     {"body", Json::array({Json{{"type", "custom"}, {"code", "count = count + 1;"}}})}};
        if (!row.maxIterations.is_null())
            loop["maxIterations"] = row.maxIterations;
        EXPECT_FALSE(run(Json::array({loop}).dump())) << row.name;
        EXPECT_EQ(evaluate("count").asInt(), row.passes) << row.name;
    }
}

TEST_F(FlowRunnerTest, ReadingAnOutputThatHasNotArrivedAsksToWait)
{
    SharedCompletion<Value> slow;
    pending["producer"] = slow;
    const auto failure = run(R"([
        {"type": "customAction", "label": "producer", "outputVariableName": "slow"},
        {"type": "custom", "code": "print(actionOutputs.slow);"}])");
    EXPECT_EQ(textOf(failure), "Custom Action reads Action Output \"slow\" before \"Custom Action\" has finished. "
                               "Enable Wait for Completion on \"Custom Action\".");
    EXPECT_TRUE(printed.empty());
}

TEST_F(FlowRunnerTest, AStepThatIsNotAwaitedRecordsItsOutputWhenItArrives)
{
    SharedCompletion<Value> slow;
    pending["producer"] = slow;
    postToEventLoop([slow]() mutable { slow.complete(Value::integer(5)); });
    // The flow waits for the second step, so the first one's value arrives
    // before the third reads it.
    SharedCompletion<Value> gate;
    pending["gate"] = gate;
    postToEventLoop([gate]() mutable { postToEventLoop([gate]() mutable { gate.complete(Value()); }); });
    const auto failure = run(R"([
        {"type": "customAction", "label": "producer", "outputVariableName": "slow"},
        {"type": "scanBarcode", "label": "gate"},
        {"type": "custom", "code": "print(actionOutputs.slow);"}])");
    EXPECT_FALSE(failure) << textOf(failure);
    EXPECT_EQ(printed, (std::vector<std::string>{"5"}));
}

TEST_F(FlowRunnerTest, AnAttemptWithoutErrorStepsRunsFinallyThenFailsWithTheStepLabel)
{
    const auto failure = run(R"([{"type": "attempt",
        "do": [{"type": "hapticFeedback", "label": "first"},
               {"type": "launchUrl", "label": "broken", "wait": true, "fail": "Exception: boom"},
               {"type": "hapticFeedback", "label": "skipped"}],
        "success": [{"type": "hapticFeedback", "label": "success"}],
        "finally": [{"type": "hapticFeedback", "label": "finally"}]},
        {"type": "hapticFeedback", "label": "after"}])");
    EXPECT_EQ(ran, (std::vector<std::string>{"first", "broken", "finally"}));
    ASSERT_TRUE(failure);
    try {
        std::rethrow_exception(failure);
    } catch (const FlowFailure &flowFailure) {
        EXPECT_EQ(flowFailure.error().message, "boom");
        EXPECT_EQ(flowFailure.error().step, "Launch URL");
        EXPECT_EQ(flowFailure.error().kind, "unknown");
    } catch (...) {
        ADD_FAILURE() << "not a flow failure: " << textOf(failure);
    }
    ASSERT_EQ(console().size(), 1u);
    EXPECT_EQ(console()[0].text, "boom");
    EXPECT_TRUE(console()[0].isError);
}

TEST_F(FlowRunnerTest, ErrorStepsReadTheFlowErrorAndTheFailureIsShownAsHandled)
{
    const auto failure = run(R"([{"type": "attempt", "errorName": " problem ",
        "do": [{"type": "hapticFeedback", "value": 1, "wait": true, "outputVariableName": "fromDo"},
               {"type": "launchUrl", "wait": true, "fail": "Bad state: offline"}],
        "error": [{"type": "custom",
                   "code": "print('${actionOutputs.problem.message}|${actionOutputs.problem.kind}|${actionOutputs.problem.step}');"}],
        "finally": [{"type": "hapticFeedback", "label": "finally"}]}])");
    EXPECT_FALSE(failure) << textOf(failure);
    EXPECT_EQ(printed, (std::vector<std::string>{"offline|unknown|Launch URL"}));
    ASSERT_EQ(console().size(), 1u);
    EXPECT_EQ(console()[0].text, "Handled by Attempt: Bad state: offline");
    EXPECT_FALSE(console()[0].isError);
}

TEST_F(FlowRunnerTest, SuccessStepsSeeTheDoOutputs)
{
    const auto failure = run(R"([{"type": "attempt",
        "do": [{"type": "hapticFeedback", "value": 3, "wait": true, "outputVariableName": "made"}],
        "success": [{"type": "custom", "code": "print('made ${actionOutputs.made}');"}],
        "error": [{"type": "hapticFeedback", "label": "error"}]}])");
    EXPECT_FALSE(failure) << textOf(failure);
    EXPECT_EQ(printed, (std::vector<std::string>{"made 3"}));
    EXPECT_TRUE(std::find(ran.begin(), ran.end(), "error") == ran.end());
}

TEST_F(FlowRunnerTest, AFailureInAnInnerAttemptIsHandledByTheOuterOne)
{
    const auto failure = run(R"([{"type": "attempt",
        "do": [{"type": "attempt",
                "do": [{"type": "sendEmail", "wait": true, "fail": "mail down"}],
                "finally": [{"type": "hapticFeedback", "label": "inner finally"}]}],
        "error": [{"type": "custom", "code": "print(actionOutputs.failure.step);"}]}])");
    EXPECT_FALSE(failure) << textOf(failure);
    EXPECT_EQ(ran, (std::vector<std::string>{"send_email", "inner finally"}));
    // The inner attempt's failure keeps the label of the step that failed.
    EXPECT_EQ(printed, (std::vector<std::string>{"Send Email"}));
    ASSERT_EQ(console().size(), 1u);
    EXPECT_EQ(console()[0].text, "Handled by Attempt: mail down");
    EXPECT_FALSE(console()[0].isError);
}

TEST_F(FlowRunnerTest, ForEachRunsItsBodyPerItem)
{
    const std::string flow = R"([{"type": "for_each", "itemName": " row ",
        "items": {"source": {"type": "variable", "name": "xs"}},
        "body": [{"type": "custom", "code": "print('row ${actionOutputs.row}');"}]},
        {"type": "hapticFeedback", "label": "after"}])";
    scope->declareVariable("xs", Value::list({Value::integer(1), Value::integer(2)}), DataType::list(), false, false);
    EXPECT_FALSE(run(flow));
    EXPECT_EQ(printed, (std::vector<std::string>{"row 1", "row 2"}));
    EXPECT_EQ(ran, (std::vector<std::string>{"after"}));

    printed.clear();
    ran.clear();
    scope->setVariable("xs", Value::list());
    EXPECT_FALSE(run(flow));
    EXPECT_TRUE(printed.empty());
    EXPECT_EQ(ran, (std::vector<std::string>{"after"}));

    ran.clear();
    scope->declareVariable("notAList", Value::integer(5), DataType::intType(), false, false);
    std::string other = flow;
    other.replace(other.find("\"xs\""), 4, "\"notAList\"");
    const auto failure = run(other);
    EXPECT_TRUE(ran.empty());
    EXPECT_EQ(textOf(failure).rfind("For Each needs a list, but ", 0), 0u) << textOf(failure);
    EXPECT_EQ(console().back().text, textOf(failure));
}

TEST_F(FlowRunnerTest, AParallelBranchFinishesBeforeTheOtherBranchesFailureIsRaised)
{
    SharedCompletion<Value> slow;
    pending["slow"] = slow;
    postToEventLoop([this, slow]() mutable {
        ran.push_back("slow arrived");
        slow.complete(Value());
    });
    const auto failure = run(R"([{"type": "parallel", "branches": [
        [{"type": "scanBarcode", "label": "slow"}, {"type": "hapticFeedback", "label": "after slow"}],
        [{"type": "launchUrl", "label": "fails", "wait": true, "fail": "no browser"}]]},
        {"type": "hapticFeedback", "label": "after parallel"}])");
    EXPECT_EQ(textOf(failure), "no browser");
    EXPECT_EQ(ran, (std::vector<std::string>{"slow", "fails", "slow arrived", "after slow"}));
}

TEST_F(FlowRunnerTest, NestedRunsAreNamedAfterTheirContainer)
{
    run(R"([{"type": "conditional", "condition": "true", "true": [{"type": "hapticFeedback"}]},
            {"type": "loop", "condition": "true", "maxIterations": 1, "body": [{"type": "hapticFeedback"}]},
            {"type": "attempt", "do": [{"type": "hapticFeedback"}], "finally": [{"type": "hapticFeedback"}]},
            {"type": "parallel", "branches": [[], [{"type": "hapticFeedback"}]]}])");
    const std::vector<std::string> patterns = {"if_\\d+", "loop_\\d+", "attempt_\\d+_do", "attempt_\\d+_finally",
                                               "parallel_\\d+_1"};
    ASSERT_EQ(scopes.size(), patterns.size());
    for (size_t i = 0; i < patterns.size(); ++i)
        EXPECT_TRUE(std::regex_match(scopes[i], std::regex("flowRunnerTest:" + patterns[i]))) << scopes[i];
}

TEST_F(FlowRunnerTest, TriggerInputsWithoutAndWithACallback)
{
    // Without an event: an empty object, and a read of an input stops the flow.
    EXPECT_FALSE(run(R"([{"type": "custom", "code": "print(triggerInputs == null ? 'none' : 'object');"}])"));
    EXPECT_EQ(printed, (std::vector<std::string>{"object"}));
    const auto failure = run(R"([{"type": "custom", "code": "print(triggerInputs.onTap.index);"},
                                 {"type": "hapticFeedback"}])");
    EXPECT_EQ(textOf(failure), "Trigger Input \"onTap.index\" is unavailable outside a component callback.");
    EXPECT_TRUE(ran.empty());

    printed.clear();
    ComponentActionEvent event;
    event.callbackName = "onChanged";
    event.inputTypes = {TriggerInput{"value", "String", "value"}};
    event.arguments = std::make_shared<std::vector<Value>>(std::vector<Value>{Value::utf8("typed")});
    options.componentEvent = event;
    EXPECT_FALSE(run(R"([{"type": "custom", "code": "print(triggerInputs.onChanged.value);"}])"));
    EXPECT_EQ(printed, (std::vector<std::string>{"typed"}));
}

TEST_F(FlowRunnerTest, AFailureOfAStepThatIsNotAwaitedIsShownAndTheFlowGoesOn)
{
    const auto failure = run(R"([{"type": "launchUrl", "fail": "no browser"},
                                 {"type": "hapticFeedback", "label": "after"}])");
    EXPECT_FALSE(failure) << textOf(failure);
    EXPECT_EQ(ran, (std::vector<std::string>{"launch_url", "after"}));
    ASSERT_EQ(console().size(), 1u);
    EXPECT_EQ(console()[0].text, "no browser");
}

// Even when not awaited: skipping it silently would let later steps act on
// work that never happened.
TEST_F(FlowRunnerTest, KindsWithoutPreviewBehaviourStopTheFlowByName)
{
    options.leafExecutor = nullptr;
    const auto failure = run(R"([{"type": "showSnackBar"}, {"type": "custom", "code": "print('not reached');"}])");
    EXPECT_EQ(textOf(failure), "Show Message cannot run in the preview yet.");
    EXPECT_TRUE(printed.empty());
    ASSERT_EQ(console().size(), 1u);
    EXPECT_TRUE(console()[0].isError);
}

// Results the kinds with a contract give back: a save or delete result, a
// response, a sign-in answer.
class OutcomeTest : public FlowRunnerTest {
protected:
    void SetUp() override
    {
        FlowRunnerTest::SetUp();
        scope->executeCode("class StepResult {\n"
                           "  bool? success; bool? cancelled; String? error; int? status; String? statusMessage;\n"
                           "  String? message; Map? bodyMap;\n"
                           "  StepResult({this.success, this.cancelled, this.error, this.status, this.statusMessage,\n"
                           "              this.message, this.bodyMap});\n"
                           "}\n");
    }
    void TearDown() override
    {
        Processor::classes().erase("StepResult");
        Processor::structureChanged();
        FlowRunnerTest::TearDown();
    }
    static FlowError errorOf(const std::exception_ptr &outcome)
    {
        try {
            if (outcome)
                std::rethrow_exception(outcome);
        } catch (const FlowFailure &failure) {
            return failure.error();
        } catch (...) {
        }
        ADD_FAILURE() << "not a flow failure";
        return {};
    }
};

TEST_F(OutcomeTest, KindsDeclareTheirContracts)
{
    struct Row {
        const char *step;
        bool declared;
    };
    const Row rows[] = {
        {R"({"type": "dataSource", "collection": "c"})", true},  // save by default
        {R"({"type": "dataSource", "verb": "delete"})", true},
        {R"({"type": "dataSource", "verb": "refresh"})", false},
        {R"({"type": "callEndpoint"})", true},
        {R"({"type": "login"})", true},
        {R"({"type": "register"})", true},
        {R"({"type": "resetPassword"})", true},
        {R"({"type": "logout"})", false},
        {R"({"type": "launchUrl"})", false},
    };
    for (const Row &row : rows)
        EXPECT_EQ(outcomeContract(ActionModel::fromJson(Json::parse(row.step))).has_value(), row.declared) << row.step;
}

TEST_F(OutcomeTest, EvaluateDecidesAndDescribesTheFailure)
{
    const OutcomeContract save{"success", std::nullopt, OutcomeFailureDetail::resultError, "The record could not be saved."};
    const OutcomeContract remove{"success", "cancelled", OutcomeFailureDetail::resultError, "Not deleted."};
    const OutcomeContract response{"success", std::nullopt, OutcomeFailureDetail::response, ""};
    const OutcomeContract signIn{std::nullopt, std::nullopt, OutcomeFailureDetail::signIn, ""};
    struct Row {
        const char *name;
        const OutcomeContract &contract;
        const char *result;
        const char *outcome;  // "" success, "cancelled", else message|kind|status
    };
    const Row rows[] = {
        {"saved", save, "StepResult(success: true)", ""},
        {"no success member counts as success", save, "StepResult()", ""},
        {"not an instance has no members", save, "false", ""},
        {"refused with its error", save, "StepResult(success: false, error: '  Duplicate name ')", "Duplicate name|unknown|-"},
        {"refused without error text", save, "StepResult(success: false, error: '  ')", "The record could not be saved.|unknown|-"},
        {"cancelled wins", remove, "StepResult(success: false, cancelled: true)", "cancelled"},
        {"not cancelled", remove, "StepResult(success: false, cancelled: false)", "Not deleted.|unknown|-"},
        {"response body message", response,
         "StepResult(success: false, status: 409, bodyMap: {'message': ' Taken ', 'error': 'x'}, message: 'm')", "Taken|conflict|409"},
        {"response body error when message blank", response,
         "StepResult(success: false, status: 400, bodyMap: {'message': ' ', 'error': 'Bad'})", "Bad|validation|400"},
        {"response message then error", response, "StepResult(success: false, status: 500, message: ' m ', error: 'e')",
         "m|http|500"},
        {"response status text", response, "StepResult(success: false, status: 503, statusMessage: ' Service Unavailable ')",
         "Request failed (503 Service Unavailable).|http|503"},
        {"response without status", response, "StepResult(success: false)", "The request could not be completed.|network|-"},
        {"sign-in true", signIn, "true", ""},
        {"sign-in anything else", signIn, "1", "Authentication failed.|auth|-"},
        {"sign-in null", signIn, "null", "Authentication failed.|auth|-"},
    };
    for (const Row &row : rows) {
        const std::exception_ptr outcome = row.contract.evaluate(evaluate(row.result), nullptr, "Step");
        std::string text;
        if (outcome) {
            try {
                std::rethrow_exception(outcome);
            } catch (const FlowCancelled &) {
                text = "cancelled";
            } catch (const FlowFailure &failure) {
                const FlowError &e = failure.error();
                text = e.message + "|" + e.kind + "|" + (e.status ? std::to_string(*e.status) : "-");
                EXPECT_EQ(e.step, "Step") << row.name;
            }
        }
        EXPECT_EQ(text, row.outcome) << row.name;
    }
    EXPECT_EQ(FlowError::fromAuth(" TIMEOUT ", "Exception: offline", "Login").kind, "network");
    EXPECT_EQ(FlowError::fromAuth(" TIMEOUT ", "Exception: offline", "Login").message, "offline");
}

TEST_F(OutcomeTest, LoweredChecksAreExactAndParse)
{
    const OutcomeContract remove{"success", "cancelled", OutcomeFailureDetail::resultError, "Can't delete."};
    const OutcomeContract response{"success", std::nullopt, OutcomeFailureDetail::response, ""};
    const OutcomeContract signIn{std::nullopt, std::nullopt, OutcomeFailureDetail::signIn, ""};
    const std::string texts[] = {
        remove.lower("r0", "Delete Record"),
        response.lower("r1", "Call Endpoint"),
        signIn.lower("r2", "Login"),
    };
    EXPECT_EQ(texts[0], "if (r0.cancelled) { throw const FlowCancelled(); } if (!r0.success) { throw FlowFailure("
                        "FlowError(message: (r0.error ?? '').trim().isNotEmpty ? r0.error!.trim() : 'Can\\'t delete.', "
                        "kind: 'unknown', step: 'Delete Record')); }");
    EXPECT_EQ(texts[1], "if (!r1.success) { throw FlowFailure(FlowError.fromResponse(r1, step: 'Call Endpoint')); }");
    EXPECT_EQ(texts[2], "if (r2 != true) { throw FlowFailure(FlowError.fromAuth(code: AuthRuntime.lastResult?.errorCode, "
                        "message: AuthRuntime.lastResult?.errorMessage ?? AuthRuntime.lastErrorMessage, step: 'Login')); }");
    for (const std::string &text : texts)
        EXPECT_EQ(dart_syntax::describeErrors(dart_syntax::checkDartStatements(text)), "") << text;
}

// A step that finishes but says it failed fails its attempt like a throw.
TEST_F(OutcomeTest, AFailedResultFailsTheAttempt)
{
    const auto failure = run(R"js([{"type": "attempt", "errorName": "problem",
        "do": [{"type": "dataSource", "collection": "orders",
                "result": "StepResult(success: false, error: ' Duplicate name ')"},
               {"type": "hapticFeedback", "label": "skipped"}],
        "success": [{"type": "hapticFeedback", "label": "success"}],
        "error": [{"type": "custom",
                   "code": "print('${actionOutputs.problem.message}|${actionOutputs.problem.kind}|${actionOutputs.problem.step}');"}]}])js");
    EXPECT_FALSE(failure) << textOf(failure);
    EXPECT_EQ(printed, (std::vector<std::string>{"Duplicate name|unknown|Save Record"}));
    EXPECT_EQ(std::count(ran.begin(), ran.end(), "success") + std::count(ran.begin(), ran.end(), "skipped"), 0);
    ASSERT_EQ(console().size(), 1u);
    EXPECT_EQ(console()[0].text, "Handled by Attempt: Duplicate name");
}

TEST_F(OutcomeTest, OutcomesEndTheAttemptOrPassUnchecked)
{
    // A failed request without error steps fails the flow with its error.
    auto failure = run(R"js([{"type": "attempt",
        "do": [{"type": "callEndpoint", "result": "StepResult(success: false, status: 503, statusMessage: 'Service Unavailable')"}],
        "finally": [{"type": "hapticFeedback", "label": "finally"}]}])js");
    ASSERT_TRUE(failure);
    FlowError error = errorOf(failure);
    EXPECT_EQ(error.message, "Request failed (503 Service Unavailable).");
    EXPECT_EQ(error.kind, "http");
    EXPECT_EQ(error.status, 503);
    EXPECT_EQ(error.step, "Call Endpoint");
    ASSERT_EQ(console().size(), 1u);
    EXPECT_TRUE(console()[0].isError);

    // A refused sign-in, likewise.
    failure = run(R"js([{"type": "attempt", "do": [{"type": "login", "result": "false"}]}])js");
    error = errorOf(failure);
    EXPECT_EQ(error.message, "Authentication failed.");
    EXPECT_EQ(error.kind, "auth");
    EXPECT_EQ(error.step, "Login");

    // A cancelled delete ends the attempt quietly: no success, no error steps.
    ran.clear();
    EventLogBloc::instance().add(ClearMessageEvent{EventLogBloc::instance().currentMode()});
    failure = run(R"js([{"type": "attempt",
        "do": [{"type": "dataSource", "verb": "delete", "result": "StepResult(success: false, cancelled: true)"}],
        "success": [{"type": "hapticFeedback", "label": "success"}],
        "error": [{"type": "hapticFeedback", "label": "error"}],
        "finally": [{"type": "hapticFeedback", "label": "finally"}]},
        {"type": "hapticFeedback", "label": "after"}])js");
    EXPECT_FALSE(failure) << textOf(failure);
    EXPECT_EQ(ran, (std::vector<std::string>{"data_source", "finally", "after"}));
    EXPECT_TRUE(console().empty());

    // Outside an attempt, and for a step that does not wait, results are not checked.
    ran.clear();
    failure = run(R"js([{"type": "dataSource", "result": "StepResult(success: false)"},
        {"type": "attempt", "do": [{"type": "dataSource", "wait": false, "result": "StepResult(success: false)"}],
         "success": [{"type": "hapticFeedback", "label": "success"}]}])js");
    EXPECT_FALSE(failure) << textOf(failure);
    EXPECT_EQ(ran, (std::vector<std::string>{"data_source", "data_source", "success"}));
}

TEST(FlowError, FromCleansAndClassifies)
{
    struct Row {
        const char *name;
        std::exception_ptr error;
        std::string message;
        std::string kind;
    };
    const Row rows[] = {
        {"leading Exception", std::make_exception_ptr(std::runtime_error("Exception: no")), "no", "unknown"},
        {"state error", std::make_exception_ptr(FlowStateError("Bad state: closed")), "closed", "unknown"},
        {"blank", std::make_exception_ptr(std::runtime_error("  ")), "Something went wrong.", "unknown"},
        {"interpreter code", std::make_exception_ptr(VykProcessError("late", "s", VykProcessErrorType::runtimeError).copyWith("TIMEOUT")),
         "late", "network"},
    };
    for (const Row &row : rows) {
        const FlowError error = FlowError::from(row.error, "Step");
        EXPECT_EQ(error.message, row.message) << row.name;
        EXPECT_EQ(error.kind, row.kind) << row.name;
        EXPECT_EQ(error.step, "Step") << row.name;
    }
    FlowError inner;
    inner.message = "kept";
    inner.step = "Inner";
    EXPECT_EQ(FlowError::from(std::make_exception_ptr(FlowFailure(inner)), "Outer").step, "Inner");
    EXPECT_EQ(FlowError::kindFor(404, std::nullopt), "notFound");
    EXPECT_EQ(FlowError::kindFor(404, " timeout "), "network");
}

} // namespace
} // namespace brevane
