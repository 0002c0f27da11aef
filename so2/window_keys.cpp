// The keyboard of the window: numbers checked as they are typed, Enter for
// the command of the screen shown, F1 and the help icon for the help.

#include "so2/messages.h"
#include "so2/programs.h"
#include "so2/window.h"
#include "so2/window_program_views.h"
#include "so2/window_widgets.h"

#include "common/dialogs_help.h"
#include "common/number_field.h"
#include "common/window_keys.h"

#include <QLineEdit>
#include <QPushButton>
#include <memory>

namespace so2 {

void Form1::buildKeys()
{
    for (QLineEdit *edit : m_fields)
        if (edit)
            common::watchNumberField(edit, messages::number.text);

    auto *keys = new common::WindowKeys(this);
    // "Начнем, пожалуй...." on the start screen, "ПУСК !" in the calculation view.
    keys->setMainCommands({m_beginCommand, m_runCommand});
    keys->addHelpIcon(m_rulesIcon, [this] { m_rulesIcon->open(); });
    // F1: the description of the chosen program; before a choice, the rules of work.
    auto programHelp = std::make_shared<QPointer<QWidget>>();
    keys->setHelp([this, programHelp] {
        const int k = m_state.programNo;
        const ProgramView *view = programView(k);
        if (!view) {
            m_rulesIcon->open();
            return;
        }
        common::showHelpDocument(*programHelp, this,
                                 {QStringLiteral("programHelp"), QStringLiteral("programHelpText"),
                                  QStringLiteral("Помощь: ") + view->title.simplified(),
                                  assetPath(QStringLiteral("OLE1.html")), QStringLiteral("program%1").arg(k)});
    });
}

}  // namespace so2
