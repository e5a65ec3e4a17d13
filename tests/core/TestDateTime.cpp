#include "core/DateTime.h"

#include "support/TestMain.h"

class TestDateTime : public QObject {
    Q_OBJECT
private Q_SLOTS:
    void defaultIsDayZero();
};

void TestDateTime::defaultIsDayZero() {
    const DateTime t;
    QVERIFY(t.isValid());
    QCOMPARE(t.year(), 1899);
    QCOMPARE(t.month(), 12);
    QCOMPARE(t.day(), 30);
    QCOMPARE(t.toOleDate(), 0.0);
}

DAYLOOM_TEST_MAIN(TestDateTime)
#include "TestDateTime.moc"
