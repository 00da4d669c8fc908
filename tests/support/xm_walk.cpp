/*
 * Parses an XM module from memory and works out when each row of its order list starts. walkXm
 * checks the header, unpacks the stored patterns, steps over the instruments to collect their
 * names, then follows the order list through the unpacked patterns. The read flag is set only at
 * the very end, so an early return hands back a partly filled result with read still false.
 */
#include "tests/support/xm_walk.h"

namespace demo::testing {

namespace {

class Bytes {
  public:
    Bytes(const unsigned char* data, std::size_t length) : data(data), length(length) {}
    bool has(std::size_t at, std::size_t count) const { return at + count <= length; }
    // A byte past the end reads as 0, and the wider reads and text() are built on this one.
    unsigned u8(std::size_t at) const { return has(at, 1) ? data[at] : 0; }
    // Low byte first, as XM stores its numbers: bytes 0x50, 0x01 give 0x0150 = 336.
    unsigned u16(std::size_t at) const { return u8(at) | (u8(at + 1) << 8); }
    std::uint32_t u32(std::size_t at) const {
        return u16(at) | (static_cast<std::uint32_t>(u16(at + 2)) << 16);
    }
    // Stops at the first zero byte or after size bytes, whichever comes first, so a name that
    // fills its field needs no terminator.
    std::string text(std::size_t at, std::size_t size) const {
        std::string s;
        for (std::size_t i = 0; i < size && u8(at + i) != 0; ++i)
            s += static_cast<char>(u8(at + i));
        return s;
    }

  private:
    const unsigned char* data;
    std::size_t length;
};

/// Unpacks `rows` rows of `channels` cells from the packed data at `at`.
std::vector<std::vector<XmCell>> unpack(const Bytes& b, std::size_t at, std::size_t end, int rows,
                                        int channels) {
    std::vector<std::vector<XmCell>> out(static_cast<std::size_t>(rows),
                                         std::vector<XmCell>(static_cast<std::size_t>(channels)));
    if (end == at) return out;  // an empty pattern is stored without data
    for (auto& row : out) {
        for (XmCell& cell : row) {
            const unsigned first = b.u8(at);
            // With the high bit set, the first byte is a mask whose low five bits tell which
            // fields follow; otherwise it is the note itself and all five are present. Bytes 0x83,
            // 49, 1 give mask 3: note 49, instrument 1, the rest left at 0.
            const unsigned mask = first & 0x80 ? first & 0x1F : 0x1F;
            // Only a mask is skipped; a plain first byte is read again below as the note.
            if (first & 0x80) ++at;
            int* fields[5] = {&cell.note, &cell.instrument, &cell.volume, &cell.effect,
                              &cell.param};
            for (unsigned i = 0; i < 5; ++i)
                if (mask & (1u << i)) *fields[i] = static_cast<int>(b.u8(at++));
        }
    }
    return out;
}

bool isJump(const XmCell& c) {
    constexpr int kPositionJump = 0xB, kPatternBreak = 0xD, kExtended = 0xE;
    // Extended commands keep their number in the high half of param and their value in the low
    // half: 0x62 is command 6 with value 2.
    const int sub = c.param >> 4;
    return c.effect == kPositionJump || c.effect == kPatternBreak ||
           (c.effect == kExtended && (sub == 0x6 || sub == 0xE));  // loop, pattern delay
}

}  // namespace

int XmWalk::instrument(const std::string& name) const {
    for (std::size_t i = 0; i < instrumentNames.size(); ++i)
        if (instrumentNames[i] == name) return static_cast<int>(i) + 1;
    return 0;
}

XmWalk walkXm(const unsigned char* data, std::size_t length) {
    const Bytes b(data, length);
    XmWalk walk;
    // The order table starts at 80 and has 256 entries of one byte, so the fixed part of the
    // header needs 80 + 256 = 336 bytes.
    if (!b.has(0, 336) || b.text(0, 17) != "Extended Module: ") return walk;
    const unsigned orders = b.u16(64);
    walk.restart = static_cast<int>(b.u16(66));
    const int channels = static_cast<int>(b.u16(68));
    const unsigned patterns = b.u16(70);
    const unsigned instruments = b.u16(72);
    walk.speed = static_cast<int>(b.u16(76));
    walk.bpm = static_cast<int>(b.u16(78));

    // Patterns, as stored.
    std::vector<std::vector<std::vector<XmCell>>> stored;
    // The header size counts from its own field at 60: a size of 276 puts the first pattern at
    // 336.
    std::size_t at = 60 + b.u32(60);
    for (unsigned i = 0; i < patterns; ++i) {
        const std::size_t header = b.u32(at);
        const int rows = static_cast<int>(b.u16(at + 5));
        const std::size_t size = b.u16(at + 7);
        if (!b.has(at, header + size)) return walk;
        stored.push_back(unpack(b, at + header, at + header + size, rows, channels));
        at += header + size;
    }
    // Instruments: a header, its sample headers, then their data.
    for (unsigned i = 0; i < instruments; ++i) {
        const std::size_t header = b.u32(at);
        walk.instrumentNames.push_back(b.text(at + 4, 22));
        const unsigned samples = b.u16(at + 27);
        std::size_t next = at + header;
        // Only an instrument with samples stores a sample header size. All its sample headers come
        // before the sample data, so the data lengths are summed first and skipped together.
        if (samples > 0) {
            const std::size_t sampleHeader = b.u32(at + 29);
            std::size_t data = 0;
            for (unsigned s = 0; s < samples; ++s) data += b.u32(next + s * sampleHeader);
            next += samples * sampleHeader + data;
        }
        if (!b.has(at, next - at)) return walk;
        at = next;
    }

    // The walk: row after row, order after order.
    int speed = walk.speed, bpm = walk.bpm;
    double time = 0.0;
    for (unsigned i = 0; i < orders; ++i) {
        const unsigned pattern = b.u8(80 + i);
        // An order entry beyond the stored patterns ends the walk unread, keeping the positions
        // gathered so far.
        if (pattern >= stored.size()) return walk;
        XmPosition position;
        position.pattern = static_cast<int>(pattern);
        position.rows = stored[pattern];
        for (const auto& row : position.rows) {
            // The whole row is scanned before its time is recorded, since a change in any channel
            // applies to that row already. Params 1 to 31 set the ticks per row, 32 and up the
            // BPM, and 0 changes nothing.
            for (const XmCell& c : row) {
                constexpr int kSetTempo = 0xF;
                if (c.effect == kSetTempo && c.param > 0 && c.param < 32) speed = c.param;
                if (c.effect == kSetTempo && c.param >= 32) bpm = c.param;
                walk.hasJumps = walk.hasJumps || isJump(c);
            }
            position.rowStarts.push_back(time);
            position.rowTicks.push_back(speed);
            position.rowBpm.push_back(bpm);
            // Speed 6 at 125 BPM gives 6 * 2.5 / 125 = 0.12 s for the row.
            time += speed * 2.5 / bpm;
        }
        walk.positions.push_back(std::move(position));
    }
    walk.end = time;
    walk.read = true;
    return walk;
}

}  // namespace demo::testing
