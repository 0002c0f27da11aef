#pragma once

#include <QByteArray>
#include <QFile>
#include <QProcess>
#include <QString>
#include <QTemporaryDir>
#include <clocale>
#include <cstdlib>
#include <string>

namespace suite_test {

// The C library's number conventions of a system locale, for the scope of a
// test: the Russian user's system writes and reads "0,5" in printf and strtod,
// whatever Qt's own locale says. A locale the system lacks is built from its
// source into a folder of the test's own; empty when neither is possible.
class CLibraryNumbers {
public:
    explicit CLibraryNumbers(const char *locale) : m_saved(std::setlocale(LC_NUMERIC, nullptr))
    {
        if (std::setlocale(LC_NUMERIC, locale))
            return;
        if (!m_folder.isValid() || !qEnvironmentVariableIsEmpty("LOCPATH"))
            return;
        const QString name = QString::fromLatin1(locale);
        const QString source = name.section(u'.', 0, 0);
        const int built = QProcess::execute(
            QStringLiteral("localedef"),
            {QStringLiteral("-i"), source, QStringLiteral("-f"), QStringLiteral("UTF-8"), m_folder.filePath(name)});
        if (built != 0 && built != 1)  // 1: built with warnings
            return;
        qputenv("LOCPATH", QFile::encodeName(m_folder.path()));
        m_setPath = true;
        std::setlocale(LC_NUMERIC, locale);
    }
    ~CLibraryNumbers()
    {
        std::setlocale(LC_NUMERIC, m_saved.c_str());
        if (m_setPath)
            qunsetenv("LOCPATH");
    }
    CLibraryNumbers(const CLibraryNumbers &) = delete;
    CLibraryNumbers &operator=(const CLibraryNumbers &) = delete;

    // The decimal point printf writes now: "." where the locale is missing.
    static std::string point() { return std::localeconv()->decimal_point; }

private:
    std::string m_saved;
    QTemporaryDir m_folder;
    bool m_setPath = false;
};

}  // namespace suite_test
