#include "korvel/register.h"
#include "korvel/scoring.h"
#include "korvel/window.h"
#include "korvel/window_tables.h"

#include <QFrame>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QPushButton>
#include <QTableWidget>

// The outcome of a run: message, grade, results panel.

namespace korvel {

// The run has just ended (phase "FINISH", control panel closed).
void Form1::presentOutcome()
{
    const QString elapsed = Text13->text();
    Label16->setText(attemptsSummary(state_.results.attemptCount, elapsed));
    Command11->show();
    Command11->raise();

    const RunOutcome outcome = runOutcome(state_.results.endCause, state_.results.attemptCount,
                                          state_.results.attemptPenalty);
    if (!outcome.message.isEmpty()) {
        Text15->setText(outcome.message);
        Text15->show();
        Text15->raise();
    }
    if (state_.run.mode != TrainerMode::Control)
        return;

    // The name and group as recorded at "Пуск !".
    Label17->setText(traineeLine(state_.records.currentRecord[RecordName], state_.records.currentRecord[RecordGroup]));
    state_.results.grade = outcome.grade;
    Label18->setText(verdictSentence(state_.results.grade));
    Frame11->show();
    Frame11->raise();

    finishRunRecord(state_.records, QString::number(state_.results.grade), state_.results.attemptCount, elapsed,
                    outcome.note);
    insertRecord();
}

// "Показать результаты регулирования": the plant against the norm and every attempt.
void Form1::Command11_Click()
{
    Frame10->show();
    Frame10->raise();
    List1->clear();
    List1->addItems(indicatorValues(state_.run.norm));
    List2->clear();
    List2->addItems(indicatorValues(state_.run.plant));
    fillAttemptsTable(Text12, state_.results.attemptTable);
}

void Form1::Command12_Click() { Frame10->hide(); }

}  // namespace korvel
