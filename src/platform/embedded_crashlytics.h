#pragma once

#include "common/crash_reporting.h"

#include <map>
#include <string>

namespace brevane::platform {

// The embedded crash-reporting service: appends each report as one JSON
// line (with the custom keys set so far) to a file, by default
// "crash_reports.jsonl" in the user's data folder.
class EmbeddedCrashlytics : public CrashReportingService {
public:
    EmbeddedCrashlytics();
    explicit EmbeddedCrashlytics(std::string filePath);

    QCoro::Task<void> setCustomKey(std::string key, std::string value) override;
    QCoro::Task<void> recordError(std::exception_ptr error, StackTrace stack, std::string reason,
                                  std::vector<std::string> information, bool fatal) override;

    const std::string &filePath() const { return m_filePath; }

private:
    std::string m_filePath;
    std::map<std::string, std::string> m_keys;
};

} // namespace brevane::platform
