#include "support/TestMain.h"

class TestIniFile : public QObject {
    Q_OBJECT
private Q_SLOTS:
    void placeholder() {}
};

DAYLOOM_TEST_MAIN(TestIniFile)
#include "TestIniFile.moc"
