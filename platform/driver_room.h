#pragma once
// Room for the GL driver under an address-space limit. The show's effects
// are built of C++ allocations that, when refused, leave the effect out
// (shell/show.h); the driver's are the C library's, and llvmpipe crashes when
// one is refused, during the build (display lists) or while drawing (shaders,
// scenes). While a DriverRoom lives, the demo's operator new (app/) refuses a
// block that would leave less than its bytes of the limit unused, so that
// whatever is built leaves the driver that much, and the driver has it when
// the room is released.
#include <cstddef>
#include <cstdint>

namespace demo {

class DriverRoom {
  public:
    /// Keeps bytes of the address-space limit for the driver; nothing for 0
    /// or without a limit. One at a time.
    explicit DriverRoom(std::uint64_t bytes);
    ~DriverRoom() { release(); }
    DriverRoom(const DriverRoom&) = delete;
    DriverRoom& operator=(const DriverRoom&) = delete;

    /// The room is the driver's from now on; the destructor does it too.
    void release();
};

/// Whether the show may allocate bytes more beside the room kept; always
/// while no DriverRoom lives. Checks the address space in use at least once
/// a MiB and for every large block; allocates nothing itself.
bool roomLeftFor(std::size_t bytes);

}  // namespace demo
