// The strip of call panels at the top of a page: hidden while empty, one
// fixed monitored panel above a stack of regular ones.

#include "calls/extendedcallpagewidget.h"
#include "ui/widgets/stackedwidget.h"

#include "support/testmain.h"

#include <QBoxLayout>
#include <QtTest>

class TestExtendedCallPageWidget : public QObject
{
    Q_OBJECT

private slots:
    void panels()
    {
        QWidget page;
        auto *strip = new ExtendedCallPageWidget(&page);
        page.show();
        QVERIFY(!strip->isVisible());
        strip->pushWidget(CallPanelType::Regular, nullptr);
        QVERIFY(!strip->isVisible());

        QWidget regular;
        strip->pushWidget(CallPanelType::Regular, &regular);
        QVERIFY(strip->isVisible());
        QCOMPARE(strip->stack()->topWidget(), &regular);

        QWidget monitored;
        QWidget second;
        strip->pushWidget(CallPanelType::Monitored, &monitored);
        strip->pushWidget(CallPanelType::Monitored, &second); // The first stays.
        QCOMPARE(strip->monitoredWidget(), &monitored);
        QCOMPARE(strip->layout()->indexOf(&monitored), 0);
        QCOMPARE(strip->layout()->indexOf(&second), -1);

        strip->popWidget(CallPanelType::Regular, &regular);
        QCOMPARE(strip->stack()->count(), 0);
        QVERIFY(strip->isVisible()); // The monitored panel is still there.
        strip->popWidget(CallPanelType::Monitored, &second); // Not the fixed panel: nothing changes.
        QCOMPARE(strip->monitoredWidget(), &monitored);
        strip->removeWidget(CallPanelType::Monitored, &monitored);
        QCOMPARE(strip->monitoredWidget(), nullptr);
        QCOMPARE(strip->layout()->indexOf(&monitored), -1);
        QVERIFY(!strip->isVisible());
    }
};

VESTO_TEST_MAIN(TestExtendedCallPageWidget)
#include "tst_extendedcallpagewidget.moc"
