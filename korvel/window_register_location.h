#pragma once

#include "korvel/register_location.h"

#include <memory>

class QSettings;

namespace korvel {

class Form1;

// Adds to the register panel "ИТОГИ" a line naming the folder or server of
// the register, and the buttons "Папка итогов…" and "Сервер итогов…", shown
// with the instructor's options (after the password), that keep another
// folder or a server's address in `settings` for the next starts.
void addRegisterLocationControl(Form1 &window, const RegisterLocation &location, std::shared_ptr<QSettings> settings);

}  // namespace korvel
