/*
 * Starts child processes, either a program fed through a pipe or a fork that runs a function, and
 * collects how they ended. spawnWithInput hands back the pid, a non-blocking write end and an
 * in-memory log of standard error for readLog. Waiting for a pid reaps the child, so once its end
 * has been returned the pid must not be waited for or signalled again.
 */
#include "platform/process.h"

#include <fcntl.h>
#include <signal.h>
#include <spawn.h>
#include <sys/mman.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cerrno>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <sstream>
#include <thread>

#include "platform/posix/signal_sets.h"

extern char** environ;

namespace demo {

namespace {

constexpr int kWaitSliceMs = 10;  // how often waitOrKill looks

// A child killed by signal 9 gives {true, 9}; one that exits with 3 gives {false, 3}.
ProcessEnd endOf(int status) {
    if (WIFSIGNALED(status)) return {true, WTERMSIG(status)};
    return {false, WIFEXITED(status) ? WEXITSTATUS(status) : 0};
}

}  // namespace

std::string signalDescription(int signal) {
    return strsignal(signal);
}

bool onPath(const std::string& program) {
    const char* path = std::getenv("PATH");
    std::stringstream dirs(path != nullptr ? path : "/usr/bin:/bin");
    std::string dir;
    while (std::getline(dirs, dir, ':')) {
        // An empty PATH entry means the current directory: "/bin::/opt" tries /bin, then ., then
        // /opt.
        const std::string candidate = (dir.empty() ? "." : dir) + "/" + program;
        if (access(candidate.c_str(), X_OK) == 0) return true;
    }
    return false;
}

bool spawnWithInput(std::vector<std::string> args, SpawnedProgram& program, std::string& error) {
    int fds[2];
    // Close-on-exec keeps the write end out of the child, which would otherwise never see end of
    // input. dup2 clears the flag on the copy that becomes its standard input.
    if (pipe2(fds, O_CLOEXEC) != 0) {
        error = std::strerror(errno);
        return false;
    }
    program.log = memfd_create((args[0] + "-stderr").c_str(), MFD_CLOEXEC);
    posix_spawn_file_actions_t actions;
    posix_spawn_file_actions_init(&actions);
    posix_spawn_file_actions_adddup2(&actions, fds[0], STDIN_FILENO);
    if (program.log >= 0) posix_spawn_file_actions_adddup2(&actions, program.log, STDERR_FILENO);
    posix_spawnattr_t attributes;
    posix_spawnattr_init(&attributes);
    sigset_t defaults;
    sigemptyset(&defaults);
    // Ignored signals and the blocked mask survive exec, so the child is given default handling
    // and an empty mask.
    for (const int signal : posix::kStopSignals) sigaddset(&defaults, signal);
    for (const int signal : posix::kIgnoredSignals) sigaddset(&defaults, signal);
    sigset_t none;
    sigemptyset(&none);
    posix_spawnattr_setsigdefault(&attributes, &defaults);
    posix_spawnattr_setsigmask(&attributes, &none);
    // Group 0 makes the child leader of a new process group, so Ctrl-C at the terminal does not
    // reach it along with this process.
    posix_spawnattr_setpgroup(&attributes, 0);
    posix_spawnattr_setflags(
        &attributes, POSIX_SPAWN_SETPGROUP | POSIX_SPAWN_SETSIGDEF | POSIX_SPAWN_SETSIGMASK);
    std::vector<char*> argv;
    for (std::string& a : args) argv.push_back(a.data());
    argv.push_back(nullptr);
    pid_t pid = -1;
    const int rc = posix_spawnp(&pid, argv[0], &actions, &attributes, argv.data(), environ);
    posix_spawnattr_destroy(&attributes);
    posix_spawn_file_actions_destroy(&actions);
    ::close(fds[0]);
    if (rc != 0) {
        // posix_spawnp returns the error number instead of setting errno.
        error = std::strerror(rc);
        ::close(fds[1]);
        return false;
    }
    program.pid = pid;
    program.input = fds[1];
    // Affects the write end alone; the child's standard input still blocks.
    fcntl(program.input, F_SETFL, fcntl(program.input, F_GETFL) | O_NONBLOCK);
    return true;
}

std::string readLog(Descriptor log, std::size_t most) {
    if (log < 0 || most == 0) return "";
    std::string text(most, '\0');
    // pread leaves the file position alone; the child shares it and writes its next output there.
    const ssize_t n = pread(log, text.data(), most, 0);
    return n > 0 ? text.substr(0, static_cast<std::size_t>(n)) : "";
}

ProcessId forkChild(const std::function<int()>& child, std::string& error) {
    std::fflush(nullptr);  // nothing buffered is written twice
    const pid_t pid = fork();
    if (pid < 0) {
        error = std::strerror(errno);
        return -1;
    }
    if (pid == 0) {
        const int code = child();
        std::fflush(nullptr);
        // _exit skips the exit handlers and static destructors inherited from the parent. It does
        // not flush stdio either, hence the fflush before it.
        _exit(code);
    }
    return pid;
}

std::optional<ProcessEnd> endIfEnded(ProcessId pid) {
    int status = 0;
    const pid_t done = waitpid(pid, &status, WNOHANG);
    if (done == 0 || (done < 0 && errno == EINTR)) return std::nullopt;
    return endOf(status);  // ended, or not ours to wait for: status 0
}

ProcessEnd waitForEnd(ProcessId pid) {
    int status = 0;
    while (waitpid(pid, &status, 0) < 0 && errno == EINTR) {
    }
    return endOf(status);
}

ProcessEnd waitOrKill(ProcessId pid, int limitMs) {
    // A limit of 25 looks after 0, 10, 20 and 30 ms of counted sleep and kills at 30; a limit of 0
    // looks once and kills at once.
    for (int waited = 0;; waited += kWaitSliceMs) {
        if (const auto end = endIfEnded(pid)) return *end;
        if (waited >= limitMs) {
            kill(pid, SIGKILL);
            // The killed child must still be reaped; had it ended just before the kill, its own
            // exit status comes back.
            return waitForEnd(pid);
        }
        std::this_thread::sleep_for(std::chrono::milliseconds(kWaitSliceMs));
    }
}

void terminate(ProcessId pid) {
    kill(pid, SIGTERM);
}

}  // namespace demo
