// The XM player kit over libxmp: its callback interface adapted to the five
// file callbacks, loading, playback and the header query.
#include "platform/xm_player.h"

#ifdef __EMSCRIPTEN__
// Before xmp.h, which includes it inside its extern "C" block, where its C++ templates fail.
#include <emscripten/emscripten.h>
#endif
#include <xmp.h>

#include <climits>
#include <cstring>
#include <new>

namespace demo {

// Holds the libxmp context behind an opaque type, so xmp.h stays out of the header. xmLoad only
// hands one out with a loaded module in its context.
struct XmModule {
    xmp_context context = nullptr;
};

namespace {

/// libxmp's file callbacks over ours: the handle libxmp passes back is this.
struct OpenFile {
    // Points at the reference xmLoad was given. The record lives on xmLoad's stack, so it is valid
    // only while the load call runs.
    const XmFileCallbacks* callbacks;
    void* handle;
};

// Follows fread: the result counts whole items, not bytes. With size 4 and count 10, a callback
// that copies 30 bytes gives 30 / 4 = 7.
unsigned long readFile(void* buffer, unsigned long size, unsigned long count, void* priv) {
    if (size == 0) return 0;
    const auto* file = static_cast<OpenFile*>(priv);
    // Dividing first keeps size * count from overflowing. The product is then capped to what the
    // 32-bit callback can take, so a huge request becomes a short read.
    const unsigned long wanted = count > LONG_MAX / size ? LONG_MAX : size * count;
    const auto bytes = static_cast<std::int32_t>(wanted > INT32_MAX ? INT32_MAX : wanted);
    const std::int32_t got = file->callbacks->read(buffer, bytes, file->handle);
    // A negative count from the callback is treated as nothing read; cast unsigned as it is, it
    // would look like a huge number of items.
    return static_cast<unsigned long>(got < 0 ? 0 : got) / size;
}

// Passes mode on unchanged, since SEEK_SET, SEEK_CUR and SEEK_END are 0, 1 and 2 as our callback
// expects. The callback reports no result, so libxmp is told 0, success, every time.
int seekFile(void* priv, long offset, int mode) {
    const auto* file = static_cast<OpenFile*>(priv);
    const long clamped = offset > INT32_MAX ? INT32_MAX : offset < INT32_MIN ? INT32_MIN : offset;
    file->callbacks->seek(file->handle, static_cast<std::int32_t>(clamped), mode);
    return 0;
}

long tellFile(void* priv) {
    const auto* file = static_cast<OpenFile*>(priv);
    return file->callbacks->tell(file->handle);
}

int closeFile(void*) {
    return 0;  // closed by xmLoad through our own callback
}

// libxmp returns its error codes negated, hence the minus sign before matching the positive
// constants.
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

void say(const char** why, const char* text) {
    if (why != nullptr) *why = text;
}

}  // namespace

// Each early return gives back what was acquired so far: first the file handle, then the context,
// then the loaded module too. On success the context belongs to the returned XmModule.
XmModule* xmLoad(const XmFileCallbacks& callbacks, void* name, const char** why) {
    void* handle = callbacks.open(name);
    if (handle == nullptr) {
        say(why, "out of memory");
        return nullptr;
    }
    xmp_context context = xmp_create_context();
    if (context == nullptr) {
        callbacks.close(handle);
        say(why, "out of memory");
        return nullptr;
    }
    OpenFile file{&callbacks, handle};
    const xmp_callbacks libxmpCallbacks{&readFile, &seekFile, &tellFile, &closeFile};
    const int result = xmp_load_module_from_callbacks(context, &file, libxmpCallbacks);
    // Closing before the result is looked at covers success and failure with one call; closeFile
    // must stay empty or the handle would be closed twice.
    callbacks.close(handle);
    if (result != 0) {
        say(why, reason(result));
        xmp_free_context(context);
        return nullptr;
    }
    // A module with nothing to play loads, but libxmp's player then never
    // gets through a row: the audio thread would spin and stop never return.
    xmp_module_info info{};
    xmp_get_module_info(context, &info);
    if (info.mod == nullptr || info.mod->chn < 1 || info.mod->pat < 1 || info.mod->len < 1) {
        say(why, "the module has no channels, patterns or orders");
        xmp_release_module(context);
        xmp_free_context(context);
        return nullptr;
    }
    // A failed allocation gives null instead of throwing, so the module and context can still be
    // released below, and that null is what gets returned.
    auto* module = new (std::nothrow) XmModule{context};
    if (module == nullptr) {
        say(why, "out of memory");
        xmp_release_module(context);
        xmp_free_context(context);
    }
    return module;
}

bool xmStart(XmModule* module, int sampleRate, const char** why) {
    const int result = xmp_start_player(module->context, sampleRate, 0);
    if (result != 0) {
        say(why, reason(result));
        return false;
    }
    // Comes after the start because libxmp takes this setting only while a player is running. Its
    // result is not checked: the start counts as successful either way.
    xmp_set_player(module->context, XMP_PLAYER_INTERP, XMP_INTERP_SPLINE);
    return true;
}

void xmRender(XmModule* module, std::int16_t* frames, int frameCount) {
    // Two channels of two bytes each: 512 frames make 2048 bytes.
    const int bytes = frameCount * 2 * static_cast<int>(sizeof(std::int16_t));
    // The final 0 turns off libxmp's loop check, so the song repeats instead of ending. On an
    // error the whole buffer is zeroed, including anything already written.
    if (xmp_play_buffer(module->context, frames, bytes, 0) != 0)
        std::memset(frames, 0, static_cast<std::size_t>(bytes));
}

void xmEnd(XmModule* module) {
    xmp_end_player(module->context);
}

void xmFree(XmModule* module) {
    if (module == nullptr) return;
    xmp_release_module(module->context);
    xmp_free_context(module->context);
    delete module;
}

// Without module data the result keeps its zero defaults.
XmModuleInfo xmInfo(XmModule* module) {
    XmModuleInfo result;
    xmp_module_info info{};
    xmp_get_module_info(module->context, &info);
    if (info.mod == nullptr) return result;
    result.channels = info.mod->chn;
    result.patterns = info.mod->pat;
    result.instruments = info.mod->ins;
    result.orders = info.mod->len;
    result.restart = info.mod->rst;
    result.speed = info.mod->spd;
    result.bpm = info.mod->bpm;
    // Bounded by the array as well as by orders; entries past the last order stay 0.
    for (int i = 0; i < result.orders && i < 256; ++i) result.orderList[i] = info.mod->xxo[i];
    // The duration of the first sequence, or 0 when libxmp found none.
    result.passMilliseconds = info.num_sequences > 0 ? info.seq_data[0].duration : 0;
    return result;
}

}  // namespace demo
