#include "host_window.h"

#include "app/main.h"
#include "common/download_utils.h"
#include "common/task.h"
#include "toolkit/engine.h"

#include <QtWidgets/QApplication>
#include <QtWidgets/QFileDialog>

#include <string>
#include <vector>

namespace {

// The native save dialog behind the library's "save" and "download".
QCoro::Task<std::optional<std::string>> showSaveDialog(brevane::SaveDialogRequest request)
{
    QString suggested = QString::fromStdString(request.suggestedName);
    QString filter;
    if (!request.extension.empty()) {
        suggested += QLatin1Char('.') + QString::fromStdString(request.extension);
        filter = QStringLiteral("*.") + QString::fromStdString(request.extension);
    }
    const QString path = QFileDialog::getSaveFileName(QApplication::activeWindow(), QString(), suggested, filter);
    if (path.isEmpty())
        co_return std::nullopt;
    co_return path.toStdString();
}

// An exception thrown by an event handler or a posted call would end the
// process inside Qt; it goes to the library's guarded zone instead.
class HostApplication : public QApplication {
public:
    using QApplication::QApplication;

    bool notify(QObject *receiver, QEvent *event) override
    {
        try {
            return QApplication::notify(receiver, event);
        } catch (...) {
            brevane::handleUncaughtError(std::current_exception(), brevane::currentStackTrace());
            return false;
        }
    }
};

} // namespace

int main(int argc, char **argv)
{
    HostApplication application(argc, argv);
    QApplication::setApplicationName(QStringLiteral("Brevane"));
    QApplication::setOrganizationName(QStringLiteral("Brevane"));

    QApplication::setApplicationVersion(QStringLiteral(BREVANE_VERSION));
    brevane::setSaveDialogHook(showSaveDialog);

    brevane::host::HostWindow window;
    brevane::toolkit::Engine engine(&window);
    window.show();

    // The library gets the arguments after the program name.
    std::vector<std::string> arguments;
    for (int i = 1; i < argc; ++i)
        arguments.emplace_back(argv[i]);
    brevane::brevaneMain(std::move(arguments));

    return application.exec();
}
