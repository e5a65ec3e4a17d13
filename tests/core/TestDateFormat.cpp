#include "support/TestMain.h"

class TestDateFormat : public QObject {
    Q_OBJECT
private Q_SLOTS:
    void placeholder() {}
};

DAYLOOM_TEST_MAIN(TestDateFormat)
#include "TestDateFormat.moc"
