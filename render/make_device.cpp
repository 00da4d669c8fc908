/*
 * Chooses the device class for a context kind among the backends compiled in. Both functions test
 * the same macros, so canMakeDevice is true exactly for the kinds where makeDevice returns a
 * device, not null.
 */
#include "render/device.h"
#ifdef DEMO_GL1
#include "render/gl1/gl1_device.h"
#endif
#ifdef DEMO_GLES3
#include "render/gles3/gles3_device.h"
#endif

namespace demo {

bool canMakeDevice(GlContextKind kind) {
    switch (kind) {
        case GlContextKind::Gl1:
#ifdef DEMO_GL1
            return true;
#else
            return false;
#endif
        case GlContextKind::Gles3:
#ifdef DEMO_GLES3
            return true;
#else
            return false;
#endif
    }
    // Reached only when kind holds none of the enumerators above.
    return false;
}

std::unique_ptr<Device> makeDevice(GlContextKind kind) {
    switch (kind) {
        case GlContextKind::Gl1:
#ifdef DEMO_GL1
            return std::make_unique<Gl1Device>();
#else
            return nullptr;
#endif
        case GlContextKind::Gles3:
#ifdef DEMO_GLES3
            return std::make_unique<Gles3Device>();
#else
            return nullptr;
#endif
    }
    return nullptr;
}

}  // namespace demo
