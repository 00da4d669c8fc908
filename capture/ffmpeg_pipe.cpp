/*
 * Runs ffmpeg as a child process that encodes raw frames from a pipe. open spawns it and keeps the
 * pipe's write end, write feeds it frames, and close ends the input and collects the exit status,
 * in that order. The destructor closes what was left open; pid and fd are -1 when there is nothing
 * to wait for or close.
 */
#include "capture/ffmpeg_pipe.h"

#include <spawn.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <csignal>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <sstream>
#include <vector>

extern char** environ;

namespace demo {

bool FfmpegPipe::available() {
    const char* path = std::getenv("PATH");
    std::stringstream dirs(path != nullptr ? path : "/usr/bin:/bin");
    std::string dir;
    while (std::getline(dirs, dir, ':')) {
        // An empty entry, as in "/usr/bin::/bin", means the current directory.
        const std::string candidate = (dir.empty() ? "." : dir) + "/ffmpeg";
        if (access(candidate.c_str(), X_OK) == 0) return true;
    }
    return false;
}

bool FfmpegPipe::open(const std::string& outputPath, int width, int height, int fps,
                      const std::string& audioPath) {
    // ffmpeg applies options to the next file named, so those before pipe:0 describe the input.
    // Raw video has no header: format, size and rate must match what write is given.
    std::vector<std::string> args = {
        "ffmpeg",   "-loglevel",
        "error",    "-y",
        "-f",       "rawvideo",
        "-pix_fmt", "rgba",
        "-s",       std::to_string(width) + "x" + std::to_string(height),
        "-r",       std::to_string(fps),
        "-i",       "pipe:0"};
    if (!audioPath.empty()) args.insert(args.end(), {"-i", audioPath});
    args.insert(args.end(),
                {"-c:v", "libx264", "-pix_fmt", "yuv420p", "-preset", "fast", "-crf", "18"});
    if (!audioPath.empty()) args.insert(args.end(), {"-c:a", "aac", "-b:a", "192k"});
    // The container is named outright, so it does not depend on the extension of outputPath.
    args.insert(args.end(), {"-f", "mp4", outputPath});

    int fds[2];
    if (pipe(fds) != 0) return false;
    posix_spawn_file_actions_t actions;
    posix_spawn_file_actions_init(&actions);
    posix_spawn_file_actions_adddup2(&actions, fds[0], STDIN_FILENO);
    // If the child kept its own copy of the write end, it would never see the end of its input and
    // close would wait forever.
    posix_spawn_file_actions_addclose(&actions, fds[1]);
    std::vector<char*> argv;
    // argv points into args, which must not change until the spawn is done.
    for (std::string& a : args) argv.push_back(a.data());
    argv.push_back(nullptr);
    const int rc = posix_spawnp(&pid, "ffmpeg", &actions, nullptr, argv.data(), environ);
    posix_spawn_file_actions_destroy(&actions);
    ::close(fds[0]);
    if (rc != 0) {
        std::fprintf(stderr, "demo-capture: cannot start ffmpeg: %s\n", std::strerror(rc));
        ::close(fds[1]);
        pid = -1;
        return false;
    }
    fd = fds[1];
    // This holds for the whole process and is not undone by close.
    std::signal(SIGPIPE, SIG_IGN);  // a dying ffmpeg shows as a failed write instead
    return true;
}

bool FfmpegPipe::write(const std::uint8_t* rgba, std::size_t bytes) {
    while (bytes > 0) {
        // A write may take only part of a frame; the loop sends the rest.
        const ssize_t n = ::write(fd, rgba, bytes);
        if (n < 0) {
            if (errno == EINTR) continue;
            return false;
        }
        rgba += n;
        bytes -= static_cast<std::size_t>(n);
    }
    return true;
}

bool FfmpegPipe::close() {
    // Closing comes before waiting, because the end of input is what lets ffmpeg finish the file.
    if (fd >= 0) ::close(fd);
    fd = -1;
    if (pid < 0) return false;
    int status = 0;
    waitpid(pid, &status, 0);
    pid = -1;
    return WIFEXITED(status) && WEXITSTATUS(status) == 0;
}

FfmpegPipe::~FfmpegPipe() {
    if (fd >= 0 || pid >= 0) close();
}

}  // namespace demo
