/*
 * Picks the console language from the environment and holds every console text as a pair of UTF-8
 * strings, English and Russian. languageOf reads the locale from LC_ALL, LC_MESSAGES and LANG in
 * that order, and treats an empty, C or POSIX locale as English. Otherwise the colon-separated
 * LANGUAGE list decides, and the locale itself is the fallback. Callers take each Text's string
 * with in(), and listedQtOptions exposes the fixed table of Qt options.
 */
#include "common/command_line_texts.h"

#include <QStringList>
#include <array>
#include <optional>

namespace common::help {

namespace {

// "ru", "ru_RU", "ru_RU.UTF-8", "ru@…" name Russian; "rue" (Rusyn) does not.
bool namesLanguage(const QString &locale, const char *code)
{
    // Keeps the part before the first '_', then before '.', then before '@': "ru_RU.UTF-8" gives
    // "ru". The comparison is therefore against the bare language code, so "rue" stays distinct.
    const QString language =
        locale.section(QLatin1Char('_'), 0, 0).section(QLatin1Char('.'), 0, 0).section(QLatin1Char('@'), 0, 0);
    return language == QLatin1String(code);
}

// Only Russian and English are recognised; any other language yields nullopt, so the caller can
// move on to its next candidate.
std::optional<Language> languageOfLocale(const QString &locale)
{
    if (namesLanguage(locale, "ru"))
        return Language::Russian;
    if (namesLanguage(locale, "en"))
        return Language::English;
    return std::nullopt;
}

// A locale that is empty, "C", "POSIX", or starts with "C." such as "C.UTF-8" means no language
// was chosen.
bool isPlainCLocale(const QString &locale)
{
    return locale.isEmpty() || locale == QLatin1String("C") || locale == QLatin1String("POSIX") ||
           locale.startsWith(QLatin1String("C."));
}

// Each entry holds the option name without dashes, the placeholder for its value, and its
// description; the last two are in both languages.
const std::array kQtOptions{
    QtOption{"platform",
             {"name", "имя"},
             {"The window system: xcb (X11), wayland, offscreen (no window shown).",
              "Оконная система: xcb (X11), wayland, offscreen (окно не показывается)."}},
    QtOption{"display",
             {"display", "дисплей"},
             {"The X server to show the window on, e.g. :0.", "Сервер X, на котором показать окно, например :0."}},
    QtOption{"style", {"style", "стиль"}, {"The widget style, e.g. fusion.", "Стиль элементов окна, например fusion."}},
    QtOption{
        "stylesheet", {"file", "файл"}, {"A Qt style sheet to apply to the window.", "Таблица стилей Qt для окна."}},
    QtOption{"platformtheme",
             {"name", "имя"},
             {"The desktop theme for dialogs and icons, e.g. gtk3 or kde.",
              "Тема рабочего стола для диалогов и значков, например gtk3 или kde."}},
};

}  // namespace

Language languageOf(const QProcessEnvironment &environment)
{
    QString locale;
    // The first non-empty variable wins; if all three are empty, locale stays empty and counts as
    // the plain C locale below.
    for (const char *variable : {"LC_ALL", "LC_MESSAGES", "LANG"}) {
        locale = environment.value(QString::fromLatin1(variable));
        if (!locale.isEmpty())
            break;
    }
    // Checked before LANGUAGE, so a C or POSIX locale overrides whatever the LANGUAGE list says.
    if (isPlainCLocale(locale))
        return Language::English;
    // LANGUAGE is a list of preferences; the first one we have a text for wins.
    const QStringList preferences = environment.value(QStringLiteral("LANGUAGE")).split(QLatin1Char(':'));
    // An unset LANGUAGE splits into one empty string, which names no language, so the loop falls
    // through. Example: "de:ru:en" gives Russian at "ru", after skipping "de".
    for (const QString &preference : preferences) {
        if (const auto language = languageOfLocale(preference))
            return *language;
    }
    // With no usable preference the locale itself decides; a locale naming another language, such
    // as "de_DE", ends as English.
    return languageOfLocale(locale).value_or(Language::English);
}

QString Text::in(Language language) const
{
    // Any value other than Russian selects the English text; both strings are decoded as UTF-8.
    return QString::fromUtf8(language == Language::Russian ? russian : english);
}

const Text kReactorDescription{
    "Reactors: ideal plug-flow and mixing reactors - conversion, yield, selectivity and temperature.",
    "Реакторы — идеальные реакторы вытеснения и смешения: степень превращения, выход, селективность и "
    "температура."};
const Text kSo2Description{
    "SO2 oxidation: catalytic oxidation of SO2 to SO3 - equilibrium, reaction rate, optimal temperatures, "
    "a catalyst bed and multi-bed converters.",
    "Окисление SO2 — каталитическое окисление SO2 в SO3: равновесие, скорость, оптимальные температуры, слой "
    "катализатора и многослойные контактные аппараты."};
const Text kKorvelDescription{
    "UKL-0.73 trainer: an operator trainer for a nitric acid plant, with a register of results.",
    "Тренажер УКЛ-0,73 — тренажер оператора производства азотной кислоты с журналом итогов."};

const Text kRegisterValueName{"folder|address", "папка|адрес"};
const Text kRegisterDescription{
    "The folder of the register of results (the file ITOG), e.g. a folder the class shares, or the class "
    "register on the server postgresql://[user@]host[:port]/dbname; it wins over the instructor's choice.",
    "Папка журнала итогов (файл ITOG), например общая папка группы, или журнал группы на сервере "
    "postgresql://[пользователь@]сервер[:порт]/база; главнее выбора инструктора."};
const Text kInitRegisterValueName{"address", "адрес"};
const Text kInitRegisterDescription{
    "Creates or updates the class register on the PostgreSQL server at postgresql://[user@]host[:port]/dbname "
    "and the roles korvel_trainee and korvel_instructor; no window opens. The password is read from "
    "~/.pgpass or asked for.",
    "Создаёт или обновляет журнал группы на сервере PostgreSQL по адресу "
    "postgresql://[пользователь@]сервер[:порт]/база и роли korvel_trainee и korvel_instructor; окно не "
    "открывается. Пароль берётся из ~/.pgpass или спрашивается."};

const Text kUsage{"Usage: %1 [options]", "Использование: %1 [параметры]"};
const Text kOptionsHeading{"Options:", "Параметры:"};
const Text kQtOptionsHeading{"Qt options:", "Параметры Qt:"};
const Text kHelpOption{"Show this help and exit.", "Показать эту справку и выйти."};
const Text kVersionOption{"Show the version and exit.", "Показать версию и выйти."};
const Text kUnknownOption{"unknown option '%1'.", "неизвестный параметр «%1»."};
const Text kExtraArgument{"unexpected argument '%1'.", "лишний аргумент «%1»."};
const Text kEmptyValue{"the option --%1 has an empty value.", "у параметра --%1 пустое значение."};
const Text kSeeHelp{"Help: %1 --help", "Справка: %1 --help"};
const Text kVersionNotice{"Copyright (C) %1 %2\n"
                          "License GPLv3+: GNU GPL version 3 or later <https://gnu.org/licenses/gpl.html>.\n"
                          "This is free software: you are free to change and redistribute it.\n"
                          "There is NO WARRANTY, to the extent permitted by law.",
                          "Copyright (C) %1 %2\n"
                          "Лицензия GPLv3+: GNU GPL версии 3 или более поздней <https://gnu.org/licenses/gpl.html>.\n"
                          "Это свободная программа: её можно изменять и распространять.\n"
                          "Гарантий НЕТ в пределах, допускаемых законом."};

// The span views a namespace-scope array, so it stays valid for the whole run of the program.
std::span<const QtOption> listedQtOptions() { return kQtOptions; }

}  // namespace common::help
