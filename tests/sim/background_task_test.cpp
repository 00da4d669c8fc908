// BackgroundTask: jobs run one at a time, in order, on one other thread;
// wait() and the destructor return only after the running job.
#include <gtest/gtest.h>

#include <atomic>
#include <chrono>
#include <thread>
#include <vector>

#include "sim/background_task.h"

namespace demo {
namespace {

using namespace std::chrono_literals;

TEST(BackgroundTask, RunsJobsInOrderOnOneOtherThread) {
    BackgroundTask task;
    std::vector<int> order;  // written by the jobs only, read after wait()
    std::vector<std::thread::id> threads;
    for (int i = 0; i < 5; ++i) {
        task.run([&, i] {
            // A later job that overtook this one would find fewer entries.
            std::this_thread::sleep_for(1ms);
            order.push_back(i);
            threads.push_back(std::this_thread::get_id());
        });
    }
    task.wait();
    EXPECT_EQ(order, (std::vector<int>{0, 1, 2, 3, 4}));
    for (const std::thread::id& id : threads) {
        EXPECT_EQ(id, threads.front());
        EXPECT_NE(id, std::this_thread::get_id());
    }
}

TEST(BackgroundTask, WaitAndTheDestructorReturnOnlyAfterTheRunningJob) {
    std::atomic<int> finished{0};
    auto slowJob = [&finished] {
        std::this_thread::sleep_for(30ms);
        ++finished;
    };
    {
        BackgroundTask task;
        task.run(slowJob);
        task.wait();
        EXPECT_EQ(finished, 1);
        task.run(slowJob);
    }  // the destructor waits for the second
    EXPECT_EQ(finished, 2);
}

}  // namespace
}  // namespace demo
