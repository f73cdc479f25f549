#include "calls/dial/dialkeypad.h"
#include "calls/dial/keypadpage.h"
#include "data/calls/callbridge.h"
#include "ui/widgets/textlabel.h"

#include "../support/testmain.h"

#include <QSignalSpy>
#include <QtTest>

class tst_KeypadPage : public QObject
{
    Q_OBJECT

private slots:
    void keysSendDtmf()
    {
        KeypadPage page;
        page.setData(QStringLiteral("c7"));
        QCOMPARE(page.data().toString(), QStringLiteral("c7"));
        QSignalSpy spy(CallBridge::instance(), &CallBridge::sendDtmfRequested);
        for (Qt::Key key : {Qt::Key_1, Qt::Key_NumberSign, Qt::Key_Asterisk})
            page.keypad()->activated(key);
        QCOMPARE(page.digits(), QStringLiteral("1#*"));
        QCOMPARE(spy.count(), 3);
        QCOMPARE(spy.at(0), (QList<QVariant>{QStringLiteral("c7"), 1}));
        QCOMPARE(spy.at(1), (QList<QVariant>{QStringLiteral("c7"), 14}));
        QCOMPARE(spy.at(2), (QList<QVariant>{QStringLiteral("c7"), 15}));
        auto *label = page.findChild<TextLabel *>(QStringLiteral("KeypadPageDescription"));
        QVERIFY(label);
        QCOMPARE(label->text(), QStringLiteral("1#*"));

        page.reset();
        QCOMPARE(page.digits(), QString());
        QCOMPARE(page.data().toString(), QString());
    }

    void withoutCallShowsOnly()
    {
        KeypadPage page;
        QSignalSpy spy(CallBridge::instance(), &CallBridge::sendDtmfRequested);
        page.keypad()->activated(Qt::Key_5);
        QCOMPARE(page.digits(), QStringLiteral("5"));
        QCOMPARE(spy.count(), 0);
    }

    void keyboardAfterShow()
    {
        KeypadPage page;
        page.setData(QStringLiteral("c1"));
        page.show();
        QVERIFY(QTest::qWaitForWindowExposed(&page));
        QApplication::setActiveWindow(&page);
        QTRY_VERIFY(page.keypad()->hasFocus() || page.keypad()->isAncestorOf(QApplication::focusWidget()));
        QSignalSpy spy(CallBridge::instance(), &CallBridge::sendDtmfRequested);
        QTest::keyClick(QApplication::focusWidget(), Qt::Key_9);
        QCOMPARE(spy.count(), 1);
        QCOMPARE(spy.at(0).at(1).toInt(), 9);
    }
};

VESTO_TEST_MAIN(tst_KeypadPage)
#include "tst_keypadpage.moc"
