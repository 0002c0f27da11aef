#pragma once

#include "korvel/state.h"

#include <QString>
#include <QStringList>
#include <vector>

// How a run ended, the grade of a control run and the results panel's texts.
namespace korvel {

struct RunOutcome {
    int grade = 0;    // control mode only
    QString note;     // field 8 of the register record
    QString message;  // the end message; empty when the regime was restored
};

RunOutcome runOutcome(EndCause endCause, int attemptCount, float attemptPenalty);

// Grade for a restored regime: 6 less the penalty per attempt, cut down to a
// whole number, in single precision; kept within 1..5.
int restoredGrade(int attemptCount, float attemptPenalty);

// The verdict sentence of a grade 1..5 (empty for any other value).
QString verdictSentence(int grade);

// Label16: "Попыток 3;   Время 0:02:35".
QString attemptsSummary(int attemptCount, const QString &elapsed);
// Label17: the trainee's name and group.
QString traineeLine(const QString &name, const QString &group);

// The ten indicators of the results panel, formatted by their patterns, in the
// order of the indicator names.
QStringList indicatorValues(const PlantState &plant);

// One recorded attempt: its number ("0") and the ten positions ("0.00").
struct AttemptLine {
    QString attempt;
    QStringList positions;
};
// The attempts recorded in this run, from attempt 0 (the disturbance) to the
// last evaluated one; rows of refused presses were never written and are left out.
QList<AttemptLine> recordedAttempts(const std::vector<RegulatorRow> &attemptTable);

// The attempts table of the results panel as text: one CR LF-ended line per recorded
// attempt, from attempt 0 (the disturbance) to the last evaluated one. Rows of
// refused presses were never written in this run and are left out.
QString attemptsTableText(const std::vector<RegulatorRow> &attemptTable);

}  // namespace korvel
