/* Linked into the sanitizer build's programs only: dlclose leaves every
 * library loaded. LeakSanitizer can name the library a leaked block came from
 * only while that library is mapped, and SDL unloads the GL driver (EGL,
 * glapi, swrast) together with the last window, before the leak check at
 * exit; kept loaded, the driver's own leaks are suppressed by library name
 * (lsan.supp) and ours stay visible. */
#include <dlfcn.h>

int dlclose(void* handle) {
    (void)handle;
    return 0;
}
