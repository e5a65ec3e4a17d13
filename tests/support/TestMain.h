/*
 * Gives each test executable an isolated home. TemporaryHome creates a temporary folder, points
 * HOME and the XDG config, data, cache and runtime variables at subfolders of it, and sets the
 * default locale to US English. The DAYLOOM_TEST_MAIN macros construct that object first in main,
 * before the application object and the test class, so any code that reads these variables at
 * startup sees the temporary paths. The object lives until main returns, and QTemporaryDir removes
 * the folder when it is destroyed.
 */
#pragma once

#include <QCoreApplication>
#include <QLocale>
#include <QTemporaryDir>
#include <QTest>

#include <cstdlib>

namespace testsupport {

// Points HOME and the XDG folders at a fresh temporary folder, so no test touches the real
// user's files, and pins the default locale to en_US.
class TemporaryHome {
public:
    TemporaryHome() {
        // m_dir is a member, so it is constructed before this body runs and its path already
        // exists here. Of the subfolders, only runtime is created.
        const QByteArray root = m_dir.path().toUtf8();
        setenv("HOME", root.constData(), 1);
        setenv("XDG_CONFIG_HOME", (root + "/config").constData(), 1);
        setenv("XDG_DATA_HOME", (root + "/data").constData(), 1);
        setenv("XDG_CACHE_HOME", (root + "/cache").constData(), 1);
        setenv("XDG_RUNTIME_DIR", (root + "/runtime").constData(), 1);
        // The runtime folder is made now and restricted to its owner, because Qt warns when the
        // XDG runtime directory has wider permissions or is missing.
        QDir().mkpath(m_dir.path() + QStringLiteral("/runtime"));
        QFile::setPermissions(m_dir.path() + QStringLiteral("/runtime"),
                              QFileDevice::ReadOwner | QFileDevice::WriteOwner | QFileDevice::ExeOwner);
        // Unset so that a value in the surrounding shell does not carry over into the tests.
        unsetenv("DAYLOOM_TRACE");
        QLocale::setDefault(QLocale(QLocale::English, QLocale::UnitedStates));
    }
    QString path() const { return m_dir.path(); }

private:
    QTemporaryDir m_dir;
};

} // namespace testsupport

// Replaces QTEST_GUILESS_MAIN: the temporary home exists before Qt reads any environment.
#define DAYLOOM_TEST_MAIN(TestClass)                                                                                   \
    int main(int argc, char** argv) {                                                                                  \
        testsupport::TemporaryHome home;                                                                               \
        QCoreApplication app(argc, argv);                                                                              \
        TestClass test;                                                                                                \
        QTEST_SET_MAIN_SOURCE_PATH                                                                                     \
        return QTest::qExec(&test, argc, argv);                                                                        \
    }

// The same for tests that need a QGuiApplication or QApplication (include its header first).
#define DAYLOOM_TEST_MAIN_WITH(Application, TestClass)                                                                \
    int main(int argc, char** argv) {                                                                                  \
        testsupport::TemporaryHome home;                                                                               \
        Application app(argc, argv);                                                                                   \
        TestClass test;                                                                                                \
        QTEST_SET_MAIN_SOURCE_PATH                                                                                     \
        return QTest::qExec(&test, argc, argv);                                                                        \
    }
