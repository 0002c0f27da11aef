/*
 * Picks the backend a location names. A folder gets a local results-file store, and a valid
 * address gets a server backend. A damaged address gets the local store in the data folder, along
 * with a notice saying why. Every path sets a backend, so a bad address never leaves the station
 * without a register.
 */
#include "korvel/register_open.h"

#include "korvel/register_address.h"
#include "korvel/register_server.h"
#include "korvel/register_store.h"

namespace korvel {

OpenedRegister openRegister(const QString &location, int passwordIterations, const QString &dataFolder)
{
    OpenedRegister opened;
    if (!isRegisterAddress(location)) {
        opened.backend = std::make_shared<RegisterStore>(location, QString(), passwordIterations);
        return opened;
    }
    // isRegisterAddress only routes the string here, and parsing may still reject it. The trimmed
    // text is parsed, but the notice quotes the location as given.
    const ParsedAddress address = parseRegisterAddress(location.trimmed());
    if (address) {
        opened.backend = std::make_shared<RegisterServer>(*address, dataFolder);
        return opened;
    }
    // Built before the notice so that its location() can name the actual file the results will go
    // to.
    auto local = std::make_shared<RegisterStore>(dataFolder, QString(), passwordIterations);
    opened.fault = common::Notice{
        QStringLiteral("Адрес журнала группы «%1» не принят: %2.\n\nИтоги этой станции хранятся в файле %3. "
                       "Исправьте адрес (параметр --register или «Сервер итогов…» в панели «ИТОГИ»).")
            .arg(location, address.fault, local->location()),
        kResultsRegisterTitle};
    opened.backend = std::move(local);
    return opened;
}

}  // namespace korvel
