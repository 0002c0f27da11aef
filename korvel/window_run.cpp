/*
 * Form1's handlers for a trainer run, from choosing a mode to quitting, with state_ holding the
 * run and the widgets showing it. Command3 and Command4 pick training or control and bring up
 * Command8. Command8 starts the run, and Timer1 then drives it and the marquee until its step says
 * Stop or Disturbance. A disturbance swaps to Timer2 and the settings frame, where Command10
 * applies settings until the run ends. In control mode, records are begun at start, marked refused
 * at a disturbance and marked stopped when stopRun comes before Finish.
 */
#include "korvel/window.h"

#include "common/dialogs.h"
#include "common/twips.h"
#include "korvel/register.h"
#include "korvel/run.h"
#include "korvel/window_picture.h"

#include <QDate>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QMessageBox>
#include <QPushButton>
#include <QRadioButton>
#include <QTextBrowser>
#include <QTime>
#include <QTimer>

namespace korvel {

namespace {

void hideAll(std::initializer_list<QWidget *> widgets)
{
    for (QWidget *w : widgets)
        w->hide();
}

void showAll(std::initializer_list<QWidget *> widgets)
{
    for (QWidget *w : widgets)
        w->show();
}

void setBackground(QWidget *widget, const QColor &colour)
{
    QPalette palette = widget->palette();
    palette.setColor(QPalette::Window, colour);
    widget->setPalette(palette);
}

// The time of day in the locale's format with seconds, without a time zone.
QString clockText(const QTime &time)
{
    QString format = QLocale().timeFormat(QLocale::LongFormat);
    // In Qt formats 't' is the time zone, so "HH:mm:ss t" becomes "HH:mm:ss" after trimming.
    format.remove(QLatin1Char('t'));
    return QLocale().toString(time, format.trimmed());
}

}  // namespace

void Form1::Command3_Click()
{
    state_.run.mode = TrainerMode::Training;
    hideAll({Label2, Text1, Label3, Label4, Label5, Text2, Text3});
    Command7->show();
    Command8->setGeometry(common::twipsRect(480, 3600, 2520, 520, dpi_));
    Command8->show();
    // Enter now starts the run.
    Command8->setFocus(Qt::OtherFocusReason);
}

void Form1::Command4_Click()
{
    state_.run.mode = TrainerMode::Control;
    hideAll({Label2, Text1, Command7});
    showAll({Label3, Label4, Label5, Text2, Text3});
    Command8->setGeometry(common::twipsRect(5400, 3700, 2100, 520, dpi_));
    Command8->show();
    // The trainee types the name first; Enter in the fields starts the run.
    Text2->setFocus(Qt::OtherFocusReason);
}

void Form1::Command5_Click()
{
    Text1->setEchoMode(QLineEdit::Password);
    showAll({Label2, Text1});
    hideAll({Text2, Text3, Label3, Label4, Label5, Command8});
    Command7->show();
    Text1->setFocus(Qt::OtherFocusReason);
}

void Form1::Command2_Click()
{
    hideAll({Label2, Text1, Label3, Label4, Label5, Text2, Text3, Command7});
    // The introduction is read when it is first asked for, not at start.
    if (OLE1->document()->isEmpty())
        OLE1->setHtml(storedDocument(QStringLiteral(":/korvel/OLE1.html")));
    Frame2->show();
    Frame2->raise();
}

void Form1::Command6_Click()
{
    Frame2->hide();
    Command7->show();
}

void Form1::showSchemePicture(QWidget *picture)
{
    // Exactly one picture is left visible when it is one of these four; any other widget hides all
    // four.
    for (QWidget *image : {Image1, Image3, Image4, Image5})
        image->setVisible(image == picture);
    Frame7->show();
}

void Form1::placeMarquee()
{
    Label7->move(common::twipsRect(marquee_.label7Left, 60, 3990, 360, dpi_).topLeft());
    Label8->move(common::twipsRect(marquee_.label8Left, 60, 3990, 360, dpi_).topLeft());
}

void Form1::Command8_Click()
{
    const bool control = state_.run.mode == TrainerMode::Control;
    if (control) {
        // Both name fields must hold more than whitespace.
        if (Text3->text().trimmed().isEmpty() || Text2->text().trimmed().isEmpty()) {
            QMessageBox box(QMessageBox::Question, QStringLiteral("Внимание!"), QStringLiteral("Введите свои данные"),
                            QMessageBox::Ok, this);
            box.exec();
            return;
        }
        // A further check may refuse the data, and then nothing starts.
        if (!traineeDataAccepted())
            return;
        Frame8->show();
        showSchemePicture(Image1);
    } else {
        showSchemePicture(Image5);
    }
    // The state is started before showReport, so the report shows the new run.
    StartRun(state_);
    Label19->clear();
    showReport();
    Timer2->stop();
    Label9->hide();
    Timer1->start();
    showAll({Label7, Label8, Frame8});
    // The run record begins only in control mode, with the short date and clockText's time.
    if (control)
        beginRunRecord(state_.records, QLocale().toString(QDate::currentDate(), QLocale::ShortFormat),
                       clockText(QTime::currentTime()), Text2->text(), Text3->text());
}

void Form1::Timer1_Timer()
{
    const Timer1Step step = Timer1Tick(state_);
    // The marquee moves on every tick, before the step is acted on.
    marquee_.step();
    placeMarquee();
    if (step == Timer1Step::Stop)
        stopRun();
    else if (step == Timer1Step::Disturbance)
        disturb();
}

void Form1::disturb()
{
    hideAll({Label7, Label8});
    showAll({Label9, Text11, Command9});
    Disturb(state_, randomDraw(), timeOfDay());
    Text11->setText(variantCode(state_));
    Frame9->show();
    Frame9->raise();
    for (int k = 0; k < 3; ++k) {
        regulatorFields[k]->clear();
        actionFields[k]->clear();
    }
    // Timers swap: Timer2 counts the time since the disturbance, starting from "0.00.00".
    Timer1->stop();
    Timer2->start();
    Text13->setText(QStringLiteral("0.00.00"));
    Text13->show();
    showReport();
    // In control mode the run is recorded as refused at this point.
    if (state_.run.mode == TrainerMode::Control)
        recordRunAsRefused();
}

void Form1::showReport()
{
    Label10->setText(state_.panel.report.unitName);
    Label12->setText(state_.panel.report.captions);
    Text4->setText(state_.panel.report.current);
    Text14->setText(state_.panel.normLine);
}

void Form1::Timer2_Timer()
{
    const Timer2Step step = Timer2Tick(state_, timeOfDay());
    // The warning blinks once a second.
    setBackground(Label9, step.lightWarning ? QColor(255, 192, 192) : QColor(255, 0, 0));
    if (step.elapsed)
        Text13->setText(*step.elapsed);
}

void Form1::Command10_Click()
{
    std::array<SettingRow, 3> rows;
    for (int k = 0; k < 3; ++k)
        rows[k] = {regulatorFields[k]->text(), actionFields[k]->text()};
    const SettingOutcome outcome = ApplySettings(state_, rows);
    if (outcome.refusal) {
        common::showNotice(this, *outcome.refusal);
        // Focus goes to the refused field: action picks the array and row the index.
        if (outcome.field)
            (outcome.field->action ? actionFields : regulatorFields)[std::size_t(outcome.field->row)]->setFocus();
        return;
    }
    Label19->setText(QString::number(state_.results.attemptCount));
    showReport();
    // Without a refusal, runEnded decides between clearing the fields for another attempt and
    // ending the run.
    if (!outcome.control->runEnded) {
        for (int k = 0; k < 3; ++k) {
            regulatorFields[k]->clear();
            actionFields[k]->clear();
        }
        // The next attempt begins with a regulator's number.
        regulatorFields[0]->setFocus(Qt::OtherFocusReason);
        return;
    }
    endOfRunDisplay();
}

void Form1::endOfRunDisplay()
{
    Frame9->hide();
    Timer2->stop();
    Timer1->start();
    Label9->hide();
    showAll({Label7, Label8});
    presentOutcome();
}

void Form1::Command9_Click() { stopRun(); }

void Form1::stopRun()
{
    // Marks the run inactive before the timers stop and the widgets hide.
    state_.run.active = false;
    Timer1->stop();
    Timer2->stop();
    hideAll({Frame7, Frame8, Frame9, Frame10, Frame11, Command11, Text15, Label2, Label3, Label4, Label5, Text1, Text2,
             Text3, Text13, Text11, Command8});
    Command7->show();
    // Only control runs stopped before Finish are recorded as stopped.
    if (state_.run.phase != RunPhase::Finish && state_.run.mode == TrainerMode::Control)
        recordStoppedRun();
    Command9->hide();
    // Clear the register's "Результаты" choice without acting on it.
    Option8->setAutoExclusive(false);
    Option8->setChecked(false);
    Option8->setAutoExclusive(true);
    StopRun(state_);
}

void Form1::Command1_Click()
{
    // A failed save keeps the window open.
    if (!saveRegister())
        return;  // the write failed and said so: nothing may be lost
    close();
    QCoreApplication::quit();
}

}  // namespace korvel
