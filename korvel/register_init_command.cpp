/*
 * Sets up or upgrades the class register's schema on the server named on the command line, and
 * turns the outcome into messages and an exit status. The address is parsed first. The first
 * attempt uses no password. Only when the server's refusal asks for one is a password read from
 * the terminal with echo off and the setup run again. Errors go to stderr and the final report to
 * stdout.
 */
#include "korvel/register_init_command.h"

#include "korvel/register_address.h"
#include "korvel/register_schema.h"

#include <cstdio>
#include <string>
#include <termios.h>
#include <unistd.h>

namespace korvel {

namespace {

void say(std::FILE *stream, const QString &text)
{
    // Converted with toLocal8Bit so the Russian messages come out in the terminal's own encoding.
    std::fputs(text.toLocal8Bit().constData(), stream);
    std::fflush(stream);
}

// A line from the terminal with its echo off; nothing when there is no terminal.
QString secretFromTerminal(const QString &prompt)
{
    // With stdin a pipe or script there is no prompt. The empty result makes the caller report the
    // first failure as it stands.
    if (!isatty(STDIN_FILENO))
        return QString();
    say(stderr, prompt);
    termios saved{};
    tcgetattr(STDIN_FILENO, &saved);
    termios quiet = saved;
    quiet.c_lflag &= ~tcflag_t(ECHO);
    // TCSAFLUSH drops input typed before echo went off, so keys pressed early do not end up in the
    // password.
    tcsetattr(STDIN_FILENO, TCSAFLUSH, &quiet);
    std::string line;
    for (int c = std::getchar(); c != EOF && c != '\n'; c = std::getchar())
        line.push_back(char(c));
    tcsetattr(STDIN_FILENO, TCSAFLUSH, &saved);
    // The user's Enter was not echoed, so the newline is printed here to keep later output off the
    // prompt line.
    say(stderr, QStringLiteral("\n"));
    return QString::fromLocal8Bit(line);
}

}  // namespace

int runInitRegister(const QString &location)
{
    const ParsedAddress address = parseRegisterAddress(location);
    if (!address) {
        say(stderr, QStringLiteral("korvel: адрес «%1» не принят: %2.\n").arg(location, address.fault));
        return 2;
    }
    SchemaInit init = initRegisterSchema(*address, QString());
    if (init.needsPassword) {
        const QString password = secretFromTerminal(
            QStringLiteral("Пароль пользователя %1 для %2: ")
                .arg(address->user.isEmpty() ? QStringLiteral("(по умолчанию)") : address->user, address->text()));
        // An empty answer keeps the first attempt's failure instead of trying again with nothing.
        if (!password.isEmpty())
            init = initRegisterSchema(*address, password);
    }
    if (init.failure) {
        say(stderr, QStringLiteral("korvel: журнал не создан: %1\n").arg(init.failure->text));
        return 1;
    }
    say(stdout, init.report);
    return 0;
}

}  // namespace korvel
