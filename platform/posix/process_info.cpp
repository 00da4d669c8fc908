/*
 * Asks the kernel about the running process and keeps no state between calls.
 */
#include "platform/process_info.h"

#include <sched.h>
#include <time.h>
#include <unistd.h>

namespace demo {

int ownProcessId() {
    return static_cast<int>(getpid());
}

int usableCores() {
    cpu_set_t set;
    CPU_ZERO(&set);
    // A failed query counts as one core, so callers do not get 0 from it.
    if (sched_getaffinity(0, sizeof set, &set) != 0) return 1;
    return CPU_COUNT(&set);
}

double threadProcessorMilliseconds() {
    timespec now{};
    clock_gettime(CLOCK_THREAD_CPUTIME_ID, &now);
    // For example, 2 s and 500000000 ns give 2000 + 500 = 2500 ms.
    return 1e3 * static_cast<double>(now.tv_sec) + 1e-6 * static_cast<double>(now.tv_nsec);
}

double processProcessorSeconds() {
    timespec now{};
    clock_gettime(CLOCK_PROCESS_CPUTIME_ID, &now);
    return static_cast<double>(now.tv_sec) + 1e-9 * static_cast<double>(now.tv_nsec);
}

bool standardErrorIsTerminal() {
    return isatty(STDERR_FILENO) != 0;
}

}  // namespace demo
