#include "core/basicdropobject.h"
#include "core/dropobject.h"

#include "support/testmain.h"

#include <QMimeData>

namespace {
class MovingDrop : public DropObject
{
public:
    QStringList mimeTypes() const override { return {QStringLiteral("application/x-vesto-call")}; }
    Qt::DropActions supportedDropActions() const override { return Qt::CopyAction | Qt::MoveAction; }
    bool dropMimeData(const QMimeData *data, Qt::DropAction action) override
    {
        if (!canDropMimeData(data, action))
            return false;
        ++drops;
        return true;
    }
    int drops = 0;
};
} // namespace

class TestDropObject : public QObject
{
    Q_OBJECT

private slots:
    void decides_data()
    {
        QTest::addColumn<QStringList>("accepted");
        QTest::addColumn<QString>("carried");
        QTest::addColumn<int>("action");
        QTest::addColumn<bool>("enabled");
        QTest::addColumn<bool>("result");
        const QStringList party{"text/plain", "application/x-vesto-party"};
        QTest::newRow("copy of a listed type") << party << "application/x-vesto-party" << int(Qt::CopyAction) << true << true;
        QTest::newRow("move refused by default") << party << "application/x-vesto-party" << int(Qt::MoveAction) << true << false;
        QTest::newRow("unlisted type") << party << "image/png" << int(Qt::CopyAction) << true << false;
        QTest::newRow("disabled") << party << "text/plain" << int(Qt::CopyAction) << false << false;
        QTest::newRow("empty list") << QStringList() << "text/plain" << int(Qt::CopyAction) << true << false;
    }

    void decides()
    {
        QFETCH(QStringList, accepted);
        QFETCH(QString, carried);
        QFETCH(int, action);
        QFETCH(bool, enabled);
        QFETCH(bool, result);
        BasicDropObject drop(accepted);
        drop.setDropEnabled(enabled);
        QMimeData data;
        data.setData(carried, QByteArray("x"));
        QCOMPARE(drop.canDrop(&data, Qt::DropAction(action)), result);
    }

    void dropObjectUsesItsOwnActions()
    {
        MovingDrop drop;
        QMimeData data;
        data.setData(QStringLiteral("application/x-vesto-call"), QByteArray("1"));
        QVERIFY(drop.canDropMimeData(&data, Qt::MoveAction));
        QVERIFY(!drop.canDropMimeData(&data, Qt::LinkAction));
        QVERIFY(drop.dropMimeData(&data, Qt::MoveAction));
        QCOMPARE(drop.drops, 1);
        QVERIFY(!drop.canDrop(nullptr, Qt::CopyAction));
    }
};

VESTO_TEST_GUILESS_MAIN(TestDropObject)
#include "tst_dropobject.moc"
