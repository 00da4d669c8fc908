#include "capture/process/ffmpeg_pipe.h"

#include <fcntl.h>
#include <poll.h>
#include <signal.h>
#include <spawn.h>
#include <sys/mman.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cerrno>
#include <chrono>
#include <cstdlib>
#include <cstring>
#include <sstream>
#include <thread>
#include <vector>

#include "capture/process/stop_request.h"

extern char** environ;

namespace demo {

namespace {

using std::chrono::steady_clock;
constexpr auto kPollSlice = std::chrono::milliseconds(50);  // how often a wait looks for a stop

/// ffmpeg's "[libx264 @ 0x55d0c0a1b2c0] width not divisible by 2" as
/// "libx264: width not divisible by 2".
std::string withoutAddress(const std::string& line) {
    const auto at = line.find(" @ 0x");
    const auto close = line.find("] ");
    if (line.empty() || line[0] != '[' || at == std::string::npos || close == std::string::npos ||
        at > close)
        return line;
    return line.substr(1, at - 1) + ": " + line.substr(close + 2);
}

}  // namespace

bool FfmpegPipe::available() {
    const char* path = std::getenv("PATH");
    std::stringstream dirs(path != nullptr ? path : "/usr/bin:/bin");
    std::string dir;
    while (std::getline(dirs, dir, ':')) {
        const std::string candidate = (dir.empty() ? "." : dir) + "/ffmpeg";
        if (access(candidate.c_str(), X_OK) == 0) return true;
    }
    return false;
}

bool FfmpegPipe::open(const std::string& outputPath, int width, int height, int fps,
                      const std::string& audioPath) {
    // -xerror: a failed write of the file (a full disk) is an exit code, not
    // only a message.
    std::vector<std::string> args = {"ffmpeg",
                                     "-loglevel",
                                     "error",
                                     "-xerror",
                                     "-y",
                                     "-f",
                                     "rawvideo",
                                     "-pix_fmt",
                                     "rgba",
                                     "-s",
                                     std::to_string(width) + "x" + std::to_string(height),
                                     "-r",
                                     std::to_string(fps),
                                     "-i",
                                     "pipe:0"};
    if (!audioPath.empty()) args.insert(args.end(), {"-i", "file:" + audioPath});
    args.insert(args.end(),
                {"-c:v", "libx264", "-pix_fmt", "yuv420p", "-preset", "fast", "-crf", "18"});
    if (!audioPath.empty()) args.insert(args.end(), {"-c:a", "aac", "-b:a", "192k"});
    args.insert(args.end(), {"-f", "mp4", "file:" + outputPath});

    int fds[2];
    if (pipe2(fds, O_CLOEXEC) != 0) {
        why = std::string("cannot start ffmpeg: ") + std::strerror(errno);
        return false;
    }
    log = memfd_create("ffmpeg-stderr", MFD_CLOEXEC);
    posix_spawn_file_actions_t actions;
    posix_spawn_file_actions_init(&actions);
    posix_spawn_file_actions_adddup2(&actions, fds[0], STDIN_FILENO);
    if (log >= 0) posix_spawn_file_actions_adddup2(&actions, log, STDERR_FILENO);
    // Its own process group: a Ctrl-C on the terminal reaches only us, and we
    // end ffmpeg. The signals we ignore are its defaults again.
    posix_spawnattr_t attributes;
    posix_spawnattr_init(&attributes);
    sigset_t defaults;
    sigemptyset(&defaults);
    for (int signal : {SIGPIPE, SIGXFSZ, SIGINT, SIGTERM, SIGHUP}) sigaddset(&defaults, signal);
    sigset_t none;
    sigemptyset(&none);
    posix_spawnattr_setsigdefault(&attributes, &defaults);
    posix_spawnattr_setsigmask(&attributes, &none);
    posix_spawnattr_setpgroup(&attributes, 0);
    posix_spawnattr_setflags(
        &attributes, POSIX_SPAWN_SETPGROUP | POSIX_SPAWN_SETSIGDEF | POSIX_SPAWN_SETSIGMASK);
    std::vector<char*> argv;
    for (std::string& a : args) argv.push_back(a.data());
    argv.push_back(nullptr);
    const int rc = posix_spawnp(&pid, "ffmpeg", &actions, &attributes, argv.data(), environ);
    posix_spawnattr_destroy(&attributes);
    posix_spawn_file_actions_destroy(&actions);
    ::close(fds[0]);
    if (rc != 0) {
        why = std::string("cannot start ffmpeg: ") + std::strerror(rc);
        ::close(fds[1]);
        pid = -1;
        return false;
    }
    input = fds[1];
    fcntl(input, F_SETFL, fcntl(input, F_GETFL) | O_NONBLOCK);  // so that a write can time out
    return true;
}

bool FfmpegPipe::write(const std::uint8_t* rgba, std::size_t bytes) {
    auto lastProgress = steady_clock::now();
    while (bytes > 0) {
        if (stopRequested()) {
            why = "stopped";
            return false;
        }
        const ssize_t n = ::write(input, rgba, bytes);
        if (n > 0) {
            rgba += n;
            bytes -= static_cast<std::size_t>(n);
            lastProgress = steady_clock::now();
            continue;
        }
        if (n < 0 && errno == EINTR) continue;
        if (n < 0 && errno == EAGAIN) {
            if (steady_clock::now() - lastProgress >= std::chrono::seconds(kStallSeconds)) {
                why = "ffmpeg has read nothing for " + std::to_string(kStallSeconds) +
                      " s; stopped it";
                return false;
            }
            pollfd ready{input, POLLOUT, 0};
            poll(&ready, 1, static_cast<int>(kPollSlice.count()));
            continue;
        }
        // EPIPE: ffmpeg closed its input, which it does when it gives up.
        ::close(input);
        input = -1;
        ended(reap(2000), "ffmpeg stopped reading frames");
        return false;
    }
    return true;
}

bool FfmpegPipe::close() {
    if (input >= 0) ::close(input);
    input = -1;
    if (pid < 0) return false;
    int status = 0;
    for (;;) {
        const pid_t done = waitpid(pid, &status, WNOHANG);
        if (done == pid || (done < 0 && errno != EINTR)) break;
        if (stopRequested()) {
            why = "stopped";
            return false;  // the destructor ends it
        }
        std::this_thread::sleep_for(kPollSlice);
    }
    pid = -1;
    if (WIFEXITED(status) && WEXITSTATUS(status) == 0) return true;
    ended(status, "ffmpeg failed");
    return false;
}

FfmpegPipe::~FfmpegPipe() {
    if (input >= 0) ::close(input);
    if (pid >= 0) reap(0);
    if (log >= 0) ::close(log);
}

int FfmpegPipe::reap(int graceMs) {
    int status = 0;
    for (int waited = 0;; waited += static_cast<int>(kPollSlice.count())) {
        const pid_t done = waitpid(pid, &status, WNOHANG);
        if (done == pid || (done < 0 && errno != EINTR)) break;
        if (waited >= graceMs) {
            kill(pid, SIGKILL);
            while (waitpid(pid, &status, 0) < 0 && errno == EINTR) {
            }
            break;
        }
        std::this_thread::sleep_for(kPollSlice);
    }
    pid = -1;
    return status;
}

std::string FfmpegPipe::firstError() const {
    if (log < 0) return "";
    char text[4096];
    const ssize_t n = pread(log, text, sizeof text - 1, 0);
    if (n <= 0) return "";
    std::istringstream lines(std::string(text, static_cast<std::size_t>(n)));
    std::string line;
    while (std::getline(lines, line))
        if (!line.empty()) return withoutAddress(line);
    return "";
}

void FfmpegPipe::ended(int status, const char* doing) {
    why = doing;
    if (const std::string said = firstError(); !said.empty())
        why += ": " + said;
    else if (WIFSIGNALED(status))
        why += std::string(": killed by signal ") + std::to_string(WTERMSIG(status)) + " (" +
               strsignal(WTERMSIG(status)) + ")";
    else if (WIFEXITED(status))
        why += ": exit code " + std::to_string(WEXITSTATUS(status));
}

}  // namespace demo
