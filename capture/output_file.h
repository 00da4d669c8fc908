#pragma once
// Writing a file so that the name asked for only ever holds a complete file:
// the data goes to a temporary name beside it, renamed into place by commit().
#include <string>

namespace demo {

class OutputFile {
  public:
    explicit OutputFile(std::string path);
    ~OutputFile();  // removes the temporary file unless committed
    OutputFile(const OutputFile&) = delete;
    OutputFile& operator=(const OutputFile&) = delete;

    /// The name to write to until commit().
    const std::string& temporaryPath() const { return temporary; }
    /// Renames the temporary file to the final name. False (with a line on
    /// stderr) on failure.
    bool commit();

  private:
    std::string path;
    std::string temporary;
    bool committed = false;
};

}  // namespace demo
