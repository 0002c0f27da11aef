#include "korvel/window.h"

// The results register and the instructor's panel "ИТОГИ".

namespace korvel {

// Start-up: the register and the password from the results file. For now the
// program starts with an empty register.
void Form1::loadRegister() {}

// "ВЫХОД": the register and the password to the results file.
void Form1::saveRegister() {}

// "Останов" of a control run before its end: the record of the refusal.
void Form1::recordStoppedRun() {}

void Form1::Text1_KeyPress() {}
void Form1::Text16_KeyPress() {}
void Form1::List3_Click() {}
void Form1::Option8_Click() {}
void Form1::Option9_Click() {}
void Form1::Option10_Click() {}
void Form1::Option11_Click() {}
void Form1::Command13_Click() {}

}  // namespace korvel
