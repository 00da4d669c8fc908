#pragma once
// The XM player kit: loads a module through five file callbacks and renders
// it as 16-bit signed stereo PCM. libxmp does the work; nothing above
// platform/ sees it. Where the sound goes is the AudioOutput's business.
#include <cstdint>

namespace demo {

/// The file a module is read through. The kit calls open(name) once, reads,
/// seeks and tells through the handle open returned, then closes it.
struct XmFileCallbacks {
    void* (*open)(void* name);  // the handle, or null: the load fails
    void (*close)(void* handle);
    /// Copies up to size bytes into buffer; returns the count copied (0 at the end).
    std::int32_t (*read)(void* buffer, std::int32_t size, void* handle);
    /// Mode 0: to offset, 1: by offset, 2: from the end.
    void (*seek)(void* handle, std::int32_t offset, int mode);
    std::int32_t (*tell)(void* handle);
};

/// A loaded module with its player state; made by xmLoad, freed by xmFree.
struct XmModule;

/// What the module's header says, for checks and tools.
struct XmModuleInfo {
    int channels = 0;
    int patterns = 0;
    int instruments = 0;
    int orders = 0;                 // entries of the order list, 0..256
    int restart = 0;                // order the song loops back to
    int speed = 0;                  // ticks per row at the start
    int bpm = 0;                    // beats per minute at the start
    std::uint8_t orderList[256]{};  // pattern of each order entry
    int passMilliseconds = 0;       // one pass through the order list
};

/// Loads the module behind name through callbacks. Null on any failure, with
/// *why (if given) set to a short static reason.
XmModule* xmLoad(const XmFileCallbacks& callbacks, void* name, const char** why);

/// Starts the player at the beginning of the song, rendering at sampleRate Hz.
/// False, with *why set, if the player cannot start.
bool xmStart(XmModule* module, int sampleRate, const char** why);

/// Renders the next frameCount stereo frames (2 × frameCount samples);
/// silence once the player fails. Runs on whichever thread pulls the sound.
void xmRender(XmModule* module, std::int16_t* frames, int frameCount);

/// Ends the player started by xmStart.
void xmEnd(XmModule* module);

/// Releases the module; null does nothing.
void xmFree(XmModule* module);

XmModuleInfo xmInfo(XmModule* module);

}  // namespace demo
