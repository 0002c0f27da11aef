#pragma once

#include <QProcessEnvironment>
#include <QString>
#include <span>

// Every text the programs print on the console (--help, --version, a refused
// option), in English and Russian side by side. The windows speak Russian
// whatever the locale; the console follows the user's locale.
namespace common::help {

enum class Language { English, Russian };

// As gettext picks a message catalogue: the first set of LC_ALL, LC_MESSAGES
// and LANG is the locale; unless it is C or POSIX, the list in LANGUAGE
// comes first. Russian for a Russian locale ("ru", "ru_RU.UTF-8", …),
// English for any other.
Language languageOf(const QProcessEnvironment &environment);

// One text in both languages.
struct Text {
    const char *english;
    const char *russian;
    QString in(Language language) const;
};

// A Qt option that QApplication reads, shown under its own heading of --help.
struct QtOption {
    const char *name;
    Text valueName;
    Text description;
};

// The programs' own lines under the usage line.
extern const Text kReactorDescription;
extern const Text kSo2Description;
extern const Text kKorvelDescription;
// korvel's options.
extern const Text kRegisterValueName;
extern const Text kRegisterDescription;
extern const Text kInitRegisterValueName;
extern const Text kInitRegisterDescription;

// What every program says.
extern const Text kUsage;           // "Usage: %1 [options]"
extern const Text kOptionsHeading;  // "Options:"
extern const Text kQtOptionsHeading;
extern const Text kHelpOption;
extern const Text kVersionOption;
extern const Text kUnknownOption;  // %1: the option
extern const Text kExtraArgument;  // %1: the argument
extern const Text kEmptyValue;     // %1: the option
extern const Text kSeeHelp;        // %1: the command
extern const Text kVersionNotice;  // %1: years, %2: holder

// The Qt options worth knowing (the others pass unlisted).
std::span<const QtOption> listedQtOptions();

}  // namespace common::help
