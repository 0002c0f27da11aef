// One station of a class writing control-run records to the class register
// at the same moment as the others:
//   korvel_register_writer ADDRESS STATION COUNT QUEUE_FOLDER GO_FILE
// Says "ready" once connected, starts when GO_FILE appears, and ends with
// status 0 when every record reached the server.

#include "korvel/record_id.h"
#include "korvel/register.h"
#include "korvel/register_server.h"

#include <QCoreApplication>
#include <QFileInfo>
#include <QThread>
#include <cstdio>

int main(int argc, char **argv)
{
    QCoreApplication app(argc, argv);
    const QStringList args = app.arguments();
    if (args.size() != 6)
        return 2;
    const korvel::ParsedAddress address = korvel::parseRegisterAddress(args[1]);
    if (!address) {
        std::fprintf(stderr, "%s\n", qPrintable(address.fault));
        return 2;
    }
    const QString station = args[2];
    const int count = args[3].toInt();
    korvel::RegisterServer server(*address, args[4]);
    const korvel::RegisterLoad load = server.load();
    if (load.unavailable) {
        std::fprintf(stderr, "%s\n", qPrintable(load.unavailable->text));
        return 1;
    }
    std::printf("ready\n");
    std::fflush(stdout);
    while (!QFileInfo::exists(args[5]))
        QThread::msleep(2);

    int failures = 0;
    for (int i = 1; i <= count; ++i) {
        korvel::RecordFields record;
        record[korvel::RecordDate] = QStringLiteral("13.12.2026");
        record[korvel::RecordTime] = QStringLiteral("10:%1:00").arg(i % 60, 2, 10, QLatin1Char('0'));
        record[korvel::RecordName] = QStringLiteral("%1 №%2").arg(station).arg(i);
        record[korvel::RecordGroup] = QStringLiteral("ХТ-21");
        // A restored regime: 5 up to the 6th attempt, 4 after.
        record[korvel::RecordAttempts] = QString::number(1 + i % 12);
        record[korvel::RecordGrade] = 1 + i % 12 <= 6 ? QStringLiteral("5") : QStringLiteral("4");
        record[korvel::RecordElapsed] = QStringLiteral("0.01.30");
        record[korvel::RecordNote] = QStringLiteral("-");
        korvel::stampRecord(record, station);
        const korvel::RegisterSave save = server.saveMerged(korvel::RegisterChanges{{record}, {}, std::nullopt, {}});
        if (save.failure) {
            std::fprintf(stderr, "%s\n", qPrintable(save.failure->text));
            ++failures;
        }
    }
    const int queued = server.queuedCount();
    if (queued > 0)
        std::fprintf(stderr, "%d records left in the queue\n", queued);
    return failures == 0 && queued == 0 ? 0 : 1;
}
