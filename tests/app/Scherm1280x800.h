#pragma once
// The main of the tests that look at whole screens: the offscreen platform
// gets a screen of 1280 x 800 (scherm-1280x800.json beside this file)
// instead of its 800 x 600, on which the main window would be maximised.

#include <QApplication>
#include <QtTest>

#define ORV_TEST_MAIN_1280X800(Klasse)                                                                            \
    int main(int argc, char **argv)                                                                              \
    {                                                                                                            \
        const QByteArray bron = qgetenv("ORV_SOURCE_DIR");                                                       \
        if (qgetenv("QT_QPA_PLATFORM").startsWith("offscreen") && !bron.isEmpty())                              \
            qputenv("QT_QPA_PLATFORM", "offscreen:configfile=" + bron + "/tests/app/scherm-1280x800.json");     \
        QApplication app(argc, argv);                                                                            \
        Klasse test;                                                                                             \
        QTEST_SET_MAIN_SOURCE_PATH                                                                               \
        return QTest::qExec(&test, argc, argv);                                                                  \
    }
