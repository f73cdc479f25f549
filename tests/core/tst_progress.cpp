#include "core/progress.h"

#include "support/testmain.h"

#include <QSignalSpy>

class TestProgress : public QObject
{
    Q_OBJECT

private slots:
    void startsAtZeroOfHundred()
    {
        Progress p;
        QCOMPARE(p.value(), 0);
        QCOMPARE(p.minimum(), 0);
        QCOMPARE(p.maximum(), 100);
    }

    void setValueClampsAndSignalsOnlyChanges_data()
    {
        QTest::addColumn<int>("input");
        QTest::addColumn<int>("expected");
        QTest::addColumn<int>("signalCount");
        QTest::newRow("inside") << 40 << 40 << 1;
        QTest::newRow("above") << 150 << 100 << 1;
        QTest::newRow("below") << -3 << 0 << 0;
        QTest::newRow("same") << 0 << 0 << 0;
    }

    void setValueClampsAndSignalsOnlyChanges()
    {
        QFETCH(int, input);
        QFETCH(int, expected);
        QFETCH(int, signalCount);
        Progress p;
        QSignalSpy spy(&p, &Progress::valueChanged);
        p.setValue(input);
        QCOMPARE(p.value(), expected);
        QCOMPARE(spy.count(), signalCount);
        if (signalCount)
            QCOMPARE(spy.at(0).at(0).toInt(), expected);
    }

    void rangeChangeClampsValueBeforeRangeSignal()
    {
        Progress p;
        p.setValue(70);
        QStringList order;
        connect(&p, &Progress::valueChanged, this, [&](int v) { order << QStringLiteral("value %1").arg(v); });
        connect(&p, &Progress::rangeChanged, this,
                [&](int lo, int hi) { order << QStringLiteral("range %1 %2").arg(lo).arg(hi); });
        p.setMaximum(40);
        QCOMPARE(order, QStringList({"value 40", "range 0 40"}));
        order.clear();
        p.setMaximum(40);
        QVERIFY(order.isEmpty());
        p.setMinimum(60); // raises the maximum with it
        QCOMPARE(order, QStringList({"value 60", "range 60 60"}));
        order.clear();
        p.setMaximum(10); // lowers the minimum with it
        QCOMPARE(order, QStringList({"value 10", "range 10 10"}));
    }

    void setRangeRaisesMaximumToMinimum()
    {
        Progress p;
        QSignalSpy range(&p, &Progress::rangeChanged);
        p.setRange(10, 5);
        QCOMPARE(p.minimum(), 10);
        QCOMPARE(p.maximum(), 10);
        QCOMPARE(p.value(), 10);
        QCOMPARE(range.count(), 1);
        p.setRange(10, 10);
        QCOMPARE(range.count(), 1);
    }

    void relativeValue_data()
    {
        QTest::addColumn<int>("minimum");
        QTest::addColumn<int>("maximum");
        QTest::addColumn<double>("relative");
        QTest::addColumn<int>("expectedValue");
        QTest::addColumn<double>("expectedRelative");
        QTest::newRow("clamped above") << 0 << 100 << 1.7 << 100 << 1.0;
        QTest::newRow("clamped below") << 0 << 100 << -2.0 << 0 << 0.0;
        QTest::newRow("truncated") << 0 << 3 << 0.5 << 1 << 1.0 / 3.0;
        // A range that does not start at 0 is measured from its minimum.
        QTest::newRow("offset start") << 50 << 150 << 0.5 << 100 << 0.5;
        QTest::newRow("offset end") << 50 << 150 << 1.0 << 150 << 1.0;
    }

    void relativeValue()
    {
        QFETCH(int, minimum);
        QFETCH(int, maximum);
        QFETCH(double, relative);
        QFETCH(int, expectedValue);
        QFETCH(double, expectedRelative);
        Progress p;
        p.setRange(minimum, maximum);
        p.setRelativeValue(relative);
        QCOMPARE(p.value(), expectedValue);
        QCOMPARE(p.relativeValue(), expectedRelative);
    }

    void emptyRangeHasNoRelativeValue()
    {
        Progress p;
        p.setRange(50, 50);
        QCOMPARE(p.relativeValue(), 0.0);
        QSignalSpy spy(&p, &Progress::valueChanged);
        p.setRelativeValue(0.7);
        QCOMPARE(spy.count(), 0);
        QCOMPARE(p.value(), 50);
    }
};

VESTO_TEST_GUILESS_MAIN(TestProgress)
#include "tst_progress.moc"
