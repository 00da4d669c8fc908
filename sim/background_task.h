#pragma once
// BackgroundTask: one worker thread that runs one job at a time, for work
// started now and needed later (the next tick's isosurface). The thread is
// started with the first job and ended by the destructor.
#include <condition_variable>
#include <functional>
#include <mutex>
#include <thread>

namespace demo {

class BackgroundTask {
  public:
    BackgroundTask() = default;
    /// Waits for the running job, then ends the thread.
    ~BackgroundTask();
    BackgroundTask(const BackgroundTask&) = delete;
    BackgroundTask& operator=(const BackgroundTask&) = delete;

    /// Starts job on the worker thread; waits first for the job before it.
    void run(std::function<void()> job);
    /// Returns once no job is running. What the job wrote is then visible to
    /// the caller.
    void wait();

  private:
    void serve();

    std::mutex mutex;
    std::condition_variable changed;
    std::function<void()> pending;  // the job to run or running; empty when idle
    bool quitting = false;
    std::thread worker;  // started by the first run()
};

}  // namespace demo
