#include "support/testmain.h"

#include "core/progress.h"
#include "ui/pages/common/processbar.h"
#include "ui/widgets/toolbutton.h"
#include "ui/widgets/abstractbutton.h"
#include "ui/widgets/linearprogressbar.h"

#include <QBoxLayout>
#include <QImage>
#include <QLabel>

class tst_ProcessBars : public QObject
{
    Q_OBJECT

private slots:
    void indicatorIsPreparedAndObserved();
    void cancelButtonComesAndGoes();
    void cancelButtonSitsRightAndRequestsCancel();
    void cancelPositionRefusesTopAndLeft();
    void resetClearsTheProgressOnly();
    void screenshot();
    void captionedBarPlacesCancelBelowTheIndicator();
    void captionedBarResetClearsTheCaption();
};

void tst_ProcessBars::indicatorIsPreparedAndObserved()
{
    ImageUploadProcessBar bar;
    QVERIFY(bar.indicator());
    QCOMPARE(bar.indicator()->progressWidth(), 5);
    Progress *progress = bar.indicator()->observedProgress();
    QVERIFY(progress);
    QCOMPARE(progress->parent(), &bar);
    progress->setValue(40);
    QCOMPARE(bar.indicator()->progress(), 0.4);
    QVERIFY(!bar.isCancelEnabled());
    QCOMPARE(bar.cancelButton(), static_cast<AbstractButton *>(nullptr));
}

void tst_ProcessBars::cancelButtonComesAndGoes()
{
    ImageUploadProcessBar bar;
    bar.setCancelEnabled(true);
    bar.setCancelEnabled(true);
    QCOMPARE(bar.findChildren<AbstractButton *>().size(), 1);
    QPointer<AbstractButton> first = bar.cancelButton();
    QVERIFY(first);
    QCOMPARE(bar.layout()->count(), 2);

    bar.setCancelEnabled(false);
    QVERIFY(!bar.isCancelEnabled());
    QCOMPARE(bar.layout()->count(), 1);
    QVERIFY(first->isHidden());
    QTRY_VERIFY(first.isNull());

    bar.setCancelEnabled(true);
    QVERIFY(bar.cancelButton());
    QCOMPARE(bar.findChildren<AbstractButton *>().size(), 1);
}

void tst_ProcessBars::cancelButtonSitsRightAndRequestsCancel()
{
    ImageUploadProcessBar bar;
    bar.setCancelEnabled(true);
    QCOMPARE(bar.cancelPosition(), Qt::RightEdge);
    bar.resize(300, 30);
    bar.show();
    QVERIFY(QTest::qWaitForWindowExposed(&bar));
    AbstractButton *button = bar.findChild<AbstractButton *>(QStringLiteral("Cancel"));
    QVERIFY(button);
    QVERIFY(button->isVisible());
    QVERIFY(button->geometry().left() >= bar.indicator()->geometry().right());
    QVERIFY(bar.indicator()->width() > button->width());
    QSignalSpy spy(&bar, &ProcessBarBase::cancelRequested);
    // The pointer arrives over the button first.
    const QPoint inside = button->rect().center();
    QMouseEvent move(QEvent::MouseMove, inside, Qt::NoButton, Qt::NoButton, Qt::NoModifier);
    QApplication::sendEvent(button, &move);
    QTest::mouseClick(button, Qt::LeftButton, {}, inside);
    QCOMPARE(spy.count(), 1);
}

void tst_ProcessBars::cancelPositionRefusesTopAndLeft()
{
    ImageUploadProcessBar bar;
    QCOMPARE(bar.cancelPosition(), Qt::BottomEdge);
    bar.setCancelPosition(Qt::RightEdge);
    bar.setCancelPosition(Qt::LeftEdge);
    QCOMPARE(bar.cancelPosition(), Qt::RightEdge);
    bar.setCancelPosition(Qt::TopEdge);
    QCOMPARE(bar.cancelPosition(), Qt::RightEdge);
    bar.setCancelPosition(Qt::BottomEdge);
    QCOMPARE(bar.cancelPosition(), Qt::BottomEdge);
}

void tst_ProcessBars::resetClearsTheProgressOnly()
{
    ImageUploadProcessBar bar;
    bar.setCancelEnabled(true);
    AbstractButton *button = bar.cancelButton();
    bar.indicator()->observedProgress()->setValue(70);
    QCOMPARE(bar.indicator()->progress(), 0.7);
    bar.reset();
    QCOMPARE(bar.indicator()->observedProgress()->value(), 0);
    QCOMPARE(bar.indicator()->progress(), 0.0);
    QCOMPARE(bar.cancelButton(), button);
}

void tst_ProcessBars::screenshot()
{
    ImageUploadProcessBar bar;
    bar.indicator()->setProgressBrush(QColor(Qt::darkGreen));
    bar.indicator()->setTrackBrush(QColor(Qt::lightGray));
    bar.setCancelEnabled(true);
    bar.indicator()->observedProgress()->setValue(50);
    bar.resize(300, 24);
    bar.show();
    QVERIFY(QTest::qWaitForWindowExposed(&bar));
    const QImage image = bar.grab().toImage();
    QCOMPARE(image.size(), QSize(300, 24));
    const QImage first = image.copy(0, 0, 1, 1).scaled(image.size());
    QVERIFY(image != first);
}

void tst_ProcessBars::captionedBarPlacesCancelBelowTheIndicator()
{
    ProcessBar bar;
    bar.label()->setText(QStringLiteral("<b>Sending</b>"));
    QCOMPARE(bar.label()->textFormat(), Qt::PlainText);
    auto *box = qobject_cast<QBoxLayout *>(bar.layout());
    QVERIFY(box);
    QCOMPARE(box->count(), 4);
    bar.setCancelEnabled(true);
    QCOMPARE(bar.cancelPosition(), Qt::BottomEdge);
    auto *button = qobject_cast<ToolButton *>(bar.cancelButton());
    QVERIFY(button);
    QVERIFY(button->objectName().startsWith(QLatin1String("Cancel")));
    QCOMPARE(button->property("class").toString(), QStringLiteral("cancel"));
    QCOMPARE(button->text(), QStringLiteral("CANCEL"));
    // Stretch, caption, indicator, cancel, stretch.
    QCOMPARE(box->count(), 5);
    QCOMPARE(box->indexOf(bar.label()), 1);
    QCOMPARE(box->indexOf(bar.indicator()), 2);
    QCOMPARE(box->indexOf(button), 3);
    QCOMPARE(box->itemAt(3)->alignment(), Qt::AlignHCenter);
    bar.resize(300, 160);
    bar.show();
    QVERIFY(QTest::qWaitForWindowExposed(&bar));
    QVERIFY(button->geometry().top() >= bar.indicator()->geometry().bottom());
    QVERIFY(bar.label()->geometry().bottom() <= bar.indicator()->geometry().top());
}

void tst_ProcessBars::captionedBarResetClearsTheCaption()
{
    ProcessBar bar;
    bar.label()->setText(QStringLiteral("Converting"));
    bar.indicator()->observedProgress()->setValue(30);
    bar.reset();
    QVERIFY(bar.label()->text().isEmpty());
    QCOMPARE(bar.indicator()->progress(), 0.0);
}

VESTO_TEST_MAIN(tst_ProcessBars)
#include "tst_processbars.moc"
