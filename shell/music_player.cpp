// MusicPlayer over libxmp: the file callbacks over the MemoryFile, loading,
// playback through an AudioOutput, offline rendering and teardown.
#include "shell/music_player.h"

#include <climits>
#include <cstdio>
#include <cstring>
#include <new>

namespace demo {

namespace {

// The five file callbacks the module is read through. The handle is
// whatever open returned: the MemoryFile itself.

void* openFile(MemoryFile* name) {
    return name;
}

int closeFile(void*) {
    return 0;
}

unsigned long readFile(void* buffer, unsigned long size, unsigned long count, void* handle) {
    if (size == 0) return 0;
    const unsigned long wanted = count > LONG_MAX / size ? LONG_MAX : size * count;
    const auto bytes = static_cast<std::int32_t>(wanted > INT32_MAX ? INT32_MAX : wanted);
    return static_cast<unsigned long>(static_cast<MemoryFile*>(handle)->read(buffer, bytes)) / size;
}

int seekFile(void* handle, long offset, int mode) {
    const long clamped = offset > INT32_MAX ? INT32_MAX : offset < INT32_MIN ? INT32_MIN : offset;
    static_cast<MemoryFile*>(handle)->seek(static_cast<std::int32_t>(clamped), mode);
    return 0;
}

long tellFile(void* handle) {
    return static_cast<MemoryFile*>(handle)->tell();
}

const char* reason(int error) {
    switch (-error) {
        case XMP_ERROR_FORMAT: return "not a module format libxmp knows";
        case XMP_ERROR_LOAD: return "the module is damaged or cut short";
        case XMP_ERROR_DEPACK: return "the module cannot be unpacked";
        case XMP_ERROR_SYSTEM: return std::strerror(xmp_syserrno());
        case XMP_ERROR_INVALID: return "invalid parameter";
        case XMP_ERROR_STATE: return "invalid player state";
        case XMP_ERROR_INTERNAL: return "libxmp internal error";
        default: return "unknown libxmp error";
    }
}

void report(const char* what, const char* why) {
    std::fprintf(stderr, "demo: %s: %s; the show plays silently\n", what, why);
}

}  // namespace

MusicPlayer::MusicPlayer(const unsigned char* image, int length, AudioOutput* audio)
    : audio(audio) {
    loaded = false;
    file = new (std::nothrow) MemoryFile{length < 0 ? 0 : length, 0, image};
    void* handle = openFile(file);
    if (handle == nullptr) {
        report("cannot load the music", "out of memory");
        return;
    }
    module = xmp_create_context();
    if (module == nullptr) {
        report("cannot load the music", "out of memory");
        return;
    }
    const xmp_callbacks callbacks{&readFile, &seekFile, &tellFile, &closeFile};
    const int result = xmp_load_module_from_callbacks(module, handle, callbacks);
    if (result != 0) {
        report("cannot load the music", reason(result));
        xmp_free_context(module);
        module = nullptr;
        return;
    }
    // A module with nothing to play loads, but libxmp's player then never
    // gets through a row: the audio thread would spin and stop() never return.
    xmp_module_info info{};
    xmp_get_module_info(module, &info);
    if (info.mod == nullptr || info.mod->chn < 1 || info.mod->pat < 1 || info.mod->len < 1) {
        report("cannot load the music", "the module has no channels, patterns or orders");
        xmp_release_module(module);
        xmp_free_context(module);
        module = nullptr;
        return;
    }
    loaded = true;
}

MusicPlayer::~MusicPlayer() {
    stop();
    if (loaded) {
        xmp_release_module(module);
        xmp_free_context(module);
    }
    delete file;
}

bool MusicPlayer::startPlayer() {
    const int result = xmp_start_player(module, kSampleRate, 0);
    if (result != 0) {
        report("cannot start the music", reason(result));
        return false;
    }
    xmp_set_player(module, XMP_PLAYER_INTERP, XMP_INTERP_SPLINE);
    return true;
}

void MusicPlayer::play() {
    if (!loaded || playing || audio == nullptr || !startPlayer()) return;
    if (!audio->start(kSampleRate, &MusicPlayer::fill, this)) {  // the output says why
        xmp_end_player(module);
        return;
    }
    playing = true;
}

void MusicPlayer::stop() {
    if (!playing) return;
    audio->stop();
    xmp_end_player(module);
    playing = false;
}

// Runs on the audio output's thread between play and stop; nothing else
// touches the module meanwhile.
void MusicPlayer::fill(void* self, std::int16_t* frames, int frameCount) {
    auto* player = static_cast<MusicPlayer*>(self);
    const int bytes = frameCount * 2 * static_cast<int>(sizeof(std::int16_t));
    if (xmp_play_buffer(player->module, frames, bytes, 0) != 0)
        std::memset(frames, 0, static_cast<std::size_t>(bytes));
}

bool MusicPlayer::renderOffline(std::int16_t* frames, int frameCount) {
    if (!loaded || playing || !startPlayer()) return false;
    fill(this, frames, frameCount);
    xmp_end_player(module);
    return true;
}

int MusicPlayer::passMilliseconds() const {
    if (!loaded) return 0;
    xmp_module_info info;
    xmp_get_module_info(module, &info);
    return info.num_sequences > 0 ? info.seq_data[0].duration : 0;
}

}  // namespace demo
