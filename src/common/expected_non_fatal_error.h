#pragma once

namespace brevane {

// Implemented by an error type that decides its own crash-report
// classification (kept apart so light headers can implement it).
class ExpectedNonFatalError {
public:
    virtual ~ExpectedNonFatalError() = default;
    virtual bool shouldReportAsNonFatal() const = 0;
};

} // namespace brevane
