// The command line: --help and --version answer, --zoom and VANTREL_ZOOM choose the zoom,
// --window a window, the toolkit's options pass on, and anything else is refused in a line.
#include "shell/command_line.h"

#include <gtest/gtest.h>

#include <array>
#include <string>
#include <vector>

namespace {

using shell::CommandLine;

// Holds the arguments after "vantrel" is put first as the program's name. kept is static so the
// strings that argv points at outlive this call. A later call overwrites them, so each test reads
// a line's qtArguments before it calls read again.
CommandLine read(std::vector<std::string> arguments, const char* setting = nullptr)
{
    static std::vector<std::string> kept;
    kept = arguments;
    kept.insert(kept.begin(), "vantrel");
    std::vector<char*> argv;
    for (std::string& a : kept)
        argv.push_back(a.data());
    return shell::readCommandLine(int(argv.size()), argv.data(), setting);
}

// Copies the toolkit's arguments as strings and skips null entries, so the null that ends the list
// (checked at 407) stays out of the comparison.
std::vector<std::string> passed(const CommandLine& line)
{
    std::vector<std::string> out;
    for (char* a : line.qtArguments)
        if (a)
            out.emplace_back(a);
    return out;
}

TEST(CommandLine, TheZoomComesFromTheOptionElseTheSettingElseFit)
{
    struct Case {
        std::vector<std::string> arguments;
        const char* setting;
        host::ZoomChoice zoom;
    };
    // Each case gives the arguments, the VANTREL_ZOOM value and the zoom expected. With
    // {"--zoom=fit"} and setting "1" the result is {true, 1}, the same as with neither, because
    // the option wins over the setting.
    for (const Case& c : std::array<Case, 5>{{{{}, nullptr, {true, 1}},
                                              {{"--zoom=2"}, nullptr, {false, 2}},
                                              {{}, "1.5", {false, 1.5}},
                                              {{"--zoom=fit"}, "1", {true, 1}},
                                              {{"--zoom=1.25", "--window"}, "", {false, 1.25}}}}) {
        const CommandLine line = read(c.arguments, c.setting);
        EXPECT_EQ(line.action, CommandLine::Action::Run);
        EXPECT_EQ(line.zoom, c.zoom) << (c.arguments.empty() ? "" : c.arguments[0]);
    }
    EXPECT_TRUE(read({"--window"}).window);
    EXPECT_FALSE(read({}).window);
}

TEST(CommandLine, HelpAndVersionAnswerAndTheToolkitsOptionsPassOn)
{
    // --help still answers Help when it follows a valid --zoom=2.
    const CommandLine help = read({"--zoom=2", "--help"});
    EXPECT_EQ(help.action, CommandLine::Action::Help);
    EXPECT_NE(help.message.find("--zoom=fit|1|1.25"), std::string::npos);
    EXPECT_NE(help.message.find("VANTREL_ZOOM"), std::string::npos);
    EXPECT_EQ(read({"--version"}).action, CommandLine::Action::Version);
    // "-platform wayland" and "--display :1" pass on with their values after the program's name,
    // and --zoom=3 is taken out.
    const CommandLine qt = read({"-platform", "wayland", "--zoom=3", "-reverse", "--display", ":1"});
    EXPECT_EQ(qt.action, CommandLine::Action::Run);
    EXPECT_EQ(passed(qt), (std::vector<std::string>{"vantrel", "-platform", "wayland", "-reverse", "--display", ":1"}));
    EXPECT_EQ(qt.qtArguments.back(), nullptr); // argv ends as C's does
}

TEST(CommandLine, AnythingElseIsRefusedInOneLineNamingWhatWasWrong)
{
    struct Case {
        std::vector<std::string> arguments;
        const char* setting;
        const char* named;
    };
    // The message must contain the named text. A bare "-platform" or "--zoom" is refused, and so
    // is a setting of "huge" with no option given.
    for (const Case& c : std::array<Case, 6>{{{{"--zoom=7"}, nullptr, "not '7'"},
                                              {{"--bogus"}, nullptr, "'--bogus'"},
                                              {{"picture.svg"}, nullptr, "'picture.svg'"},
                                              {{"-platform"}, nullptr, "'-platform' needs a value"},
                                              {{}, "huge", "VANTREL_ZOOM takes"},
                                              {{"--zoom"}, nullptr, "'--zoom'"}}}) {
        const CommandLine line = read(c.arguments, c.setting);
        EXPECT_EQ(line.action, CommandLine::Action::Refuse) << c.named;
        EXPECT_NE(line.message.find(c.named), std::string::npos) << line.message;
        // The first newline must be the message's last character, so the message is a single line.
        EXPECT_EQ(line.message.find('\n'), line.message.size() - 1) << "one line: " << line.message;
    }
}

} // namespace
