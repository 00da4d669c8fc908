// Out of memory while the show is built: under an address-space limit the
// large blocks are the ones refused, and they are taken inside the effects'
// constructors (fields, grids, meshes), not by the new of the effect itself.
// An effect that cannot be built is left out with one line naming it, and
// the show plays the rest to its end with exit code 0.
//
// Its own program: it replaces the global allocator (every form the show
// uses, the non-throwing one too, and the matching deletes), which refuses
// every block above a size while the show is built.
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <algorithm>
#include <atomic>
#include <cstdlib>
#include <limits>
#include <new>
#include <string>
#include <vector>

#include "effects/credits/credits_effect.h"
#include "effects/metaballs/metaballs_effect.h"
#include "effects/plasma/plasma_effect.h"
#include "effects/spiral_branches/spiral_branches_effect.h"
#include "effects/torsion_fractal/torsion_fractal_effect.h"
#include "effects/tunnel/tunnel_effect.h"
#include "render/render_window.h"
#include "scenes/fade_scene.h"
#include "shell/show.h"
#include "tests/support/show_harness.h"

namespace {

// Blocks above this many bytes are refused; none while it is the maximum.
std::atomic<std::size_t> refusedAbove{std::numeric_limits<std::size_t>::max()};

void* allocate(std::size_t bytes) {
    if (bytes > refusedAbove.load()) throw std::bad_alloc();
    if (void* block = std::malloc(bytes == 0 ? 1 : bytes)) return block;
    throw std::bad_alloc();
}

}  // namespace

void* operator new(std::size_t bytes) {
    return allocate(bytes);
}
void* operator new[](std::size_t bytes) {
    return allocate(bytes);
}
void* operator new(std::size_t bytes, const std::nothrow_t&) noexcept {
    try {
        return allocate(bytes);
    } catch (const std::bad_alloc&) {
        return nullptr;
    }
}
void* operator new[](std::size_t bytes, const std::nothrow_t& tag) noexcept {
    return operator new(bytes, tag);
}
void operator delete(void* block) noexcept {
    std::free(block);
}
void operator delete[](void* block) noexcept {
    std::free(block);
}
void operator delete(void* block, std::size_t) noexcept {
    std::free(block);
}
void operator delete[](void* block, std::size_t) noexcept {
    std::free(block);
}

namespace demo {
namespace {

using namespace demo::testing;
using ::testing::HasSubstr;

/// The running order with each effect's ticks, its fades included.
struct Played {
    const char* name;
    std::uint32_t ticks;
};
constexpr std::uint32_t kFade = FadeScene::kFadeTicks;
const Played kOrder[] = {
    {"Torsion & Fractal", TorsionFractalEffect::kTickLimit + 1 + kFade},
    {"Metaballs", MetaballsEffect::kTickLimit + 1 + kFade},
    {"Tunnel", TunnelEffect::kTickLimit + 1 + kFade},
    {"Spiral + Branches", SpiralBranchesEffect::kTickLimit + 1 + kFade},
    {"3D Plasma", PlasmaEffect::kTickLimit + 1 + kFade},
    {"Credits", CreditsEffect::kTickLimit + 1},
};

// Refused above 1 MiB: the effects that build large fields or meshes fail,
// the others build. Which is which follows from their sizes, so the test
// asks only that some of each kind are there.
TEST(ShowOutOfMemory, AnEffectThatCannotBeBuiltIsLeftOutInOneLineAndTheRestPlays) {
    FakeShow show(Answer::No);
    show.driver.onStep = [](RecordingDriver&) {
        refusedAbove = std::numeric_limits<std::size_t>::max();  // built: the limit goes
    };
    int code = -1;
    const std::vector<std::string> lines = stderrLinesOf([&] {
        refusedAbove = 1 << 20;
        code = show.run();
    });

    EXPECT_EQ(code, 0);
    std::uint32_t ticks = showTicks();
    int leftOut = 0;
    for (const Played& effect : kOrder) {
        int said = 0;
        for (const std::string& line : lines)
            if (line == std::string("demo: not enough memory to build ") + effect.name +
                            "; the show plays without it")
                ++said;
        EXPECT_LE(said, 1) << effect.name;
        if (said == 1) {
            ticks -= effect.ticks;
            ++leftOut;
            RecordProperty(std::string("left_out_") + std::to_string(leftOut), effect.name);
        }
    }
    ASSERT_GT(leftOut, 0) << "nothing was refused: the test shows nothing";
    ASSERT_LT(leftOut, 6) << "everything was refused: the test shows nothing";
    EXPECT_EQ(lines.size(), static_cast<std::size_t>(leftOut))
        << "one line per effect left out, and no other";
    EXPECT_EQ(show.driver.sceneSteps(), ticks) << "the rest plays to its end";
    EXPECT_EQ(show.audio.starts, 1);
    EXPECT_EQ(show.audio.stops, 1);
}

// With every block refused above 256 bytes (or the window's own size, as
// the window is made before any effect) nothing can be built: the show is
// empty, and still ends cleanly.
TEST(ShowOutOfMemory, WithNoEffectBuiltTheShowEndsAtOnce) {
    FakeShow show(Answer::No);
    int code = -1;
    const std::vector<std::string> lines = stderrLinesOf([&] {
        refusedAbove = std::max<std::size_t>(256, sizeof(RenderWindow));
        code = show.run();
        refusedAbove = std::numeric_limits<std::size_t>::max();
    });
    EXPECT_EQ(code, 0);
    EXPECT_EQ(show.driver.sceneSteps(), 0u);
    EXPECT_THAT(lines, ::testing::Each(HasSubstr("not enough memory to build")));
    EXPECT_EQ(lines.size(), 6u);
}

}  // namespace
}  // namespace demo
