#include "compiler/classes/vyk_timer.h"

#include "compiler/classes/host_function.h"
#include "compiler/classes/vyk_class.h"
#include "compiler/classes/vyk_date_time.h"
#include "compiler/classes/vyk_module_classes.h"
#include "compiler/function_processor.h"
#include "compiler/processor/processor.h"
#include "compiler/processor/run_control.h"
#include "compiler/processor/runtime.h"

#include <QtCore/QTimer>

#include <algorithm>
#include <chrono>

namespace brevane {

using vyk::Value;

namespace {

// One periodic host timer and the Timer instance it hands to its callback.
class PeriodicTimer : public VykTimer, public std::enable_shared_from_this<PeriodicTimer> {
public:
    PeriodicTimer(Value instance, Value callback, std::weak_ptr<Processor> scope)
        : instance(std::move(instance)), callback(std::move(callback)), scope(std::move(scope))
    {
    }
    ~PeriodicTimer() override
    {
        // The timer may be dropped from inside its own tick.
        if (m_timer) {
            m_timer->stop();
            m_timer.release()->deleteLater();
        }
    }

    void start(int64_t micros)
    {
        m_timer = std::make_unique<QTimer>();
        const int64_t ms = std::max<int64_t>(1, (micros + 999) / 1000);
        m_timer->setInterval(std::chrono::milliseconds(ms));
        std::weak_ptr<PeriodicTimer> weak = shared_from_this();
        QObject::connect(m_timer.get(), &QTimer::timeout, [weak] {
            if (auto self = weak.lock())
                self->tick();
        });
        m_timer->start();
    }
    void cancel() override
    {
        if (m_timer)
            m_timer->stop();
    }
    bool isActive() const { return m_timer && m_timer->isActive(); }

    const Value instance;
    const Value callback;
    const std::weak_ptr<Processor> scope;

private:
    void tick()
    {
        auto calling = scope.lock();
        // A torn-down or halted scope ends its timers at their next tick.
        if (!calling || calling->destroyed || isHalted(calling.get())) {
            cancel();
            return;
        }
        auto report = [&calling](const VykProcessError &error) {
            if (calling->onEvent)
                calling->onEvent(ProcessErrorEvent(error));
            else
                Processor::defaultOnEvent(ProcessErrorEvent(error));
        };
        try {
            if (!callback.isFunction())
                throw VykProcessError("Invalid Argument \"callback\". expected \"Function\" but got \""
                                          + vyk::typeName(callback) + "\" in function Timer.periodic",
                                      "Timer", VykProcessErrorType::internalError);
            auto fn = callback.shared<VykFunction>();
            // A callback without parameters runs too.
            const size_t accepted = fn->node ? fn->node->params.size() : fn->arguments.size();
            std::vector<Value> args;
            if (accepted > 0)
                args.push_back(instance);
            fn->execute(calling.get(), nullptr, std::move(args));
        } catch (const VykProcessError &error) {
            report(error);
        } catch (const vyk::UserThrow &thrown) {
            report(VykProcessError(vyk::toDisplayUtf8(nullptr, thrown.value), calling->name,
                                   VykProcessErrorType::runtimeError));
        } catch (const std::exception &error) {
            report(VykProcessError::from(calling->name, error.what()));
        }
    }

    std::unique_ptr<QTimer> m_timer;
};

std::shared_ptr<VykFunction> member(const std::string &name, std::vector<VykArgument> arguments,
                                    const DataType &returnType, VykFunction::HostCall call = nullptr)
{
    return hostFunction(name, std::move(arguments), returnType, std::move(call));
}

VykArgument plain(const std::string &name)
{
    return VykArgument(name, DataType::dynamicType(), VykArgumentType::placed, Value(), true);
}

Value cancelTimerOf(std::vector<Value> &, VykInstance *self, Processor *)
{
    auto &timers = Processor::timers();
    for (auto it = timers.begin(); it != timers.end(); ++it) {
        auto *timer = dynamic_cast<PeriodicTimer *>(it->get());
        if (timer && timer->instance.isInstance() && timer->instance.as<VykInstance>() == self) {
            auto keep = *it;  // a cancel from inside its own tick
            timers.erase(it);
            keep->cancel();
            break;
        }
    }
    return Value();
}

Value startPeriodic(std::vector<Value> &args, VykInstance *, Processor *scope)
{
    Value duration = args.size() > 0 ? args[0] : Value();
    Value callback = args.size() > 1 ? args[1] : Value();
    if (!vyk::isDuration(duration))
        throw VykProcessError("Invalid Argument \"duration\". expected \"Duration\" but got \""
                                  + vyk::typeName(duration) + "\" in function Timer.periodic",
                              "Timer", VykProcessErrorType::internalError);
    Value instance = moduleClass("Timer")->createInstance(scope, {duration, callback});
    std::weak_ptr<Processor> calling = scope ? scope->weak_from_this() : std::weak_ptr<Processor>();
    auto timer = std::make_shared<PeriodicTimer>(instance, callback, calling);
    timer->start(vyk::durationMicros(duration));
    Processor::timers().push_back(timer);
    return instance;
}

} // namespace

std::shared_ptr<VykClass> makeTimerClass()
{
    VykClass::CreateArgs args;
    const DataType timerType = DataType::vykInstance("Timer");
    // The constructor starts nothing; only `periodic` runs a timer.
    args.funs.push_back(member("Timer", {plain("duration"), plain("callback")}, timerType));
    args.funs.push_back(member("cancel", {}, DataType::voidType(), cancelTimerOf));
    args.staticFuns.push_back(member("periodic", {plain("duration"), plain("callback")}, timerType, startPeriodic));
    return VykClass::create("Timer", std::move(args));
}

} // namespace brevane
