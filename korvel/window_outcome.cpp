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
    Label16->setText(attemptsSummary(state_.attemptCount, elapsed));
    Command11->show();
    Command11->raise();

    const RunOutcome outcome = runOutcome(state_.endCause, state_.attemptCount, state_.attemptPenalty);
    if (!outcome.message.isEmpty()) {
        Text15->setText(outcome.message);
        Text15->show();
        Text15->raise();
    }
    if (state_.trainerMode != QLatin1String("K"))
        return;

    // The name and group as recorded at "Пуск !".
    Label17->setText(traineeLine(state_.currentRecord[RecordName], state_.currentRecord[RecordGroup]));
    state_.grade = outcome.grade;
    Label18->setText(verdictSentence(state_.grade));
    Frame11->show();
    Frame11->raise();

    state_.currentRecord[RecordGrade] = QString::number(state_.grade);
    state_.currentRecord[RecordAttempts] = QString::number(state_.attemptCount);
    state_.currentRecord[RecordElapsed] = elapsed;
    state_.currentRecord[RecordNote] = outcome.note;
    insertRecord();
}

// "Показать результаты регулирования": the plant against the norm and every attempt.
void Form1::Command11_Click()
{
    Frame10->show();
    Frame10->raise();
    List1->clear();
    List1->addItems(indicatorValues(state_.norm));
    List2->clear();
    List2->addItems(indicatorValues(state_.plant));
    state_.panelLine = attemptsTableText(state_.attemptTable);
    fillAttemptsTable(Text12, state_.attemptTable);
}

void Form1::Command12_Click() { Frame10->hide(); }

}  // namespace korvel
