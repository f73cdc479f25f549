#include "support/testmain.h"

#include "ui/core/handlers/event.h"
#include "ui/core/handlers/eventhandler.h"
#include "ui/core/handlers/widgeteventredirect.h"

#include <QWheelEvent>

namespace {

// Counts the events a widget gets and whether it accepts them.
class Recorder : public QWidget
{
public:
    explicit Recorder(QWidget *parent = nullptr, bool accepting = true)
        : QWidget(parent)
        , accepting(accepting)
    {
    }
    QList<QEvent::Type> types;
    QList<QPoint> positions;
    bool accepting;

protected:
    bool event(QEvent *e) override
    {
        types << e->type();
        if (e->type() == QEvent::MouseButtonPress)
            positions << static_cast<QMouseEvent *>(e)->pos();
        if (e->type() == QEvent::Wheel || e->type() == QEvent::MouseButtonPress) {
            e->setAccepted(accepting);
            return accepting;
        }
        return QWidget::event(e);
    }
};

class CountingHandler : public EventHandler
{
public:
    using EventHandler::EventHandler;
    int seen = 0;

protected:
    bool targetEvent(QEvent *) override
    {
        ++seen;
        return false;
    }
};

} // namespace

class TestEventHandler : public QObject
{
    Q_OBJECT

private slots:
    void filterDecisions_data()
    {
        QTest::addColumn<bool>("keyFilter");
        QTest::addColumn<int>("rejectAction");
        QTest::addColumn<int>("flags");
        QTest::addColumn<int>("entry"); // the one entry of the set; 0: an empty set
        QTest::addColumn<bool>("handlerSees");
        QTest::addColumn<bool>("stopped");

        // The event sent is a QEvent::User event.
        const int user = QEvent::User;
        const int other = QEvent::MaxUser;
        QTest::newRow("empty, swallows") << false << 0 << 0 << 0 << false << true;
        QTest::newRow("empty, pass when empty") << false << 0 << 1 << 0 << true << false;
        QTest::newRow("matching type") << false << 2 << 0 << user << true << false;
        QTest::newRow("other type, pass") << false << 2 << 0 << other << false << false;
        QTest::newRow("inverted match, block") << false << 1 << 2 << user << false << true;
        QTest::newRow("key filter, non-key event rejected") << true << 1 << 0 << int(Qt::Key_A) << false << true;
        QTest::newRow("key filter inverted, non-key passes") << true << 1 << 2 << int(Qt::Key_A) << true << false;
    }

    void filterDecisions()
    {
        QFETCH(bool, keyFilter);
        QFETCH(int, rejectAction);
        QFETCH(int, flags);
        QFETCH(int, entry);
        QFETCH(bool, handlerSees);
        QFETCH(bool, stopped);

        QObject target;
        CountingHandler handler;
        EventFilter *filter;
        if (keyFilter) {
            auto *keys = new KeyEventFilter;
            if (entry)
                keys->keys.insert(entry);
            filter = keys;
        } else {
            auto *types = new SimpleEventFilter;
            if (entry)
                types->types.insert(entry);
            filter = types;
        }
        filter->rejectAction = EventFilter::RejectAction(rejectAction);
        filter->flags = EventFilter::Flags(flags);
        handler.setFilter(filter);
        handler.setFilter(filter); // the same filter stays in place
        QCOMPARE(handler.filter(), filter);
        handler.setTarget(&target);

        QEvent event(QEvent::User);
        event.ignore();
        QCOMPARE(handler.eventFilter(&target, &event), stopped);
        QCOMPARE(handler.seen, handlerSees ? 1 : 0);
        if (stopped && rejectAction == EventFilter::AcceptAndBlock)
            QVERIFY(event.isAccepted());
    }

    void eventsOfOtherObjectsAreIgnored()
    {
        QObject target;
        QObject other;
        CountingHandler handler;
        handler.setTarget(&target);
        other.installEventFilter(&handler);
        QEvent event(QEvent::User);
        QCoreApplication::sendEvent(&other, &event);
        QCOMPARE(handler.seen, 0);
        QCoreApplication::sendEvent(&target, &event);
        QCOMPARE(handler.seen, 1);
        handler.setEnabled(false);
        QCoreApplication::sendEvent(&target, &event);
        QCOMPARE(handler.seen, 1);
    }

    void targetLifetime()
    {
        CountingHandler handler;
        QSignalSpy changes(&handler, &EventHandler::targetChanged);
        {
            QObject target;
            handler.setTarget(&target);
            handler.setTarget(&target);
            QCOMPARE(changes.count(), 1);
        }
        QCOMPARE(handler.target(), nullptr);
        QCOMPARE(changes.count(), 1);

        WidgetEventHandler<QWidget> widgetHandler;
        QSignalSpy widgetChanges(&widgetHandler, &EventHandler::targetChanged);
        QWidget widget;
        QObject plain;
        widgetHandler.setTarget(&widget);
        widgetHandler.setTarget(&plain);
        QCOMPARE(widgetHandler.target(), nullptr);
        QCOMPARE(widgetChanges.count(), 2);
        QCOMPARE(widgetChanges.last().first().value<QObject *>(), nullptr);
    }

    void listenerNeverStops()
    {
        QObject target;
        EventListener listener(QEvent::User);
        listener.setTarget(&target);
        QSignalSpy triggered(&listener, &EventListener::triggered);
        QEvent user(QEvent::User);
        QEvent other(QEvent::MaxUser);
        QVERIFY(!listener.eventFilter(&target, &other));
        QCOMPARE(triggered.count(), 0);
        QVERIFY(!listener.eventFilter(&target, &user));
        QCOMPARE(triggered.count(), 1);
    }

    void ownEventTypesAreRegistered()
    {
        Event event(Event::ThemeChange);
        QCOMPARE(int(event.type()), 1003);
        // Registered: Qt hands out another number for the same hint now.
        QVERIFY(QEvent::registerEventType(1005) != 1005);
    }

    void redirectToInnerWidget()
    {
        Recorder container;
        container.resize(200, 200);
        auto *inner = new Recorder(&container, false);
        inner->setGeometry(50, 50, 100, 100);
        container.show();
        WidgetEventRedirect redirect;
        redirect.setTarget(&container);
        redirect.setReceiverWidget(inner);
        QVERIFY(redirect.canRedirect());

        // Outside the inner widget, at the mapped position; ignored there, so
        // the container handles the click itself.
        QTest::mousePress(&container, Qt::LeftButton, {}, QPoint(10, 20));
        QCOMPARE(inner->positions, QList<QPoint>{QPoint(-40, -30)});
        QCOMPARE(container.positions.count(), 1);

        // An inner widget that takes the wheel stops the container's copy.
        inner->accepting = true;
        QWheelEvent wheel(QPointF(60, 60), QPointF(container.mapToGlobal(QPoint(60, 60))), QPoint(), QPoint(0, 120),
                          Qt::NoButton, Qt::NoModifier, Qt::NoScrollPhase, false);
        QApplication::sendEvent(&container, &wheel);
        QVERIFY(inner->types.contains(QEvent::Wheel));
        QVERIFY(!container.types.contains(QEvent::Wheel));

        inner->hide();
        QVERIFY(redirect.canRedirect());
        QVERIFY(!redirect.canRedirectEvent(&wheel));

        redirect.setReceiverWidget(&container);
        QVERIFY(!redirect.canRedirect());
        Recorder outside;
        redirect.setReceiverWidget(&outside);
        QVERIFY(!redirect.canRedirect());
    }

    void broadcastReachesEachWidgetOnce()
    {
        Recorder top;
        auto *child = new Recorder(&top);
        auto *grandChild = new Recorder(child);
        auto *second = new Recorder(&top);
        QList<QWidget *> order;
        for (Recorder *w : {&top, child, grandChild, second})
            w->types.clear();
        QEvent event(QEvent::User);
        WidgetEventNotifier(&top).sendEvent(&event, WidgetEventNotifier::Self | WidgetEventNotifier::Children
                                                        | WidgetEventNotifier::Descendants);
        for (Recorder *w : {&top, child, grandChild, second})
            QCOMPARE(w->types.count(QEvent::User), 1);

        WidgetEventNotifier(&top).sendEvent(&event, WidgetEventNotifier::Children);
        QCOMPARE(child->types.count(QEvent::User), 2);
        QCOMPARE(grandChild->types.count(QEvent::User), 1);
        QCOMPARE(top.types.count(QEvent::User), 1);
    }
};

VESTO_TEST_MAIN(TestEventHandler)
#include "tst_eventhandler.moc"
