#pragma once

namespace startup_bench {

// The start a user waits for, run in a process of its own: Qt started, the
// window built, shown and painted once, then the process ends at once. `what`
// names "reactor", "so2", "korvel" (the register in `folder`), "floor:PATH",
// the floor described in the file PATH (named after its program), or
// "describe:<program>", the program's window that then writes its floor.
// Prints the size of the painted window as "WxH"; on a second line the CPU
// and wall time, in ms, from building the window to its first paint, and the
// CPU time of the whole process to it; then, when describing, the floor.
int startAndPaintOnce(int argc, char **argv, const char *what, const char *folder);

}  // namespace startup_bench
