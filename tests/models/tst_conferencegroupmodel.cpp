#include "core/readyobject.h"
#include "models/conference/conferencegroupmodel.h"

#include "modeltestsupport.h"
#include "support/testmain.h"

#include <QAbstractItemModelTester>
#include <QSignalSpy>
#include <QtTest>

namespace {

// Conferences: column 18 the chat group id, column 19 the access id.
class Conferences : public QStandardItemModel, public ConferenceModelInterface, public ReadyObject
{
public:
    Conferences()
        : QStandardItemModel(0, 22)
    {
    }
    void add(const QString &name, const QString &groupId, const QString &accessId)
    {
        QList<QStandardItem *> row;
        for (int column = 0; column < 22; ++column)
            row.append(new QStandardItem(column == 0 ? name
                                         : column == 18 ? groupId
                                         : column == 19 ? accessId
                                                        : QString()));
        appendRow(row);
    }
    QModelIndex getIndexByAccessId(const QString &accessId) const override
    {
        for (int row = 0; row < rowCount(); ++row)
            if (index(row, 19).data().toString() == accessId)
                return index(row, 0);
        return {};
    }
    void makeReady() { setReady(true); }
};

// Chat groups: column 0 the id, column 4 the mute flag, column 9 the access
// id of the conference.
class Groups : public QStandardItemModel, public ChatGroupModelInterface, public ReadyObject
{
public:
    Groups()
        : QStandardItemModel(0, 10)
    {
    }
    void add(const QString &id, bool muted, const QString &accessId)
    {
        QList<QStandardItem *> row;
        for (int column = 0; column < 10; ++column)
            row.append(new QStandardItem(column == 0 ? id : column == 9 ? accessId : QString()));
        row.at(4)->setData(muted, Qt::DisplayRole);
        appendRow(row);
    }
    QModelIndex indexOfGroup(const QString &id) const override
    {
        for (int row = 0; row < rowCount(); ++row)
            if (index(row, 0).data().toString() == id)
                return index(row, 0);
        return {};
    }
    void makeReady() { setReady(true); }
};

} // namespace

class TestConferenceGroupModel : public QObject
{
    Q_OBJECT

private slots:
    void muteFlagsOfChatGroups()
    {
        Conferences conferences;
        for (int i = 0; i < 6; ++i)
            conferences.add(QStringLiteral("c%1").arg(i), i == 4 ? QStringLiteral("none") : QStringLiteral("g%1").arg(i % 3),
                            QStringLiteral("acc%1").arg(i));
        Groups groups;
        groups.add("g0", false, "");
        groups.add("g1", true, "acc1");
        groups.add("g2", false, "acc2");
        ConferenceGroupModel model;
        QAbstractItemModelTester tester(&model);
        QSignalSpy ready(&model, &ConferenceGroupModel::readyDidChange);
        model.setSourceModel(&groups); // not a conference model
        QCOMPARE(model.sourceModel(), nullptr);
        model.setSourceModel(&conferences);
        model.setSourceModel(ConferenceGroupModel::ChatGroupModelType, &groups);
        Groups second;
        model.setSourceModel(ConferenceGroupModel::ChatGroupModelType, &second);
        QCOMPARE(model.sourceModel(ConferenceGroupModel::ChatGroupModelType), &groups);
        QCOMPARE(model.columnCount(), 23);
        QCOMPARE(model.index(1, 22).data().toBool(), true);
        QCOMPARE(model.index(2, 22).data().toBool(), false);
        QVERIFY(!model.index(4, 22).data().isValid()); // its chat group is unknown
        QCOMPARE(model.index(3, 0).data().toString(), QStringLiteral("c3"));

        // The conferences of g2 (access id acc2) and, in the same change, of g1.
        ModelTest::SignalLog log(&model);
        groups.item(1, 4)->setData(false, Qt::DisplayRole);
        QCOMPARE(log.take(), QStringList{"changed 1,22-1,22 [0,2]"});
        emit groups.dataChanged(groups.index(1, 2), groups.index(2, 5));
        QCOMPARE(log.take(), QStringList{"changed 1,22-2,22"});
        groups.item(2, 1)->setText(QStringLiteral("name")); // not the mute column
        groups.item(0, 4)->setData(true, Qt::DisplayRole); // no conference
        QCOMPARE(log.take(), QStringList());

        QVERIFY(!model.isReady());
        conferences.makeReady();
        QVERIFY(!model.isReady());
        groups.makeReady();
        QVERIFY(model.isReady());
        QCOMPARE(ready.count(), 1);
    }
};

VESTO_TEST_MAIN(TestConferenceGroupModel)
#include "tst_conferencegroupmodel.moc"
