#pragma once

#include <string>
#include <vector>

namespace startup_bench {

// What one start of a program cost, as the system counted it for that process alone.
struct StartCost {
    double wallMs = 0;   // from the spawn to the exit, as a user waits
    double cpuMs = 0;    // user and system time of the process
    double peakMiB = 0;  // its largest resident set
    std::string output;  // what it printed
    bool succeeded = false;
};

// Runs `program` with `arguments` (the program's own path first) and the
// environment of this process with `overrides` ("NAME=value") put in, waits
// for it and reads its usage from wait4.
StartCost runProcess(const std::string &program, const std::vector<std::string> &arguments,
                     const std::vector<std::string> &overrides);

}  // namespace startup_bench
