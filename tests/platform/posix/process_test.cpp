// Child processes of a tool: a spawned program reads the pipe we write and
// its standard error is kept; a child that will not end is killed once the
// wait's limit is up; a program that cannot start says why.
#include "platform/process.h"

#include <gtest/gtest.h>

#include <string>

namespace demo {
namespace {

TEST(SpawnedProgram, ReadsItsInputAndKeepsItsStandardErrorAndExitCode) {
    SpawnedProgram program;
    std::string error;
    // Says on standard error how many bytes came in, then exits with 3.
    ASSERT_TRUE(spawnWithInput({"sh", "-c", "wc -c >&2; exit 3"}, program, error)) << error;
    const std::string input(1000, 'x');
    std::size_t sent = 0;
    while (sent < input.size()) {
        std::size_t written = 0;
        const WriteResult result =
            writeSome(program.input, input.data() + sent, input.size() - sent, written);
        ASSERT_NE(result, WriteResult::Closed);
        if (result == WriteResult::Full) waitWritable(program.input, 50);
        sent += written;
    }
    closeDescriptor(program.input);
    const ProcessEnd end = waitForEnd(program.pid);
    EXPECT_FALSE(end.bySignal);
    EXPECT_EQ(end.code, 3);
    EXPECT_EQ(readLog(program.log, 100), "1000\n");
    EXPECT_EQ(readLog(program.log, 2), "10");
    closeDescriptor(program.log);
}

TEST(SpawnedProgram, OneThatCannotStartSaysWhy) {
    SpawnedProgram program;
    std::string error;
    EXPECT_FALSE(spawnWithInput({"no-such-program-anywhere"}, program, error));
    EXPECT_EQ(error, "No such file or directory");
    EXPECT_EQ(program.pid, -1);
    closeDescriptor(program.log);
}

TEST(ChildProcess, OneThatIgnoresTheRequestToEndIsKilledWhenTheLimitIsUp) {
    ignoreBrokenPipes();  // its closed input shows as a failed write, as in the tool
    SpawnedProgram program;
    std::string error;
    // Ignores SIGTERM, tells us so by closing its input's pipe, then sleeps.
    ASSERT_TRUE(
        spawnWithInput({"sh", "-c", "trap '' TERM; exec 0<&-; exec sleep 60"}, program, error))
        << error;
    std::size_t written = 0;
    while (writeSome(program.input, "x", 1, written) != WriteResult::Closed)
        waitWritable(program.input, 50);
    terminate(program.pid);
    EXPECT_FALSE(endIfEnded(program.pid)) << "ended by SIGTERM, which it ignores";
    const ProcessEnd end = waitOrKill(program.pid, 100);
    EXPECT_TRUE(end.bySignal);
    EXPECT_EQ(end.code, 9);
    EXPECT_EQ(signalDescription(end.code), "Killed");
    closeDescriptor(program.input);
    closeDescriptor(program.log);
}

TEST(ChildProcess, AForkedChildEndsWithTheCodeItReturns) {
    std::string error;
    const ProcessId pid = forkChild([] { return 42; }, error);
    ASSERT_GE(pid, 0) << error;
    const ProcessEnd end = waitForEnd(pid);
    EXPECT_FALSE(end.bySignal);
    EXPECT_EQ(end.code, 42);
}

}  // namespace
}  // namespace demo
