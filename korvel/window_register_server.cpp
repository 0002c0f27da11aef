/*
 * Opens the register named by `location`, shows any opening fault as a notice, then loads it.
 * While the load asks for a password, the user is prompted up to kPasswordTries times, and each
 * password is set on the backend and the load repeated. If the last load is still unavailable, a
 * message says so and says entries wait in a queue. The backend is returned together with its last
 * load.
 */
#include "korvel/window_register_server.h"

#include "common/dialogs.h"
#include "korvel/register_open.h"

#include <QInputDialog>
#include <QLineEdit>
#include <QStandardPaths>

namespace korvel {

namespace {
constexpr int kPasswordTries = 3;
}  // namespace

WindowRegister openWindowRegister(QWidget *window, const QString &location, int passwordIterations)
{
    const QString dataFolder = QStandardPaths::writableLocation(QStandardPaths::AppDataLocation);
    OpenedRegister opened = openRegister(location, passwordIterations, dataFolder);
    if (opened.fault)
        common::showNotice(window, *opened.fault);
    WindowRegister result{opened.backend, opened.backend->load()};
    for (int tries = 0; result.load.needsPassword && tries < kPasswordTries; ++tries) {
        bool accepted = false;
        const QString password = QInputDialog::getText(
            window, kResultsRegisterTitle,
            QStringLiteral("Пароль для журнала группы на сервере\n%1").arg(result.backend->location()),
            QLineEdit::Password, QString(), &accepted);
        // Cancelling or an empty password ends the prompts; the load then keeps needsPassword.
        if (!accepted || password.isEmpty())
            break;
        result.backend->setServerPassword(password);
        result.load = result.backend->load();
    }
    if (const common::Refusal &unavailable = result.load.unavailable)
        common::showMessage(window,
                            unavailable->text +
                                QStringLiteral("\n\nПрограмма работает: записи этой станции ждут в очереди и будут "
                                               "переданы на сервер, когда он ответит."),
                            unavailable->title);
    return result;
}

}  // namespace korvel
