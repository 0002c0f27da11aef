#include "common/dialogs.h"
#include "korvel/password.h"
#include "korvel/register.h"
#include "korvel/register_store.h"
#include "korvel/window.h"

#include <QCloseEvent>
#include <QDir>
#include <QInputDialog>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QMessageBox>
#include <QGroupBox>
#include <QPushButton>
#include <QRadioButton>

// The results register and the instructor's panel "ИТОГИ".

namespace korvel {

int Form1::passwordIterations = kPasswordIterations;

namespace {

const QString kPasswordTitle = QStringLiteral("Пароль");
const QString kNewPasswordTitle = QStringLiteral("Новый пароль");

}  // namespace

// Start-up: the register and the password from the results file.
void Form1::loadRegister()
{
    registerStore_ = std::make_shared<RegisterStore>(resultsFolder_);
    const RegisterLoad load = PickUpSave(state_, *registerStore_, passwordIterations);
    registerProblems_ = load.problems;
    state_.selectedRow = 0;

    // A small note in the free corner right of the password frame, below "Вернуться".
    registerStatus_ = new QLabel(Frame1);
    registerStatus_->setObjectName(QStringLiteral("registerStatus"));
    registerStatus_->setWordWrap(true);
    registerStatus_->setAlignment(Qt::AlignLeft | Qt::AlignTop);
    QFont small = registerStatus_->font();
    small.setPointSizeF(small.pointSizeF() * 0.85);
    registerStatus_->setFont(small);
    const QRect frame12 = Frame12->geometry();
    const int top = std::max(frame12.top(), Command13->geometry().bottom() + 4);
    registerStatus_->setGeometry(frame12.right() + 12, top, Frame1->width() - frame12.right() - 24,
                                 Frame1->height() - top - 6);
    showRegisterStatus();
}

// Where the file is kept (when not beside the program) and what was wrong with it.
void Form1::showRegisterStatus()
{
    QStringList lines;
    if (registerStore_->usesFallbackFolder())
        lines << QStringLiteral("Папка программы закрыта для записи, итоги хранятся в %1")
                     .arg(QDir::toNativeSeparators(registerStore_->filePath()));
    if (!registerProblems_.isEmpty()) {
        QString damage = QStringLiteral("Файл итогов повреждён, прочитано всё, что удалось (копия сохранится рядом). ") +
                         registerProblems_.first();
        if (registerProblems_.size() > 1)
            damage += QStringLiteral(" И ещё замечаний: %1 (в подсказке).").arg(registerProblems_.size() - 1);
        lines << damage;
    }
    registerStatus_->setText(lines.join(u'\n'));
    registerStatus_->setToolTip(registerProblems_.join(u'\n'));
    registerStatus_->setVisible(!lines.isEmpty());
}

bool Form1::saveRegister()
{
    // "ВЫХОД" in the middle of a run ends it as "Останов" does: a control run
    // is recorded as refused rather than leaving a counted but empty row.
    if (state_.runActive == QLatin1String("Yes"))
        stopRun();
    const QString failure = GoSave(state_, *registerStore_);
    if (!failure.isEmpty()) {
        common::showMessage(this,
                            failure + QStringLiteral("\n\nИтоги не потеряны: программа остаётся открытой. "
                                                     "Освободите файл или папку и нажмите «ВЫХОД» ещё раз."),
                            QStringLiteral("Файл результатов"));
        return false;
    }
    registerWritten_ = true;
    return true;
}

// Closing the window by other means than "ВЫХОД" writes the file too.
void Form1::closeEvent(QCloseEvent *event)
{
    if (registerWritten_ || saveRegister())
        event->accept();
    else
        event->ignore();
}

// "Останов" of a control run before its end: the record of the refusal.
void Form1::recordStoppedRun()
{
    // Stopped before the disturbance: no attempt and no time yet.
    const bool regulating = state_.runPhase == QLatin1String("CONTROL");
    state_.currentRecord[RecordGrade] = QStringLiteral("0");
    state_.currentRecord[RecordAttempts] = QString::number(regulating ? state_.attemptCount : 0);
    state_.currentRecord[RecordElapsed] = regulating ? Text13->text() : QStringLiteral("0.00.00");
    state_.currentRecord[RecordNote] = QStringLiteral("Отказ");
    FixRes(state_);
}

bool Form1::traineeDataAccepted()
{
    if (const auto refusal = quoteRefusal(Text2->text(), Text3->text())) {
        common::showNotice(this, *refusal);
        return false;
    }
    return true;
}

void Form1::showRegisterOptions(bool shown)
{
    for (QRadioButton *option : {Option8, Option9, Option10, Option11})
        option->setVisible(shown);
    // Without the password the list can be read but no row picked.
    List3->setSelectionMode(shown ? QAbstractItemView::SingleSelection : QAbstractItemView::NoSelection);
}

// Enter in the password box: the register panel, with its options only for
// the right password. With no password chosen yet the instructor chooses one.
void Form1::Text1_KeyPress()
{
    choosingFirstPassword_ = passwordItemKind(state_.instructorPassword) != PasswordItemKind::Hash;
    instructorEntered_ = !choosingFirstPassword_ && passwordMatches(state_.instructorPassword, Text1->text());
    Text1->clear();  // the typed password does not stay in the box
    showRegisterOptions(instructorEntered_);
    Frame1->show();
    Frame1->raise();
    Frame12->hide();
    chooseResults();
    Command7->hide();
    if (choosingFirstPassword_)
        askForNewPassword(QStringLiteral("Пароль инструктора ещё не задан.\nВведите новый пароль"));
}

// Chooses "Результаты", which acts also when it was chosen already.
void Form1::chooseResults()
{
    if (Option8->isChecked())
        Option8_Click();
    else
        Option8->setChecked(true);
}

void Form1::Option8_Click()
{
    Label21->setText(kRegisterHeading);
    List3->clear();
    for (int i = 1; i <= state_.registerCount && std::size_t(i) < state_.registerTable.size(); ++i)
        List3->addItem(registerListLine(state_.registerTable[std::size_t(i)]));
    showRegisterStatus();
}

void Form1::List3_Click()
{
    if (!instructorEntered_)
        return;
    state_.selectedRow = qint16(List3->currentRow() + 1);
}

void Form1::Option9_Click()
{
    Frame12->hide();
    if (!instructorEntered_ || !DeleteSelectedRow(state_))
        return;
    chooseResults();
}

void Form1::Option10_Click()
{
    Frame12->hide();
    if (!instructorEntered_)
        return;
    List3->clear();
    ClearRegister(state_);
}

void Form1::Option11_Click()
{
    if (!instructorEntered_)
        return;
    askForNewPassword(QStringLiteral("Введите новый пароль"));
}

// The new password is typed into a masked box, then repeated in Text16.
void Form1::askForNewPassword(const QString &prompt)
{
    bool accepted = false;
    const QString answer = QInputDialog::getText(this, kPasswordTitle, prompt, QLineEdit::Password, QString(),
                                                 &accepted);
    state_.newPassword = accepted ? answer : QString();
    if (state_.newPassword.isEmpty()) {
        chooseResults();
        return;
    }
    Label20->setText(QStringLiteral("Повторите пароль"));
    Text16->setEchoMode(QLineEdit::Password);
    Frame12->show();
    Text16->setFocus();
}

void Form1::Text16_KeyPress()
{
    if (state_.newPassword.isEmpty())
        return;
    if (Text16->text() == state_.newPassword) {
        if (common::askYesNo(this, QStringLiteral("Запомноли пароль? Согласны?"), kNewPasswordTitle)) {
            state_.instructorPassword = hashPasswordItem(state_.newPassword, passwordIterations);
            state_.registerTable[0][1] = state_.instructorPassword;
            state_.newPassword.clear();
            if (choosingFirstPassword_) {
                choosingFirstPassword_ = false;
                instructorEntered_ = true;
                showRegisterOptions(true);
            }
        }
        Frame12->hide();
    } else {
        QMessageBox box(QMessageBox::NoIcon, kNewPasswordTitle, QStringLiteral("Пароль не правильный!"),
                        QMessageBox::Ok | QMessageBox::Cancel, this);
        if (box.exec() == QMessageBox::Cancel)
            Frame12->hide();
    }
    chooseResults();
}

void Form1::Command13_Click()
{
    Frame1->hide();
    Label2->hide();
    Text1->hide();
    // Clear "Результаты" without acting on it.
    Option8->setAutoExclusive(false);
    Option8->setChecked(false);
    Option8->setAutoExclusive(true);
    Frame12->hide();
    Command7->show();
    Text1->clear();
    Text16->clear();
    state_.newPassword.clear();
    instructorEntered_ = false;
    choosingFirstPassword_ = false;
}

}  // namespace korvel
