/*
 * Writes the header in open, appends samples in write and reports the last errors in close. The
 * header is never patched afterwards, so the frames passed to write must add up to the count given
 * to open. A failure drops the file, and later writes then return false.
 */
#include "capture/output/wav_writer.h"

#include <cerrno>
#include <cstring>
#include <vector>

namespace demo {

namespace {

constexpr std::uint16_t kChannels = 2;
constexpr std::uint16_t kBytesPerSample = 2;

// Low byte first whatever the host's byte order, as RIFF requires.
void put16(std::vector<unsigned char>& out, std::uint16_t v) {
    out.push_back(static_cast<unsigned char>(v & 0xff));
    out.push_back(static_cast<unsigned char>(v >> 8));
}

void put32(std::vector<unsigned char>& out, std::uint32_t v) {
    put16(out, static_cast<std::uint16_t>(v & 0xffff));
    put16(out, static_cast<std::uint16_t>(v >> 16));
}

}  // namespace

WavWriter::~WavWriter() {
    if (file != nullptr) std::fclose(file);
}

// Reads errno before fclose can change it. The constant false lets callers return this call
// directly.
bool WavWriter::failed(std::string& error) {
    error = std::strerror(errno);
    if (file != nullptr) std::fclose(file);
    file = nullptr;
    return false;
}

bool WavWriter::open(const std::string& path, int sampleRate, std::int64_t frameCount,
                     std::string& error) {
    // Four bytes a frame: 48000 frames make 192000 bytes.
    const auto dataBytes = static_cast<std::uint32_t>(frameCount * kChannels * kBytesPerSample);
    std::vector<unsigned char> header;
    header.insert(header.end(), {'R', 'I', 'F', 'F'});
    // The RIFF size leaves out its own first eight bytes: of the 44 header bytes, 36 count.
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
    file = std::fopen(path.c_str(), "wb");
    if (file == nullptr || std::fwrite(header.data(), 1, header.size(), file) != header.size())
        return failed(error);
    return true;
}

bool WavWriter::write(const std::int16_t* frames, std::int64_t frameCount, std::string& error) {
    if (file == nullptr) return false;  // after a failure, already reported
    std::vector<unsigned char> data;
    data.reserve(static_cast<std::size_t>(frameCount) * kChannels * kBytesPerSample);
    // The cast keeps the bit pattern: -2 becomes 0xfffe, stored as fe ff.
    for (std::int64_t i = 0; i < frameCount * kChannels; ++i)
        put16(data, static_cast<std::uint16_t>(frames[i]));
    if (std::fwrite(data.data(), 1, data.size(), file) != data.size()) return failed(error);
    return true;
}

// Also true when no file is open, so it does not prove that earlier writes succeeded.
bool WavWriter::close(std::string& error) {
    std::FILE* closing = file;
    // Cleared first because the stream is gone even when fclose fails, and neither failed nor the
    // destructor may close it again.
    file = nullptr;
    // fclose flushes buffered data, so a full disk may show only here.
    if (closing != nullptr && std::fclose(closing) != 0) return failed(error);
    return true;
}

}  // namespace demo
