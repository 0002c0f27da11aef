#include "common/dialogs.h"
#include "korvel/instructor_login.h"
#include "korvel/password.h"
#include "korvel/record_id.h"
#include "korvel/register.h"
#include "korvel/register_store.h"
#include "korvel/window.h"
#include "korvel/window_register_server.h"
#include "korvel/window_tables.h"

#include <QApplication>
#include <QCloseEvent>
#include <QDir>
#include <QGroupBox>
#include <QHeaderView>
#include <QInputDialog>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QMessageBox>
#include <QPushButton>
#include <QRadioButton>
#include <QTreeWidget>

// The results register and the instructor's panel "ИТОГИ".

namespace korvel {

int Form1::passwordIterations = kPasswordIterations;

namespace {

const QString kPasswordTitle = QStringLiteral("Пароль");
const QString kNewPasswordTitle = QStringLiteral("Новый пароль");
const QString kPasswordLost = QStringLiteral("пароль инструктора удалён или повреждён: журнал мог быть изменён");

// A question whose safe answer, "Нет", is also what Enter and Escape give.
bool confirmed(QWidget *parent, const QString &text, const QString &title)
{
    QMessageBox box(QMessageBox::Warning, title, text, QMessageBox::Yes | QMessageBox::No, parent);
    box.setDefaultButton(QMessageBox::No);
    box.setEscapeButton(QMessageBox::No);
    return box.exec() == QMessageBox::Yes;
}

// In the option group the arrow keys only move the focus: choosing an option
// deletes or clears, which must never happen on the way through.
class ArrowsMoveFocusOnly : public QObject {
public:
    ArrowsMoveFocusOnly(QList<QRadioButton *> options, QObject *parent) : QObject(parent), options_(options) {}

protected:
    bool eventFilter(QObject *watched, QEvent *event) override
    {
        if (event->type() != QEvent::KeyPress)
            return false;
        const int key = static_cast<QKeyEvent *>(event)->key();
        const int step = key == Qt::Key_Right || key == Qt::Key_Down ? 1
                         : key == Qt::Key_Left || key == Qt::Key_Up  ? -1
                                                                     : 0;
        if (step == 0)
            return false;
        const qsizetype from = options_.indexOf(static_cast<QRadioButton *>(watched));
        for (qsizetype k = 1; from >= 0 && k < options_.size(); ++k) {
            QRadioButton *next = options_[(from + step * k + options_.size() * k) % options_.size()];
            if (next->isVisible() && next->isEnabled()) {
                next->setFocus(Qt::TabFocusReason);
                break;
            }
        }
        return true;
    }

private:
    QList<QRadioButton *> options_;
};

}  // namespace

Form1::PasswordThread::~PasswordThread()
{
    if (thread)
        thread->wait();
}

// Start-up: the register and the password from the results file.
void Form1::loadRegister()
{
    const WindowRegister opened = openWindowRegister(this, resultsFolder_, passwordIterations);
    registerStore_ = opened.backend;
    const RegisterLoad &load = opened.load;
    takeRegister(state_, load.data);
    if (registerStore_->keepsStations())
        addStationColumn(List3);
    registerProblems_ = load.problems;
    readOnlyReason_ = load.readOnlyReason;
    login_.setPasswordDamaged(load.problems.join(u'\n').contains(QStringLiteral("Пароль в файле повреждён")));
    selectRecord(state_.records, 0);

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

    auto *arrows = new ArrowsMoveFocusOnly({Option8, Option9, Option10, Option11}, this);
    for (QRadioButton *option : {Option8, Option9, Option10, Option11})
        option->installEventFilter(arrows);

    // A clear password of an older file leaves the disk at once, as its hash.
    if (load.passwordUpgraded) {
        unsaved_.passwordItem = state_.records.instructorPassword;
        storeUnsaved(true);
    }
    showRegisterStatus();
}

bool Form1::passwordLost() const
{
    return login_.passwordLost(state_.records.instructorPassword, registerStore_->passwordKnown(),
                               recordsHeld(state_.records, state_.run.active));
}

// Where the file is kept (when not beside the program) and what was wrong with it.
void Form1::showRegisterStatus()
{
    QStringList lines;
    if (passwordLost())
        lines << QStringLiteral("Внимание: ") + kPasswordLost + u'.';
    if (!readOnlyReason_.isEmpty())
        lines << readOnlyReason_;
    else if (!lastSaveFailure_.isEmpty())
        lines << lastSaveFailure_;
    lines << registerStore_->notes();
    if (!registerProblems_.isEmpty()) {
        QString damage = QStringLiteral(
                             "Файл итогов повреждён, прочитано всё, что удалось (копия сохранится рядом). ") +
                         registerProblems_.first();
        if (registerProblems_.size() > 1)
            damage += QStringLiteral(" И ещё замечаний: %1 (в подсказке).").arg(registerProblems_.size() - 1);
        lines << damage;
    }
    registerStatus_->setText(lines.join(u'\n'));
    registerStatus_->setToolTip(registerProblems_.join(u'\n'));
    registerStatus_->setVisible(!lines.isEmpty());
}

void Form1::registerChanged(const RegisterChanges &change)
{
    unsaved_.add(change);
    storeUnsaved(false);
}

// Stores what is not stored yet, merged with what other copies stored; the
// register shown then holds their changes too. A failure is said once, then
// kept in the panel until a save succeeds.
bool Form1::storeUnsaved(bool quiet)
{
    if (unsaved_.isEmpty())
        return true;
    const RegisterSave save = registerStore_->saveMerged(unsaved_);
    if (save.refused) {
        // Retrying cannot help: the register is shown as the server keeps it.
        unsaved_ = RegisterChanges{};
        lastSaveFailure_.clear();
        takeRegister(state_, save.stored);
        if (Frame1->isVisible() && Option8->isChecked())
            Option8_Click();
        showRegisterStatus();
        if (!quiet && save.failure)
            common::showNotice(this, *save.failure);
        return true;
    }
    if (const common::Refusal &failure = save.failure) {
        const bool repeated = failure->text == lastSaveFailure_;
        lastSaveFailure_ = failure->text;
        showRegisterStatus();
        if (!quiet && !repeated)
            common::showMessage(this,
                                failure->text + QStringLiteral("\n\nЗапись остаётся в памяти программы; она будет "
                                                               "записана при следующем изменении или при выходе."),
                                failure->title);
        return false;
    }
    unsaved_ = RegisterChanges{};
    lastSaveFailure_.clear();
    registerProblems_.clear();
    takeRegister(state_, save.stored);
    if (Frame1->isVisible() && Option8->isChecked())
        Option8_Click();
    showRegisterStatus();
    return true;
}

// The register as stored now, other copies' changes (a new password among
// them) included; this copy's unsaved changes go in first. A register that
// cannot be read now keeps what this copy saw.
void Form1::takeStoredRegister()
{
    if (!unsaved_.isEmpty()) {
        storeUnsaved(true);
        return;
    }
    const RegisterLoad stored = registerStore_->load();
    if (stored.found && !stored.unavailable)
        takeRegister(state_, stored.data);
}

void Form1::showStoredRegister()
{
    // The picked record stays picked where the stored register puts it.
    const RecordFields *picked = recordAt(state_.records, state_.records.selectedRow);
    const std::optional<RecordFields> kept = picked ? std::optional(*picked) : std::nullopt;
    takeStoredRegister();
    int row = 0;
    for (int r = 1; kept && row == 0 && recordAt(state_.records, r); ++r)
        row = *recordAt(state_.records, r) == *kept ? r : 0;
    selectRecord(state_.records, row);
    if (Frame1->isVisible() && Option8->isChecked())
        Option8_Click();
}

// The record of the run just ended or stopped is stored at once: in place of
// the run's «Отказ» when there is one, else on top.
void Form1::insertRecord()
{
    RecordFields record = currentRunRecord(state_.records);
    if (!runRecord_) {
        // A class register's record gets its id once: sent again, it is stored once.
        if (registerStore_->keepsStations())
            stampRecord(record, stationName());
        korvel::insertRecord(state_.records, record);
        registerChanged(RegisterChanges{{record}, {}, std::nullopt, {}});
        return;
    }
    const RecordFields refused = *std::exchange(runRecord_, std::nullopt);
    record[RecordId] = refused[RecordId];
    record[RecordStation] = refused[RecordStation];
    if (!replaceRecord(state_.records, refused, record)) {
        // Deleted in the panel meanwhile: the run's end still goes on top.
        state_.records.count += 1;
        korvel::insertRecord(state_.records, record);
    }
    registerChanged(RegisterChanges{{record}, {}, std::nullopt, {refused}});
}

void Form1::recordRunAsRefused()
{
    stopRunRecord(state_.records, false, 0, QString());
    runRecord_.reset();
    insertRecord();
    runRecord_ = recordAt(state_.records, 1) ? std::optional(*recordAt(state_.records, 1)) : std::nullopt;
}

bool Form1::saveRegister()
{
    if (leaving_)
        return true;
    // "ВЫХОД" in the middle of a run ends it as "Останов" does: a control run
    // is recorded as refused rather than leaving a counted but empty row.
    if (state_.run.active)
        stopRun();
    if (storeUnsaved(true)) {
        leaving_ = true;
        return true;
    }
    QStringList lost;
    if (!unsaved_.added.isEmpty())
        lost << QStringLiteral("новых записей: %1").arg(unsaved_.added.size());
    else if (!unsaved_.replaced.isEmpty())
        lost << QStringLiteral("итог контрольного прогона (в журнале остаётся «Отказ»)");
    if (!unsaved_.removed.isEmpty())
        lost << QStringLiteral("удаление записей: %1").arg(unsaved_.removed.size());
    if (unsaved_.passwordItem)
        lost << QStringLiteral("новый пароль");
    const QString place = registerStore_->storedRecordsPlace();
    const QString kept = place.isEmpty() ? QStringLiteral("Сохранённых раньше записей нет.")
                                         : QStringLiteral("Записи, сохранённые раньше, остаются в %1.").arg(place);
    QMessageBox box(QMessageBox::Warning, kResultsFileTitle,
                    lastSaveFailure_ + QStringLiteral("\n\nНе сохранено: %1. %2\n\n"
                                                      "Выйти без сохранения? Несохранённое будет потеряно. "
                                                      "Чтобы сохранить, нажмите «Нет», освободите файл или папку и "
                                                      "нажмите «ВЫХОД» ещё раз.")
                                           .arg(lost.join(QStringLiteral(", ")), kept),
                    QMessageBox::Yes | QMessageBox::No, this);
    box.setDefaultButton(QMessageBox::No);
    box.setEscapeButton(QMessageBox::No);
    leaving_ = box.exec() == QMessageBox::Yes;
    return leaving_;
}

// Closing the window by other means than "ВЫХОД" stores the register too.
void Form1::closeEvent(QCloseEvent *event)
{
    if (saveRegister())
        event->accept();
    else
        event->ignore();
}

// "Останов" of a control run before its end: the record of the refusal.
void Form1::recordStoppedRun()
{
    stopRunRecord(state_.records, state_.run.phase == RunPhase::Control, state_.results.attemptCount, Text13->text());
    insertRecord();
}

bool Form1::traineeDataAccepted()
{
    if (const auto refusal = traineeDataRefusal(Text2->text(), Text3->text())) {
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

template <class Result>
void Form1::runPasswordWork(std::function<Result()> work, std::function<void(const Result &)> done)
{
    auto result = std::make_shared<Result>();
    QThread *thread = QThread::create([work = std::move(work), result] { *result = work(); });
    thread->setParent(this);
    passwordWork_.thread = thread;
    QApplication::setOverrideCursor(Qt::WaitCursor);
    for (QLineEdit *box : {Text1, Text16})
        box->setReadOnly(true);
    connect(thread, &QThread::finished, this, [this, thread, result, done = std::move(done)] {
        thread->deleteLater();
        QApplication::restoreOverrideCursor();
        for (QLineEdit *box : {Text1, Text16})
            box->setReadOnly(false);
        done(*result);
    });
    thread->start();
}

void Form1::openRegisterPanel(bool entered)
{
    login_.open(entered);
    showRegisterOptions(entered);
    Frame1->show();
    Frame1->raise();
    Frame12->hide();
    chooseResults();
    Command7->hide();
}

// Enter in the password box: the register panel, with its options only for
// the right password. With no password chosen yet the instructor chooses one;
// a password lost from a register that holds records is said first.
void Form1::Text1_KeyPress()
{
    if (passwordWork_.thread)
        return;
    const QString typed = Text1->text();
    Text1->clear();  // the typed password does not stay in the box
    // A server away at the start may be back: read it again. While it is
    // away its password is unknown, and the list can only be read.
    if (!registerStore_->passwordKnown())
        takeRegister(state_, registerStore_->load().data);
    else
        takeStoredRegister();  // the password may have been changed at another station
    if (!registerStore_->passwordKnown()) {
        openRegisterPanel(false);
        return;
    }
    const QString item = state_.records.instructorPassword;
    const PasswordEntry entry = login_.entry(item, true, recordsHeld(state_.records, state_.run.active));
    if (entry != PasswordEntry::Check) {
        openRegisterPanel(false);
        const bool lost = entry == PasswordEntry::ConfirmLostFirst;
        if (lost && !confirmed(this,
                               QStringLiteral("Внимание: ") + kPasswordLost +
                                   QStringLiteral(".\nЗадать новый пароль инструктора?"),
                               kPasswordTitle))
            return;
        login_.beginFirstPassword();
        askForNewPassword(InstructorLogin::firstPasswordPrompt(lost));
        return;
    }
    // The hash of the right password is renewed when it was made with less work.
    const int iterations = passwordIterations;
    runPasswordWork<std::optional<QString>>(
        [item, typed, iterations] { return acceptedPasswordItem(item, typed, iterations); },
        [this](const std::optional<QString> &matched) {
            if (matched && *matched != state_.records.instructorPassword) {
                state_.records.instructorPassword = *matched;
                registerChanged(RegisterChanges{{}, {}, *matched, {}});
            }
            // The window stayed free during the check: a run started meanwhile
            // keeps it, the register does not open over the running plant.
            if (state_.run.active)
                return;
            openRegisterPanel(matched.has_value());
        });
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
    // A register without a password is not shown before one is chosen.
    if (!login_.entered() && registerStore_->passwordKnown() &&
        passwordItemKind(state_.records.instructorPassword) != PasswordItemKind::Hash) {
        Label21->setText(QStringLiteral("Журнал откроется, когда будет задан пароль инструктора."));
        List3->clear();
        showRegisterStatus();
        return;
    }
    Label21->setText(recordCountText(state_.records.count, registerStore_->waitingCount()));
    fillRegisterList(List3, state_);
    if (recordAt(state_.records, state_.records.selectedRow))
        List3->setCurrentItem(List3->topLevelItem(state_.records.selectedRow - 1));
    showRegisterStatus();
}

void Form1::List3_Click()
{
    if (login_.entered())
        selectRecord(state_.records, int(List3->indexOfTopLevelItem(List3->currentItem()) + 1));
}

// "Удалить": the picked record, after a question naming it.
void Form1::Option9_Click()
{
    Frame12->hide();
    if (login_.entered()) {
        if (const auto refusal = deletionRefusal(state_.records)) {
            common::showNotice(this, *refusal);
        } else if (confirmed(this, deletionQuestion(*recordAt(state_.records, state_.records.selectedRow)),
                             kResultsPanelTitle)) {
            if (const auto removed = deleteSelectedRecord(state_.records))
                registerChanged(RegisterChanges{{}, {*removed}, std::nullopt, {}});
        }
    }
    // The option does not stay chosen: the next press acts again.
    chooseResults();
}

// "Очистить": every record, after a question with their number.
void Form1::Option10_Click()
{
    Frame12->hide();
    if (login_.entered() && state_.records.count > 0 &&
        confirmed(this, clearingQuestion(state_.records.count), kResultsPanelTitle))
        registerChanged(RegisterChanges{{}, clearRegister(state_.records), std::nullopt, {}});
    chooseResults();
}

void Form1::Option11_Click()
{
    if (!login_.entered())
        return;
    askForNewPassword(QStringLiteral("Введите новый пароль"));
}

// The new password is typed into a masked box, then repeated in Text16.
void Form1::askForNewPassword(const QString &prompt)
{
    bool accepted = false;
    const QString answer = QInputDialog::getText(this, kPasswordTitle, prompt, QLineEdit::Password, QString(),
                                                 &accepted);
    if (!login_.offerNewPassword(accepted ? std::optional(answer) : std::nullopt)) {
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
    const Repetition repetition = login_.repeat(Text16->text());
    if (repetition == Repetition::NothingPending || passwordWork_.thread)
        return;
    if (repetition == Repetition::Mismatch) {
        QMessageBox box(QMessageBox::NoIcon, kNewPasswordTitle, QStringLiteral("Пароль не правильный!"),
                        QMessageBox::Ok | QMessageBox::Cancel, this);
        if (box.exec() == QMessageBox::Cancel)
            Frame12->hide();
        chooseResults();
        return;
    }
    if (!common::askYesNo(this, QStringLiteral("Запомноли пароль? Согласны?"), kNewPasswordTitle)) {
        Frame12->hide();
        chooseResults();
        return;
    }
    const QString password = login_.takeNewPassword();
    const int iterations = passwordIterations;
    runPasswordWork<QString>([password, iterations] { return hashPasswordItem(password, iterations); },
                             [this](const QString &item) {
                                 state_.records.instructorPassword = item;
                                 state_.records.table[0][1] = item;
                                 if (login_.passwordChosen())
                                     showRegisterOptions(true);
                                 registerChanged(RegisterChanges{{}, {}, item, {}});
                                 Frame12->hide();
                                 chooseResults();
                             });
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
    login_.leave();
}

}  // namespace korvel
