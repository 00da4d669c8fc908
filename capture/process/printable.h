#pragma once
// Text from another program made safe to quote in one line of ours.
#include <string>

namespace demo {

/// text with every control character (below 0x20, and 0x7f) written as \xNN,
/// so that what is quoted cannot colour, move or clear the terminal, nor
/// break the line: ESC comes out as the four characters \x1b. Other bytes,
/// UTF-8 too, are kept.
std::string printable(const std::string& text);

}  // namespace demo
