/*
 * Turns stop signals into a number the program polls: the constructor installs a handler that
 * stores the signal, stopSignalReceived reads it, and the destructor puts the earlier actions
 * back. The stored number and the saved actions are shared by the whole process, so
 * StopSignalHandlers objects must not overlap. endBySignal then lets the process die of the signal
 * itself, which its parent can see.
 */
#include "platform/stop_signals.h"

#include <signal.h>
#include <unistd.h>

#include <atomic>
#include <iterator>

#include "platform/posix/signal_sets.h"

namespace demo {

namespace {

using posix::kIgnoredSignals;
using posix::kStopSignals;

constexpr int kHandled = std::size(kStopSignals) + std::size(kIgnoredSignals);

static_assert(std::atomic<int>::is_always_lock_free, "read and written in a signal handler");
std::atomic<int> received{0};      // the first stop signal, or 0
struct sigaction saved[kHandled];  // the actions before StopSignalHandlers

void onStopSignal(int signal) {
    int none = 0;
    // The exchange succeeds only from 0, so SIGINT followed by SIGTERM leaves SIGINT.
    received.compare_exchange_strong(none, signal);
}

}  // namespace

StopSignalHandlers::StopSignalHandlers() {
    // Cleared before the handlers go in, so a signal arriving during setup is kept.
    received = 0;
    int slot = 0;
    for (const int signal : kStopSignals) {
        struct sigaction action {};
        action.sa_handler = &onStopSignal;
        sigemptyset(&action.sa_mask);
        action.sa_flags = 0;  // no SA_RESTART: a blocking call returns EINTR and the tool looks
        sigaction(signal, nullptr, &saved[slot]);
        // A signal ignored on entry stays ignored, but its slot is still used: the destructor
        // walks the slots in the same order.
        if (saved[slot].sa_handler != SIG_IGN) sigaction(signal, &action, nullptr);
        ++slot;
    }
    for (const int signal : kIgnoredSignals) {
        struct sigaction action {};
        action.sa_handler = SIG_IGN;
        sigemptyset(&action.sa_mask);
        sigaction(signal, &action, &saved[slot++]);
    }
}

StopSignalHandlers::~StopSignalHandlers() {
    int slot = 0;
    for (const int signal : kStopSignals) sigaction(signal, &saved[slot++], nullptr);
    for (const int signal : kIgnoredSignals) sigaction(signal, &saved[slot++], nullptr);
}

int stopSignalReceived() {
    return received.load();
}

const char* stopSignalName(int signal) {
    switch (signal) {
        case SIGINT: return "SIGINT";
        case SIGTERM: return "SIGTERM";
        case SIGHUP: return "SIGHUP";
        default: return "a signal";
    }
}

void endBySignal(int signal) {
    struct sigaction action {};
    action.sa_handler = SIG_DFL;
    sigemptyset(&action.sa_mask);
    sigaction(signal, &action, nullptr);
    sigset_t only;
    sigemptyset(&only);
    sigaddset(&only, signal);
    // While blocked, the signal would stay pending and raise would return.
    sigprocmask(SIG_UNBLOCK, &only, nullptr);
    raise(signal);
    _exit(128 + signal);  // not reached: the default action of every stop signal ends the process
}

}  // namespace demo
