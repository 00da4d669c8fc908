#pragma once
// The command-line conventions the demo and demo-capture share. Options are
// words starting with "--" (and -h for --help); a value is the argument after
// its option and never another option, a file name never even starts with
// '-'. Times are seconds of show time ("12.5") or ticks of 49 ms
// ("tick:300"); sizes are WxH in pixels; a renderer is gl1 or gles. A bad
// argument gives one line of reason, which the program prints after its
// name before it exits with kBadInput, having started nothing.
#include <cstdint>
#include <initializer_list>
#include <optional>
#include <string>
#include <vector>

#include "platform/gl_context_kind.h"

namespace demo {

inline constexpr int kBadInput = 2;  // exit code for a command line that is refused

inline constexpr int kMaxPictureWidth = 7680;   // pixels, the largest --size
inline constexpr int kMaxPictureHeight = 4320;  // pixels

/// A whole decimal number and nothing else.
std::optional<long long> parseInteger(const std::string& text);

/// A show time in microseconds: seconds ("12.5", at most 1e9) or ticks
/// ("tick:300", 49 ms each, at most 1e8).
std::optional<std::int64_t> parseShowTime(const std::string& text);

/// Walks the arguments (without the program name) one option at a time; the
/// typed takers read the option's value and, when it is refused, set error
/// to "--name must be ..., not 'value'" and return false.
class ArgumentReader {
  public:
    explicit ArgumentReader(const std::vector<std::string>& args) : args(args) {}

    /// Moves to the next argument; false when none is left.
    bool next();
    /// The argument moved to.
    const std::string& option() const { return args[current]; }

    /// Takes the next argument as the option's value; false when there is
    /// none or it is another option.
    bool value(std::string& out);
    /// A file or directory name: not empty and not starting with '-' (a
    /// name that does is written ./-name), so an option is never taken for one.
    bool fileName(std::string& out);
    /// A whole number from low to high.
    bool integer(int& out, int low, int high);
    /// One of the numbers allowed.
    bool oneOf(int& out, std::initializer_list<int> allowed);
    /// WxH, each side from 1 to the largest picture.
    bool size(int& width, int& height);
    /// A show time (parseShowTime), microseconds.
    bool showTime(std::int64_t& us);
    /// A renderer: gl1 (OpenGL 1.x) or gles (OpenGL ES 3), if this build
    /// has its device.
    bool renderer(GlContextKind& out);

    /// Refuses the option as unknown; returns false.
    bool unknown();

    std::string error;  // one line, set by the first refusal

  private:
    bool refuse(const std::string& expected, const std::string& text);

    const std::vector<std::string>& args;
    std::size_t at = static_cast<std::size_t>(-1);  // the argument last taken
    std::size_t current = 0;                        // the option moved to
};

}  // namespace demo
