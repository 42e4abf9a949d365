#include "data/remote/firebase_data_bridge.h"

#include "platform/firebase_core.h"

namespace brevane {

FirebaseDataBridge::FirebaseDataBridge(Starter starter)
    : m_starter(starter ? std::move(starter) : Starter([] { return platform::FirebaseCore::initializeApp(); }))
{
}

QCoro::Task<void> FirebaseDataBridge::init()
{
    if (isReady())
        co_return;
    if (m_running) {
        SharedCompletion<void> running = *m_running;
        co_await running;
        co_return;
    }
    SharedCompletion<void> finished;
    m_running = finished;
    runDetached(attempt(finished));
    co_await finished;
}

QCoro::Task<void> FirebaseDataBridge::attempt(SharedCompletion<void> finished)
{
    try {
        co_await m_starter();
        m_initializationError.reset();
        m_readiness.complete();
    } catch (...) {
        m_initializationError = InitializationError{std::current_exception(), currentStackTrace()};
    }
    m_running.reset();
    finished.complete();
}

std::shared_ptr<FirebaseDataBridge> dataBridge()
{
    static auto bridge = std::make_shared<FirebaseDataBridge>();
    return bridge;
}

} // namespace brevane
