#include "platform/sdl/question_signals.h"

#include <pthread.h>
#include <signal.h>
#include <sys/prctl.h>
#include <unistd.h>

#include <atomic>

namespace demo {

namespace {

constexpr int kEnding[] = {SIGINT, SIGTERM};
struct sigaction saved[sizeof kEnding / sizeof kEnding[0]];  // the actions before

static_assert(std::atomic<pid_t>::is_always_lock_free, "read in a child right after fork");
std::atomic<pid_t> asking{0};  // the program's process while the question is up, else 0

void endProgram(int) {
    _exit(0);
}

/// Runs in every child forked, right after the fork: while the question is
/// up, that child is the box, and it dies with the program.
void dieWithTheProgram() {
    const pid_t program = asking.load();
    if (program == 0) return;
    prctl(PR_SET_PDEATHSIG, SIGKILL);
    if (getppid() != program) _exit(0);  // the program went before the line above
}

}  // namespace

QuestionSignals::QuestionSignals() {
    static const bool registered = pthread_atfork(nullptr, nullptr, &dieWithTheProgram) == 0;
    (void)registered;
    asking = getpid();
    int slot = 0;
    for (int signal : kEnding) {
        struct sigaction action {};
        action.sa_handler = &endProgram;
        sigemptyset(&action.sa_mask);
        sigaction(signal, nullptr, &saved[slot]);
        if (saved[slot].sa_handler != SIG_IGN) sigaction(signal, &action, nullptr);
        ++slot;
    }
}

QuestionSignals::~QuestionSignals() {
    int slot = 0;
    for (int signal : kEnding) sigaction(signal, &saved[slot++], nullptr);
    asking = 0;
}

}  // namespace demo
