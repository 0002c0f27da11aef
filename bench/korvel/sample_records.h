#pragma once

#include "korvel/register_format.h"

#include <QString>

// The i-th record of a made-up class register: dates, names, grades and
// notes that vary like a term's worth of control runs.
inline korvel::RecordFields sampleRecord(int i)
{
    using namespace korvel;
    RecordFields r;
    r[RecordDate] = QStringLiteral("%1.12.2026").arg(10 + i % 18);
    r[RecordTime] = QStringLiteral("%1:%2:%3").arg(8 + i % 9).arg(10 + i % 50).arg(10 + i % 49);
    r[RecordName] = QStringLiteral("Студентов-%1 С.С.").arg(i);
    r[RecordGroup] = QStringLiteral("ХТ-%1").arg(10 + i % 90);
    // As the trainer writes them (the server takes no other): a restored
    // regime graded by its attempts, every seventh run a refusal.
    const int attempts = 1 + i % 12;
    const bool refused = i % 7 == 0;
    r[RecordGrade] = refused ? QStringLiteral("0") : attempts <= 6 ? QStringLiteral("5") : QStringLiteral("4");
    r[RecordAttempts] = QString::number(attempts);
    r[RecordElapsed] = QStringLiteral("0:0%1:%2").arg(i % 10).arg(10 + i % 50);
    r[RecordNote] = refused ? QStringLiteral("Отказ") : QStringLiteral("-");
    return r;
}
