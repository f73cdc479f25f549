#pragma once

// Test entry points that run every test case inside a TemporaryProfile, so
// no test touches the real home folder even by accident. Use them in place of
// QTEST_MAIN and QTEST_GUILESS_MAIN.

#include "temporaryprofile.h"

#include <QtTest>

#define VESTO_TEST_MAIN_WITH_APP(TestObject, AppType)                 \
    int main(int argc, char *argv[])                                   \
    {                                                                  \
        VestoTest::TemporaryProfile vestoTestProfile;                  \
        if (!vestoTestProfile.isValid())                               \
            return 2;                                                  \
        AppType app(argc, argv);                                       \
        app.setAttribute(Qt::AA_Use96Dpi, true);                       \
        TestObject tc;                                                 \
        QTEST_SET_MAIN_SOURCE_PATH                                     \
        return QTest::qExec(&tc, argc, argv);                          \
    }

#if defined(QT_WIDGETS_LIB)
#include <QApplication>
#define VESTO_TEST_MAIN(TestObject) VESTO_TEST_MAIN_WITH_APP(TestObject, QApplication)
#elif defined(QT_GUI_LIB)
#include <QGuiApplication>
#define VESTO_TEST_MAIN(TestObject) VESTO_TEST_MAIN_WITH_APP(TestObject, QGuiApplication)
#else
#define VESTO_TEST_MAIN(TestObject) VESTO_TEST_MAIN_WITH_APP(TestObject, QCoreApplication)
#endif

#define VESTO_TEST_GUILESS_MAIN(TestObject) VESTO_TEST_MAIN_WITH_APP(TestObject, QCoreApplication)
