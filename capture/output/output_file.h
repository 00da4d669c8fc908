#pragma once
// Writing a file so that the name asked for only ever holds a complete file:
// the data goes to a temporary file beside it (temporary_files.h), renamed
// into place by commit(). A symlink at the name is
// followed: the file it points at is replaced, the link stays. A file that is
// replaced keeps its permission bits.
#include <string>

namespace demo {

class OutputFile {
  public:
    explicit OutputFile(std::string path);
    ~OutputFile();  // removes the temporary file unless committed
    OutputFile(const OutputFile&) = delete;
    OutputFile& operator=(const OutputFile&) = delete;

    /// Makes the temporary file, empty. False with error set (the system's
    /// reason) when it cannot be made.
    bool create(std::string& error);
    /// The name to write to until commit().
    const std::string& temporaryPath() const { return temporary; }
    /// Renames the temporary file to the final name, refusing to replace
    /// anything but a regular file. False with error set on failure.
    bool commit(std::string& error);

  private:
    std::string asked;      // the name given
    std::string path;       // the file written: asked, or what a symlink there names
    std::string temporary;  // beside path
    bool created = false;
    bool committed = false;
};

}  // namespace demo
