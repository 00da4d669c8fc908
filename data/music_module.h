#pragma once
// The demo's music: the bytes of data/music.xm (written by tools/music,
// make-music), compiled into the program by data/embed_module.cmake.

namespace demo {

extern const unsigned char kMusicModule[];
extern const int kMusicModuleLength;  // bytes

}  // namespace demo
