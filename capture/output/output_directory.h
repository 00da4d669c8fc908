#pragma once
// The directory a run writes its frames into, made with every missing parent
// before any work. The directories a run made go again when it leaves them
// empty (it failed or was stopped before a frame was complete).
#include <string>
#include <vector>

namespace demo {

class OutputDirectory {
  public:
    OutputDirectory() = default;
    ~OutputDirectory();  // removes the directories it made, deepest first, if empty
    OutputDirectory(const OutputDirectory&) = delete;
    OutputDirectory& operator=(const OutputDirectory&) = delete;

    /// Makes path and its missing parents. False with error set (the
    /// system's reason), the directories made so far removed again.
    bool make(const std::string& path, std::string& error);

  private:
    void removeMade();

    std::vector<std::string> made;  // outermost first
};

}  // namespace demo
