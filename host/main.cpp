#include "host_window.h"

#include "app/main.h"
#include "toolkit/engine.h"

#include <QtWidgets/QApplication>

#include <string>
#include <vector>

int main(int argc, char **argv)
{
    QApplication application(argc, argv);
    QApplication::setApplicationName(QStringLiteral("Brevane"));
    QApplication::setOrganizationName(QStringLiteral("Brevane"));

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
