/*
 * Gives each SO2 window test its own Form1 and a lookup by object name that records a test
 * failure, rather than aborting, when a widget is missing.
 */
#pragma once

#include "so2/window.h"

#include <QLocale>
#include <QString>
#include <QWidget>
#include <gtest/gtest.h>

namespace so2::testing {

// The window in the Russian locale, as students use it.
class WindowTest : public ::testing::Test {
protected:
    WindowTest() { QLocale::setDefault(QLocale(QLocale::Russian, QLocale::Russia)); }
    // Resets to the C locale after each test, so the Russian number format does not carry into
    // later tests.
    ~WindowTest() override { QLocale::setDefault(QLocale::c()); }

    template <class T = QWidget>
    T *get(const QString &name)
    {
        T *w = form.findChild<T *>(name);
        EXPECT_NE(w, nullptr) << name.toStdString();
        return w;
    }
    bool shown(const QString &name) { return get(name)->isVisibleTo(&form); }

    Form1 form;
};

}  // namespace so2::testing
