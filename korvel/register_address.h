#pragma once

#include <QString>
#include <optional>

// A class register on a PostgreSQL server, named by a connection address
//   postgresql://[user@]host[:port]/dbname[?sslmode=…]
// The host may be a Unix-socket folder written with %2F for each slash, as
// libpq reads it. A password never travels in the address: the server's
// password comes from ~/.pgpass (PGPASSFILE) or is asked for, masked.
namespace korvel {

struct RegisterAddress {
    QString user;   // empty: libpq's default, the system user's name
    QString host;   // a host name, an IP address, or an absolute socket folder
    int port = -1;  // -1: libpq's default, 5432
    QString database;
    QString sslMode;  // empty: libpq's default ("prefer")

    // The address written back, as a user can read it (no secret in it).
    QString text() const;
    // The options QPSQL passes on to libpq (semicolon-separated).
    QString connectOptions() const;
};

// True when the location is meant as an address ("scheme://…"), not a folder.
bool isRegisterAddress(const QString &location);

// An address read from its text, or what is wrong with the text.
struct ParsedAddress {
    std::optional<RegisterAddress> address;
    QString fault;  // Russian, for the user; empty when the address was read

    explicit operator bool() const { return address.has_value(); }
    const RegisterAddress &operator*() const { return *address; }
    const RegisterAddress *operator->() const { return &*address; }
};

// Reads an address strictly.
ParsedAddress parseRegisterAddress(const QString &location);

}  // namespace korvel
