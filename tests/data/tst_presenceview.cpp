// The presence menu, the presence button and the header's presence view.

#include "data/presence/currentuserhandler.h"
#include "data/presence/currentusermanager.h"
#include "data/presence/currentuserrequesthandler.h"
#include "data/presence/widgets/presencemenu.h"
#include "data/presence/widgets/presenceview.h"
#include "ui/widgets/toolbutton.h"

#include "data/hub/analyticseventsink.h"
#include "support/testmain.h"

#include <QLabel>
#include <QTextDocumentFragment>
#include <QSignalSpy>
#include <QToolButton>
#include <QWidgetAction>
#include <QtTest>

namespace {
// Records the usage events the view reports.
class RecordingAnalytics : public AnalyticsEventSink
{
public:
    void sendEvent(const QString &name, const QHash<QString, QString> &parameters) override
    {
        QStringList pairs;
        for (auto it = parameters.constBegin(); it != parameters.constEnd(); ++it)
            pairs.append(it.key() + QLatin1Char('=') + it.value());
        pairs.sort();
        events.append(name + QLatin1Char('(') + pairs.join(QLatin1Char(',')) + QLatin1Char(')'));
    }
    QStringList events;
};
} // namespace

class tst_PresenceView : public QObject
{
    Q_OBJECT

private slots:
    void init() { registerPresenceTypes(); }
    void cleanup() { CurrentUserHandler::self()->invalidate(); }

    void menuEntries();
    void buttonShowsItsPresence();
    void viewTexts_data();
    void viewTexts();
    void choosingAPresenceAsksAndWaits();
};

void tst_PresenceView::menuEntries()
{
    PresenceMenu menu(QSize(16, 16));
    menu.addPresenceActions({});
    QVERIFY(menu.actions().isEmpty());
    menu.addPresenceActions(editablePresences());
    const QList<QAction *> actions = menu.actions();
    QCOMPARE(actions.size(), 7);
    QCOMPARE(actions.at(1)->text(), QString("Not available"));
    QCOMPARE(actions.at(1)->objectName(), QString("NotAvaliableAction"));
    QSignalSpy chosen(&menu, &PresenceMenu::changePresence);
    actions.last()->trigger();
    QCOMPARE(chosen.count(), 1);
    QCOMPARE(chosen.at(0).at(0).value<Presence>(), Presence::AppearOffline);
}

void tst_PresenceView::buttonShowsItsPresence()
{
    PresenceButton button;
    QCOMPARE(button.property("presence").toString(), QString("Logged out"));
    QVERIFY(button.isCheckable());
    button.setPresence(Presence::Busy);
    QCOMPARE(button.presence(), QString("Busy"));
    button.setPresence(Presence(42));
    QCOMPARE(button.presenceValue(), Presence(42));
    QCOMPARE(button.presence(), QString());
    QVERIFY(button.indicator()->pixmap(Qt::ReturnByValue).isNull());
}

void tst_PresenceView::viewTexts_data()
{
    QTest::addColumn<QString>("note");
    QTest::addColumn<QString>("text");
    QTest::newRow("no note") << "" << "Busy";
    QTest::newRow("with a note") << "back at 3" << "Busy: back at 3";
    QTest::newRow("markup in a note stays text") << "<b>out</b>" << "Busy: <b>out</b>";
}

void tst_PresenceView::viewTexts()
{
    QFETCH(QString, note);
    QFETCH(QString, text);
    CurrentUserHandler *handler = CurrentUserHandler::self();
    PresenceView view;
    handler->setPresence(Presence::Busy);
    handler->setPresenceNote(note);
    auto *presenceText = view.findChild<ToolButton *>("PresenceButton");
    QVERIFY(presenceText);
    QCOMPARE(presenceText->text(), text);
    QCOMPARE(QTextDocumentFragment::fromHtml(presenceText->toolTip()).toPlainText(), text);
    auto *noteMark = qobject_cast<QToolButton *>(view.indicator(Qt::AlignLeft | Qt::AlignBottom));
    auto *presenceMark = qobject_cast<QToolButton *>(view.indicator(Qt::AlignRight | Qt::AlignBottom));
    QVERIFY(noteMark && presenceMark);
    QCOMPARE(noteMark->isVisibleTo(&view), !note.isEmpty());
    QCOMPARE(QTextDocumentFragment::fromHtml(noteMark->toolTip()).toPlainText(), note);
    QCOMPARE(presenceMark->toolTip(), QString("Busy"));
    handler->setPresence(Presence::AppearOffline);
    QCOMPARE(view.property("presence").toString(), QString("Appear offline"));

    // Drawn, not blank: the marks' pictures are in the grab.
    view.resize(view.sizeHint());
    const QImage picture = view.grab().toImage();
    QVERIFY(!picture.isNull());
    QVERIFY(picture.width() >= 40 && picture.height() >= 30);
    QVERIFY(!presenceMark->icon().isNull());
}

void tst_PresenceView::choosingAPresenceAsksAndWaits()
{
    CurrentUserManager manager(nullptr, nullptr, nullptr); // never ready: the request is refused with a warning
    CurrentUserBridge bridge(&manager);
    PresenceView view;
    CurrentUserHandler::self()->setPresence(Presence::Available);
    view.setCurrentUserBridge(&bridge);
    RecordingAnalytics analytics;
    view.setAnalytics(&analytics);
    QTest::ignoreMessage(QtWarningMsg, "CurrentUserManager::setUserPresence: manager is not ready");
    QAction *busy = view.menu()->actions().at(2);
    QCOMPARE(busy->text(), QString("Busy"));
    busy->trigger();
    QCOMPARE(view.presence(), QString("Available")); // unchanged until the handler reports
    QCOMPARE(analytics.events, QStringList{QStringLiteral("presence_menu(menu_action=Busy)")});
    CurrentUserHandler::self()->setPresence(Presence::Busy);
    QCOMPARE(view.presence(), QString("Busy"));
}

VESTO_TEST_MAIN(tst_PresenceView)
#include "tst_presenceview.moc"
