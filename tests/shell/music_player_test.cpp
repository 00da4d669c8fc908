/*
 * Checks the header of the embedded module, then the player that loads it: rejected images,
 * playback into a recording audio device, and offline rendering in one go or in pieces. The
 * offline render is the reference, and what the device pulls must equal it sample for sample.
 * Buffers hold two 16-bit samples per frame. Offline rendering is refused during playback, so
 * tests that compare the two render the reference before calling play().
 */
#include "shell/music_player.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cstdlib>
#include <cstring>
#include <string>
#include <vector>

#include "data/music_module.h"
#include "shell/show.h"
#include "shell/tick_length.h"
#include "tests/support/fakes.h"

namespace demo {
namespace {

using testing::RecordingAudio;

// Combines single bytes, low one first, so neither the host's byte order nor alignment matters: 04
// 01 reads as 0x0104.
unsigned le16(const unsigned char* p) {
    return p[0] | (p[1] << 8);
}
// The low half comes first: 14 01 00 00 reads as 276.
std::uint32_t le32(const unsigned char* p) {
    return le16(p) | (static_cast<std::uint32_t>(le16(p + 2)) << 16);
}

// Samples are widened to int first, so -32768 counts as 32768, which 16 bits cannot hold. An empty
// buffer gives 0.
int peak(const std::vector<std::int16_t>& samples) {
    int p = 0;
    for (std::int16_t s : samples) p = std::max(p, std::abs(static_cast<int>(s)));
    return p;
}

TEST(MusicModule, HeaderReadsBackAsTheShowExpects) {
    const unsigned char* m = kMusicModule;
    // An assertion that ends the test, because the header reads below index the image without
    // checking bounds; the order table runs from byte 80 up to 336.
    ASSERT_GT(kMusicModuleLength, 336);
    EXPECT_LE(kMusicModuleLength, 128 * 1024);
    EXPECT_EQ(std::string(reinterpret_cast<const char*>(m), 17), "Extended Module: ");
    EXPECT_EQ(m[37], 0x1A) << "the 20-byte title is followed by 0x1A";
    EXPECT_EQ(le16(m + 58), 0x0104u) << "format version";
    EXPECT_EQ(le32(m + 60), 276u) << "header size";
    const unsigned orders = le16(m + 64);
    const unsigned patterns = le16(m + 70);
    EXPECT_EQ(orders, 29u) << "order list entries";
    // Entries count from 0, so 28 is the last of the 29.
    EXPECT_EQ(le16(m + 66), 28u) << "restart position: the silent tail";
    EXPECT_EQ(le16(m + 68), 8u) << "channels";
    EXPECT_EQ(patterns, 29u) << "patterns";
    EXPECT_EQ(le16(m + 72), 31u) << "instruments";
    EXPECT_EQ(le16(m + 74) & 1u, 1u) << "linear frequency table";
    EXPECT_EQ(le16(m + 76), 3u) << "default tempo";
    EXPECT_EQ(le16(m + 78), 125u) << "default BPM";
    for (unsigned i = 0; i < orders; ++i)
        EXPECT_LT(m[80 + i], patterns) << "order " << i << " names a pattern";
    // Pattern headers follow the order table; each holds 1..256 rows.
    std::size_t at = 336;
    // Each step skips the 9 header bytes and the data size stored at offset 7. A wrong size would
    // land the next step on bytes that are unlikely to read as a header length of 9. The bounds
    // check must come before the reads.
    for (unsigned i = 0; i < patterns; ++i) {
        ASSERT_LT(at + 9, static_cast<std::size_t>(kMusicModuleLength));
        EXPECT_EQ(le32(m + at), 9u) << "pattern " << i;
        const unsigned rows = le16(m + at + 5);
        EXPECT_GE(rows, 1u);
        EXPECT_LE(rows, 256u);
        at += 9 + le16(m + at + 7);
    }
}

TEST(MusicPlayer, TheKitLoadsTheEmbeddedModuleThroughTheFileCallbacks) {
    // Loading and reading the song's details need no audio device, so none is given.
    MusicPlayer music(kMusicModule, kMusicModuleLength, nullptr);
    ASSERT_TRUE(music.loaded);
    ASSERT_NE(music.module, nullptr);
    ASSERT_NE(music.file, nullptr);
    EXPECT_EQ(music.file->length, kMusicModuleLength);
    EXPECT_EQ(music.file->data, kMusicModule);
    EXPECT_GT(music.file->position, 336) << "the module was read through the file";

    const XmModuleInfo info = xmInfo(music.module);
    EXPECT_EQ(info.channels, 8);
    EXPECT_EQ(info.orders, static_cast<int>(le16(kMusicModule + 64)));
    EXPECT_EQ(info.restart, static_cast<int>(le16(kMusicModule + 66)));
    EXPECT_EQ(info.instruments, 31);
    EXPECT_EQ(info.speed, 3);
    EXPECT_EQ(info.bpm, 125);
    for (int i = 0; i < info.orders; ++i) EXPECT_EQ(info.orderList[i], kMusicModule[80 + i]);
    EXPECT_NEAR(music.passMilliseconds(), showTicks() * kTickMs, 60) << "one pass lasts the show";
}

TEST(MusicPlayer, ImagesThatAreNotAModuleFailToLoadAndLeavePlayAndStopHarmless) {
    const std::string text = "This is not a music module, only words.";
    const std::vector<unsigned char> zeros(4096, 0);
    // The header says 0 channels, 0 patterns, 0 instruments (bytes 68 to 73).
    std::vector<unsigned char> empty(kMusicModule, kMusicModule + kMusicModuleLength);
    std::fill(empty.begin() + 68, empty.begin() + 74, 0);
    struct Case {
        const char* name;
        const unsigned char* image;
        int length;
    };
    // The cases with no bytes or a negative length pass the real image, so only the length can
    // make them fail. The cut ones end at 17 and 200, before the patterns begin at 336, and at
    // 2000, after that point.
    const Case cases[] = {
        {"text", reinterpret_cast<const unsigned char*>(text.data()),
         static_cast<int>(text.size())},
        {"zeros", zeros.data(), static_cast<int>(zeros.size())},
        {"no bytes", kMusicModule, 0},
        {"a negative length", kMusicModule, -5},
        {"the signature alone", kMusicModule, 17},
        {"cut inside the header", kMusicModule, 200},
        {"cut inside the patterns", kMusicModule, 2000},
        {"nothing to play", empty.data(), static_cast<int>(empty.size())},
    };
    for (const Case& c : cases) {
        RecordingAudio audio;
        {
            // The inner scope destroys the player before the stop count is checked, so the
            // destructor too must leave an output alone that was never started.
            MusicPlayer music(c.image, c.length, &audio);
            EXPECT_FALSE(music.loaded) << c.name;
            EXPECT_EQ(music.module, nullptr) << c.name;
            music.play();
            EXPECT_EQ(audio.starts, 0) << c.name << ": nothing to play";
            music.stop();
            // Room for 32 stereo frames, filled with 7 so that a refused render can be seen to
            // have written nothing.
            std::vector<std::int16_t> frames(64, 7);
            EXPECT_FALSE(music.renderOffline(frames.data(), 32)) << c.name;
            EXPECT_EQ(frames.front(), 7) << c.name;
            EXPECT_EQ(music.passMilliseconds(), 0) << c.name;
        }
        EXPECT_EQ(audio.stops, 0) << c.name;
    }
}

class MusicPlayback : public ::testing::Test {
  protected:
    static constexpr int kHalfSecond = MusicPlayer::kSampleRate / 2;  // frames

    // Renders from the start of the song, whatever was rendered or played before. A refusal is
    // recorded as a failure but does not end the test.
    std::vector<std::int16_t> offline(int frames) {
        std::vector<std::int16_t> out(static_cast<std::size_t>(frames) * 2);
        EXPECT_TRUE(music.renderOffline(out.data(), frames));
        return out;
    }

    // Must be declared before the player: members are destroyed in reverse order, so the device
    // still exists when the player's destructor stops it.
    RecordingAudio audio;
    MusicPlayer music{kMusicModule, kMusicModuleLength, &audio};
};

TEST_F(MusicPlayback, PlayStartsTheOutputAt44100HzAndItPullsTheSongFromItsStart) {
    const std::vector<std::int16_t> expected = offline(kHalfSecond);
    music.play();
    ASSERT_EQ(audio.starts, 1);
    EXPECT_EQ(audio.sampleRate, 44100);
    const std::vector<std::int16_t> pulled = audio.pull(kHalfSecond);
    EXPECT_GT(peak(pulled), 1000) << "the intro is audible from its first half second";
    EXPECT_EQ(pulled, expected) << "the device hears what the offline render writes";
    music.stop();
    EXPECT_EQ(audio.stops, 1);
    EXPECT_FALSE(audio.running);
    EXPECT_EQ(audio.pullsWhileStopped, 0);
}

// demo --from: the device hears the song from exactly the sample at the start
// time, as demo-capture --audio --from writes it.
TEST_F(MusicPlayback, PlayFromAPositionStartsAtThatSampleOfTheSong) {
    for (const std::uint32_t fromMs : {1u, 1000u, 65807u}) {
        SCOPED_TRACE(fromMs);
        // Multiplied in 64 bits because 65807 * 44100 is 2902088700, more than a signed 32-bit int
        // holds. The division rounds down: 1 ms skips 44 frames and 65807 ms skips 2902088.
        const int skipped = static_cast<int>(std::int64_t{fromMs} * 44100 / 1000);
        const std::vector<std::int16_t> song = offline(skipped + kHalfSecond);
        music.play(fromMs);
        // Skips two samples per frame. Comparing inside EXPECT_TRUE keeps a mismatch from printing
        // both long buffers.
        EXPECT_TRUE(audio.pull(kHalfSecond) ==
                    std::vector<std::int16_t>(song.begin() + 2 * skipped, song.end()));
        music.stop();
    }
}

TEST_F(MusicPlayback, PlayTwiceStartsOnceAndStopTwiceStopsOnce) {
    music.play();
    music.play();
    EXPECT_EQ(audio.starts, 1);
    music.stop();
    music.stop();
    EXPECT_EQ(audio.stops, 1);
}

TEST_F(MusicPlayback, PlayAfterStopStartsTheSongAgainFromItsBeginning) {
    music.play();
    const std::vector<std::int16_t> first = audio.pull(kHalfSecond);
    music.stop();
    music.play();
    // The first pull moved half a second into the song, so equal samples show that play() rewinds
    // instead of resuming.
    EXPECT_EQ(audio.pull(kHalfSecond), first);
    music.stop();
}

TEST_F(MusicPlayback, StopWithoutPlayDoesNotTouchTheOutput) {
    music.stop();
    EXPECT_EQ(audio.stops, 0);
}

TEST_F(MusicPlayback, WithoutAnAudioDeviceTheShowIsSilentAndThePlayerStaysUsable) {
    audio.accepts = false;
    music.play();
    // The device counts the attempt even though it refuses it.
    EXPECT_EQ(audio.starts, 1);
    music.stop();
    EXPECT_EQ(audio.stops, 0) << "nothing was started, so nothing is stopped";
    // As after a stall, which starts the music again where the show is.
    music.play(1000);
    EXPECT_EQ(audio.starts, 1) << "a refused output is tried once: it says its line once";
    // Offline rendering still works, so a refused start must not leave the player counted as
    // playing.
    EXPECT_GT(peak(offline(kHalfSecond)), 1000);
}

TEST_F(MusicPlayback, OfflineRenderingIsRefusedWhilePlaying) {
    music.play();
    std::vector<std::int16_t> frames(64, 7);
    EXPECT_FALSE(music.renderOffline(frames.data(), 32));
    EXPECT_EQ(frames.front(), 7);
    music.stop();
}

TEST(MusicPlayerTeardown, DestroyingAPlayingPlayerStopsTheOutputFirst) {
    RecordingAudio audio;
    {
        MusicPlayer music(kMusicModule, kMusicModuleLength, &audio);
        // No stop() follows: the end of the scope has to stop the output while the device still
        // exists.
        music.play();
    }
    EXPECT_EQ(audio.stops, 1);
}

// A capture writes its sound in pieces as it renders; odd piece sizes cut
// through the player's own frames, and the joins must not show.
TEST_F(MusicPlayback, PiecesJoinIntoTheSameSoundAsOneRender) {
    const std::vector<std::int16_t> whole = offline(3 * kHalfSecond);
    std::vector<std::int16_t> pieces(whole.size());
    // Pieces are rendered between beginOffline() and endOffline(), and each renderNext() carries
    // on where the last one ended.
    ASSERT_TRUE(music.beginOffline());
    int done = 0;
    for (int piece : {1, 777, 4096, kHalfSecond, 3 * kHalfSecond}) {
        // Cuts the last piece to what is left: 1 + 777 + 4096 + 22050 is 26924 frames, so of the
        // 66150 asked for, 39226 remain.
        piece = std::min(piece, 3 * kHalfSecond - done);
        music.renderNext(pieces.data() + 2 * static_cast<std::size_t>(done), piece);
        done += piece;
    }
    music.endOffline();
    EXPECT_EQ(done, 3 * kHalfSecond);
    EXPECT_TRUE(pieces == whole);
}

}  // namespace
}  // namespace demo
