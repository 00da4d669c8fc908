// The address-space limit on Linux: RLIMIT_AS, glibc's arenas and default
// thread stack, Mesa's LP_NUM_THREADS (platform/address_space.h).
#include <malloc.h>
#include <pthread.h>
#include <sys/resource.h>

#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <string>

#include "platform/address_space.h"
#include "platform/process_info.h"

namespace demo {

namespace {

/// The count an environment value gives: -1 when unset or empty, fallback
/// when it has no digits (its reader then takes its default), 0 if negative.
int userCount(const char* value, int fallback) {
    if (value == nullptr || *value == '\0') return -1;
    char* end = nullptr;
    const long count = std::strtol(value, &end, 0);
    if (end == value) return fallback;
    return count < 0 ? 0 : static_cast<int>(count);
}

/// The arena count the user gave glibc (MALLOC_ARENA_MAX, or the tunable);
/// -1 when none, as 0 leaves glibc its own.
int userArenas() {
    const char* tunables = std::getenv("GLIBC_TUNABLES");
    const char* name = "glibc.malloc.arena_max=";
    const char* tunable = tunables != nullptr ? std::strstr(tunables, name) : nullptr;
    const int count = tunable != nullptr ? userCount(tunable + std::strlen(name), 0)
                                         : userCount(std::getenv("MALLOC_ARENA_MAX"), 0);
    return count > 0 ? count : -1;
}

/// A new thread's stack and guard as glibc gives them (from ulimit -s).
std::uint64_t defaultThreadStack() {
    pthread_attr_t attributes;
    std::size_t stack = 8 * 1024 * 1024;
    std::size_t guard = 4096;
    if (pthread_getattr_default_np(&attributes) == 0) {
        pthread_attr_getstacksize(&attributes, &stack);
        pthread_attr_getguardsize(&attributes, &guard);
        pthread_attr_destroy(&attributes);
    }
    return stack + guard;
}

}  // namespace

AddressSpacePlan fitAddressSpaceLimit() {
    rlimit limit{};
    if (getrlimit(RLIMIT_AS, &limit) != 0 || limit.rlim_cur == RLIM_INFINITY) return {};
    AddressSpaceFacts facts;
    facts.limit = limit.rlim_cur > 0 ? limit.rlim_cur : 1;
    facts.cores = usableCores();
    facts.threadStack = defaultThreadStack();
    facts.userThreads = userCount(std::getenv("LP_NUM_THREADS"), facts.cores > 1 ? facts.cores : 0);
    facts.userArenas = userArenas();
    const AddressSpacePlan plan = planAddressSpace(facts);
    if (!plan.opens) {
        std::fprintf(stderr, "%s\n", tooSmallLine(plan, facts).c_str());
        return plan;
    }
    if (facts.userThreads < 0) setenv("LP_NUM_THREADS", std::to_string(plan.threads).c_str(), 1);
    if (facts.userArenas < 0) mallopt(M_ARENA_MAX, plan.arenas);
    return plan;
}

}  // namespace demo
