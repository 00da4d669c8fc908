// The look at a finished MP4 before it takes its final name: complete files
// with the tracks asked for pass, in whatever order ffmpeg puts their boxes
// and with either size field; empty, foreign, cut short or trackless files
// are refused in words that say why.
#include "capture/process/mp4_check.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <filesystem>
#include <fstream>
#include <string>

#include "tests/support/scratch_dir.h"

namespace demo {
namespace {

std::string bigEndian(std::uint64_t value, int bytes) {
    std::string out;
    for (int i = bytes - 1; i >= 0; --i) out += static_cast<char>((value >> (8 * i)) & 0xff);
    return out;
}

std::string zeros(std::size_t n) {
    return std::string(n, '\0');
}

/// A box with a 32-bit size.
std::string box(const std::string& type, const std::string& payload) {
    return bigEndian(8 + payload.size(), 4) + type + payload;
}

/// A box with a 64-bit size (size field 1).
std::string largeBox(const std::string& type, const std::string& payload) {
    return bigEndian(1, 4) + type + bigEndian(16 + payload.size(), 8) + payload;
}

/// A box running to the end of the file (size field 0).
std::string boxToTheEnd(const std::string& type, const std::string& payload) {
    return bigEndian(0, 4) + type + payload;
}

const std::string kFtyp = box("ftyp", "isom" + bigEndian(512, 4) + "isomiso2avc1mp41");
const std::string kMdat = box("mdat", "coded frames and sound");

/// A track whose media has the handler type handler ('vide', 'soun').
std::string track(const std::string& handler) {
    const std::string hdlr = box("hdlr", zeros(8) + handler + zeros(12) + "Handler" + zeros(1));
    return box("trak", box("tkhd", zeros(84)) +
                           box("mdia", box("mdhd", zeros(24)) + hdlr + box("minf", zeros(16))));
}

std::string moov(const std::string& tracks) {
    return box("moov", box("mvhd", zeros(100)) + tracks);
}

class Mp4Check : public ::testing::Test {
  protected:
    void SetUp() override { dir = testing::scratchDirectory(DEMO_TEST_OUTPUT_DIR, "mp4-check"); }

    /// mp4Fault of a file holding bytes.
    std::string faultOf(const std::string& bytes, bool withSound) {
        const auto path = dir / "v.mp4";
        std::ofstream(path, std::ios::binary | std::ios::trunc) << bytes;
        return mp4Fault(path.string(), withSound);
    }

    std::filesystem::path dir;
};

TEST_F(Mp4Check, PassesCompleteFilesWithTheTracksAskedForAndSaysWhatIsWrongWithOthers) {
    const std::string both = moov(track("vide") + track("soun"));
    const std::string videoOnly = moov(track("vide"));
    const std::string whole = kFtyp + kMdat + both;
    const std::string at = std::to_string(kFtyp.size() + kMdat.size());  // where moov starts
    // A track whose hdlr box has only version, flags and a zero.
    const std::string shortHdlr =
        moov(box("trak", box("mdia", box("mdhd", zeros(24)) + box("hdlr", zeros(8)))));
    // A trak box whose mdia box claims 8 bytes more than the trak holds.
    const std::string mdia = box("mdia", box("hdlr", zeros(8) + "vide" + zeros(12)));
    const std::string overflowing =
        box("moov", box("trak", bigEndian(mdia.size() + 8, 4) + mdia.substr(4)));
    struct Case {
        const char* name;
        std::string bytes;
        bool withSound;
        std::string fault;
    };
    const Case cases[] = {
        {"picture and sound, moov last as ffmpeg writes it", whole, true, ""},
        {"moov first (faststart), a free box between", kFtyp + both + box("free", zeros(8)) + kMdat,
         true, ""},
        {"picture only, no sound asked for", kFtyp + kMdat + videoOnly, false, ""},
        {"an mdat with a 64-bit size", kFtyp + both + largeBox("mdat", "frames"), true, ""},
        {"an mdat running to the end", kFtyp + both + boxToTheEnd("mdat", "frames"), true, ""},
        {"empty", "", true, "the file is empty"},
        {"text", "no video here\n", true, "the file does not start with an ftyp box"},
        {"four bytes", bigEndian(8, 4), true, "the file does not start with an ftyp box"},
        {"a free box before ftyp", box("free", "") + whole, true,
         "the file does not start with an ftyp box"},
        {"no moov", kFtyp + kMdat, true, "no moov box"},
        {"no mdat", kFtyp + both, true, "no mdat box"},
        {"an empty mdat", kFtyp + box("mdat", "") + both, true, "the mdat box is empty"},
        {"picture only, sound asked for", kFtyp + kMdat + videoOnly, true, "no sound track"},
        {"sound only", kFtyp + kMdat + moov(track("soun")), false, "no video track"},
        {"no track at all", kFtyp + kMdat + moov(""), false, "no video track"},
        {"cut short in moov", whole.substr(0, whole.size() - 10), true,
         "box 'moov' at byte " + at + " of the file is " + std::to_string(both.size()) +
             " bytes, more than the " + std::to_string(both.size() - 10) + " left"},
        {"three bytes after the last box", whole + "abc", true,
         "a box header at byte " + std::to_string(whole.size()) + " of the file is cut short"},
        {"a 64-bit size cut short", whole + bigEndian(1, 4) + "mdat" + zeros(4), true,
         "the header of box 'mdat' at byte " + std::to_string(whole.size()) +
             " of the file is cut short"},
        {"a box smaller than its header", whole + bigEndian(4, 4) + "free", true,
         "box 'free' at byte " + std::to_string(whole.size()) +
             " of the file is 4 bytes, less than its header"},
        {"a box type that is no text", whole + bigEndian(99, 4) + "\x1b[2J", true,
         "box '\\x1b[2J' at byte " + std::to_string(whole.size()) +
             " of the file is 99 bytes, more than the 8 left"},
        {"an hdlr box cut short", kFtyp + kMdat + shortHdlr, false, "an hdlr box is cut short"},
        {"a box overflowing its trak", kFtyp + kMdat + overflowing, false,
         "box 'mdia' at byte 0 of a trak box is " + std::to_string(mdia.size() + 8) +
             " bytes, more than the " + std::to_string(mdia.size()) + " left"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        EXPECT_EQ(faultOf(c.bytes, c.withSound), c.fault);
    }
}

TEST_F(Mp4Check, AFileThatCannotBeReadIsRefused) {
    EXPECT_EQ(mp4Fault((dir / "missing.mp4").string(), false), "the file cannot be read");
}

}  // namespace
}  // namespace demo
