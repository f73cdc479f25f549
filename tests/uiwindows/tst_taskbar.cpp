#include "support/testmain.h"

#include "core/activationobject.h"
#include "ui/core/platform/desktopapplication.h"
#include "ui/windows/tabpage.h"
#include "ui/windows/tabpageactivationhandler.h"
#include "ui/windows/tabpagefactory.h"
#include "ui/windows/tabpagemanager.h"
#include "ui/windows/taskbarmanager.h"
#include "ui/windows/windowcontext.h"

#include <QLabel>
#include <QSignalSpy>
#include <QTabWidget>

namespace {

class MissingActivities : public QObject
{
    Q_OBJECT
signals:
    void totalChanged(int total);
};

class LoginActivation : public ActivationObject
{
public:
    using ActivationObject::setActivated;
};

class RecordingTaskBar : public TaskBarManager
{
public:
    QStringList shown;

protected:
    void badgeTextChanged(const QString &text) override { shown << text; }
};

} // namespace

class TestTaskBar : public QObject
{
    Q_OBJECT

private slots:
    void badgeFollowsTotal();
    void logoutClearsBadge();
    void activatedTabFollowsWindow();
};

void TestTaskBar::badgeFollowsTotal()
{
    MissingActivities bridge;
    WindowContext context;
    context.missingActivitiesBridge = &bridge;
    RecordingTaskBar taskBar;
    taskBar.setContext(&context);
    emit bridge.totalChanged(5);
    emit bridge.totalChanged(5);
    emit bridge.totalChanged(150);
    emit bridge.totalChanged(0);
    QCOMPARE(taskBar.shown, QStringList({"5", "99", ""}));
}

void TestTaskBar::logoutClearsBadge()
{
    MissingActivities bridge;
    WindowContext context;
    context.missingActivitiesBridge = &bridge;
    LoginActivation login;
    login.setActivated(true);
    QScopedPointer<TaskBarManager> taskBar(TaskBarManager::createNative());
    taskBar->setActivationObject(&login);
    taskBar->setContext(&context);
    emit bridge.totalChanged(3);
    QCOMPARE(DesktopApplication::shared() ? taskBar->badgeText() : QString(), QStringLiteral("3"));
    login.setActivated(false);
    QCOMPARE(taskBar->badgeText(), QString());
    login.setActivated(true);
    QCOMPARE(taskBar->badgeText(), QString());
}

void TestTaskBar::activatedTabFollowsWindow()
{
    TabPageFactory::registerKind(100, {QStringLiteral("CallLog"),
                                       [](int type) { return new TabPage(type, new QLabel); }, {}});
    QTabWidget tabs;
    TabPageManager manager(&tabs);
    TabPageActivationHandler handler(&tabs, &manager);
    QSignalSpy pages(&handler, &TabPageActivationHandler::activatedPageChanged);

    // Not shown: nothing is activated, whatever is selected.
    AbstractTabPage *first = manager.showTabPage(PageRequest{100, QStringLiteral("a"), {}});
    QVERIFY(!handler.activatedPage());
    QCOMPARE(pages.count(), 0);

    tabs.show();
    tabs.activateWindow();
    QVERIFY(QTest::qWaitForWindowActive(&tabs));
    QTRY_COMPARE(handler.activatedPage(), first);

    AbstractTabPage *second = manager.showTabPage(PageRequest{100, QStringLiteral("b"), {}});
    QCOMPARE(handler.activatedPage(), second);

    tabs.hide();
    QTRY_VERIFY(!handler.activatedPage());
    const int count = pages.count();
    tabs.setCurrentIndex(0);
    QCOMPARE(pages.count(), count);
}

VESTO_TEST_MAIN(TestTaskBar)
#include "tst_taskbar.moc"
