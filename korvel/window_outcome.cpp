#include "korvel/window.h"

// The outcome of a run: message, grade, results panel.

namespace korvel {

// The run has just ended (phase "FINISH", control panel closed). For now
// nothing more is shown.
void Form1::presentOutcome() {}

void Form1::Command11_Click() {}
void Form1::Command12_Click() {}

}  // namespace korvel
