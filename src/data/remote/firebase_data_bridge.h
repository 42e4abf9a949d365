#pragma once

#include "common/error_info.h"
#include "common/task.h"

#include <functional>
#include <memory>
#include <optional>

namespace brevane {

// The one bridge to the hosted backend. For now it starts the backend and
// reports readiness; projects, accounts and files arrive with persistence.
class FirebaseDataBridge {
public:
    struct InitializationError {
        std::exception_ptr error;
        StackTrace stack;
    };
    using Starter = std::function<QCoro::Task<void>()>;

    // `starter` starts the backend; by default the embedded backend's core.
    explicit FirebaseDataBridge(Starter starter = {});

    // Starts the backend. A call while an attempt runs joins it; after a
    // success it returns at once. Never fails: a failed attempt is kept in
    // `initializationError` and cleared by a later success.
    QCoro::Task<void> init();

    // Finishes at the first successful start; never fails.
    SharedCompletion<void> readiness() const { return m_readiness; }
    bool isReady() const { return m_readiness.isCompleted(); }
    const std::optional<InitializationError> &initializationError() const { return m_initializationError; }

private:
    QCoro::Task<void> attempt(SharedCompletion<void> finished);

    Starter m_starter;
    SharedCompletion<void> m_readiness;
    std::optional<SharedCompletion<void>> m_running;
    std::optional<InitializationError> m_initializationError;
};

// The single bridge, created at first use.
std::shared_ptr<FirebaseDataBridge> dataBridge();

} // namespace brevane
