/*
 * Turns the way a run ended into a grade, a register note and an end message, and formats the
 * texts of the results panel: the summary lines, the ten indicator values and the attempts table.
 * runOutcome calls restoredGrade only when the regime was restored; the other causes carry fixed
 * grades. attemptsTableText builds its text from recordedAttempts, which reads the attempt table
 * up to the attempt named in cell [0][0] and skips rows not written in this run. No state is kept
 * between calls apart from the static verdict sentences.
 */
#include "korvel/scoring.h"

#include "common/numberformat.h"

#include <algorithm>
#include <array>
#include <cmath>

namespace korvel {

int restoredGrade(int attemptCount, float attemptPenalty)
{
    // Worked: 3 attempts at 0.15 give 6 - 0.45 = 5.55, floor 5; 7 attempts give 4.95, floor 4; 40
    // attempts give 0, which the clamp lifts to 1.
    const float points = 6.0f - float(attemptCount) * attemptPenalty;
    return std::clamp(int(std::floor(points)), 1, 5);
}

RunOutcome runOutcome(EndCause endCause, int attemptCount, float attemptPenalty)
{
    switch (endCause) {
    case EndCause::Explosion: return {1, QStringLiteral("Взрыв!"), QStringLiteral("Взрыв !   Все кончено...")};
    case EndCause::TooManyAttempts:
        return {2, QStringLiteral("Много попыток"), QStringLiteral("Думайте!  Сколько можно дергать агрегат")};
    case EndCause::TimeExceeded:
        return {2, QStringLiteral("Превышено время"),
                QStringLiteral("Спите?  Работа прекращена за недостатком времени")};
    case EndCause::Restored: break;
    }
    // Only a restored regime reaches this line, so only it is graded by its attempts; its note is
    // "-".
    return {restoredGrade(attemptCount, attemptPenalty), QStringLiteral("-"), QString()};
}

QString verdictSentence(int grade)
{
    static const std::array<QString, 5> sentences = {
        QStringLiteral("Ваши действия попадают под статью... Очень плохо. 1"),
        QStringLiteral("Ваши действия неуверенны и неубедительны. Плохо. 2"),
        QStringLiteral("Ваши действия уверенны, но неубедительны. Посредственно. 3"),
        QStringLiteral("Ваши действия неуверенны, но убедительны. Хорошо. 4"),
        QStringLiteral("Ваши действия уверенны и убедительны. Отлично. 5"),
    };
    // A grade left at 0, as in training mode, gives an empty sentence instead of indexing outside
    // the array.
    if (grade < 1 || grade > 5)
        return QString();
    return sentences[std::size_t(grade - 1)];
}

QString attemptsSummary(int attemptCount, const QString &elapsed)
{
    return QStringLiteral("Попыток ") + QString::number(attemptCount) + QStringLiteral(";   Время ") + elapsed;
}

QString traineeLine(const QString &name, const QString &group) { return name + QStringLiteral("    Группа ") + group; }

QStringList indicatorValues(const PlantState &plant)
{
    using common::formatNumber;
    return {
        formatNumber(plant.productivity, u"000"),  // t HNO3 per day
        formatNumber(plant.ammoniaFlow, u"0000"),  // m3/h
        formatNumber(plant.airFlow, u"0000"),      // m3/h
        formatNumber(plant.ammoniaConc, u"0.0"),   // %
        formatNumber(plant.absorberWaterFlow, u"0.00"), formatNumber(plant.methaneFlow, u"0000"),
        formatNumber(plant.acidConc, u"00.0"),          formatNumber(plant.conversionDegree, u"00.0"),
        formatNumber(plant.tailGasConc, u"0.00"),       formatNumber(plant.platinumLoss, u"0.00"),  // g/h
    };
}

QList<AttemptLine> recordedAttempts(const std::vector<RegulatorRow> &attemptTable)
{
    QList<AttemptLine> lines;
    if (attemptTable.size() < 2)
        return lines;
    // Cell [0][0] is the last recorded attempt; never read past the table.
    const double lastAttempt = std::isfinite(attemptTable[0][0]) ? attemptTable[0][0] : 0.0;
    // Worked: with 21 rows and cell [0][0] = 3, lastRow is 4 and rows 1..4 give attempts 0..3; a
    // value of 50 is cut to row 20, and a negative or non-finite value gives row 1 only.
    const int lastRow = int(std::clamp(lastAttempt + 1.0, 1.0, double(attemptTable.size() - 1)));
    for (int i = 1; i <= lastRow; ++i) {
        const RegulatorRow &row = attemptTable[std::size_t(i)];
        // Row i records attempt i - 1; the row of a refused press was not
        // written in this run and does not carry its number.
        if (i > 1 && row[0] != double(i - 1))
            continue;
        AttemptLine line{common::formatNumber(row[0], u"0"), {}};
        for (int j = 1; j <= 10; ++j)
            line.positions << common::formatNumber(row[std::size_t(j)], u"0.00");
        lines.append(line);
    }
    return lines;
}

QString attemptsTableText(const std::vector<RegulatorRow> &attemptTable)
{
    QString text;
    for (const AttemptLine &line : recordedAttempts(attemptTable)) {
        // Each line is five spaces, the attempt number, thirteen spaces, then every position
        // preceded by three spaces.
        text += QString(5, u' ') + line.attempt + QString(13, u' ');
        for (const QString &position : line.positions)
            text += QStringLiteral("   ") + position;
        text += QStringLiteral("\r\n");
    }
    return text;
}

}  // namespace korvel
