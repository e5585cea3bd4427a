#pragma once

#include <QApplication>
#include <QSettings>
#include <QTemporaryDir>
#include <QTest>

#include <cstdlib>

// Runs a QtTest class offscreen with a private runtime folder and private settings, so that the tests
// never read or write the settings, or the saved layouts and templates, of the person running them.
#define MW_GUI_TEST_MAIN(TestClass)                                                                          \
    int main(int argc, char** argv) {                                                                        \
        QTemporaryDir runtime;                                                                               \
        QFile::setPermissions(runtime.path(),                                                                \
                              QFileDevice::ReadOwner | QFileDevice::WriteOwner | QFileDevice::ExeOwner);     \
        setenv("XDG_RUNTIME_DIR", runtime.path().toLocal8Bit().constData(), 1);                              \
        setenv("XDG_CONFIG_HOME", runtime.path().toLocal8Bit().constData(), 1);                              \
        setenv("XDG_DATA_HOME", runtime.path().toLocal8Bit().constData(), 1);                                \
        if (!getenv("QT_QPA_PLATFORM"))                                                                      \
            setenv("QT_QPA_PLATFORM", "offscreen", 1);                                                       \
        QApplication app(argc, argv);                                                                        \
        QSettings::setPath(QSettings::NativeFormat, QSettings::UserScope, runtime.path());                   \
        TestClass test;                                                                                      \
        return QTest::qExec(&test, argc, argv);                                                              \
    }
