#pragma once

namespace startup_bench {

// The start a user waits for, run in a process of its own: Qt started, the
// window built, shown and painted once, then the process ends. `what` names
// "reactor", "so2", "korvel" (the register in `folder`), "bare:WxH", a
// plain widget of that size, or "caption:WxH", the same with one caption.
// Prints the size of the painted window as "WxH", and on a second line the
// CPU and wall time, in ms, from building the window to its first paint.
int startAndPaintOnce(int argc, char **argv, const char *what, const char *folder);

}  // namespace startup_bench
