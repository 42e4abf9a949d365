#include "platform/firebase_core.h"

#include "platform/user_data_directory.h"

#include <QtCore/QDir>

#include <algorithm>

namespace brevane::platform {

namespace {
struct CoreState {
    std::vector<std::string> apps;
    FirebaseCore::Starter starter;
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
    if (FirebaseCore::Starter starter = state().starter) {
        co_await starter();
    } else {
        const QString folder = QString::fromStdString(userDataDirectory()) + QStringLiteral("/backend");
        if (!QDir().mkpath(folder))
            throw std::runtime_error("Failed to create the backend folder " + folder.toStdString());
    }
    auto &apps = state().apps;
    if (std::find(apps.begin(), apps.end(), kDefaultApp) == apps.end())
        apps.push_back(kDefaultApp);
}

std::vector<std::string> FirebaseCore::apps()
{
    return state().apps;
}

void FirebaseCore::setStarterForTesting(Starter starter)
{
    state().starter = std::move(starter);
}

void FirebaseCore::resetForTesting()
{
    state() = CoreState{};
}

} // namespace brevane::platform
