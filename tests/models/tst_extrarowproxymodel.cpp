#include "models/flat/extrarowproxymodel.h"

#include "modeltestsupport.h"
#include "support/testmain.h"

#include <QAbstractItemModelTester>
#include <QtTest>

#include <memory>

namespace {

// Rows of 6 columns; column 0 names the row; the cells of columns 3 to 5
// are filled as given.
QStandardItemModel *contacts(const QList<QStringList> &rows)
{
    auto *model = new QStandardItemModel(0, 6);
    for (const QStringList &cells : rows) {
        QList<QStandardItem *> items;
        for (int column = 0; column < 6; ++column)
            items.append(new QStandardItem(column < cells.size() ? cells.at(column) : QString()));
        model->appendRow(items);
    }
    return model;
}

QStringList outline(const QAbstractItemModel &model)
{
    QStringList rows;
    for (int row = 0; row < model.rowCount(); ++row)
        rows.append(QStringLiteral("%1%2 %3")
                        .arg(model.index(row, 0).data(ExtraRowRole).toBool() ? "*" : "")
                        .arg(model.index(row, 0).data().toString())
                        .arg(model.index(row, 3).data(ExtraRowRole).toString()));
    return rows;
}

} // namespace

class TestExtraRowProxyModel : public QObject
{
    Q_OBJECT

private slots:
    void filledCellsBecomeRows()
    {
        std::unique_ptr<QStandardItemModel> source(contacts({
            {"ann", "", "", "a-home", "", "a-work"},
            {"bob", "", "", "", "", ""},
            {"cy", "", "", "c-home", "c-mobile", ""},
            {"dee", "", "", "", "d-mobile", ""},
        }));
        ExtraRowProxyModel proxy;
        QAbstractItemModelTester tester(&proxy);
        proxy.setVisibleColumns({3, 4, 5});
        proxy.setSourceModel(source.get());
        QCOMPARE(outline(proxy), (QStringList{"*ann a-home", "ann a-work", "*cy c-home", "cy c-mobile",
                                              "*dee d-mobile"}));
        QCOMPARE(proxy.index(0, 1).data(ExtraRowRole).value<QList<int>>(), (QList<int>{3, 5}));
        QCOMPARE(proxy.index(1, 2).data(ExtraRowRole).toInt(), 5);
        QVERIFY(!proxy.index(0, 4).data(ExtraRowRole).isValid());
        QCOMPARE(proxy.mapToSourceModel(proxy.index(1, 0)), source->index(0, 5));
        QCOMPARE(proxy.mapFromSourceModel(source->index(2, 4)), proxy.index(3, 4));

        ModelTest::SignalLog log(&proxy);
        source->removeRows(1, 2);
        QCOMPARE(log.take(), (QStringList{"removing 2-3", "removed 2-3"}));

        // bob had no row; a filled cell brings it in.
        source->insertRow(1, {new QStandardItem(QStringLiteral("bob")), new QStandardItem, new QStandardItem,
                              new QStandardItem, new QStandardItem, new QStandardItem});
        QCOMPARE(log.take(), QStringList());
        source->item(1, 4)->setText(QStringLiteral("b-mobile"));
        QCOMPARE(outline(proxy), (QStringList{"*ann a-home", "ann a-work", "*bob b-mobile", "*dee d-mobile"}));
        source->item(1, 3)->setText(QStringLiteral("b-home")); // comes before: takes the first mark
        QCOMPARE(outline(proxy), (QStringList{"*ann a-home", "ann a-work", "*bob b-home", "bob b-mobile",
                                              "*dee d-mobile"}));
        log.take();
        source->item(0, 1)->setText(QStringLiteral("note")); // not visible: the first row only
        QCOMPARE(log.take(), QStringList{"changed 0,1-0,1 [0,2]"});
        source->item(0, 3)->setText(QString());
        QCOMPARE(outline(proxy), (QStringList{"*ann a-work", "*bob b-home", "bob b-mobile", "*dee d-mobile"}));
    }

    void visibleColumnsWaitForTheNextReset()
    {
        std::unique_ptr<QStandardItemModel> source(contacts({{"ann", "", "", "a-home"}}));
        ExtraRowProxyModel proxy;
        proxy.setSourceModel(source.get());
        QCOMPARE(proxy.rowCount(), 0);
        proxy.setVisibleColumns({3});
        QCOMPARE(proxy.rowCount(), 0);
        proxy.setSourceModel(nullptr);
        proxy.setSourceModel(source.get());
        QCOMPARE(proxy.rowCount(), 1);
    }
};

VESTO_TEST_MAIN(TestExtraRowProxyModel)
#include "tst_extrarowproxymodel.moc"
