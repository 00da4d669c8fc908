#pragma once
// What a tool asks of the file system to write its files safely
// (posix/file_system.cpp, Linux only): what is at a path, whether a
// directory takes new files, what forbids replacing a file, and the calls
// that make a file or directory. A failure is the system's error
// (std::error_code of the system category: message() is its reason).
#include <cstddef>
#include <cstdint>
#include <optional>
#include <string>
#include <system_error>

namespace demo {

enum class FileType {
    Regular,
    Directory,
    Symlink,
    CharacterDevice,
    BlockDevice,
    Fifo,
    Socket,
    Other
};

struct FileFacts {
    FileType type = FileType::Other;
    std::uint32_t permissions = 0;  // mode bits 07777: rwx for all three, set-id, sticky
    bool sticky = false;            // a directory whose entries only their owners may remove
    std::uint32_t owner = 0;        // user id
    std::uint64_t device = 0;       // the file system it is on; with inode, the file itself
    std::uint64_t inode = 0;        // (two names of one file share both)
};

/// What is at path: with follow, what a symlink there names; else the link
/// itself. nullopt with error set when that cannot be told
/// (std::errc::no_such_file_or_directory: nothing is there).
std::optional<FileFacts> fileFacts(const std::string& path, bool follow, std::error_code& error);

/// Why this process may not make and remove entries in directory dir;
/// empty when it may.
std::error_code directoryNotWritable(const std::string& dir);

/// True when path (a symlink not followed) is immutable or append-only
/// (chattr +i, +a); false when that cannot be told.
bool immutableOrAppendOnly(const std::string& path, bool isDirectory);

/// True when path (a symlink not followed) is where a file system or a bind
/// mount is mounted.
bool mountPoint(const std::string& path);

/// The effective user id of this process; 0 is the superuser.
std::uint32_t effectiveUser();

/// The longest path (bytes, its terminating zero included) and the longest
/// name within it (bytes) the system takes.
std::size_t longestPath();
std::size_t longestName();

/// Makes an empty file at path, where nothing may be yet (mode 0666 less the
/// umask; programs started later do not inherit it open).
std::error_code createNewFile(const std::string& path);

/// Writes the bytes of regular file from into file to (made if missing,
/// emptied first) by plain writes, each checked: a failure is the system's
/// own reason, a full disk "No space left on device" (std::filesystem's
/// copy_file can report one that fills mid-copy as an input/output error).
std::error_code copyFileBytes(const std::string& from, const std::string& to);

/// Sets path's permission bits (07777).
void setPermissions(const std::string& path, std::uint32_t permissions);

/// Makes directory path (mode 0777 less the umask);
/// std::errc::file_exists when something is there.
std::error_code makeDirectory(const std::string& path);

/// Removes directory path when it is empty; leaves it otherwise.
void removeEmptyDirectory(const std::string& path);

}  // namespace demo
