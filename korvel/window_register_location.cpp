/*
 * Adds to the register panel a small line naming where the results register is kept, and two
 * buttons, shown only with the instructor option, that store another folder or a server address in
 * the settings for the next start. The line and buttons are placed in twips scaled by the layout
 * DPI. FollowsVisibility ties their visibility to widgets already on the form. Each button's
 * handler opens a dialog and, only once storeRegisterLocation succeeds, rewrites the line with the
 * pending place and tells the instructor. The `location` of this start is never changed, and a
 * command-line location makes the stored choice inactive, which the message says.
 */
#include "korvel/window_register_location.h"

#include "common/dialogs.h"
#include "common/twips.h"
#include "korvel/register_address.h"
#include "korvel/window.h"

#include <QDir>
#include <QEvent>
#include <QFileDialog>
#include <QFileInfo>
#include <QGroupBox>
#include <QInputDialog>
#include <QLabel>
#include <QPushButton>
#include <QSettings>

// The instructor's choice of where the results register is kept.

namespace korvel {

namespace {

const QString kTitle = QStringLiteral("Папка итогов");
const QString kServerTitle = QStringLiteral("Сервер итогов");

// Shows and hides a widget when another one of the same panel is shown or
// hidden: together with it, or in its place.
class FollowsVisibility : public QObject {
public:
    enum Mode { Together, InPlace };
    // Parented to the follower, so the filter is deleted along with the widget it drives.
    FollowsVisibility(QWidget *leader, QWidget *follower, Mode mode)
        : QObject(follower), follower_(follower), together_(mode == Together)
    {
        // Matches the leader's state at once: Together with a hidden leader gives true != true, so
        // the follower is hidden; InPlace (together_ false) with a hidden leader gives true !=
        // false, so the follower shows.
        follower->setVisible(leader->isHidden() != together_);
        leader->installEventFilter(this);
    }

protected:
    bool eventFilter(QObject *, QEvent *event) override
    {
        // ShowToParent and HideToParent come when the leader's own visibility flag changes, not
        // when an ancestor is shown or hidden.
        if (event->type() == QEvent::ShowToParent)
            follower_->setVisible(together_);
        else if (event->type() == QEvent::HideToParent)
            follower_->setVisible(!together_);
        // The leader still gets every event.
        return false;
    }

private:
    QWidget *follower_;
    bool together_;
};

QString sourceNote(RegisterLocation::Source source)
{
    switch (source) {
    case RegisterLocation::Source::CommandLine: return QStringLiteral("задана параметром --register");
    case RegisterLocation::Source::Setting: return QStringLiteral("выбрана инструктором");
    // Default falls out of the switch to the final return, so every enumerator yields a note.
    case RegisterLocation::Source::Default: break;
    }
    return QStringLiteral("по умолчанию");
}

QString folderLine(const RegisterLocation &location, const QString &nextFolder)
{
    // Server addresses are shown as typed; only file paths get native separators.
    const auto shown = [](const QString &place) {
        return isRegisterAddress(place) ? place : QDir::toNativeSeparators(place);
    };
    QString line = isRegisterAddress(location.folder)
                       ? QStringLiteral("Журнал группы на сервере: %1").arg(location.folder)
                       : QStringLiteral("Папка итогов (%1): %2")
                             .arg(sourceNote(location.source), QDir::toNativeSeparators(location.folder));
    // The pending place is added only when one was chosen and it differs from the current one, so
    // choosing the folder already in use leaves the line unchanged.
    if (!nextFolder.isEmpty() && nextFolder != location.folder)
        line += QStringLiteral("; со следующего запуска: %1").arg(shown(nextFolder));
    return line;
}

}  // namespace

void addRegisterLocationControl(Form1 &window, const RegisterLocation &location, std::shared_ptr<QSettings> settings)
{
    auto *panel = window.findChild<QGroupBox *>(QStringLiteral("Frame1"));
    auto *instructorOption = window.findChild<QWidget *>(QStringLiteral("Option11"));
    auto *newPasswordFrame = window.findChild<QWidget *>(QStringLiteral("Frame12"));
    // Without any one of these three form widgets, nothing is added.
    if (!panel || !instructorOption || !newPasswordFrame)
        return;
    const double dpi = common::layoutDpi();

    // Below the options, where the frame for a new password appears only while one is typed.
    auto *line = new QLabel(panel);
    line->setObjectName(QStringLiteral("registerFolderLine"));
    line->setGeometry(common::twipsRect(240, 6820, 6000, 720, dpi));
    line->setWordWrap(true);
    line->setAlignment(Qt::AlignLeft | Qt::AlignTop);
    QFont small = line->font();
    small.setPointSizeF(small.pointSizeF() * 0.85);
    line->setFont(small);
    // Captures the label pointer by value, so both click handlers can update it after this
    // function returns.
    const auto showFolder = [line](const QString &text) {
        line->setText(text);
        line->setToolTip(text);
    };
    showFolder(folderLine(location, QString()));
    // InPlace: the line hides while the new-password frame shows and returns when it hides.
    new FollowsVisibility(newPasswordFrame, line, FollowsVisibility::InPlace);

    // In the gap of the options row, before "Вернуться".
    auto *button = new QPushButton(kTitle + QStringLiteral("…"), panel);
    button->setObjectName(QStringLiteral("registerFolder"));
    button->setGeometry(common::twipsRect(8300, 6340, 1900, 440, dpi));
    button->setToolTip(QStringLiteral("Где хранить журнал итогов со следующего запуска программы"));
    new FollowsVisibility(instructorOption, button, FollowsVisibility::Together);

    // location and settings are captured by value, so the handler outlives the caller's reference
    // and keeps the settings object alive.
    QObject::connect(button, &QPushButton::clicked, &window, [&window, button, showFolder, location, settings] {
        // Clicks are ignored unless the button is visible within the window.
        if (!button->isVisibleTo(&window))
            return;
        QFileDialog dialog(&window, kTitle, location.folder);
        dialog.setOption(QFileDialog::DontUseNativeDialog);
        dialog.setFileMode(QFileDialog::Directory);
        dialog.setOption(QFileDialog::ShowDirsOnly);
        if (dialog.exec() != QDialog::Accepted || dialog.selectedFiles().isEmpty())
            return;
        // cleanPath drops a trailing slash and resolves "..", e.g. "/a/b/../c/" becomes "/a/c".
        const QString folder = QDir::cleanPath(dialog.selectedFiles().constFirst());
        // A non-empty Refusal means the store failed; the line keeps its old text.
        if (const common::Refusal failure = storeRegisterLocation(*settings, folder)) {
            common::showMessage(&window, QStringLiteral("Папка итогов не сохранена: %1").arg(failure->text), kTitle);
            return;
        }
        showFolder(folderLine(location, folder));
        QString text = QStringLiteral("Со следующего запуска программы итоги будут храниться в папке\n%1")
                           .arg(QDir::toNativeSeparators(folder));
        // The writability check only adds a warning; the folder is already stored.
        if (!QFileInfo(folder).isWritable())
            text += QStringLiteral("\n\nЭта папка закрыта для записи: откройте её для записи тем, кто сдаёт контроль.");
        if (location.source == RegisterLocation::Source::CommandLine)
            text += QStringLiteral(
                "\n\nСейчас папку задаёт параметр --register: пока он есть, эта настройка не действует.");
        common::showMessage(&window, text, kTitle);
    });

    // Below the options, right of the frame for a new password.
    auto *server = new QPushButton(kServerTitle + QStringLiteral("…"), panel);
    server->setObjectName(QStringLiteral("registerServer"));
    server->setGeometry(common::twipsRect(6360, 6840, 1900, 440, dpi));
    server->setToolTip(QStringLiteral("Журнал группы на сервере PostgreSQL со следующего запуска программы"));
    new FollowsVisibility(instructorOption, server, FollowsVisibility::Together);
    if (auto *status = panel->findChild<QWidget *>(QStringLiteral("registerStatus"))) {
        QRect place = status->geometry();
        // Pushes the status widget to start at least 8 px right of the server button, keeping its
        // right edge: with status left 400 and button right 420, the left becomes 428.
        place.setLeft(std::max(place.left(), server->geometry().right() + 8));
        status->setGeometry(place);
    }

    QObject::connect(server, &QPushButton::clicked, &window, [&window, server, showFolder, location, settings] {
        if (!server->isVisibleTo(&window))
            return;
        bool accepted = false;
        const QString typed =
            QInputDialog::getText(
                &window, kServerTitle,
                QStringLiteral("Адрес журнала группы:\npostgresql://[пользователь@]сервер[:порт]/база"
                               "[?sslmode=…]\nПароль в адрес не входит: он берётся из ~/.pgpass "
                               "или спрашивается при запуске."),
                QLineEdit::Normal,
                isRegisterAddress(location.folder) ? location.folder : QStringLiteral("postgresql://"), &accepted)
                .trimmed();
        if (!accepted || typed.isEmpty())
            return;
        // The address is parsed before it is stored, so a rejected one never reaches the settings.
        if (const ParsedAddress parsed = parseRegisterAddress(typed); !parsed) {
            common::showMessage(&window, QStringLiteral("Адрес «%1» не принят: %2.").arg(typed, parsed.fault),
                                kServerTitle);
            return;
        }
        if (const common::Refusal failure = storeRegisterLocation(*settings, typed)) {
            common::showMessage(&window, QStringLiteral("Адрес не сохранён: %1").arg(failure->text), kServerTitle);
            return;
        }
        showFolder(folderLine(location, typed));
        QString text =
            QStringLiteral("Со следующего запуска программы итоги будут храниться на сервере\n%1").arg(typed);
        if (location.source == RegisterLocation::Source::CommandLine)
            text += QStringLiteral(
                "\n\nСейчас журнал задаёт параметр --register: пока он есть, эта настройка не действует.");
        common::showMessage(&window, text, kServerTitle);
    });
}

}  // namespace korvel
