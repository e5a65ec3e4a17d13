/*
 * Tests NimbrelPreferenceDialog, which offers a city box and a match list built from nimbrel.dat
 * and an icon-set box filled from the subdirectories of weathericons. It also checks what accept
 * and reject leave in the saved "nimbrel" settings. initTestCase writes a city list and two icon
 * directories into a temporary directory, and init deletes the saved settings file before each
 * test so no test sees another's save.
 */
#include <QApplication>

#include "nimbrel/NimbrelPreferenceDialog.h"
#include "common/PluginSettings.h"
#include "support/Files.h"
#include "support/TestMain.h"

#include <QComboBox>
#include <QLabel>
#include <QListWidget>
#include <QMessageBox>
#include <QTimer>
#include <QToolButton>

namespace {

const QString Weather = QStringLiteral("Weather");

// Gives the texts of the box entries in order, so whole lists can be compared at once.
QStringList items(const QComboBox* box) {
    QStringList texts;
    for (int i = 0; i < box->count(); ++i)
        texts << box->itemText(i);
    return texts;
}

QStringList items(const QListWidget* list) {
    QStringList texts;
    for (int i = 0; i < list->count(); ++i)
        texts << list->item(i)->text();
    return texts;
}

} // namespace

class TestNimbrelDialog : public QObject {
    Q_OBJECT
private Q_SLOTS:
    void initTestCase() {
        QVERIFY(m_dir.isValid());
        const QString dir = m_dir.path() + u'/';
        // 92 and 1429 are predefined cities; the others are not.
        QVERIFY(testsupport::writeFile(dir + "nimbrel.dat", QStringLiteral("[CityList]\n"
                                                                           "1429=上海\n"
                                                                           "2201=唐山\n"
                                                                           "92=北京\n"
                                                                           "2202=北京西郊\n"
                                                                           "2203=Lhasa\n")
                                                                .toUtf8()));
        // The icon-set box lists these directory names, and Dashboard is selected when no Skin is
        // saved.
        QVERIFY(QDir().mkpath(dir + "weathericons/Dashboard"));
        QVERIFY(QDir().mkpath(dir + "weathericons/Mono"));
    }

    void init() { QFile::remove(PluginSettings::pathFor(QStringLiteral("nimbrel"))); }

    void opensWithTheCurrentCity_data() {
        QTest::addColumn<QString>("city");
        QTest::addColumn<QStringList>("entries");
        QTest::addColumn<QString>("current");
        // The box holds 北京 then 上海 even though 1429 comes first in the file, so predefined order
        // wins. Any other current city is added after them, and an unknown code adds an empty
        // entry.
        QTest::newRow("default city") << QString() << QStringList{"北京", "上海"} << "北京";
        QTest::newRow("predefined city") << "1429" << QStringList{"北京", "上海"} << "上海";
        QTest::newRow("other city added without code") << "2201" << QStringList{"北京", "上海", "唐山"} << "唐山";
        QTest::newRow("unknown city") << "9999" << QStringList{"北京", "上海", ""} << "";
    }
    void opensWithTheCurrentCity() {
        QFETCH(QString, city);
        QFETCH(QStringList, entries);
        QFETCH(QString, current);
        PluginSettings settings(QStringLiteral("nimbrel"));
        if (!city.isEmpty())
            settings.setValue(Weather, QStringLiteral("City"), city);
        NimbrelPreferenceDialog dialog(m_dir.path() + u'/', settings);
        QCOMPARE(items(dialog.cityBox()), entries);
        QCOMPARE(dialog.cityBox()->currentText(), current);
        // Showing the current city is not a choice, so no code is chosen yet.
        QCOMPARE(dialog.chosenCode(), -1);
        QCOMPARE(dialog.cityLabel()->text(), QStringLiteral("Select or input your location (In Chinese)"));
        QCOMPARE(items(dialog.iconSetBox()), (QStringList{"Dashboard", "Mono"}));
        QCOMPARE(dialog.iconSetBox()->currentText(), QStringLiteral("Dashboard"));
    }

    void choosingAndTyping() {
        PluginSettings settings(QStringLiteral("nimbrel"));
        NimbrelPreferenceDialog dialog(m_dir.path() + u'/', settings);
        // The match list starts from the box text 北京 and lists every name containing it.
        QCOMPARE(items(dialog.matchList()), (QStringList{"北京", "北京西郊"}));

        // Picking an entry of the box shows it with its code.
        Q_EMIT dialog.cityBox()->activated(1);
        QCOMPARE(dialog.chosenCode(), 1429);
        QCOMPARE(dialog.cityLabel()->text(), QStringLiteral("上海 [01429]"));
        QCOMPARE(items(dialog.matchList()), QStringList{"上海"});

        // Typing forgets the choice and lists what contains the text, in any case.
        dialog.cityBox()->setEditText(QStringLiteral("lh"));
        QCOMPARE(dialog.chosenCode(), -1);
        QCOMPARE(items(dialog.matchList()), QStringList{"Lhasa"});

        // Selecting a match sets the code, the box text and the label together.
        dialog.matchList()->item(0)->setSelected(true);
        QCOMPARE(dialog.chosenCode(), 2203);
        QCOMPARE(dialog.cityBox()->currentText(), QStringLiteral("Lhasa"));
        QCOMPARE(dialog.cityLabel()->text(), QStringLiteral("Lhasa [02203]"));
    }

    void okWrites_data() {
        QTest::addColumn<QString>("typed");
        QTest::addColumn<QString>("iconSet");
        QTest::addColumn<QString>("city");
        // When no entry is chosen, OK resolves the typed text. An exact name beats a longer one
        // containing it, otherwise the first match wins, and an empty box keeps the saved city.
        QTest::newRow("typed city, first match") << "唐"
                                                 << "Mono"
                                                 << "2201";
        QTest::newRow("typed name wins over a longer one") << "北京"
                                                           << "Dashboard"
                                                           << "92";
        QTest::newRow("empty box keeps the city") << ""
                                                  << "Dashboard"
                                                  << "1429";
    }
    void okWrites() {
        QFETCH(QString, typed);
        QFETCH(QString, iconSet);
        QFETCH(QString, city);
        {
            PluginSettings before(QStringLiteral("nimbrel"));
            before.setValue(Weather, QStringLiteral("City"), QStringLiteral("1429"));
            QVERIFY(before.save());
        }
        PluginSettings settings(QStringLiteral("nimbrel"));
        NimbrelPreferenceDialog dialog(m_dir.path() + u'/', settings);
        dialog.cityBox()->setEditText(typed);
        dialog.iconSetBox()->setCurrentText(iconSet);
        dialog.accept();
        QCOMPARE(dialog.result(), int(QDialog::Accepted));
        // A fresh object reads the file back, so this checks what accept saved, not the dialog's
        // copy.
        const PluginSettings saved(QStringLiteral("nimbrel"));
        QCOMPARE(saved.value(Weather, QStringLiteral("City")), city);
        QCOMPARE(saved.value(Weather, QStringLiteral("Skin")), iconSet);
    }

    void unknownCityIsRefused() {
        PluginSettings settings(QStringLiteral("nimbrel"));
        NimbrelPreferenceDialog dialog(m_dir.path() + u'/', settings);
        dialog.cityBox()->setEditText(QStringLiteral("Atlantis"));
        QString message;
        // A zero timer fires once the message box's own event loop is running, reads its text and
        // closes it. Without it, accept would block on the modal box.
        QTimer::singleShot(0, [&] {
            if (auto* box = qobject_cast<QMessageBox*>(QApplication::activeModalWidget())) {
                message = box->text();
                box->accept();
            }
        });
        dialog.accept();
        QCOMPARE(message, QStringLiteral("Location \"Atlantis\" is not supported by this plugin."));
        QCOMPARE(dialog.result(), int(QDialog::Rejected));
        // A refused name leaves the dialog rejected and writes no settings file.
        QVERIFY(!QFile::exists(PluginSettings::pathFor(QStringLiteral("nimbrel"))));
    }

    void cancelWritesNothing() {
        PluginSettings settings(QStringLiteral("nimbrel"));
        NimbrelPreferenceDialog dialog(m_dir.path() + u'/', settings);
        dialog.cityBox()->setEditText(QStringLiteral("唐山"));
        // A valid typed city is still dropped on reject, and no file appears.
        dialog.reject();
        QVERIFY(!QFile::exists(PluginSettings::pathFor(QStringLiteral("nimbrel"))));
    }

private:
    QTemporaryDir m_dir;
};

DAYLOOM_TEST_MAIN_WITH(QApplication, TestNimbrelDialog)
#include "TestNimbrelDialog.moc"
