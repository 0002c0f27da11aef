// The keyboard of the window: settings checked as they are typed, Enter for
// the command of the panel shown, F1 for the description.

#include "korvel/run.h"
#include "korvel/window.h"

#include "common/cover_guard.h"
#include "common/number_field.h"
#include "common/window_keys.h"

#include <QLineEdit>
#include <QPushButton>

namespace korvel {

void Form1::buildKeys()
{
    // An empty row is no error: it ends the rows of a press.
    for (QLineEdit *field : regulatorFields)
        common::watchNumberField(field, regulatorNumbers().text, common::EmptyText::Allowed);
    for (QLineEdit *field : actionFields)
        common::watchNumberField(field, actionNotNumber().text, common::EmptyText::Allowed);

    auto *keys = new common::WindowKeys(this);
    // "Установить" on the control panel, "Пуск !" before a run.
    keys->setMainCommands({Command10, Command8});
    // The password boxes answer their own Enter.
    keys->keepOwnEnter(Text1);
    keys->keepOwnEnter(Text16);
    // F1 is "Описание", where the window lets the trainee read it.
    keys->setHelp([this] {
        if (Command7->isVisible() && Command7->isEnabled() && common::CoverGuard::inSight(Command7))
            Command7->click();
    });
}

}  // namespace korvel
