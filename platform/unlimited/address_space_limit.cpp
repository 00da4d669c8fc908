// No address-space limit of the kind on Windows or in a web page
// (platform/address_space.h, platform/driver_room.h): nothing to fit, no room to keep.
#include "platform/address_space.h"
#include "platform/driver_room.h"

namespace demo {

AddressSpacePlan fitAddressSpaceLimit() {
    return {};
}

DriverRoom::DriverRoom(std::uint64_t) {}

void DriverRoom::release() {}

bool roomLeftFor(std::size_t) {
    return true;
}

}  // namespace demo
