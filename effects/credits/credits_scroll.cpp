/*
 * Builds a column of text, placing each added line, even an empty one, at a cursor that then
 * advances.
 */
#include "effects/credits/credits_scroll.h"

namespace demo {

void CreditsScroll::addLine(const Color4& colour, const char* text) {
    fonts.push_back(std::make_unique<OutlineFont>(window, "Arial", colour, text));
    lines.push_back(
        std::make_unique<TransformNode>(fonts.back().get(), cursor, Vec3{0, 0, 0}, Vec3{1, 1, 1}));
    add(lines.back().get());
    cursor += kLineStep;
}

}  // namespace demo
