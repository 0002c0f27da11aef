#pragma once

#include "korvel/register_location.h"

#include <memory>

class QSettings;

namespace korvel {

class Form1;

// Adds to the register panel "ИТОГИ" a line naming the folder of the
// register, and the button "Папка итогов…", shown with the instructor's
// options (after the password), that keeps another folder in `settings`
// for the next starts of the program.
void addRegisterLocationControl(Form1 &window, const RegisterLocation &location, std::shared_ptr<QSettings> settings);

}  // namespace korvel
