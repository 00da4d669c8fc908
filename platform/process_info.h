#pragma once
// What a tool asks about its own process (posix/process_info.cpp, Linux
// only): its id, the cores it may run on, the processor time it has used and
// whether standard error is a terminal.

namespace demo {

/// This process's id.
int ownProcessId();

/// Cores this process may run on (its affinity), at least 1.
int usableCores();

/// Processor time of the calling thread, milliseconds.
double threadProcessorMilliseconds();

/// Processor time of the whole process, every thread, seconds.
double processProcessorSeconds();

/// True when standard error is a terminal.
bool standardErrorIsTerminal();

}  // namespace demo
