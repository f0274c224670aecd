#include "host/desktop.h"
#include "host/host.h"
#include "host/stage.h"
#include "program.h"
#include "shell/command_line.h"
#include "shell/font_check.h"

#include <QApplication>
#include <cstdio>
#include <cstdlib>

int main(int argc, char** argv)
{
    shell::CommandLine line = shell::readCommandLine(argc, argv, std::getenv("VANTREL_ZOOM"));
    switch (line.action) {
    case shell::CommandLine::Action::Help:
    case shell::CommandLine::Action::Version: std::fputs(line.message.c_str(), stdout); return 0;
    case shell::CommandLine::Action::Refuse: std::fputs(line.message.c_str(), stderr); return 2;
    case shell::CommandLine::Action::Run: break;
    }
    // The toolkit keeps these for the whole run.
    int qtArgc = int(line.qtArguments.size()) - 1;
    host::beforeApplication(shell::kFontFamilies);
    QApplication app(qtArgc, line.qtArguments.data());
    host::afterApplication();
    QApplication::setApplicationName(QStringLiteral("Vantrel"));
    // The desktop entry's name, so docks and Wayland compositors match the windows to it.
    QApplication::setDesktopFileName(QStringLiteral("example.tellisande.Vantrel"));
    // Windows are hidden and shown, never closed; only End leaves the event loop.
    QApplication::setQuitOnLastWindowClosed(false);

    const auto desktop = host::makeQtDesktop();
    host::Host host(*desktop);
    host.setZoomChoice(line.zoom);
    host.stage().setFullScreen(!line.window);
    Program program(host);
    program.start();
    return QApplication::exec();
}
