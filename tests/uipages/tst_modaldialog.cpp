#include "support/testmain.h"

#include "ui/core/paint/graphicsshadoweffect.h"
#include "ui/pages/dialogs/modaldialog.h"

#include <QCloseEvent>
#include <QPointer>

namespace {

// Buttons take a press once the pointer is over them.
void clickButton(QWidget *button)
{
    const QPoint inside = button->rect().center();
    QMouseEvent move(QEvent::MouseMove, inside, button->mapToGlobal(inside), Qt::NoButton, Qt::NoButton,
                     Qt::NoModifier);
    QApplication::sendEvent(button, &move);
    QTest::mouseClick(button, Qt::LeftButton, {}, inside);
}

// A dialog that refuses to close while told so.
class StubbornDialog : public StyledModalDialog
{
public:
    using StyledModalDialog::StyledModalDialog;
    bool refuse = false;

protected:
    void closeEvent(QCloseEvent *event) override
    {
        if (refuse)
            event->ignore();
        else
            StyledModalDialog::closeEvent(event);
    }
};

struct TestBuilder : DialogBuilderBase<TestBuilder, QDialog>
{
};

} // namespace

class TestModalDialog : public QObject
{
    Q_OBJECT

private slots:
    void escape_data();
    void escape();
    void closeButtonAcceptsOrRejects();
    void showModalDoesNotMoveVisibleDialog();
    void closeAllClosesTopFirst();
    void closeAllStopsAtRefusingDialog();
    void handlerWithDeadContextNeverRuns();
    void shadowBounds();
};

void TestModalDialog::escape_data()
{
    QTest::addColumn<bool>("closeVisible");
    QTest::addColumn<bool>("ignoreEsc");
    QTest::addColumn<bool>("acceptOnClose");
    QTest::addColumn<int>("finished"); // -1 still open, else the result
    QTest::newRow("plain: rejects") << true << false << false << int(QDialog::Rejected);
    QTest::newRow("accept on close") << true << false << true << int(QDialog::Accepted);
    QTest::newRow("escape ignored") << true << true << false << -1;
    QTest::newRow("close button hidden") << false << false << true << -1;
}

void TestModalDialog::escape()
{
    QFETCH(bool, closeVisible);
    QFETCH(bool, ignoreEsc);
    QFETCH(bool, acceptOnClose);
    QFETCH(int, finished);
    StyledModalDialog dialog;
    dialog.setTitle(QStringLiteral("Question"));
    dialog.setCloseButtonVisible(closeVisible);
    dialog.setIgnoreEsc(ignoreEsc);
    dialog.setAcceptOnClose(acceptOnClose);
    QSignalSpy done(&dialog, &QDialog::finished);
    dialog.showModal(Qt::ApplicationModal);
    QVERIFY(QTest::qWaitForWindowExposed(&dialog));
    QTest::keyClick(&dialog, Qt::Key_Escape);
    if (finished < 0) {
        QCOMPARE(done.count(), 0);
        QVERIFY(dialog.isVisible());
    } else {
        QCOMPARE(done.count(), 1);
        QCOMPARE(done.first().first().toInt(), finished);
    }
}

void TestModalDialog::closeButtonAcceptsOrRejects()
{
    StyledModalDialog dialog;
    dialog.setIgnoreEsc(true);
    auto *close = dialog.findChild<QWidget *>(QStringLiteral("CloseButton"));
    QVERIFY(close);
    QSignalSpy rejected(&dialog, &QDialog::rejected);
    dialog.showModal(Qt::ApplicationModal);
    QVERIFY(QTest::qWaitForWindowExposed(&dialog));
    clickButton(close);
    QCOMPARE(rejected.count(), 1);

    auto *closeOnly = new StyledModalDialog;
    closeOnly->setAttribute(Qt::WA_DeleteOnClose);
    closeOnly->setCloseButtonCloseOnly(true);
    QPointer<StyledModalDialog> watch(closeOnly);
    QSignalSpy finished(closeOnly, &QDialog::finished);
    closeOnly->showModal(Qt::ApplicationModal);
    clickButton(closeOnly->findChild<QWidget *>(QStringLiteral("CloseButton")));
    QCOMPARE(finished.count(), 0);
    QTRY_VERIFY(!watch);
}

void TestModalDialog::showModalDoesNotMoveVisibleDialog()
{
    QWidget window;
    window.setGeometry(100, 100, 800, 600);
    window.show();
    QVERIFY(QTest::qWaitForWindowExposed(&window));
    StyledModalDialog dialog(&window);
    dialog.resize(300, 200);
    dialog.showModal(Qt::ApplicationModal);
    QVERIFY(QTest::qWaitForWindowExposed(&dialog));
    const QPoint centre = dialog.frameGeometry().center();
    QVERIFY(qAbs(centre.x() - window.frameGeometry().center().x()) <= 1);
    dialog.move(10, 10);
    dialog.showModal(Qt::ApplicationModal);
    QCOMPARE(dialog.pos(), QPoint(10, 10));
}

void TestModalDialog::closeAllClosesTopFirst()
{
    auto *lower = new StyledModalDialog;
    auto *upper = new StyledModalDialog(lower);
    lower->setAttribute(Qt::WA_DeleteOnClose);
    upper->setAttribute(Qt::WA_DeleteOnClose);
    QStringList order;
    connect(lower, &QDialog::finished, this, [&order] { order << QStringLiteral("lower"); });
    connect(upper, &QDialog::finished, this, [&order] { order << QStringLiteral("upper"); });
    lower->showModal(Qt::ApplicationModal);
    upper->showModal(Qt::ApplicationModal);
    QCOMPARE(QApplication::activeModalWidget(), upper);
    QPointer<QDialog> watch(lower);
    QSignalSpy lowerDestroyed(lower, &QObject::destroyed);
    closeModalDialogs();
    QCOMPARE(order, QStringList{"upper"});
    QVERIFY(lowerDestroyed.wait(2000));
    QCOMPARE(order, (QStringList{"upper", "lower"}));
    QTest::ignoreMessage(QtDebugMsg, "closeNextModalDialog no more active dialogs");
    closeModalDialogs();
}

void TestModalDialog::closeAllStopsAtRefusingDialog()
{
    StubbornDialog stubborn;
    stubborn.refuse = true;
    stubborn.showModal(Qt::ApplicationModal);
    QTest::ignoreMessage(QtDebugMsg, QRegularExpression("abort call bacause previous dialog  still active"));
    closeModalDialogs();
    // The queued next step finds the same dialog and stops instead of looping.
    QCoreApplication::processEvents();
    QCoreApplication::processEvents();
    QVERIFY(stubborn.isVisible());
    stubborn.refuse = false;
    stubborn.reject();
}

void TestModalDialog::handlerWithDeadContextNeverRuns()
{
    int calls = 0;
    auto *context = new QObject;
    TestBuilder builder;
    builder.addAcceptHandler(context, [&calls] { ++calls; });
    builder.addAcceptHandler([&calls] { calls += 10; });
    delete context;
    QDialog dialog;
    builder.connectSignalHandlers(&dialog);
    dialog.accept();
    QCOMPARE(calls, 10);
}

void TestModalDialog::shadowBounds()
{
    GraphicsShadowEffect effect;
    effect.setData(ShadowEffectData{QPointF(0, 3), 5, 1, QColor(Qt::black)});
    QCOMPARE(effect.boundingRectFor(QRectF(0, 0, 100, 50)), QRectF(-6, -3, 112, 62));
    effect.setBlurRadius(-1);
    QCOMPARE(effect.blurRadius(), 5.0);
}

VESTO_TEST_MAIN(TestModalDialog)
#include "tst_modaldialog.moc"
