#pragma once

#include "common/app_exception.h"

#include <QtCore/QString>

#include <functional>

namespace brevane::toolkit {

// A broken framework rule (bad constraints, a layout that cannot be done).
// Raised inside layout, paint or build and caught by the framework, which
// reports it and shows the error display instead of aborting.
class FrameworkAssertion : public AppException {
public:
    using AppException::AppException;
};

struct FrameworkErrorDetails {
    QString message;
    QString library;  // "rendering library", "widgets library" ...
    QString context;  // "during performLayout()" ...
};

// Where framework errors go: the log by default; tests and the editor set
// their own handler.
class FrameworkError {
public:
    using Handler = std::function<void(const FrameworkErrorDetails &)>;
    static void report(const FrameworkErrorDetails &details);
    // Sets the handler and returns the previous one.
    static Handler setHandler(Handler handler);
    // Throws FrameworkAssertion when `condition` is false.
    static void check(bool condition, const QString &message)
    {
        if (!condition)
            fail(message);
    }
    [[noreturn]] static void fail(const QString &message);
};

} // namespace brevane::toolkit
