#include "capture/process/stop_request.h"

#include <signal.h>
#include <unistd.h>

#include <atomic>
#include <cstdlib>

namespace demo {

namespace {

constexpr int kCaught[] = {SIGINT, SIGTERM, SIGHUP};
constexpr int kIgnored[] = {SIGPIPE, SIGXFSZ};
constexpr int kHandled = sizeof kCaught / sizeof kCaught[0] + sizeof kIgnored / sizeof kIgnored[0];

static_assert(std::atomic<int>::is_always_lock_free, "read and written in a signal handler");
std::atomic<int> requestedBy{0};      // the first stop signal, or 0
std::atomic<bool> stderrLost{false};  // a write to standard error failed with EPIPE
struct sigaction saved[kHandled];     // the actions before StopSignals

void onStopSignal(int signal) {
    int none = 0;
    requestedBy.compare_exchange_strong(none, signal);
}

}  // namespace

StopSignals::StopSignals() {
    requestedBy = 0;
    stderrLost = false;
    int slot = 0;
    for (int signal : kCaught) {
        struct sigaction action {};
        action.sa_handler = &onStopSignal;
        sigemptyset(&action.sa_mask);
        action.sa_flags = 0;  // no SA_RESTART: a blocking call returns EINTR and we look
        sigaction(signal, nullptr, &saved[slot]);
        if (saved[slot].sa_handler != SIG_IGN) sigaction(signal, &action, nullptr);
        ++slot;
    }
    for (int signal : kIgnored) {
        struct sigaction action {};
        action.sa_handler = SIG_IGN;
        sigemptyset(&action.sa_mask);
        sigaction(signal, &action, &saved[slot++]);
    }
}

StopSignals::~StopSignals() {
    int slot = 0;
    for (int signal : kCaught) sigaction(signal, &saved[slot++], nullptr);
    for (int signal : kIgnored) sigaction(signal, &saved[slot++], nullptr);
}

int stopSignal() {
    return requestedBy.load();
}

bool stopRequested() {
    return requestedBy.load() != 0 || stderrLost.load();
}

void noteStandardErrorLost() {
    stderrLost = true;
}

void endBySignal(int signal) {
    struct sigaction action {};
    action.sa_handler = SIG_DFL;
    sigemptyset(&action.sa_mask);
    sigaction(signal, &action, nullptr);
    sigset_t only;
    sigemptyset(&only);
    sigaddset(&only, signal);
    sigprocmask(SIG_UNBLOCK, &only, nullptr);
    raise(signal);
    _exit(128 + signal);  // not reached: the default action of every stop signal ends the process
}

}  // namespace demo
