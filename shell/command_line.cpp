/*
 * Turns argument text into checked numbers, times, sizes and choices. A typed taker first calls
 * value, which steps at onto the option's argument, then parses the text and checks its range. The
 * caller's output is written only once everything has passed; otherwise error gets the reason and
 * the taker returns false. current stays on the option meanwhile, so messages can still name it.
 */
#include "shell/command_line.h"

#include <charconv>
#include <cmath>
#include <cstdlib>
#include <system_error>

#include "render/device.h"
#include "shell/tick_length.h"

namespace demo {

std::optional<long long> parseInteger(const std::string& text) {
    long long value = 0;
    const char* end = text.data() + text.size();
    auto [ptr, ec] = std::from_chars(text.data(), end, value);
    // from_chars stops at the first character it can't use, so "12x" is caught by ptr not reaching
    // the end. A number too large for long long is caught by ec.
    if (ec != std::errc() || ptr != end || text.empty()) return std::nullopt;
    return value;
}

namespace {

/// A decimal number filling all of text, as std::from_chars reads one: no
/// sign but a leading minus, no spaces, no hexadecimal.
bool parseDecimal(const std::string& text, double& value) {
    const char* end = text.data() + text.size();
#if defined(_LIBCPP_VERSION) && _LIBCPP_VERSION < 17000
    // This C++ library (the web build's) reads no floating point with
    // from_chars: strtod, held to what from_chars accepts. Its C library has
    // only the "C" locale.
    if (text.empty() || text.find_first_of("xXpP") != std::string::npos) return false;
    // Looks past one minus to the first real character, because strtod would also take leading
    // spaces and a plus sign. A lone "-" stays as it is and fails the test below.
    const char first = text[0] == '-' && text.size() > 1 ? text[1] : text[0];
    if (!((first >= '0' && first <= '9') || first == '.' || first == 'i' || first == 'I' ||
          first == 'n' || first == 'N'))
        return false;
    char* stop = nullptr;
    // Too large a number such as "1e999" becomes infinity here rather than an error; parseShowTime
    // refuses it by its finite check.
    value = std::strtod(text.c_str(), &stop);
    return stop == end;
#else
    auto [ptr, ec] = std::from_chars(text.data(), end, value);
    return ec == std::errc() && ptr == end && !text.empty();
#endif
}

}  // namespace

std::optional<std::int64_t> parseShowTime(const std::string& text) {
    if (text.rfind("tick:", 0) == 0) {
        const auto ticks = parseInteger(text.substr(5));
        // The upper limit also keeps the product below well inside 64 bits: "tick:300" gives 300 ·
        // 49,000 = 14,700,000 µs.
        if (!ticks || *ticks < 0 || *ticks > 100000000) return std::nullopt;
        return *ticks * kTickUs;
    }
    double seconds = 0;
    // The finite check is needed because "inf" and "nan" parse as numbers, and a NaN would pass
    // the size comparison. Negative seconds are let through.
    if (!parseDecimal(text, seconds) || !std::isfinite(seconds) || std::fabs(seconds) > 1e9)
        return std::nullopt;
    return static_cast<std::int64_t>(std::llround(seconds * 1e6));
}

bool ArgumentReader::next() {
    // at starts at the largest size_t, so the first increment wraps to 0. After a false return
    // current is past the end, and option() must not be called.
    current = ++at;
    return at < args.size();
}

bool ArgumentReader::value(std::string& out) {
    if (at + 1 >= args.size()) {
        error = option() + " needs a value";
        return false;
    }
    const std::string& next = args[at + 1];
    // Only a word that starts with "--" and goes on counts as an option, so "-5" can be a value,
    // and so can a bare "--".
    if (next.rfind("--", 0) == 0 && next.size() > 2) {
        error = option() + " needs a value, not the option '" + next + "'";
        return false;
    }
    out = next;
    ++at;
    return true;
}

bool ArgumentReader::fileName(std::string& out) {
    // Checked before value so that a single dash is refused too and the message can show the ./
    // spelling.
    if (at + 1 < args.size() && args[at + 1].starts_with('-')) {
        const std::string& next = args[at + 1];
        error = option() + " needs a file name, not the option '" + next +
                "' (write a name that starts with - as ./" + next + ")";
        return false;
    }
    if (!value(out)) return false;
    if (!out.empty()) return true;
    error = option() + " needs a file name, not an empty one";
    return false;
}

bool ArgumentReader::refuse(const std::string& expected, const std::string& text) {
    error = option() + " must be " + expected + ", not '" + text + "'";
    return false;
}

bool ArgumentReader::integer(int& out, int low, int high) {
    std::string text;
    if (!value(text)) return false;
    const auto number = parseInteger(text);
    if (!number || *number < low || *number > high)
        return refuse("a whole number from " + std::to_string(low) + " to " + std::to_string(high),
                      text);
    // The cast can't lose anything, since low and high are ints and the number lies between them.
    out = static_cast<int>(*number);
    return true;
}

bool ArgumentReader::oneOf(int& out, std::initializer_list<int> allowed) {
    std::string text;
    if (!value(text)) return false;
    const auto number = parseInteger(text);
    for (const int candidate : allowed) {
        // Text that isn't a number matches no candidate and ends in the same refusal as a number
        // not allowed.
        if (number && *number == candidate) {
            out = candidate;
            return true;
        }
    }
    std::string list;
    std::size_t i = 0;
    for (const int candidate : allowed) {
        // Joins the choices as a phrase: 1, 2 and 4 become "1, 2 or 4", and two choices get just "
        // or ".
        list += (i == 0 ? "" : i + 1 == allowed.size() ? " or " : ", ") + std::to_string(candidate);
        ++i;
    }
    return refuse(list, text);
}

bool ArgumentReader::size(int& width, int& height) {
    std::string text;
    if (!value(text)) return false;
    const auto x = text.find('x');
    const auto w = x == std::string::npos ? std::nullopt : parseInteger(text.substr(0, x));
    // Splits at the first x only, so in "1x2x3" the height text is "2x3", which fails to parse.
    const auto h = x == std::string::npos ? std::nullopt : parseInteger(text.substr(x + 1));
    if (!w || !h || *w < 1 || *h < 1 || *w > kMaxPictureWidth || *h > kMaxPictureHeight)
        return refuse("WxH from 1x1 to " + std::to_string(kMaxPictureWidth) + "x" +
                          std::to_string(kMaxPictureHeight),
                      text);
    width = static_cast<int>(*w);
    height = static_cast<int>(*h);
    return true;
}

bool ArgumentReader::showTime(std::int64_t& us) {
    std::string text;
    if (!value(text)) return false;
    const auto time = parseShowTime(text);
    if (!time) return refuse("seconds or tick:N", text);
    us = *time;
    return true;
}

bool ArgumentReader::renderer(GlContextKind& out) {
    std::string text;
    if (!value(text)) return false;
    if (text != "gl1" && text != "gles") return refuse("gl1 or gles", text);
    const GlContextKind kind = text == "gl1" ? GlContextKind::Gl1 : GlContextKind::Gles3;
    // A valid name can still lack a device in this build, which gets its own message and leaves
    // out unchanged.
    if (!canMakeDevice(kind)) {
        error = option() + " " + text + ": this build draws with OpenGL 1.x only";
        return false;
    }
    out = kind;
    return true;
}

bool ArgumentReader::unknown() {
    error = "unknown option '" + option() + "' (see --help)";
    return false;
}

}  // namespace demo
