/*
 * Checks how command-line arguments become a ViewerOptions value, and what is printed and returned
 * for them. The parser tests run parseViewerOptions over tables of accepted and refused argument
 * lists; a refusal gives an empty result and a reason in a separate error string. The command-line
 * tests go one layer up, where readViewerCommandLine prints, fills the caller's options and gives
 * back an exit code or nothing. The last test takes the usage text apart to check its exit codes.
 * Much of this matches wording and limits literally, so a change to either in the parser has to be
 * repeated here.
 */
#include "shell/viewer_options.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <iterator>
#include <string>
#include <vector>

#include "render/device.h"

namespace demo {
namespace {

using Screen = ViewerOptions::Screen;

TEST(ViewerOptions, NoArgumentsIsTheShowAsItAlwaysStarted) {
    std::string error;
    // An empty list is valid input. The ASSERT that follows ends the test on a refusal, because
    // the later lines dereference the result.
    const auto options = parseViewerOptions({}, error);
    ASSERT_TRUE(options) << error;
    EXPECT_EQ(options->screen, Screen::Ask);
    EXPECT_EQ(options->width, 800);
    EXPECT_EQ(options->height, 600);
    EXPECT_EQ(options->samples, 1);
    EXPECT_EQ(options->renderer, GlContextKind::Gl1);
    EXPECT_FALSE(options->loop);
    EXPECT_EQ(options->fromMs, 0u);
    EXPECT_FALSE(options->help);
    EXPECT_FALSE(options->version);
}

TEST(ViewerOptions, EveryOptionSetsWhatItSays) {
    struct Case {
        std::vector<std::string> args;
        ViewerOptions expected;
    };
    // Builds an expected value from the defaults plus one change, so a row also demands that the
    // options it doesn't name keep their defaults: the --loop row fails if parsing it touches the
    // width.
    auto with = [](auto change) {
        ViewerOptions options;
        change(options);
        return options;
    };
    // Repeating the same flag is allowed, and the size limits 1x1 and 7680x4320 are themselves
    // accepted. Seconds become whole milliseconds with the rest cut off: 12.5 gives 12500, while
    // 0.0019 s is 1.9 ms and gives 1, not 2. A tick is 49 ms, so tick:1343 gives 65807 and
    // tick:5075, the last one accepted, gives 248675.
    const Case cases[] = {
        {{"--window"}, with([](ViewerOptions& o) { o.screen = Screen::Window; })},
        {{"--fullscreen"}, with([](ViewerOptions& o) { o.screen = Screen::FullScreen; })},
        {{"--window", "--window"}, with([](ViewerOptions& o) { o.screen = Screen::Window; })},
        {{"--size", "1024x768"}, with([](ViewerOptions& o) { o.width = 1024, o.height = 768; })},
        {{"--size", "1x1"}, with([](ViewerOptions& o) { o.width = 1, o.height = 1; })},
        {{"--size", "7680x4320"}, with([](ViewerOptions& o) { o.width = 7680, o.height = 4320; })},
        {{"--aa", "1"}, with([](ViewerOptions& o) { o.samples = 1; })},
        {{"--aa", "2"}, with([](ViewerOptions& o) { o.samples = 2; })},
        {{"--aa", "4"}, with([](ViewerOptions& o) { o.samples = 4; })},
        {{"--aa", "8"}, with([](ViewerOptions& o) { o.samples = 8; })},
        {{"--renderer", "gl1"}, with([](ViewerOptions& o) { o.renderer = GlContextKind::Gl1; })},
        {{"--loop"}, with([](ViewerOptions& o) { o.loop = true; })},
        {{"--smooth"}, with([](ViewerOptions& o) { o.smooth = true; })},
        {{"--from", "12.5"}, with([](ViewerOptions& o) { o.fromMs = 12500; })},
        {{"--from", "0"}, with([](ViewerOptions& o) { o.fromMs = 0; })},
        {{"--from", "0.0019"}, with([](ViewerOptions& o) { o.fromMs = 1; })},
        {{"--from", "tick:1343"}, with([](ViewerOptions& o) { o.fromMs = 1343 * 49; })},
        {{"--from", "tick:5075"}, with([](ViewerOptions& o) { o.fromMs = 5075 * 49; })},
        {{"--help"}, with([](ViewerOptions& o) { o.help = true; })},
        {{"-h"}, with([](ViewerOptions& o) { o.help = true; })},
        {{"--version"}, with([](ViewerOptions& o) { o.version = true; })},
        {{"--window", "--size", "1024x768", "--from", "tick:1343", "--aa", "4", "--loop",
          "--smooth"},
         with([](ViewerOptions& o) {
             // Options given together must not disturb one another, and each value has to be
             // consumed by its own option, or "1024x768" would be read as an option and refused.
             o.screen = Screen::Window, o.width = 1024, o.height = 768, o.fromMs = 1343 * 49;
             o.samples = 4, o.loop = true, o.smooth = true;
         })},
    };
    for (const Case& c : cases) {
        std::string error;
        const auto options = parseViewerOptions(c.args, error);
        // Labels failures with at most the first two arguments. Reading args[0] needs every row to
        // hold at least one.
        const std::string what = c.args[0] + (c.args.size() > 1 ? " " + c.args[1] : "");
        // Must stop here on a refusal, since the checks below dereference the result. This also
        // ends the test, so the rows after a refused one don't run.
        ASSERT_TRUE(options) << what << ": " << error;
        EXPECT_EQ(options->screen, c.expected.screen) << what;
        EXPECT_EQ(options->width, c.expected.width) << what;
        EXPECT_EQ(options->height, c.expected.height) << what;
        EXPECT_EQ(options->samples, c.expected.samples) << what;
        EXPECT_EQ(options->renderer, c.expected.renderer) << what;
        EXPECT_EQ(options->loop, c.expected.loop) << what;
        EXPECT_EQ(options->smooth, c.expected.smooth) << what;
        EXPECT_EQ(options->fromMs, c.expected.fromMs) << what;
        EXPECT_EQ(options->help, c.expected.help) << what;
        EXPECT_EQ(options->version, c.expected.version) << what;
    }
}

// The right outcome depends on the build, so canMakeDevice picks the branch: with a Gles3 device
// the option is accepted, without one it is refused with a reason of its own.
TEST(ViewerOptions, RendererGlesWhereTheBuildHasItsDevice) {
    std::string error;
    const auto options = parseViewerOptions({"--renderer", "gles"}, error);
    if (canMakeDevice(GlContextKind::Gles3)) {
        ASSERT_TRUE(options) << error;
        EXPECT_EQ(options->renderer, GlContextKind::Gles3);
        // Two different --renderer values are no conflict, unlike --window with --fullscreen,
        // which the parser refuses in either order.
        const auto last = parseViewerOptions({"--renderer", "gles", "--renderer", "gl1"}, error);
        ASSERT_TRUE(last) << error;
        EXPECT_EQ(last->renderer, GlContextKind::Gl1);  // the last one given
    } else {
        EXPECT_FALSE(options);
        EXPECT_EQ(error, "--renderer gles: this build draws with OpenGL 1.x only");
    }
}

TEST(ViewerOptions, BadOptionsAreRefusedWithOneLineSayingWhy) {
    struct Case {
        std::vector<std::string> args;
        const char* reason;  // part of the one line
    };
    // Several rows sit one step outside a limit: 7681 and 4321 for the size, tick:5076 for the
    // start. 5076 * 49 is 248724 ms, so 248.724 s is the first time refused. After an option that
    // wants a value, "--window" counts as a missing value, but "-1024x768" and "-1" are taken as
    // values and refused for what they say. --loop takes no value, so "yes" is read as the next
    // option, and --help doesn't stop the arguments after it from being checked.
    const Case cases[] = {
        {{"--bogus"}, "unknown option '--bogus' (see --help)"},
        {{"window"}, "unknown option 'window'"},
        {{"-w"}, "unknown option '-w'"},
        {{"--window", "--fullscreen"}, "--window or --fullscreen, not both"},
        {{"--fullscreen", "--window"}, "--window or --fullscreen, not both"},
        {{"--size"}, "--size needs a value"},
        {{"--size", "--window"}, "--size needs a value, not the option '--window'"},
        {{"--size", "1024"}, "--size must be WxH from 1x1 to 7680x4320, not '1024'"},
        {{"--size", "0x768"}, "--size must be WxH"},
        {{"--size", "1024x0"}, "--size must be WxH"},
        {{"--size", "7681x768"}, "--size must be WxH"},
        {{"--size", "1024x4321"}, "--size must be WxH"},
        {{"--size", "-1024x768"}, "--size must be WxH"},
        {{"--size", "1024x768x"}, "--size must be WxH"},
        {{"--aa"}, "--aa needs a value"},
        {{"--aa", "3"}, "--aa must be 1, 2, 4 or 8, not '3'"},
        {{"--aa", "0"}, "--aa must be 1, 2, 4 or 8"},
        {{"--aa", "16"}, "--aa must be 1, 2, 4 or 8"},
        {{"--aa", "four"}, "--aa must be 1, 2, 4 or 8"},
        {{"--renderer"}, "--renderer needs a value"},
        {{"--renderer", "gles3"}, "--renderer must be gl1 or gles, not 'gles3'"},
        {{"--renderer", "GLES"}, "--renderer must be gl1 or gles, not 'GLES'"},
        {{"--renderer", "--window"}, "--renderer needs a value, not the option '--window'"},
        {{"--from"}, "--from needs a value"},
        {{"--from", "soon"}, "--from must be seconds or tick:N, not 'soon'"},
        {{"--from", "tick:-1"}, "--from must be seconds or tick:N"},
        {{"--from", "-1"}, "--from lies outside the show (0 to 248.724 s)"},
        {{"--from", "248.724"}, "--from lies outside the show"},
        {{"--from", "tick:5076"}, "--from lies outside the show"},
        {{"--loop", "yes"}, "unknown option 'yes'"},
        {{"--help", "--bogus"}, "unknown option '--bogus'"},
    };
    for (const Case& c : cases) {
        std::string error;
        // EXPECT is enough here: the result is never dereferenced, so the remaining rows can still
        // run after a failure.
        EXPECT_FALSE(parseViewerOptions(c.args, error)) << c.args[0];
        // A substring search lets a row give just the telling part of the message, such as "--size
        // must be WxH" without the limits and the quoted input.
        EXPECT_NE(error.find(c.reason), std::string::npos) << c.args[0] << ": " << error;
        // The reason carries no line break of its own; the line printed to stderr adds "demo: " in
        // front and the newline at the end.
        EXPECT_EQ(error.find('\n'), std::string::npos) << error;
    }
}

TEST(ViewerCommandLine, HelpAndVersionPrintAndEndWithZeroBadInputWithTwo) {
    ViewerOptions options;
    ::testing::internal::CaptureStdout();
    // Each capture has to be fetched before the next one of the same stream starts, as GoogleTest
    // allows one capturer per stream at a time.
    EXPECT_EQ(readViewerCommandLine({"--help"}, options), 0);
    const std::string usage = ::testing::internal::GetCapturedStdout();
    for (const char* option : {"--window", "--fullscreen", "--size WxH", "--aa N", "--renderer R",
                               "--loop", "--smooth", "--from T", "--help", "--version"})
        EXPECT_NE(usage.find(option), std::string::npos) << option;

    ::testing::internal::CaptureStdout();
    EXPECT_EQ(readViewerCommandLine({"--version"}, options), 0);
    EXPECT_EQ(::testing::internal::GetCapturedStdout(), std::string(viewerVersion()) + "\n");
    // rfind with position 0 can match at the very start only, which makes it a "starts with" test.
    EXPECT_EQ(std::string(viewerVersion()).rfind("demo 1.", 0), 0u);

    ::testing::internal::CaptureStderr();
    EXPECT_EQ(readViewerCommandLine({"--aa", "3"}, options), 2);
    EXPECT_EQ(::testing::internal::GetCapturedStderr(),
              "demo: --aa must be 1, 2, 4 or 8, not '3'\n");

    // With nothing to print and nothing to refuse there is no exit code, and the parsed values
    // arrive in the caller's options.
    EXPECT_EQ(readViewerCommandLine({"--window", "--loop"}, options), std::nullopt);
    EXPECT_EQ(options.screen, Screen::Window);
    EXPECT_TRUE(options.loop);
}

// The usage's last paragraph names every exit code with its causes, one
// entry each, "; " between them.
TEST(ViewerCommandLine, HelpListsEveryExitCodeWithItsCauses) {
    const std::string usage = viewerUsage();
    const std::size_t start = usage.find("Exit codes: ");
    ASSERT_NE(start, std::string::npos) << usage;
    // Takes everything from the heading to the end of the usage, so text added after the exit
    // codes would end up in these entries and could upset the count or the causes.
    std::string paragraph = usage.substr(start + std::string("Exit codes: ").size());
    // Line wraps become spaces, so a cause broken over two lines is still found as one phrase.
    std::replace(paragraph.begin(), paragraph.end(), '\n', ' ');
    std::vector<std::string> entries;
    for (std::size_t at = 0; at < paragraph.size();) {
        // Without a further separator find gives npos, which min turns into the end of the
        // paragraph; the step of 2 then puts the position past the end and the loop stops. For "0
        // a; 1 b" the first entry ends at 3, the second starts at 5 and ends at 8, and the
        // position becomes 10.
        const std::size_t end = std::min(paragraph.find("; ", at), paragraph.size());
        entries.push_back(paragraph.substr(at, end - at));
        at = end + 2;
    }
    struct Case {
        const char* code;
        std::vector<const char*> causes;
    };
    // The rows follow the order of the entries in the usage. The space after each code keeps "1 "
    // from matching an entry that begins with "12".
    const Case cases[] = {
        {"0 ", {"the show ended"}},
        {"1 ", {"the display went away", "address space is limited (ulimit -v)"}},
        {"2 ", {"bad options"}},
    };
    // The loop below indexes the table by entry number, so a differing count has to stop the test
    // before it reads past the array.
    ASSERT_EQ(entries.size(), std::size(cases)) << ::testing::PrintToString(entries);
    for (std::size_t i = 0; i < entries.size(); ++i) {
        EXPECT_EQ(entries[i].rfind(cases[i].code, 0), 0u) << entries[i];
        for (const char* cause : cases[i].causes)
            EXPECT_NE(entries[i].find(cause), std::string::npos) << entries[i] << ": " << cause;
    }
}

}  // namespace
}  // namespace demo
