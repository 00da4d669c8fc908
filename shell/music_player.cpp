// MusicPlayer over the player kit: the file callbacks over the MemoryFile,
// loading, playback through an AudioOutput, offline rendering and teardown.
#include "shell/music_player.h"

#include <algorithm>
#include <cstdio>
#include <new>

namespace demo {

namespace {

// The five file callbacks the module is read through. The handle is
// whatever open returned: the MemoryFile itself.

void* openFile(void* name) {
    return name;
}

void closeFile(void*) {}

std::int32_t readFile(void* buffer, std::int32_t size, void* handle) {
    return static_cast<MemoryFile*>(handle)->read(buffer, size);
}

void seekFile(void* handle, std::int32_t offset, int mode) {
    static_cast<MemoryFile*>(handle)->seek(offset, mode);
}

std::int32_t tellFile(void* handle) {
    return static_cast<MemoryFile*>(handle)->tell();
}

constexpr XmFileCallbacks kFileCallbacks{&openFile, &closeFile, &readFile, &seekFile, &tellFile};

void report(const char* what, const char* why) {
    std::fprintf(stderr, "demo: %s: %s; the show plays silently\n", what, why);
}

}  // namespace

MusicPlayer::MusicPlayer(const unsigned char* image, int length, AudioOutput* audio)
    : audio(audio) {
    loaded = false;
    file = new (std::nothrow) MemoryFile{length < 0 ? 0 : length, 0, image};
    const char* why = "";
    module = xmLoad(kFileCallbacks, file, &why);
    if (module == nullptr) {
        report("cannot load the music", why);
        return;
    }
    loaded = true;
}

MusicPlayer::~MusicPlayer() {
    stop();
    endOffline();
    if (loaded) xmFree(module);
    delete file;
}

bool MusicPlayer::startPlayer() {
    const char* why = "";
    if (!xmStart(module, kSampleRate, &why)) {
        report("cannot start the music", why);
        return false;
    }
    return true;
}

void MusicPlayer::play(std::uint32_t fromMs) {
    if (!loaded || playing || silent || audio == nullptr) return;
    // Once refused, never tried again (a stall restarts the music): its
    // line is said once, and the show stays silent.
    if (!startPlayer()) {
        silent = true;
        return;
    }
    std::int16_t dropped[2 * 4096];
    for (std::int64_t left = std::int64_t{fromMs} * kSampleRate / 1000; left > 0; left -= 4096)
        xmRender(module, dropped, static_cast<int>(std::min<std::int64_t>(left, 4096)));
    if (!audio->start(kSampleRate, &MusicPlayer::fill, this)) {  // the output says why
        xmEnd(module);
        silent = true;
        return;
    }
    playing = true;
}

void MusicPlayer::stop() {
    if (!playing) return;
    audio->stop();
    xmEnd(module);
    playing = false;
}

// Runs on the audio output's thread between play and stop; nothing else
// touches the module meanwhile.
void MusicPlayer::fill(void* self, std::int16_t* frames, int frameCount) {
    xmRender(static_cast<MusicPlayer*>(self)->module, frames, frameCount);
}

bool MusicPlayer::renderOffline(std::int16_t* frames, int frameCount) {
    if (!beginOffline()) return false;
    renderNext(frames, frameCount);
    endOffline();
    return true;
}

bool MusicPlayer::beginOffline() {
    if (!loaded || playing || rendering || !startPlayer()) return false;
    rendering = true;
    return true;
}

void MusicPlayer::renderNext(std::int16_t* frames, int frameCount) {
    if (rendering) fill(this, frames, frameCount);
}

void MusicPlayer::endOffline() {
    if (!rendering) return;
    xmEnd(module);
    rendering = false;
}

int MusicPlayer::passMilliseconds() const {
    return loaded ? xmInfo(module).passMilliseconds : 0;
}

}  // namespace demo
