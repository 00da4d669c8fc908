/*
 * Builds the header and the sample data as byte vectors, low byte first whatever the host's byte
 * order, then writes them in turn. One flag gathers the result of opening, both writes and
 * closing.
 */
#include "capture/wav_writer.h"

#include <cstdio>
#include <cstring>

namespace demo {

namespace {

void put16(std::vector<unsigned char>& out, std::uint16_t v) {
    out.push_back(static_cast<unsigned char>(v & 0xff));
    out.push_back(static_cast<unsigned char>(v >> 8));
}

void put32(std::vector<unsigned char>& out, std::uint32_t v) {
    put16(out, static_cast<std::uint16_t>(v & 0xffff));
    put16(out, static_cast<std::uint16_t>(v >> 16));
}

}  // namespace

bool writeWav(const std::string& path, int sampleRate, const std::vector<std::int16_t>& frames) {
    constexpr std::uint16_t kChannels = 2;
    constexpr std::uint16_t kBytesPerSample = 2;
    // The vector counts single samples, not left/right pairs: one second at 44100 Hz is 88200
    // entries, or 176400 bytes.
    const std::uint32_t dataBytes = static_cast<std::uint32_t>(frames.size() * kBytesPerSample);
    std::vector<unsigned char> header;
    header.insert(header.end(), {'R', 'I', 'F', 'F'});
    // The RIFF size leaves out its own first 8 bytes, so the 44-byte header counts as 36.
    put32(header, 36 + dataBytes);
    header.insert(header.end(), {'W', 'A', 'V', 'E', 'f', 'm', 't', ' '});
    put32(header, 16);
    put16(header, 1);  // PCM
    put16(header, kChannels);
    put32(header, static_cast<std::uint32_t>(sampleRate));
    put32(header, static_cast<std::uint32_t>(sampleRate) * kChannels * kBytesPerSample);
    put16(header, kChannels * kBytesPerSample);
    put16(header, 16);
    header.insert(header.end(), {'d', 'a', 't', 'a'});
    put32(header, dataBytes);

    std::vector<unsigned char> data;
    data.reserve(dataBytes);
    for (std::int16_t s : frames) put16(data, static_cast<std::uint16_t>(s));

    FILE* file = std::fopen(path.c_str(), "wb");
    bool ok = file != nullptr &&
              std::fwrite(header.data(), 1, header.size(), file) == header.size() &&
              std::fwrite(data.data(), 1, data.size(), file) == data.size();
    // Closing flushes buffered data, so a full disk may show up only here; the file is closed even
    // after a failed write.
    if (file != nullptr && std::fclose(file) != 0) ok = false;
    if (!ok)
        std::fprintf(stderr, "demo-capture: cannot write %s: %s\n", path.c_str(),
                     std::strerror(errno));
    return ok;
}

}  // namespace demo
