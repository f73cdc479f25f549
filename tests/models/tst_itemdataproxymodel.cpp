#include "models/itemdata/itemdataproxymodel.h"
#include "models/itemdata/modelitemdatahandler.h"

#include "modeltestsupport.h"
#include "support/testmain.h"

#include <QAbstractItemModelTester>
#include <QSignalSpy>
#include <QtTest>

#include <memory>

class TestItemDataProxyModel : public QObject
{
    Q_OBJECT

private slots:
    void mappingStoreReportsRealChanges()
    {
        VariantMappingHandlerV2<QString> store;
        QSignalSpy changed(&store, &VariantMappingHandler::valueChanged);
        store.setValue(QStringLiteral("k"), QStringLiteral("v"));
        store.setValue(QStringLiteral("k"), QStringLiteral("v"));
        QCOMPARE(changed.count(), 1);
        store.setValue(QStringLiteral("k"), QVariant());
        QCOMPARE(changed.count(), 2);
        QVERIFY(!changed.at(1).at(1).isValid());
        QVERIFY(!store.value(QStringLiteral("k")).isValid());
        store.setValue(QStringLiteral("none"), QVariant());
        QCOMPARE(changed.count(), 2);
    }

    void mappingHandlerKeysByRow()
    {
        // Column 0: display "a:0", user role "a".
        std::unique_ptr<QStandardItemModel> model(ModelTest::makeTable({"a", "b"}, 3));
        ModelMappingItemDataHandler handler;
        QSignalSpy modelChanged(&handler, &ModelItemDataHandler::modelChanged);
        handler.setModel(model.get());
        handler.setModel(model.get());
        QCOMPARE(modelChanged.count(), 1);
        handler.setColumnConstraint(ItemModelConstraint::fromIndex(1));
        handler.handle()->setValue(QStringLiteral("b"), QStringLiteral("badge"));
        QCOMPARE(handler.data(model->index(1, 1)).toString(), QStringLiteral("badge"));
        QVERIFY(!handler.data(model->index(1, 2)).isValid());
        QVERIFY(handler.setData(model->index(0, 1), QStringLiteral("new")));
        QVERIFY(!handler.setData(model->index(0, 2), QStringLiteral("no")));
        QCOMPARE(handler.data(model->index(0, 1)).toString(), QStringLiteral("new"));

        // A change is announced for the row whose display key equals the key.
        QSignalSpy dataChanged(&handler, &ModelItemDataHandler::dataChanged);
        handler.handle()->setValue(QStringLiteral("b:0"), QStringLiteral("x"));
        QCOMPARE(dataChanged.count(), 1);
        QCOMPARE(dataChanged.at(0).at(0).toModelIndex(), model->index(1, 0));
        handler.handle()->setValue(QStringLiteral("c"), QStringLiteral("later"));
        QCOMPARE(dataChanged.count(), 1);
        auto *row = new QStandardItem(QStringLiteral("c:0"));
        row->setData(QStringLiteral("c"), Qt::UserRole);
        model->appendRow({row, new QStandardItem, new QStandardItem});
        QCOMPARE(handler.data(model->index(2, 1)).toString(), QStringLiteral("later"));
    }

    void proxyAnswersFromItsHandlers()
    {
        std::unique_ptr<QStandardItemModel> model(ModelTest::makeTable({"a", "b"}, 3));
        ItemDataProxyModel proxy;
        QAbstractItemModelTester tester(&proxy);
        proxy.setSourceModel(model.get());
        auto *handler = new ModelMappingItemDataHandler;
        handler->handle()->setValue(QStringLiteral("a"), QStringLiteral("A!"));
        proxy.setDataHandler(2, Qt::DisplayRole, handler);
        QCOMPARE(proxy.index(0, 2).data().toString(), QStringLiteral("A!"));
        QCOMPARE(proxy.index(0, 1).data().toString(), QStringLiteral("a:1"));
        QCOMPARE(proxy.index(0, 2).data(Qt::UserRole).toString(), QStringLiteral("a"));

        ModelMappingItemDataHandler second;
        proxy.setDataHandler(2, Qt::DisplayRole, &second);
        QCOMPARE(proxy.findDataHandler(proxy.index(0, 2), Qt::DisplayRole), handler);
        proxy.setDataHandler(1, Qt::DisplayRole, handler);
        QCOMPARE(proxy.findDataHandler(proxy.index(0, 1), Qt::DisplayRole), nullptr);

        // A change found in column 0 is reported in the handler's column.
        ModelTest::SignalLog log(&proxy);
        handler->handle()->setValue(QStringLiteral("b:1"), QStringLiteral("B!"));
        QCOMPARE(log.take(), QStringList());
        handler->handle()->setValue(QStringLiteral("b:0"), QStringLiteral("B!"));
        QCOMPARE(log.take(), QStringList{"changed 1,2-1,2 [0]"});

        std::unique_ptr<QStandardItemModel> other(ModelTest::makeTable({"a"}, 3));
        proxy.setSourceModel(other.get());
        QCOMPARE(handler->model(), other.get());
        QCOMPARE(proxy.index(0, 2).data().toString(), QStringLiteral("A!"));
        handler->setModel(model.get()); // not the proxy's source: it leaves
        QCOMPARE(proxy.index(0, 2).data().toString(), QStringLiteral("a:2"));
        delete handler;
    }

    void deletedHandlersLeave()
    {
        std::unique_ptr<QStandardItemModel> model(ModelTest::makeTable({"a"}, 3));
        ItemDataProxyModel proxy;
        proxy.setSourceModel(model.get());
        auto *handler = new ModelMappingItemDataHandler;
        handler->handle()->setValue(QStringLiteral("a"), QStringLiteral("A!"));
        proxy.setDataHandler(2, Qt::DisplayRole, handler);
        delete handler;
        QCOMPARE(proxy.index(0, 2).data().toString(), QStringLiteral("a:2"));
    }
};

VESTO_TEST_MAIN(TestItemDataProxyModel)
#include "tst_itemdataproxymodel.moc"
