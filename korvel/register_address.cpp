/*
 * Reads and writes the connection address of a class register kept on a PostgreSQL server.
 * parseRegisterAddress takes the text apart step by step: it cuts off the ?sslmode option first,
 * then the database after the first slash, then an optional user before the last '@', and reads
 * what is left as host and port. Each step removes its part from the shared rest, and the first
 * fault stops the read with a message for the user. RegisterAddress::text writes the parts back in
 * the same form, and connectOptions builds the options string that the QPSQL driver passes on.
 */
#include "korvel/register_address.h"

#include <QRegularExpression>
#include <QUrl>
#include <algorithm>

namespace korvel {

namespace {

const QString kScheme = QStringLiteral("postgresql://");
// The sslmode values libpq knows; readOptions compares exactly, so any other spelling, including a
// different case, is refused.
const QString kSslModes[] = {QStringLiteral("disable"), QStringLiteral("allow"),     QStringLiteral("prefer"),
                             QStringLiteral("require"), QStringLiteral("verify-ca"), QStringLiteral("verify-full")};
// Seconds libpq waits for a server that does not answer: the window waits with it.
constexpr int kConnectTimeoutSeconds = 5;

// Names as PostgreSQL and DNS write them; nothing that could end a quoted
// libpq option (quotes, backslashes, spaces, control characters).
bool plainName(const QString &name, int maxLength)
{
    // The first character may not be a dot or a dash, so names such as "-x" or ".db" are refused;
    // callers pass 63 for users and databases and 253 for hosts.
    static const QRegularExpression allowed(QStringLiteral("^[A-Za-z0-9_][A-Za-z0-9_.\\-]*$"));
    return !name.isEmpty() && name.size() <= maxLength && allowed.match(name).hasMatch();
}

bool socketFolder(const QString &host)
{
    // An absolute path of one or more segments with an optional trailing slash: "/tmp" and
    // "/var/run/postgresql/" pass, while "/" and "/a//b" do not.
    static const QRegularExpression allowed(QStringLiteral("^(/[A-Za-z0-9_.\\-]+)+/?$"));
    return host.size() <= 1024 && allowed.match(host).hasMatch();
}

// %XX decoding; nothing else is decoded (a '+' stays a plus sign).
std::optional<QString> percentDecoded(const QString &text)
{
    // A '%' not followed by two hex digits, as in "a%2" or "%zz", refuses the whole text instead
    // of passing the sign through.
    static const QRegularExpression escape(QStringLiteral("%(?![0-9A-Fa-f]{2})"));
    if (escape.match(text).hasMatch())
        return std::nullopt;
    // The text goes to UTF-8 first so that escaped bytes such as %C3%A9 decode together as one
    // character.
    return QUrl::fromPercentEncoding(text.toUtf8());
}

}  // namespace

QString RegisterAddress::text() const
{
    QString out = kScheme;
    if (!user.isEmpty())
        out += user + u'@';
    // A socket folder has each slash written as %2F, so "/tmp" becomes "%2Ftmp" and the first '/'
    // after the host still marks the database when the text is read back.
    if (host.startsWith(u'/'))
        out += QString(host).replace(u'/', QStringLiteral("%2F"));
    else
        out += host.contains(u':') ? u'[' + host + u']' : host;
    // A port of -1, libpq's default, is left out.
    if (port > 0)
        out += u':' + QString::number(port);
    out += u'/' + database;
    if (!sslMode.isEmpty())
        out += QStringLiteral("?sslmode=") + sslMode;
    return out;
}

QString RegisterAddress::connectOptions() const
{
    // Example: sslmode "require" gives
    // "connect_timeout=5;application_name=korvel;sslmode=require".
    QString options = QStringLiteral("connect_timeout=%1;application_name=korvel").arg(kConnectTimeoutSeconds);
    if (!sslMode.isEmpty())
        options += QStringLiteral(";sslmode=") + sslMode;
    return options;
}

bool isRegisterAddress(const QString &location)
{
    static const QRegularExpression scheme(QStringLiteral("^\\s*[A-Za-z][A-Za-z0-9+.\\-]*://"));
    return scheme.match(location).hasMatch();
}

namespace {

// Each step reads one part of the address; a refusal says why in words.
using Fault = std::optional<QString>;

// "?sslmode=…", the one option allowed; cut off `rest`.
Fault readOptions(QString &rest, RegisterAddress &address)
{
    // Everything after the first '?' is the option text; it is cut off before the database is
    // looked for so that it never becomes part of the database name.
    const qsizetype query = rest.indexOf(u'?');
    if (query < 0)
        return std::nullopt;
    const QString options = rest.mid(query + 1);
    rest.truncate(query);
    // Only one option is accepted: a second option joined by '&', or an option with any other
    // name, is refused.
    if (!options.startsWith(QStringLiteral("sslmode=")) || options.contains(u'&'))
        return QStringLiteral("после «?» допускается только sslmode=…");
    // 8 is the length of "sslmode=", so "sslmode=require" leaves "require".
    address.sslMode = options.mid(8);
    if (std::find(std::begin(kSslModes), std::end(kSslModes), address.sslMode) == std::end(kSslModes))
        return QStringLiteral("неизвестный режим sslmode «%1»").arg(address.sslMode);
    return std::nullopt;
}

// "…/dbname"; leaves the part before the slash in `rest`.
Fault readDatabase(QString &rest, RegisterAddress &address)
{
    // The first slash ends the authority; a socket folder's slashes are still written as %2F at
    // this point, so they cannot be taken for it.
    const qsizetype slash = rest.indexOf(u'/');
    if (slash < 0)
        return QStringLiteral("в адресе нет имени базы данных (…/имя_базы)");
    // An empty database name, as in "host/", fails plainName and is refused.
    const auto database = percentDecoded(rest.mid(slash + 1));
    if (!database || !plainName(*database, 63))
        return QStringLiteral("имя базы данных пусто или содержит недопустимые знаки");
    address.database = *database;
    rest.truncate(slash);
    return std::nullopt;
}

// "user@"; a password after a colon is refused, never read.
Fault readUser(QString &authority, RegisterAddress &address)
{
    // The last '@' splits the user from the host; with no '@', the user stays empty and libpq
    // picks its default.
    const qsizetype at = authority.lastIndexOf(u'@');
    if (at < 0)
        return std::nullopt;
    const QString user = authority.left(at);
    authority = authority.mid(at + 1);
    // The colon is checked before anything is decoded, so "user:secret@host" is refused and
    // address.user is never set.
    if (user.contains(u':'))
        return QStringLiteral("пароль в адресе не допускается: храните его в ~/.pgpass или введите "
                              "по запросу программы");
    const auto decoded = percentDecoded(user);
    if (!decoded || !plainName(*decoded, 63))
        return QStringLiteral("имя пользователя пусто или содержит недопустимые знаки");
    address.user = *decoded;
    return std::nullopt;
}

// "[v6]" or "[v6]:port".
Fault readBracketedHost(const QString &authority, QString &host, QString &port)
{
    const qsizetype close = authority.indexOf(u']');
    if (close < 0)
        return QStringLiteral("не закрыта скобка адреса IPv6");
    // Example: "[::1]:5433" gives host "::1" and port "5433"; "[::1]" gives an empty port, which
    // readPort leaves at -1.
    host = authority.mid(1, close - 1);
    const QString after = authority.mid(close + 1);
    if (!after.isEmpty() && !after.startsWith(u':'))
        return QStringLiteral("после адреса IPv6 ожидается «:порт»");
    port = after.mid(1);
    static const QRegularExpression v6(QStringLiteral("^[0-9A-Fa-f:.]+$"));
    if (!v6.match(host).hasMatch())
        return QStringLiteral("неверный адрес IPv6 «%1»").arg(host);
    if (after.startsWith(u':') && port.isEmpty())
        return QStringLiteral("после «:» не указан порт");
    return std::nullopt;
}

// "host", "host:port", or a socket folder written "%2Fpath".
Fault readPlainHost(const QString &authority, QString &host, QString &port)
{
    host = authority;
    // A plain host takes its port after the first colon; an unbracketed IPv6 address splits at its
    // first colon and then fails the host or port checks.
    if (const qsizetype colon = authority.indexOf(u':'); colon >= 0) {
        host = authority.left(colon);
        port = authority.mid(colon + 1);
        if (port.isEmpty())
            return QStringLiteral("после «:» не указан порт");
    }
    const auto decoded = percentDecoded(host);
    if (!decoded || decoded->isEmpty())
        return QStringLiteral("в адресе не указан сервер");
    host = *decoded;
    // After decoding, a leading slash marks a socket folder, which is checked as a path; any other
    // host must be a plain name of at most 253 characters.
    if (host.startsWith(u'/') ? !socketFolder(host) : !plainName(host, 253))
        return QStringLiteral("имя сервера «%1» содержит недопустимые знаки").arg(host);
    return std::nullopt;
}

Fault readPort(const QString &port, RegisterAddress &address)
{
    if (port.isEmpty())
        return std::nullopt;
    bool number = false;
    // toInt and the digit pattern together refuse signs and spaces; "00080" still reads as 80,
    // while "65536" fails the range.
    const int value = port.toInt(&number);
    static const QRegularExpression digits(QStringLiteral("^[0-9]{1,5}$"));
    if (!number || !digits.match(port).hasMatch() || value < 1 || value > 65535)
        return QStringLiteral("порт «%1» должен быть числом от 1 до 65535").arg(port);
    address.port = value;
    return std::nullopt;
}

Fault readHostAndPort(const QString &authority, RegisterAddress &address)
{
    QString host;
    QString port;
    // A leading '[' selects the IPv6 form; the host is stored only when its part was read without
    // a fault.
    Fault fault = authority.startsWith(u'[') ? readBracketedHost(authority, host, port)
                                             : readPlainHost(authority, host, port);
    if (fault)
        return fault;
    address.host = host;
    return readPort(port, address);
}

}  // namespace

ParsedAddress parseRegisterAddress(const QString &location)
{
    const auto refuse = [](const QString &why) { return ParsedAddress{std::nullopt, why}; };
    // The scheme must open the text exactly, in lower case and with no leading space, unlike in
    // isRegisterAddress.
    if (!location.startsWith(kScheme))
        return refuse(QStringLiteral("адрес журнала должен начинаться с %1").arg(kScheme));
    QString rest = location.mid(kScheme.size());
    RegisterAddress address;
    // The order matters: each reader removes its part from rest, so the option, database and user
    // are gone before host and port are read.
    if (Fault why = readOptions(rest, address))
        return refuse(*why);
    if (Fault why = readDatabase(rest, address))
        return refuse(*why);
    if (Fault why = readUser(rest, address))
        return refuse(*why);
    if (Fault why = readHostAndPort(rest, address))
        return refuse(*why);
    return ParsedAddress{address, QString()};
}

}  // namespace korvel
