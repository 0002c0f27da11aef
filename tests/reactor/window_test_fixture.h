#pragma once

#include "reactor/window.h"
#include "support/dialog_answerer.h"

#include <QAbstractButton>
#include <QLabel>
#include <QLineEdit>
#include <QLocale>
#include <QPlainTextEdit>
#include <gtest/gtest.h>

// A freshly opened reactor window, driven through its controls as a student
// would drive it.
class ReactorWindow : public ::testing::Test {
protected:
    ReactorWindow() { form.show(); }

    template <class T = QWidget>
    T *ctl(const QString &name)
    {
        T *w = form.findChild<T *>(name);
        EXPECT_NE(w, nullptr) << name.toStdString();
        return w;
    }
    void click(const QString &name) { ctl<QAbstractButton>(name)->click(); }
    void type(const QString &field, const QString &text) { ctl<QLineEdit>(field)->setText(text); }
    QString caption(const QString &label) { return ctl<QLabel>(label)->text(); }
    QString table() { return ctl<QPlainTextEdit>(QStringLiteral("Text28"))->toPlainText(); }
    bool shown(const QString &name) { return ctl(name)->isVisibleTo(&form); }
    bool resultsShown() { return ctl(QStringLiteral("Frame9"))->isVisible(); }

    reactor::Form2 form;
};

// The window opened in the locale it is made for (decimal comma).
struct RussianLocaleScope {
    RussianLocaleScope() { QLocale::setDefault(QLocale(QLocale::Russian, QLocale::Russia)); }
    ~RussianLocaleScope() { QLocale::setDefault(saved); }
    QLocale saved;
};

class RussianReactorWindow : private RussianLocaleScope, public ReactorWindow {};
