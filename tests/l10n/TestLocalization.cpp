#include "support/TestMain.h"

class TestLocalization : public QObject {
    Q_OBJECT
private Q_SLOTS:
    void placeholder() {}
};

DAYLOOM_TEST_MAIN(TestLocalization)
#include "TestLocalization.moc"
