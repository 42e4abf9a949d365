#include "platform/user_data_directory.h"

#include <QtCore/QDir>
#include <QtCore/QStandardPaths>

namespace brevane::platform {

namespace {
std::string &overridden()
{
    static std::string path;
    return path;
}
} // namespace

std::string userDataDirectory()
{
    QString path = QString::fromStdString(overridden());
    if (path.isEmpty())
        path = QStandardPaths::writableLocation(QStandardPaths::AppDataLocation);
    if (path.isEmpty())
        path = QDir::homePath() + QStringLiteral("/.brevane");
    QDir().mkpath(path);
    return path.toStdString();
}

void setUserDataDirectory(const std::string &path)
{
    overridden() = path;
}

} // namespace brevane::platform
