#pragma once

#include <QByteArray>
#include <QByteArrayView>
#include <QString>
#include <optional>

// Windows-1251, the Cyrillic code page of the systems the trainer was made for.
// Kept as a table so that reading old results files does not depend on the
// codecs a particular Qt build carries.
namespace korvel::cp1251 {

QString decode(QByteArrayView bytes);
// nullopt when the text holds a character the code page cannot represent.
std::optional<QByteArray> encode(const QString &text);

}  // namespace korvel::cp1251
