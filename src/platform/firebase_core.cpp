#include "platform/firebase_core.h"

#include "platform/user_data_directory.h"

#include <QtCore/QDir>

#include <algorithm>

namespace brevane::platform {

namespace {
struct CoreState {
    std::vector<std::string> apps;
};

CoreState &state()
{
    static CoreState s;
    return s;
}

const char *kDefaultApp = "[DEFAULT]";
} // namespace

QCoro::Task<void> FirebaseCore::initializeApp()
{
    if (!apps().empty())
        co_return;
    const QString folder = QString::fromStdString(userDataDirectory()) + QStringLiteral("/backend");
    if (!QDir().mkpath(folder))
        throw std::runtime_error("Failed to initialize the backend: cannot create " + folder.toStdString());
    auto &apps = state().apps;
    if (std::find(apps.begin(), apps.end(), kDefaultApp) == apps.end())
        apps.push_back(kDefaultApp);
}

std::vector<std::string> FirebaseCore::apps()
{
    return state().apps;
}

void FirebaseCore::resetForTesting()
{
    state() = CoreState{};
}

} // namespace brevane::platform
