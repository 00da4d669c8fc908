#include "render/device.h"
#include "render/gl1/gl1_device.h"
#ifdef DEMO_GLES3
#include "render/gles3/gles3_device.h"
#endif

namespace demo {

bool canMakeDevice(GlContextKind kind) {
#ifdef DEMO_GLES3
    return kind == GlContextKind::Gl1 || kind == GlContextKind::Gles3;
#else
    return kind == GlContextKind::Gl1;
#endif
}

std::unique_ptr<Device> makeDevice(GlContextKind kind) {
    switch (kind) {
        case GlContextKind::Gl1: return std::make_unique<Gl1Device>();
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
