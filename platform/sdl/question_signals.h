#pragma once
// SIGINT and SIGTERM while the full-screen question is up. SDL shows its
// question box in a child process and waits for that child in a loop of its
// own, which neither SDL's signal handler nor a quit event can leave. So
// while the question is up a signal ends the program at once, with exit code
// 0: nothing is open or playing yet, there is nothing to undo. The box's
// process dies with the program (Linux's parent-death signal, set in every
// child forked meanwhile), so the question closes too.

namespace demo {

/// For its lifetime: SIGINT and SIGTERM end the program (unless they are
/// ignored, as for a background job). The actions before come back with it.
class QuestionSignals {
  public:
    QuestionSignals();
    ~QuestionSignals();
    QuestionSignals(const QuestionSignals&) = delete;
    QuestionSignals& operator=(const QuestionSignals&) = delete;
};

}  // namespace demo
