#pragma once
// The column of credit lines and greetings: one line of coloured 3D text per
// entry, each 1.35 units below the one before, drawn in order. The text sets
// and resets its own GL state.
#include <memory>
#include <vector>

#include "base/color4.h"
#include "base/vec3.h"
#include "render/outline_font.h"
#include "render/transform_node.h"
#include "scenes/render_group.h"

namespace demo {

class RenderWindow;

class CreditsScroll : public RenderGroup {
  public:
    static constexpr Vec3 kLineStep{0.0f, -1.35f, 0.0f};  // column units per line

    explicit CreditsScroll(RenderWindow* window) : window(window) {}
    CreditsScroll(const CreditsScroll&) = delete;
    CreditsScroll& operator=(const CreditsScroll&) = delete;

    /// Appends one line at the cursor and moves the cursor down a line. An
    /// empty text draws nothing but keeps its place in the column.
    void addLine(const Color4& colour, const char* text);

    RenderWindow* window;  // not owned; its fonts are built for it
    Vec3 cursor;           // where the next line goes (column units)

  private:
    std::vector<std::unique_ptr<OutlineFont>> fonts;
    std::vector<std::unique_ptr<TransformNode>> lines;  // one per font, in order
};

}  // namespace demo
