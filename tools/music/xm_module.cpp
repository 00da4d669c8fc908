// Serialises an xm::Module to the FastTracker 2 XM 1.04 layout: file header,
// packed patterns, then each instrument with its sample header and delta-coded
// sample data. All numbers little-endian.
#include "tools/music/xm_module.h"

#include <cassert>

namespace demo::xm {

namespace {

class ByteWriter {
  public:
    void u8(unsigned v) { bytes.push_back(static_cast<std::uint8_t>(v)); }
    void u16(unsigned v) {
        u8(v & 0xFF);
        u8(v >> 8);
    }
    void u32(std::uint32_t v) {
        u16(v & 0xFFFF);
        u16(v >> 16);
    }
    /// text cut or padded with zeros to exactly size bytes
    void text(const std::string& s, std::size_t size) {
        for (std::size_t i = 0; i < size; ++i)
            u8(i < s.size() ? static_cast<unsigned char>(s[i]) : 0);
    }
    void zeros(std::size_t count) { bytes.insert(bytes.end(), count, 0); }
    /// Overwrites a 16-bit value written earlier at offset.
    void patch16(std::size_t offset, unsigned v) {
        bytes[offset] = static_cast<std::uint8_t>(v & 0xFF);
        bytes[offset + 1] = static_cast<std::uint8_t>(v >> 8);
    }
    std::vector<std::uint8_t> bytes;
};

constexpr std::uint32_t kHeaderSize = 276;  // from the header-size field to the order table's end
constexpr std::uint32_t kInstrumentHeaderSize = 263;  // with one sample
constexpr std::uint32_t kEmptyInstrumentHeaderSize = 29;
constexpr std::uint32_t kSampleHeaderSize = 40;
constexpr unsigned kLinearFrequencies = 1;

void writeCell(ByteWriter& out, const Cell& c) {
    const std::uint8_t fields[5] = {c.note, c.instrument, c.volume, c.effect, c.param};
    unsigned mask = 0;
    for (unsigned i = 0; i < 5; ++i)
        if (fields[i] != 0) mask |= 1u << i;
    if (mask == 0x1F) {  // all five present: the unpacked form is one byte shorter
        for (std::uint8_t f : fields) out.u8(f);
        return;
    }
    out.u8(0x80 | mask);
    for (unsigned i = 0; i < 5; ++i)
        if (mask & (1u << i)) out.u8(fields[i]);
}

void writePattern(ByteWriter& out, const Pattern& p) {
    assert(!p.rows.empty() && p.rows.size() <= 256 && "a pattern has 1..256 rows");
    out.u32(9);  // pattern header length
    out.u8(0);   // packing type
    out.u16(static_cast<unsigned>(p.rows.size()));
    const std::size_t sizeField = out.bytes.size();
    out.u16(0);
    const std::size_t start = out.bytes.size();
    for (const auto& row : p.rows)
        for (const Cell& c : row) writeCell(out, c);
    out.patch16(sizeField, static_cast<unsigned>(out.bytes.size() - start));
}

void writeEnvelopePoints(ByteWriter& out, const Envelope& e) {
    assert(e.points.size() <= 12 && "an envelope has at most 12 points");
    for (std::size_t i = 0; i < 12; ++i) {
        out.u16(i < e.points.size() ? e.points[i].tick : 0);
        out.u16(i < e.points.size() ? e.points[i].value : 0);
    }
}

unsigned envelopeType(const Envelope& e) {
    if (e.points.empty()) return 0;
    return 1u | (e.sustain >= 0 ? 2u : 0u);
}

void writeInstrument(ByteWriter& out, const Instrument& ins) {
    if (ins.empty()) {
        out.u32(kEmptyInstrumentHeaderSize);
        out.text(ins.name, 22);
        out.u8(0);   // type
        out.u16(0);  // no samples
        return;
    }
    const Sample& s = ins.sample;
    const std::size_t headerStart = out.bytes.size();
    out.u32(kInstrumentHeaderSize);
    out.text(ins.name, 22);
    out.u8(0);
    out.u16(1);
    out.u32(kSampleHeaderSize);
    out.zeros(96);  // every note plays sample 0
    writeEnvelopePoints(out, ins.volume);
    writeEnvelopePoints(out, Envelope{});  // no panning envelope
    out.u8(static_cast<unsigned>(ins.volume.points.size()));
    out.u8(0);
    out.u8(ins.volume.sustain >= 0 ? static_cast<unsigned>(ins.volume.sustain) : 0);
    out.u8(0);  // volume loop start
    out.u8(0);  // volume loop end
    out.u8(0);  // panning sustain, loop start, loop end
    out.u8(0);
    out.u8(0);
    out.u8(envelopeType(ins.volume));
    out.u8(0);  // panning envelope off
    out.u8(ins.vibrato.type);
    out.u8(ins.vibrato.sweep);
    out.u8(ins.vibrato.depth);
    out.u8(ins.vibrato.rate);
    out.u16(ins.fadeout);
    out.zeros(kInstrumentHeaderSize - (out.bytes.size() - headerStart));

    out.u32(static_cast<std::uint32_t>(s.data.size()));
    out.u32(s.loop == Sample::Loop::None ? 0 : s.loopStart);
    out.u32(s.loop == Sample::Loop::None ? 0 : s.loopLength);
    out.u8(s.volume);
    out.u8(static_cast<std::uint8_t>(s.finetune));
    out.u8(static_cast<unsigned>(s.loop));  // 8-bit data
    out.u8(s.panning);
    out.u8(static_cast<std::uint8_t>(s.relativeNote));
    out.u8(0);
    out.text(s.name, 22);

    std::int8_t previous = 0;  // sample data is stored as differences
    for (std::int8_t v : s.data) {
        out.u8(static_cast<std::uint8_t>(v - previous));
        previous = v;
    }
}

}  // namespace

std::vector<std::uint8_t> writeModule(const Module& module) {
    assert(module.instruments.size() <= kInstrumentSlots && "at most 31 instruments");
    assert(!module.orders.empty() && module.orders.size() <= 256 && "1..256 orders");
    ByteWriter out;
    out.text("Extended Module: ", 17);
    out.text(module.title, 20);
    out.u8(0x1A);
    out.text(module.tracker, 20);
    out.u16(0x0104);
    out.u32(kHeaderSize);
    out.u16(static_cast<unsigned>(module.orders.size()));
    out.u16(module.restart);
    out.u16(kChannels);
    out.u16(static_cast<unsigned>(module.patterns.size()));
    out.u16(kInstrumentSlots);
    out.u16(kLinearFrequencies);
    out.u16(module.tempo);
    out.u16(module.bpm);
    for (std::size_t i = 0; i < 256; ++i) out.u8(i < module.orders.size() ? module.orders[i] : 0);

    for (const Pattern& p : module.patterns) writePattern(out, p);
    for (std::size_t i = 0; i < kInstrumentSlots; ++i)
        writeInstrument(out, i < module.instruments.size() ? module.instruments[i] : Instrument{});
    return out.bytes;
}

}  // namespace demo::xm
