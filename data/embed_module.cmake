# Turns the bytes of INPUT into the C++ source OUTPUT defining
# demo::kMusicModule and demo::kMusicModuleLength (declared in data/music_module.h).
file(READ ${INPUT} hex HEX)
string(LENGTH "${hex}" digits)
math(EXPR length "${digits} / 2")
# Sixteen bytes a line, each as 0xNN.
string(REGEX REPLACE "([0-9a-f][0-9a-f])" "0x\\1," bytes "${hex}")
string(REGEX REPLACE "((0x[0-9a-f][0-9a-f],){16})" "\\1\n    " bytes "${bytes}")
file(WRITE ${OUTPUT}
"// Generated from data/music.xm by data/embed_module.cmake; do not edit.
#include \"data/music_module.h\"

namespace demo {

const unsigned char kMusicModule[] = {
    ${bytes}
};
const int kMusicModuleLength = ${length};

}  // namespace demo
")
