/*
 * Applies one copy's register changes to the register as stored at that moment, matching records
 * by the contents of their fields.
 */
#include "korvel/register_backend.h"

#include <QHash>

namespace korvel {

namespace {

// Records are told apart by all their fields; the separator cannot occur in
// a stored field (control characters are never written).
QString identity(const RecordFields &record)
{
    QString key;
    // Every field from date to the raw line is joined with a 0x1F separator; the id in field 0 is
    // left out, and the station is kept.
    for (int field = RecordDate; field <= RecordRawLine; ++field) {
        key += record[std::size_t(field)];
        key += u'\x1f';
    }
    return key;
}

}  // namespace

RegisterData mergeChanges(RegisterData stored, const RegisterChanges &changes)
{
    if (!changes.removed.isEmpty() || !changes.replaced.isEmpty()) {
        QHash<QString, int> toRemove;
        toRemove.reserve(changes.removed.size() + changes.replaced.size());
        // Removed and replaced records are counted together, so two equal removals take away two
        // equal stored records, and a third equal stored record stays.
        for (const QList<RecordFields> *records : {&changes.removed, &changes.replaced})
            for (const RecordFields &record : *records)
                ++toRemove[identity(record)];
        QList<RecordFields> kept;
        kept.reserve(stored.records.size());
        for (RecordFields &record : stored.records) {
            const auto match = toRemove.find(identity(record));
            if (match != toRemove.end() && match.value() > 0)
                --match.value();
            else
                kept.append(std::move(record));
        }
        stored.records = std::move(kept);
    }
    if (!changes.added.isEmpty())
        stored.records = changes.added + stored.records;
    if (changes.passwordItem)
        stored.passwordItem = *changes.passwordItem;
    return stored;
}

}  // namespace korvel
