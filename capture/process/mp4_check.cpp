#include "capture/process/mp4_check.h"

#include <algorithm>
#include <cstdint>
#include <fstream>
#include <vector>

#include "capture/process/printable.h"

namespace demo {

namespace {

// A moov box is the index of the samples, well under a megabyte for the
// whole show; one larger than this is not read.
constexpr std::uint64_t kMostMoovBytes = std::uint64_t{64} << 20;

using Bytes = std::vector<unsigned char>;

/// One box: its type, where its header starts and how long it is, header
/// included.
struct Box {
    std::string type;
    std::uint64_t start = 0;
    std::uint64_t size = 0;
    std::uint64_t header = 8;  // 16 with a 64-bit size

    std::uint64_t payload() const { return size - header; }
};

std::uint64_t bigEndian(const unsigned char* bytes, int count) {
    std::uint64_t value = 0;
    for (int i = 0; i < count; ++i) value = value << 8 | bytes[i];
    return value;
}

/// The box whose header is the `have` bytes at head (up to 16), starting
/// `start` bytes into a container of `length` bytes called `in`. False
/// with fault set when the header is cut short or its size does not fit.
bool parseBox(const unsigned char* head, std::uint64_t have, std::uint64_t start,
              std::uint64_t length, const std::string& in, Box& box, std::string& fault) {
    const std::string at = " at byte " + std::to_string(start) + " of " + in;
    if (have < 8) {
        fault = "a box header" + at + " is cut short";
        return false;
    }
    box.type = printable(std::string(reinterpret_cast<const char*>(head) + 4, 4));
    box.start = start;
    box.header = 8;
    box.size = bigEndian(head, 4);
    if (box.size == 1) {  // a 64-bit size follows the type
        if (have < 16) {
            fault = "the header of box '" + box.type + "'" + at + " is cut short";
            return false;
        }
        box.header = 16;
        box.size = bigEndian(head + 8, 8);
    } else if (box.size == 0) {  // the box runs to the end of its container
        box.size = length - start;
    }
    const std::string named =
        "box '" + box.type + "'" + at + " is " + std::to_string(box.size) + " bytes";
    if (box.size < box.header) {
        fault = named + ", less than its header";
        return false;
    }
    if (box.size > length - start) {
        fault = named + ", more than the " + std::to_string(length - start) + " left";
        return false;
    }
    return true;
}

/// The boxes that fill bytes [from, from + length) of data, a container
/// called `in`; false with fault set when they do not fill it exactly.
bool boxesIn(const Bytes& data, std::uint64_t from, std::uint64_t length, const std::string& in,
             std::vector<Box>& boxes, std::string& fault) {
    for (std::uint64_t at = 0; at < length;) {
        Box box;
        const std::uint64_t have = std::min<std::uint64_t>(16, length - at);
        if (!parseBox(data.data() + from + at, have, at, length, in, box, fault)) return false;
        box.start = from + at;  // from here on, where it lies in data
        boxes.push_back(box);
        at += box.size;
    }
    return true;
}

/// The handler types of the tracks in a moov box's payload: 'vide', 'soun'.
bool trackHandlers(const Bytes& moov, std::vector<std::string>& handlers, std::string& fault) {
    std::vector<Box> tracks;
    if (!boxesIn(moov, 0, moov.size(), "the moov box", tracks, fault)) return false;
    for (const Box& trak : tracks) {
        if (trak.type != "trak") continue;
        std::vector<Box> inTrak;
        if (!boxesIn(moov, trak.start + trak.header, trak.payload(), "a trak box", inTrak, fault))
            return false;
        for (const Box& mdia : inTrak) {
            if (mdia.type != "mdia") continue;
            std::vector<Box> inMdia;
            if (!boxesIn(moov, mdia.start + mdia.header, mdia.payload(), "an mdia box", inMdia,
                         fault))
                return false;
            for (const Box& hdlr : inMdia) {
                if (hdlr.type != "hdlr") continue;
                // Version and flags, a zero, then the handler type.
                if (hdlr.payload() < 12) {
                    fault = "an hdlr box is cut short";
                    return false;
                }
                const auto* type = moov.data() + hdlr.start + hdlr.header + 8;
                handlers.emplace_back(reinterpret_cast<const char*>(type), 4);
            }
        }
    }
    return true;
}

bool has(const std::vector<std::string>& handlers, const std::string& type) {
    for (const std::string& handler : handlers)
        if (handler == type) return true;
    return false;
}

}  // namespace

std::string mp4Fault(const std::string& path, bool withSound) {
    std::ifstream file(path, std::ios::binary | std::ios::ate);
    if (!file) return "the file cannot be read";
    const auto length = static_cast<std::uint64_t>(file.tellg());
    if (length == 0) return "the file is empty";

    std::string fault;
    std::vector<Box> top;
    for (std::uint64_t at = 0; at < length;) {
        unsigned char head[16];
        const std::uint64_t have = std::min<std::uint64_t>(16, length - at);
        file.seekg(static_cast<std::streamoff>(at));
        if (!file.read(reinterpret_cast<char*>(head), static_cast<std::streamsize>(have)))
            return "the file cannot be read";
        Box box;
        if (at == 0 && (have < 8 || std::string(reinterpret_cast<char*>(head) + 4, 4) != "ftyp"))
            return "the file does not start with an ftyp box";
        if (!parseBox(head, have, at, length, "the file", box, fault)) return fault;
        top.push_back(box);
        at += box.size;
    }

    const Box* moov = nullptr;
    const Box* mdat = nullptr;
    for (const Box& box : top) {
        if (box.type == "moov" && moov == nullptr) moov = &box;
        if (box.type == "mdat" && mdat == nullptr) mdat = &box;
    }
    if (moov == nullptr) return "no moov box";
    if (mdat == nullptr) return "no mdat box";
    if (mdat->payload() == 0) return "the mdat box is empty";
    if (moov->payload() > kMostMoovBytes)
        return "the moov box is " + std::to_string(moov->size) + " bytes, too large to be real";

    Bytes payload(moov->payload());
    file.seekg(static_cast<std::streamoff>(moov->start + moov->header));
    if (!file.read(reinterpret_cast<char*>(payload.data()),
                   static_cast<std::streamsize>(payload.size())))
        return "the file cannot be read";
    std::vector<std::string> handlers;
    if (!trackHandlers(payload, handlers, fault)) return fault;
    if (!has(handlers, "vide")) return "no video track";
    if (withSound && !has(handlers, "soun")) return "no sound track";
    return "";
}

}  // namespace demo
