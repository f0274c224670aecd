// The program's command line, read before the toolkit opens the display: so that --help
// and --version answer without one, and a mistake is said before any window opens.
#pragma once

#include "host/zoom.h"

#include <optional>
#include <string>
#include <vector>

namespace shell {

struct CommandLine {
    enum class Action { Run, Help, Version, Refuse };
    Action action = Action::Run;
    host::ZoomChoice zoom;     // --zoom, else VANTREL_ZOOM, else fit
    bool window = false;        // --window: start in a window rather than full screen
    std::vector<char*> qtArguments; // the program's name and the toolkit's own options
    std::string message;        // what --help or --version prints, or why it is refused
};

// Reads the arguments (argv[0] the program's name) and the VANTREL_ZOOM setting.
CommandLine readCommandLine(int argc, char** argv, const char* zoomSetting);

} // namespace shell
