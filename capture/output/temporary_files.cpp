#include "capture/output/temporary_files.h"

#include <algorithm>
#include <filesystem>
#include <set>
#include <system_error>

namespace demo {

namespace fs = std::filesystem;

namespace {

constexpr const char* kPrefix = ".partial-";

/// The extension kept on temporary names, so that a look at the directory
/// tells what they are; left off when unusually long.
std::string extensionOf(const fs::path& path) {
    const std::string extension = path.extension().string();
    return extension.size() <= 8 ? extension : "";
}

/// True when name is a temporary name of one of pids.
bool temporaryOf(const std::string& name, const std::vector<std::string>& starts) {
    return std::any_of(starts.begin(), starts.end(),
                       [&](const std::string& start) { return name.starts_with(start); });
}

/// Removes the regular files in dir whose names start as one of starts.
void removeIn(const fs::path& dir, const std::vector<std::string>& starts) {
    std::error_code error;
    for (fs::directory_iterator entry(dir, error), end; !error && entry != end;
         entry.increment(error)) {
        std::error_code unknown;
        if (temporaryOf(entry->path().filename().string(), starts) &&
            entry->symlink_status(unknown).type() == fs::file_type::regular)
            fs::remove(entry->path(), unknown);
    }
}

}  // namespace

std::string temporaryPathFor(const std::string& path, int pid, unsigned n) {
    // A short name of its own, so that any name the file system takes still
    // leaves room for it.
    const fs::path p(path);
    return (p.parent_path() /
            (kPrefix + std::to_string(pid) + "-" + std::to_string(n) + extensionOf(p)))
        .string();
}

void removeTemporaries(const std::string& dir, const std::vector<int>& pids) {
    if (pids.empty()) return;
    std::vector<std::string> starts;  // ".partial-PID-": the dash ends the id
    for (const int pid : pids) starts.push_back(kPrefix + std::to_string(pid) + "-");
    std::set<fs::path> dirs = {dir};
    std::error_code error;
    for (fs::directory_iterator entry(dir, error), end; !error && entry != end;
         entry.increment(error)) {
        std::error_code unknown;
        if (entry->is_symlink(unknown) && entry->is_regular_file(unknown)) {
            const fs::path target = fs::canonical(entry->path(), unknown);
            if (!unknown) dirs.insert(target.parent_path());
        }
    }
    for (const fs::path& each : dirs) removeIn(each, starts);
}

}  // namespace demo
