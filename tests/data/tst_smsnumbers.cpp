// SMS goes to outside numbers only, unless the PBX routes SMS to every
// number.

#include "app/base/api/apiinfohandler.h"
#include "data/calls/callvalues.h"

#include "support/testmain.h"

#include <QtTest>

class TestSmsNumbers : public QObject
{
    Q_OBJECT

private slots:
    void smsNumbers_data()
    {
        QTest::addColumn<bool>("allNumbers");
        QTest::addColumn<QString>("number");
        QTest::addColumn<bool>("enabled");
        QTest::newRow("extension, outside only") << false << "204" << false;
        QTest::newRow("outside number") << false << "+1 555 0109" << true;
        QTest::newRow("extension, all numbers") << true << "204" << true;
        QTest::newRow("no number") << true << "front desk" << false;
    }

    void smsNumbers()
    {
        QFETCH(bool, allNumbers);
        QFETCH(QString, number);
        QFETCH(bool, enabled);
        ApiInfoHandler::instance()->setFeature(ApiFeature(43), allNumbers);
        QCOMPARE(PhoneNumberTools::isSmsToNumberEnabled(number), enabled);
    }
};

VESTO_TEST_MAIN(TestSmsNumbers)
#include "tst_smsnumbers.moc"
