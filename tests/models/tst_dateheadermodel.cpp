#include "models/flat/dateheadermodel.h"

#include "modeltestsupport.h"
#include "support/testmain.h"

#include <QAbstractItemModelTester>
#include <QDateTime>
#include <QtTest>

#include <memory>

namespace {

long at(int day, int hour)
{
    return static_cast<long>(QDateTime(QDate(2026, 3, day), QTime(hour, 0), Qt::LocalTime).toSecsSinceEpoch());
}

// Column 0: a text; column 1: the time under Qt::UserRole.
void addCall(QStandardItemModel *model, const QString &text, long time)
{
    auto *timeItem = new QStandardItem;
    timeItem->setData(QVariant::fromValue(time), Qt::UserRole);
    model->appendRow({new QStandardItem(text), timeItem});
}

QStringList rows(const QAbstractItemModel &model)
{
    QStringList result;
    for (int row = 0; row < model.rowCount(); ++row) {
        const QString text = model.index(row, 0).data().toString();
        result.append(text.isEmpty() ? QStringLiteral("header %1")
                                           .arg(QDateTime::fromSecsSinceEpoch(model.index(row, 1).data(Qt::UserRole).toLongLong())
                                                    .date().day())
                                     : text);
    }
    return result;
}

} // namespace

class TestDateHeaderModel : public QObject
{
    Q_OBJECT

private slots:
    void headersPerDay()
    {
        QStandardItemModel source;
        addCall(&source, "2 Mar 10", at(2, 10));
        addCall(&source, "1 Mar 9", at(1, 9));
        addCall(&source, "2 Mar 8", at(2, 8));
        DateHeaderModel model(1);
        QAbstractItemModelTester tester(&model);
        model.setSourceModel(&source);
        QCOMPARE(rows(model), (QStringList{"2 Mar 10", "1 Mar 9", "2 Mar 8", "header 2", "header 1"}));
        QCOMPARE(model.index(3, 1).data(Qt::UserRole).toLongLong(), qint64(at(2, 0)));
        QVERIFY(!model.index(3, 0).data().isValid());
        QCOMPARE(model.rowCount(model.index(0, 0)), 0);

        ModelTest::SignalLog log(&model);
        source.removeRow(1); // the only call of 1 March
        QCOMPARE(log.take(), (QStringList{"removing 1-1", "removed 1-1", "removing 3-3", "removed 3-3"}));
        source.removeRow(0); // one of the two calls of 2 March
        QCOMPARE(log.take(), (QStringList{"removing 0-0", "removed 0-0"}));
        addCall(&source, "5 Mar 7", at(5, 7));
        QCOMPARE(log.take(), (QStringList{"inserting 1-1", "inserted 1-1", "inserting 3-3", "inserted 3-3"}));
    }

    void separateHeadersLeaveSeparately()
    {
        QStandardItemModel source;
        addCall(&source, "a", at(1, 9));
        addCall(&source, "b", at(2, 9));
        addCall(&source, "c", at(3, 9));
        DateHeaderModel model(1);
        QAbstractItemModelTester tester(&model);
        model.setSourceModel(&source);
        source.sort(0, Qt::DescendingOrder); // c, b, a: a layout change, headers unchanged
        ModelTest::SignalLog log(&model);
        // Rows c and b (days 3 and 2): headers 2 and 1 in met order (1, 2, 3).
        source.removeRows(0, 2);
        QCOMPARE(log.take(), (QStringList{"removing 0-1", "removed 0-1", "removing 2-3", "removed 2-3"}));
        QCOMPARE(rows(model), (QStringList{"a", "header 1"}));
    }

    void descendingSortPutsHeadersFirst()
    {
        QStandardItemModel source;
        addCall(&source, "2 Mar 10", at(2, 10));
        addCall(&source, "1 Mar 9", at(1, 9));
        addCall(&source, "2 Mar 8", at(2, 8));
        DateHeaderProxyModel proxy(ModelCommonObjectData(0, Qt::DisplayRole),
                                   ModelCommonObjectData(1, Qt::UserRole));
        QAbstractItemModelTester tester(&proxy);
        proxy.setSourceModel(&source);
        proxy.sort(1, Qt::DescendingOrder);
        QCOMPARE(rows(proxy), (QStringList{"header 2", "2 Mar 10", "2 Mar 8", "header 1", "1 Mar 9"}));
    }
};

VESTO_TEST_MAIN(TestDateHeaderModel)
#include "tst_dateheadermodel.moc"
