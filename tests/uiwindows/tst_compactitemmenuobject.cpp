#include "support/testmain.h"

#include "ui/widgets/menubutton.h"
#include "ui/widgets/toolbutton.h"
#include "ui/windows/compactitemmenuobject.h"

#include <QPointer>
#include <QSignalSpy>
#include <QStandardItemModel>

namespace {

// Entries for the action types listed in `offered`, each carrying the row's
// text.
class RowMenuData : public CompactItemMenuData
{
public:
    void setIndex(const QModelIndex &index) override { row = index; }
    bool isEmpty() const override { return offered.isEmpty(); }
    bool extract(const QVariant &type, MenuActionData &data) const override
    {
        if (!offered.contains(type.toInt()))
            return false;
        data.text = QStringLiteral("Action %1").arg(type.toInt());
        data.data = row.data();
        return MenuData::extract(type, data);
    }
    QList<int> offered;
    QModelIndex row;
};

} // namespace

class TestCompactItemMenuObject : public QObject
{
    Q_OBJECT
private slots:
    void choiceReportsTheRowTheMenuWasBuiltFor()
    {
        QStandardItemModel model;
        for (const char *name : {"anna", "bert", "cleo"})
            model.appendRow(new QStandardItem(QString::fromLatin1(name)));
        ToolButton button;
        auto *object = new CompactItemMenuObject(&button);
        RowMenuData data;
        data.offered = {1, 3};
        MenuV2 *menu = object->setMenu({1, 2, 3}, &data, model.index(1, 0), true);
        QVERIFY(menu);
        QCOMPARE(button.menu(), menu);
        QVERIFY(object->menuAvaileble());
        QCOMPARE(menu->actions().size(), 2);

        QSignalSpy spy(object, &CompactItemMenuObject::contextMenuTriggered);
        // A row inserted above keeps the report on the same party.
        model.insertRow(0, new QStandardItem(QStringLiteral("zoe")));
        menu->actions().at(1)->trigger();
        QCOMPARE(spy.count(), 1);
        const QModelIndex reported = spy.first().at(0).value<QModelIndex>();
        QCOMPARE(reported.data().toString(), QStringLiteral("bert"));
        QCOMPARE(spy.first().at(1), QVariant(3));
        QCOMPARE(spy.first().at(2).toString(), QStringLiteral("bert"));

        // A new menu replaces the old one, which goes later.
        QPointer<MenuV2> old(menu);
        MenuV2 *next = object->setMenu({1}, &data, model.index(0, 0), true);
        QCOMPARE(button.menu(), next);
        QVERIFY(old);
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        QVERIFY(!old);
    }

    void noMenuWhenNotWantedOrEmpty_data()
    {
        QTest::addColumn<bool>("enabled");
        QTest::addColumn<QList<int>>("offered");
        QTest::newRow("not wanted") << false << QList<int>{1};
        QTest::newRow("nothing applies") << true << QList<int>{7};
    }

    void noMenuWhenNotWantedOrEmpty()
    {
        QFETCH(bool, enabled);
        QFETCH(QList<int>, offered);
        QStandardItemModel model(1, 1);
        ToolButton button;
        auto *object = new CompactItemMenuObject(&button);
        RowMenuData data;
        data.offered = {1};
        QPointer<MenuV2> first = object->setMenu({1}, &data, model.index(0, 0), true);
        QVERIFY(first);
        data.offered = offered;
        QCOMPARE(object->setMenu({1}, &data, model.index(0, 0), enabled), nullptr);
        QCOMPARE(button.menu(), nullptr);
        QVERIFY(!object->menuAvaileble());
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        QVERIFY(!first);
    }
};

VESTO_TEST_MAIN(TestCompactItemMenuObject)
#include "tst_compactitemmenuobject.moc"
