#include "support/testmain.h"

#include "ui/core/handlers/activationhandlers.h"
#include "ui/core/handlers/bindedwidgethandler.h"
#include "ui/core/handlers/mouseeventhandler.h"
#include "ui/core/handlers/objectnametools.h"
#include "ui/core/handlers/qwidgetfocuschain.h"
#include "ui/core/handlers/visibilitylisteners.h"
#include "ui/core/handlers/widgetattributes.h"
#include "ui/core/handlers/widgetvisiblehandler.h"

#include "ui/core/uiintegration.h"

#include "core/basiccounttracker.h"

#include <QLineEdit>
#include <QPushButton>
#include <QWheelEvent>
#include <QWindow>

namespace {

class MouseRecorder : public QWidget
{
public:
    using QWidget::QWidget;
    int presses = 0;

protected:
    void mousePressEvent(QMouseEvent *) override { ++presses; }
};

} // namespace

class TestHandlers : public QObject
{
    Q_OBJECT

private slots:
    void clickSignals()
    {
        MouseRecorder widget;
        widget.resize(50, 50);
        auto *handler = new MouseClickHandler(&widget);
        QStringList log;
        connect(handler, &MouseClickHandler::pressed, this,
                [&](bool isDouble) { log << (isDouble ? "pressed(double)" : "pressed"); });
        connect(handler, &MouseClickHandler::clicked, this, [&] { log << "clicked"; });

        // A double click as the platform delivers it.
        QTest::mouseClick(&widget, Qt::LeftButton, {}, QPoint(10, 10));
        QMouseEvent dbl(QEvent::MouseButtonDblClick, QPointF(10, 10), Qt::LeftButton, Qt::LeftButton, Qt::NoModifier);
        QApplication::sendEvent(&widget, &dbl);
        QTest::mouseRelease(&widget, Qt::LeftButton, {}, QPoint(10, 10));
        QCOMPARE(log, (QStringList{"pressed", "clicked", "pressed(double)", "clicked"}));
        QCOMPARE(widget.presses, 2); // not consumed: the widget still sees press and double click
        log.clear();

        QTest::mousePress(&widget, Qt::LeftButton, {}, QPoint(10, 10));
        QTest::mouseRelease(&widget, Qt::LeftButton, {}, QPoint(80, 80));
        QCOMPARE(log, QStringList{"pressed"});
        QVERIFY(!handler->isPressed());
        log.clear();

        QTest::mouseClick(&widget, Qt::RightButton, {}, QPoint(10, 10));
        QVERIFY(log.isEmpty());

        handler->consume = true;
        const int presses = widget.presses;
        QTest::mouseClick(&widget, Qt::LeftButton, {}, QPoint(10, 10));
        QCOMPARE(log, (QStringList{"pressed", "clicked"}));
        QCOMPARE(widget.presses, presses);
        log.clear();

        widget.setEnabled(false);
        QTest::mouseClick(&widget, Qt::LeftButton, {}, QPoint(10, 10));
        QVERIFY(log.isEmpty());
    }

    void dragStartsPastTheDistance()
    {
        QWidget widget;
        widget.resize(200, 200);
        auto *handler = new DragWidgetHandler(&widget);
        QSignalSpy drags(handler, &DragWidgetHandler::startDrag);
        QTest::mousePress(&widget, Qt::LeftButton, {}, QPoint(10, 10));
        QMouseEvent nearMove(QEvent::MouseMove, QPointF(11, 10), Qt::NoButton, Qt::LeftButton, Qt::NoModifier);
        QApplication::sendEvent(&widget, &nearMove);
        QCOMPARE(drags.count(), 0);
        const int far = QApplication::startDragDistance() + 20;
        QMouseEvent farMove(QEvent::MouseMove, QPointF(10 + far, 10), Qt::NoButton, Qt::LeftButton, Qt::NoModifier);
        QApplication::sendEvent(&widget, &farMove);
        QCOMPARE(drags.count(), 1);
        QMouseEvent noButton(QEvent::MouseMove, QPointF(10 + far, 10), Qt::NoButton, Qt::NoButton, Qt::NoModifier);
        QApplication::sendEvent(&widget, &noButton);
        QCOMPARE(drags.count(), 1);
    }

    void zoomFactors_data()
    {
        QTest::addColumn<QPoint>("delta");
        QTest::addColumn<int>("modifiers");
        QTest::addColumn<double>("factor");
        QTest::newRow("one notch in") << QPoint(0, 120) << int(Qt::ControlModifier) << 1.4;
        QTest::newRow("one notch out") << QPoint(0, -120) << int(Qt::ControlModifier) << 0.6;
        QTest::newRow("horizontal only") << QPoint(120, 0) << int(Qt::ControlModifier) << 0.0;
        QTest::newRow("without the key") << QPoint(0, 120) << 0 << 0.0;
    }

    void zoomFactors()
    {
        QFETCH(QPoint, delta);
        QFETCH(int, modifiers);
        QFETCH(double, factor);
        QWidget widget;
        ZoomEventHandler handler;
        handler.setTarget(&widget);
        QSignalSpy zooms(&handler, &ZoomEventHandler::zoomTriggered);
        QWheelEvent wheel(QPointF(5, 5), QPointF(5, 5), QPoint(), delta, Qt::NoButton,
                          Qt::KeyboardModifiers(modifiers), Qt::NoScrollPhase, false);
        QApplication::sendEvent(&widget, &wheel);
        if (factor == 0) {
            QCOMPARE(zooms.count(), 0);
        } else {
            QCOMPARE(zooms.count(), 1);
            QCOMPARE(zooms.first().first().toDouble(), factor);
        }
    }

    void windowStatePolicy()
    {
        QWidget window;
        WindowStateActivationHandler handler(Qt::WindowMinimized | Qt::WindowMaximized);
        handler.setTarget(&window);
        window.setWindowState(Qt::WindowMaximized);
        QVERIFY(!handler.isActivated());
        handler.setPolicy(0);
        QCOMPARE(handler.getActivated(&window), true);
        QApplication::sendEvent(&window, new QEvent(QEvent::WindowStateChange));
        QVERIFY(handler.isActivated());
    }

    void focusContexts()
    {
        QWidget window;
        auto *panel = new QWidget(&window);
        panel->setFocusPolicy(Qt::StrongFocus);
        auto *edit = new QLineEdit(panel);
        new QLineEdit(&window);
        window.show();
        QVERIFY(QTest::qWaitForWindowActive(&window));

        WidgetFocusHandler only;
        only.setTarget(panel);
        WidgetFocusHandler withChild;
        withChild.setContext(WidgetFocusHandler::TargetOrFocusChild);
        withChild.setTarget(panel);

        window.findChildren<QLineEdit *>().last()->setFocus();
        QVERIFY(!only.isFocused());
        panel->setFocus(Qt::TabFocusReason);
        QVERIFY(only.isFocused());
        QCOMPARE(only.focusReason(), Qt::TabFocusReason);
        edit->setFocus(Qt::OtherFocusReason);
        QVERIFY(!only.isFocused());
        QVERIFY(withChild.isFocused());
        window.findChildren<QLineEdit *>().last()->setFocus();
        QVERIFY(!withChild.isFocused());
    }

    void focusOnShowKeepsExistingFocus()
    {
        QWidget dialog;
        auto *first = new QLineEdit(&dialog);
        auto *second = new QLineEdit(&dialog);
        auto *handler = new FocusOnShowHandler(&dialog);
        handler->preferredWidget = second;
        dialog.show();
        QVERIFY(QTest::qWaitForWindowActive(&dialog));
        QTRY_VERIFY(second->hasFocus() || first->hasFocus());
        first->setFocus();
        dialog.hide();
        dialog.show();
        QVERIFY(QTest::qWaitForWindowActive(&dialog));
        QCoreApplication::processEvents();
        QCOMPARE(dialog.focusWidget(), first);
    }

    void mouseActivationStaysOverEdits()
    {
        QWidget panel;
        panel.resize(200, 100);
        auto *edit = new QLineEdit(&panel);
        edit->setGeometry(0, 0, 100, 30);
        auto *label = new QWidget(&panel);
        label->setGeometry(100, 0, 100, 30);
        panel.show();
        QVERIFY(QTest::qWaitForWindowExposed(&panel));
        MouseActivationHandler handler;
        handler.useHoverEvents = false;
        handler.setTarget(&panel);
        QCursor::setPos(panel.mapToGlobal(QPoint(10, 10)));
        QTest::mouseMove(&panel, QPoint(10, 10));
        QTRY_VERIFY(panel.underMouse());
        QVERIFY(handler.isActivated());
        QVERIFY(!handler.isTimerRunning());
        QVERIFY(handler.hasActiveChildAt(QPoint(10, 10)));
        QVERIFY(!handler.hasActiveChildAt(QPoint(150, 10)));
        setToolkitAttribute(label, ToolkitAttribute::MouseInteractive);
        QVERIFY(handler.hasActiveChildAt(QPoint(150, 10)));
        setToolkitAttribute(edit, ToolkitAttribute::MouseNonInteractive);
        QVERIFY(!handler.hasActiveChildAt(QPoint(10, 10)));
        QVERIFY(testToolkitAttribute(edit, ToolkitAttribute::MouseNonInteractive));
        QVERIFY(!testToolkitAttribute(edit, ToolkitAttribute::MouseInteractive));
    }

    void visibleSizes()
    {
        QWidget widget;
        widget.resize(40, 30);
        WidgetVisibleSizeListener listener;
        QSignalSpy changes(&listener, &WidgetVisibleSizeListener::visibleSizeChanged);
        listener.setTarget(&widget);
        QCOMPARE(changes.count(), 1);
        QCOMPARE(changes.last().at(0).toSize(), QSize(0, 0));
        QCOMPARE(changes.last().at(1).toSize(), QSize(-1, -1));
        widget.show();
        QCOMPARE(listener.visibleSize(), QSize(40, 30));
        widget.hide();
        QCOMPARE(changes.last().at(0).toSize(), QSize(0, 0));
        QCOMPARE(changes.last().at(1).toSize(), QSize(40, 30));
        const int count = changes.count();
        widget.resize(60, 60);
        QCOMPARE(changes.count(), count);
    }

    void parentVisibility()
    {
        QWidget window;
        auto *child = new QWidget(&window);
        WidgetParentVisibilityListener listener;
        listener.setTarget(child);
        QVERIFY(listener.isVisible());
        child->hide();
        QVERIFY(!listener.isVisible());
    }

    void delayedHide()
    {
        QWidget parent;
        auto *target = new QWidget(&parent);
        parent.show();
        WidgetVisibleHandler handler;
        handler.setTarget(target); // visible starts false: hides the target
        QVERIFY(target->isHidden());
        handler.setVisible(true);
        QVERIFY(!target->isHidden());
        handler.setVisible(false);
        QVERIFY(!target->isHidden());
        QVERIFY(handler.isTimerRunning());
        handler.setVisible(true); // within the delay: never hidden
        QVERIFY(!handler.isTimerRunning());
        QVERIFY(!target->isHidden());
        handler.setVisible(false);
        QTRY_VERIFY(target->isHidden());

        target->show(); // someone else shows it: the handler follows
        QVERIFY(handler.isVisible());
        handler.setVisible(false);
        QTRY_VERIFY(target->isHidden());
    }

    void countableAutoHide()
    {
        QWidget parent;
        auto *target = new QWidget(&parent);
        BasicCountTracker counter;
        WidgetCountableAutoHideHandler handler(&counter);
        handler.setTarget(target);
        QVERIFY(target->isHidden());
        counter.setCount(1);
        QVERIFY(!target->isHidden());
        counter.setCount(0);
        QVERIFY(!target->isHidden());
        QTRY_VERIFY(target->isHidden());

        handler.setEnabled(false);
        counter.setCount(2);
        QVERIFY(target->isHidden());
        handler.setEnabled(true);
        QVERIFY(!target->isHidden());
    }

    void bindedOverlay()
    {
        QWidget window;
        window.resize(300, 300);
        auto *view = new QWidget(&window);
        view->setGeometry(10, 10, 100, 100);
        window.show();
        auto *overlay = new QWidget;
        BindedWidgetHandler handler;
        handler.setBindedWidgetGeometry(
            [](const QRect &r, const QWidget *, const QWidget *) { return r.adjusted(5, 5, -5, -5); });
        handler.setBindedWidget(overlay);
        handler.setBindingWidget(view);
        QCOMPARE(overlay->parentWidget(), &window);
        QVERIFY(!overlay->isHidden());
        QCOMPARE(overlay->geometry(), QRect(15, 15, 90, 90));
        QCOMPARE(view->nextInFocusChain(), overlay);

        view->move(20, 20);
        QCOMPARE(overlay->geometry(), QRect(25, 25, 90, 90));
        view->hide();
        QVERIFY(overlay->isHidden());
        handler.setExplicitlyHidden(true);
        view->show();
        QVERIFY(overlay->isHidden());
        view->move(40, 40);
        QCOMPARE(overlay->geometry(), QRect(25, 25, 90, 90));
        handler.setExplicitlyHidden(false);
        QVERIFY(!overlay->isHidden());

        QWidget other;
        view->setParent(&other);
        QCOMPARE(overlay->parentWidget(), &other);

        delete view;
        QVERIFY(overlay->isHidden());
        QCOMPARE(overlay->parentWidget(), &other);
    }

    void focusChainOrder()
    {
        QWidget window;
        auto *outside = new QPushButton(&window);
        auto *container = new QWidget(&window);
        auto *a = new QPushButton(container);
        auto *b = new QPushButton(container);
        auto *c = new QPushButton(container);
        QWidgetFocusChain::setOrderAfter(c, nullptr);
        // Tab order: entries without focus are skipped.
        const auto nextTab = [](QWidget *w) {
            do
                w = w->nextInFocusChain();
            while (w->focusPolicy() == Qt::NoFocus);
            return w;
        };
        QCOMPARE(nextTab(outside), c);
        QCOMPARE(nextTab(c), a);
        QWidgetFocusChain::setOrderAfter(a, b);
        QCOMPARE(nextTab(b), a);
        QWidgetFocusChain::setOrderBefore(b, c);
        QCOMPARE(nextTab(b), c);
    }

    void windowVisibility()
    {
        QWidget window;
        window.show();
        QVERIFY(QTest::qWaitForWindowExposed(&window));
        WindowVisibilityHandler handler;
        QSignalSpy changes(&handler, &WindowVisibilityHandler::visibilityChanged);
        handler.setWindow(window.windowHandle());
        QVERIFY(handler.isVisible());
        window.showMinimized();
        QTRY_VERIFY(!handler.isVisible());
        window.showNormal();
        QTRY_VERIFY(handler.isVisible());
        QVERIFY(changes.count() >= 2);

        auto *native = new QWindow;
        native->show();
        handler.setWindow(native);
        QTRY_VERIFY(handler.isVisible());
        delete native; // destroyed: reported hidden and forgotten
        QVERIFY(!handler.isVisible());
        QCOMPARE(handler.window(), nullptr);
    }

    void integrationDefaults()
    {
        UiIntegration &integration = UiIntegration::instance();
        QCOMPARE(integration.dialogParent(), nullptr);
        QObject context;
        int calls = 0;
        integration.defer(&context, [&] { ++calls; });
        QCOMPARE(calls, 0); // after the current event
        QTRY_COMPARE(calls, 1);
        auto *gone = new QObject;
        integration.defer(gone, [&] { ++calls; });
        delete gone;
        QCoreApplication::processEvents();
        QCOMPARE(calls, 1);

        struct Installed : UiIntegration
        {
            QStringList lines;
            void log(const QString &line) override { lines << line; }
        } installed;
        UiIntegration::install(&installed);
        UiIntegration::instance().log(QStringLiteral("line"));
        UiIntegration::install(nullptr);
        QCOMPARE(installed.lines, QStringList{"line"});
        QVERIFY(&UiIntegration::instance() != &installed);
    }

    void applicationActivation()
    {
        ApplicationActivationObject *object = ApplicationActivationObject::shared();
        QCOMPARE(object, ApplicationActivationObject::shared());
        QCOMPARE(object->isActivated(), QGuiApplication::applicationState() == Qt::ApplicationActive);
    }

    void objectNames_data()
    {
        QTest::addColumn<QStringList>("ancestors"); // nearest first
        QTest::addColumn<int>("type");
        QTest::addColumn<QString>("expected");
        QTest::newRow("named page") << QStringList{"ChatPage"} << 3 << "ChatPagesendButton";
        QTest::newRow("qt internal skipped") << QStringList{"qt_viewport", "ContactList"} << 3
                                             << "ContactListsendButton";
        QTest::newRow("too far") << QStringList{"", "qt_a", "", "Named"} << 3 << "sendButton";
        QTest::newRow("no type") << QStringList{"ChatPage"} << 0 << "ChatPagesend";
        QTest::newRow("type out of range") << QStringList{"P"} << 25 << "Psend";
    }

    void objectNames()
    {
        QFETCH(QStringList, ancestors);
        QFETCH(int, type);
        QFETCH(QString, expected);
        QObject root;
        QObject *parent = &root;
        for (int i = ancestors.size() - 1; i >= 0; --i) {
            parent = new QObject(parent);
            parent->setObjectName(ancestors.at(i));
        }
        QCOMPARE(ObjectNameTools::getName(ObjectType(type), QStringLiteral("send"), parent), expected);
    }
};

VESTO_TEST_MAIN(TestHandlers)
#include "tst_handlers.moc"
