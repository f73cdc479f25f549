#include "app/base/settings/settings.h"
#include "calls/dial/callpages.h"
#include "calls/dial/dialcallpanel.h"
#include "calls/dial/dialpage.h"
#include "calls/dial/keypadpage.h"
#include "calls/session/sessionitemview.h"
#include "data/calls/sessionmodel.h"
#include "data/calls/callmodel.h"
#include "data/hub/datamanager.h"
#include "data/hub/globalaccess.h"
#include "ui/pages/page/pagefactory.h"

#include "../support/testmain.h"

#include <QLineEdit>
#include <QtTest>

class tst_DialPage : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase() { Settings::setDefaultProfileKey(QStringLiteral("alice/pbx1")); }

    void factoryBuildsBoth()
    {
        registerCallPages();
        PageFactory factory;
        std::unique_ptr<Page> dial(factory.createPage(PageType::Dial));
        std::unique_ptr<Page> keypad(factory.createPage(PageType::Keypad));
        QVERIFY(qobject_cast<DialPage *>(dial.get()));
        QVERIFY(qobject_cast<KeypadPage *>(keypad.get()));
        QCOMPARE(dial->type(), PageType::Dial);
        QCOMPARE(keypad->type(), PageType::Keypad);
    }

    // The dialler as a user sees it: saved for a look, checked loosely.
    void screenshot()
    {
        DataManager hub(nullptr, nullptr);
        DialPage page;
        page.setDataManager(&hub);
        page.resize(360, 600);
        page.show();
        QVERIFY(QTest::qWaitForWindowExposed(&page));
        const QImage image = page.grab().toImage();
        QVERIFY(image.save(QCoreApplication::applicationDirPath() + QStringLiteral("/dialpage.png")));
        QCOMPARE(image.size(), QSize(360, 600));
        QSet<QRgb> colours;
        for (int y = 0; y < image.height(); y += 7)
            for (int x = 0; x < image.width(); x += 7)
                colours.insert(image.pixel(x, y));
        QVERIFY(colours.size() > 2);
        QVERIFY(page.findChild<QLineEdit *>(QStringLiteral("Number"))->isVisible());
        for (const char *name : {"Call", "keypadButton5", "keypadButton#"}) {
            QWidget *widget = nullptr;
            for (QWidget *candidate : page.findChildren<QWidget *>(QLatin1String(name)))
                widget = candidate->isVisible() ? candidate : widget;
            QVERIFY2(widget && widget->isVisible(), name);
            QVERIFY2(page.rect().contains(widget->mapTo(&page, widget->rect().center())), name);
        }
    }

    // Restoring empties the field while no call is current and leaves the
    // call controls alone during a call.
    void restore()
    {
        DataManager hub(nullptr, nullptr);
        auto *calls = qobject_cast<CallModel *>(ModelGlobalAccess::model(ModelType::Call));
        DialPage page;
        page.setDataManager(&hub);
        auto *number = page.findChild<QLineEdit *>(QStringLiteral("Number"));
        QVERIFY(number);
        number->setText(QStringLiteral("201"));
        page.restore();
        QCOMPARE(number->text(), QString());

        CallInfo call;
        call.id = QStringLiteral("c1");
        call.direction = CallDirection::Outgoing;
        call.state = CallState::Started;
        call.partyNumber = QStringLiteral("202");
        calls->addItem(call);
        QVERIFY(page.panel()->itemIndex().isValid());
        page.restore();
        QVERIFY(page.panel()->itemIndex().isValid());
    }

    // The list of the current sessions sits above the dial call panel and
    // shows the session model with the rows' chat control.
    void sessionListAbovePanel()
    {
        DataManager hub(nullptr, nullptr);
        auto *calls = qobject_cast<CallModel *>(ModelGlobalAccess::model(ModelType::Call));
        DialPage page;
        page.setDataManager(&hub);
        SessionItemView *list = page.sessionList();
        QVERIFY(list);
        QVERIFY(list->isChatButtonAvailable());
        QCOMPARE(list->proxyModel()->sourceModel(), ModelGlobalAccess::model(ModelType::Session));
        page.resize(360, 600);
        page.show();
        QVERIFY(QTest::qWaitForWindowExposed(&page));
        QVERIFY(list->mapTo(&page, QPoint(0, list->height())).y() <= page.panel()->mapTo(&page, QPoint()).y());

        CallInfo call;
        call.id = QStringLiteral("s1");
        call.direction = CallDirection::Incoming;
        call.state = CallState::Ringing;
        call.partyNumber = QStringLiteral("203");
        calls->addItem(call);
        QCOMPARE(list->model()->rowCount(), 1);
        QCOMPARE(list->model()->index(0, 0).data().toString(), QStringLiteral("s1"));
        calls->removeItem(QStringLiteral("s1"));
    }

    // Activating a call row makes it the call the panel follows; the list's
    // current row follows the panel's call.
    void activatedRowBecomesThePanelsCall()
    {
        DataManager hub(nullptr, nullptr);
        auto *calls = qobject_cast<CallModel *>(ModelGlobalAccess::model(ModelType::Call));
        DialPage page;
        page.setDataManager(&hub);
        SessionItemView *list = page.sessionList();
        for (const char *id : {"a1", "b1"}) {
            CallInfo call;
            call.id = QLatin1String(id);
            call.direction = CallDirection::Incoming;
            call.state = CallState::Connected;
            call.partyNumber = QStringLiteral("204");
            calls->addItem(call);
        }
        auto rowOf = [list](const QString &id) {
            for (int row = 0; row < list->model()->rowCount(); ++row) {
                if (list->model()->index(row, 0).data().toString() == id)
                    return list->model()->index(row, 1);
            }
            return QModelIndex();
        };
        auto panelCall = [&page] { return page.panel()->itemIndex().siblingAtColumn(0).data().toString(); };
        list->activate(rowOf(QStringLiteral("b1")));
        QCOMPARE(panelCall(), QStringLiteral("b1"));
        QTRY_COMPARE(list->currentIndex(), rowOf(QStringLiteral("b1")));

        list->activate(rowOf(QStringLiteral("a1")));
        QCOMPARE(panelCall(), QStringLiteral("a1"));
        QTRY_COMPARE(list->currentIndex(), rowOf(QStringLiteral("a1")));
        calls->removeItem(QStringLiteral("a1"));
        calls->removeItem(QStringLiteral("b1"));
    }
};

VESTO_TEST_MAIN(tst_DialPage)
#include "tst_dialpage.moc"
