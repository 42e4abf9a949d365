#include "platform/embedded_crashlytics.h"

#include "common/app_exception.h"
#include "common/json.h"
#include "platform/user_data_directory.h"

#include <QtCore/QDateTime>
#include <QtCore/QFile>

namespace brevane::platform {

EmbeddedCrashlytics::EmbeddedCrashlytics() : EmbeddedCrashlytics(userDataDirectory() + "/crash_reports.jsonl") {}

EmbeddedCrashlytics::EmbeddedCrashlytics(std::string filePath) : m_filePath(std::move(filePath)) {}

QCoro::Task<void> EmbeddedCrashlytics::setCustomKey(std::string key, std::string value)
{
    m_keys[key] = value;
    co_return;
}

QCoro::Task<void> EmbeddedCrashlytics::recordError(std::exception_ptr error, StackTrace stack, std::string reason,
                                                   std::vector<std::string> information, bool fatal)
{
    Json line = Json::object();
    line["time"] = QDateTime::currentDateTimeUtc().toString(Qt::ISODateWithMs).toStdString();
    line["fatal"] = fatal;
    line["reason"] = reason;
    line["error"] = errorTextOr(error);
    line["stack"] = stack;
    line["information"] = information;
    line["keys"] = Json(m_keys);
    QFile file(QString::fromStdString(m_filePath));
    if (!file.open(QIODevice::Append | QIODevice::WriteOnly))
        throw AppException("Failed to open crash report file " + m_filePath + ": " + file.errorString().toStdString());
    const std::string text = dumpJson(line) + "\n";
    if (file.write(text.data(), qint64(text.size())) != qint64(text.size()))
        throw AppException("Failed to write crash report file " + m_filePath);
    co_return;
}

} // namespace brevane::platform
