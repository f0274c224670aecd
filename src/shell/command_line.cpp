/*
 * Reads the program's arguments into a CommandLine before any display opens. --help and --version
 * stop reading at once and return their text, --window and --zoom set options, and the toolkit's
 * own options are copied through with their values. Any other argument is refused with a message.
 * A zoom from the VANTREL_ZOOM setting is used only when no --zoom is given.
 */
#include "shell/command_line.h"

#include <cstring>
#include <string_view>

namespace shell {

namespace {

constexpr const char* kHelp =
    "Usage: vantrel [--zoom=fit|1|1.25|1.5|1.75|2|2.5|3|3.5|4] [--window] [toolkit options]\n"
    "The demonstration edition of Vantrel with its chapter \"15. Mouse\".\n"
    "\n"
    "  --zoom=Z    show the windows Z times their size; fit, the default, shows them as\n"
    "              large as fits the screen. VANTREL_ZOOM gives Z where --zoom is not given.\n"
    "  --window    start in a window on the desktop rather than full screen (F11 switches).\n"
    "  --help      show this help and end.\n"
    "  --version   show the version and end.\n"
    "\n"
    "In the program, F1 lists its keys. Qt's own options are taken too, such as\n"
    "-platform wayland or -display :1.\n";

constexpr const char* kZooms = "fit, 1, 1.25, 1.5, 1.75, 2, 2.5, 3, 3.5 or 4";

// The toolkit's options the program passes on, and whether each takes a value.
struct QtOption {
    const char* name;
    bool value;
};
// An option that takes a value consumes the next argument whatever it is, so "-platform --window"
// passes "--window" to the toolkit as the platform.
constexpr QtOption kQtOptions[] = {
    {"-platform", true}, {"-platformpluginpath", true}, {"-platformtheme", true}, {"-plugin", true},
    {"-qwindowgeometry", true}, {"-qwindowicon", true}, {"-qwindowtitle", true}, {"-display", true},
    {"-name", true}, {"-title", true}, {"-session", true}, {"-style", true}, {"-stylesheet", true},
    {"-reverse", false}, {"-nograb", false}, {"-dograb", false}, {"-widgetcount", false},
};

// Matches a name given with one dash or two: for "--style", substr(1) gives "-style", which is
// found.
const QtOption* qtOption(std::string_view argument)
{
    for (const QtOption& o : kQtOptions)
        if (argument == o.name || (argument.size() > 1 && argument.substr(1) == o.name))
            return &o;
    return nullptr;
}

CommandLine refused(std::string why)
{
    CommandLine line;
    line.action = CommandLine::Action::Refuse;
    line.message = "vantrel: " + why + " (vantrel --help says what it takes)\n";
    return line;
}

} // namespace

CommandLine readCommandLine(int argc, char** argv, const char* zoomSetting)
{
    CommandLine line;
    // qtArguments holds the argv pointers themselves rather than copies, so it stays usable only
    // while argv does. The toolkit receives argv[0] first.
    line.qtArguments.push_back(argv[0]);
    std::optional<host::ZoomChoice> zoom;
    for (int i = 1; i < argc; ++i) {
        const std::string_view argument = argv[i];
        // Help or version returns at the first such argument, so later arguments are never
        // checked; an earlier bad one has already been refused.
        if (argument == "--help") {
            line.action = CommandLine::Action::Help;
            line.message = kHelp;
            return line;
        }
        if (argument == "--version") {
            line.action = CommandLine::Action::Version;
            line.message = "Vantrel Demo 1.0\n";
            return line;
        }
        if (argument == "--window") {
            line.window = true;
        } else if (argument.starts_with("--zoom=")) {
            // Each --zoom replaces the one before it, so the last one given counts.
            zoom = host::parseZoom(argument.substr(7));
            if (!zoom)
                return refused("--zoom takes " + std::string(kZooms) + ", not '" + std::string(argument.substr(7)) + "'");
        } else if (const QtOption* qt = qtOption(argument)) {
            line.qtArguments.push_back(argv[i]);
            if (qt->value) {
                if (i + 1 >= argc)
                    return refused("'" + std::string(argument) + "' needs a value");
                line.qtArguments.push_back(argv[++i]);
            }
        } else {
            return refused("unknown option '" + std::string(argument) + "'");
        }
    }
    // An unset or empty VANTREL_ZOOM is ignored.
    if (!zoom && zoomSetting && *zoomSetting) {
        zoom = host::parseZoom(zoomSetting);
        if (!zoom)
            return refused("VANTREL_ZOOM takes " + std::string(kZooms) + ", not '" + zoomSetting + "'");
    }
    line.zoom = zoom.value_or(host::ZoomChoice{});
    // The null ends the list the way argv[argc] ends argv. For example, "vantrel -platform wayland
    // --zoom=2" gives {argv[0], "-platform", "wayland", null} and a zoom of 2.
    line.qtArguments.push_back(nullptr);
    return line;
}

} // namespace shell
