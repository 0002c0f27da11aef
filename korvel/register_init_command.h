#pragma once

#include <QString>

namespace korvel {

// "korvel --init-register ADDRESS": creates or migrates the class register
// on the server and says what it did. A password the server wants and
// ~/.pgpass does not hold is read from the terminal without echo. Returns
// the exit status: 0 done, 1 the server refused or could not be reached,
// 2 a damaged address.
int runInitRegister(const QString &location);

}  // namespace korvel
