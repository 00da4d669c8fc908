// rand() and srand() as glibc's, in place of the C library's own (musl's
// differs): the web build draws the Linux build's show (platform/glibc_random.h).
#include "platform/glibc_random.h"

namespace {
demo::GlibcRandom generator;  // never seeded: as after srand(1)
}

extern "C" int rand() {
    return generator.next();
}

extern "C" void srand(unsigned seed) {
    generator.reseed(seed);
}
