#include "support/testmain.h"

#include "core/progress.h"
#include "ui/widgets/abstractbutton.h"
#include "ui/widgets/linearprogressbar.h"
#include "ui/windows/commonprocessbar.h"

#include <QImage>
#include <QLabel>
#include <QLayout>

class tst_CommonProcessBar : public QObject
{
    Q_OBJECT

private slots:
    void presetSizes();
    void cancelFromTheKeyboard();
    void screenshot();
};

void tst_CommonProcessBar::presetSizes()
{
    CommonProcessBar bar;
    QCOMPARE(bar.layout()->spacing(), 5);
    QCOMPARE(bar.indicator()->progressWidth(), 5);
    QCOMPARE(bar.indicator()->minimumWidth(), 240);
    bar.resize(100, 80);
    bar.show();
    QVERIFY(QTest::qWaitForWindowExposed(&bar));
    QVERIFY(bar.indicator()->width() >= 240);
}

void tst_CommonProcessBar::cancelFromTheKeyboard()
{
    CommonProcessBar bar;
    bar.setCancelEnabled(true);
    bar.show();
    QVERIFY(QTest::qWaitForWindowActive(&bar));
    AbstractButton *button = bar.cancelButton();
    QVERIFY(button);
    QSignalSpy spy(&bar, &ProcessBarBase::cancelRequested);
    button->setFocus();
    QTest::keyClick(button, Qt::Key_Space);
    QCOMPARE(spy.count(), 1);
}

void tst_CommonProcessBar::screenshot()
{
    CommonProcessBar bar;
    bar.label()->setText(QStringLiteral("Forwarding the message"));
    bar.indicator()->setProgressBrush(QColor(Qt::darkGreen));
    bar.indicator()->setTrackBrush(QColor(Qt::lightGray));
    bar.setCancelEnabled(true);
    bar.indicator()->observedProgress()->setValue(40);
    bar.resize(bar.sizeHint().expandedTo(QSize(300, 100)));
    bar.show();
    QVERIFY(QTest::qWaitForWindowExposed(&bar));
    const QImage image = bar.grab().toImage();
    QVERIFY(image.width() >= 240);
    QVERIFY(image.height() > 20);
    const QImage flat = image.copy(0, 0, 1, 1).scaled(image.size());
    QVERIFY(image != flat);
    QVERIFY(bar.label()->isVisible());
    QVERIFY(bar.cancelButton()->isVisible());
}

VESTO_TEST_MAIN(tst_CommonProcessBar)
#include "tst_commonprocessbar.moc"
