#include "models/classmemberfromother.h"
#include "models/extendeditemmodel.h"
#include "models/groupeditemmodel.h"
#include "models/modelindexfinder.h"

#include "modeltestsupport.h"
#include "support/testmain.h"

#include <QAbstractItemModelTester>
#include <QtTest>

namespace {

struct Contact
{
    QString id;
    QString name;
    int age = 0;
    QStringList tags;
    Qt::Alignment alignment;
    QString note; // shown in no column
    QString group;

    bool operator==(const Contact &o) const
    {
        return id == o.id && name == o.name && age == o.age && tags == o.tags
            && alignment == o.alignment && note == o.note && group == o.group;
    }
};

Contact contact(const QString &id, const QString &name = {}, int age = 0,
                const QString &group = {})
{
    Contact c;
    c.id = id;
    c.name = name.isEmpty() ? id : name;
    c.age = age;
    c.group = group;
    return c;
}

} // namespace

// Columns: 0 id, 1 name, 2 age, 3 tags, 4 alignment (also shown with the age).
template<>
struct ItemColumnsDifference<Contact>
{
    QList<int> operator()(const Contact &o, const Contact &n) const
    {
        QList<int> columns;
        if (o.alignment != n.alignment)
            columns << 4 << 2;
        if (o.name != n.name)
            columns << 1;
        if (o.tags != n.tags)
            columns << 3;
        if (o.age != n.age)
            columns << 2;
        return columns;
    }
};

namespace {

using ContactKey = boost::multi_index::member<Contact, QString, &Contact::id>;

class ContactModel : public ExtendedItemModel<Contact, ContactKey>
{
public:
    using ExtendedItemModel::ExtendedItemModel;

    int columnCount(const QModelIndex &parent = QModelIndex()) const override
    {
        return parent.isValid() ? 0 : 5;
    }
    QVariant getItemData(const Contact &c, int column, int role) const override
    {
        if (role == Qt::UserRole)
            return c.id;
        if (role != Qt::DisplayRole)
            return {};
        switch (column) {
        case 0: return c.id;
        case 1: return c.name;
        case 2: return c.age;
        case 3: return c.tags.join(',');
        case 4: return int(c.alignment);
        }
        return {};
    }
};

class ContactGroupModel
    : public GroupedItemModel<Contact, ContactKey,
                              boost::multi_index::member<Contact, QString, &Contact::group>>
{
public:
    int columnCount(const QModelIndex &parent = QModelIndex()) const override
    {
        return parent.isValid() ? 0 : 1;
    }
    QVariant getItemData(const Contact &c, int, int role) const override
    {
        return role == Qt::DisplayRole ? QVariant(c.id) : QVariant();
    }
};

// A record whose key is a member of a member.
struct AccessId
{
    int id = 0;
};
struct Voicemail
{
    AccessId access;
    QString owner;
    bool operator==(const Voicemail &o) const { return access.id == o.access.id && owner == o.owner; }
};

} // namespace

template<>
struct ItemColumnsDifference<Voicemail>
{
    QList<int> operator()(const Voicemail &, const Voicemail &) const { return {0}; }
};

namespace {

class VoicemailModel
    : public ExtendedItemModel<Voicemail,
                               class_member_from_other<Voicemail, AccessId, &Voicemail::access, int,
                                                       &AccessId::id>>
{
public:
    int columnCount(const QModelIndex & = QModelIndex()) const override { return 1; }
    QVariant getItemData(const Voicemail &v, int, int role) const override
    {
        return role == Qt::DisplayRole ? QVariant(v.owner) : QVariant();
    }
};

// Records change announcements, including the advance notice.
class ChangeLog : public ModelTest::SignalLog
{
public:
    explicit ChangeLog(ItemModel *model)
        : SignalLog(model)
    {
        connect(model, &ItemModel::dataAboutToBeChanged, this,
                [this](const QModelIndex &tl, const QModelIndex &br) {
                    add(QStringLiteral("changing %1-%2").arg(ModelTest::rc(tl), ModelTest::rc(br)));
                });
        connect(model, &ItemModel::readyDidChange, this,
                [this](bool ready) { add(ready ? "ready" : "not ready"); });
    }
};

QStringList ids(const ContactModel &model)
{
    QStringList list;
    for (int row = 0; row < model.rowCount(); ++row)
        list << model.index(row, 0).data().toString();
    return list;
}

} // namespace

class TestExtendedItemModel : public QObject
{
    Q_OBJECT

private slots:
    void init()
    {
        m_model.reset(new ContactModel);
        m_tester.reset(new QAbstractItemModelTester(m_model.get()));
    }
    void cleanup()
    {
        m_tester.reset();
        m_model.reset();
    }

    void addItemKeepsExistingRecords()
    {
        m_model->addItem(contact("a", "Ann"));
        ChangeLog log(m_model.get());
        m_model->addItem(contact("a", "Other"));
        QVERIFY(log.take().isEmpty());
        QCOMPARE(m_model->index(0, 1).data().toString(), QString("Ann"));
    }

    void addItemsInsertsNewKeysInOneBlock()
    {
        m_model->addItem(contact("b", "B'"));
        ChangeLog log(m_model.get());
        QSignalSpy inserted(m_model.get(), &QAbstractItemModel::rowsInserted);
        m_model->addItems(QList<Contact>{contact("a", "A"), contact("b", "B"), contact("a", "A2")});
        QCOMPARE(log.take(), QStringList({"inserting 1-1", "inserted 1-1"}));
        QCOMPARE(inserted.size(), 1);
        QCOMPARE(inserted.at(0).at(1).toInt(), 1);
        QCOMPARE(inserted.at(0).at(2).toInt(), 1);
        QCOMPARE(m_model->index(0, 1).data().toString(), QString("B'"));
        QCOMPARE(m_model->index(1, 1).data().toString(), QString("A"));

        m_model->addItems(QList<Contact>{contact("a"), contact("b")});
        QVERIFY(log.take().isEmpty());
    }

    void firstAddMakesReadyWhenAsked_data()
    {
        QTest::addColumn<bool>("batch");
        QTest::newRow("addItem") << false;
        QTest::newRow("addItems") << true;
    }
    void firstAddMakesReadyWhenAsked()
    {
        QFETCH(bool, batch);
        m_model->setFlags(ExtendedItemModelBase::ReadyOnAdd);
        ChangeLog log(m_model.get());
        QSignalSpy ready(m_model.get(), &ItemModel::readyDidChange);
        if (batch)
            m_model->addItems(QList<Contact>{contact("a"), contact("b")});
        else
            m_model->addItem(contact("a"));
        m_model->addItem(contact("c"));
        const QString range = batch ? "0-1" : "0-0";
        const QString next = batch ? "2-2" : "1-1";
        QCOMPARE(log.take(), QStringList({"inserting " + range, "inserted " + range, "ready",
                                          "inserting " + next, "inserted " + next}));
        QCOMPARE(ready.size(), 1);

        // Without the flag an add leaves the model not ready.
        ContactModel plain;
        plain.addItem(contact("a"));
        QVERIFY(!plain.isReady());
    }

    void setItemsAndReadyOrdersReadinessAroundTheReset()
    {
        ChangeLog log(m_model.get());
        m_model->setItemsAndReady(QList<Contact>{contact("a"), contact("b"), contact("a", "dup")}, true);
        QCOMPARE(log.take(), QStringList({"resetting", "reset", "ready"}));
        QCOMPARE(ids(*m_model), QStringList({"a", "b"}));
        QCOMPARE(m_model->index(0, 1).data().toString(), QString("a")); // the first wins

        m_model->setItemsAndReady(QList<Contact>{contact("c")}, false);
        QCOMPARE(log.take(), QStringList({"not ready", "resetting", "reset"}));
        m_model->setItems(QList<Contact>{contact("d")});
        QCOMPARE(log.take(), QStringList({"resetting", "reset"}));
        QVERIFY(!m_model->isReady());
    }

    void removeItemsAnnouncesRunsFromTheLast()
    {
        QList<Contact> list;
        for (int i = 0; i < 9; ++i)
            list << contact(QString::number(i));
        m_model->setItems(list);
        ChangeLog log(m_model.get());
        QSignalSpy removing(m_model.get(), &QAbstractItemModel::rowsAboutToBeRemoved);
        m_model->removeItems(QStringList{"3", "7", "x", "1", "2"});
        QCOMPARE(log.take(), QStringList({"removing 7-7", "removed 7-7", "removing 1-3", "removed 1-3"}));
        QCOMPARE(removing.size(), 2);
        QCOMPARE(removing.at(1).at(1).toInt(), 1);
        QCOMPARE(removing.at(1).at(2).toInt(), 3);
        QCOMPARE(ids(*m_model), QStringList({"0", "4", "5", "6", "8"}));

        m_model->removeItem("5");
        m_model->removeItem("5");
        QCOMPARE(log.take(), QStringList({"removing 2-2", "removed 2-2"}));

        // Rows that do not exist are left out.
        m_model->removeItemsAt(IndexRanges{IndexRange(3, 10), IndexRange(20, 30)});
        QCOMPARE(log.take(), QStringList({"removing 3-3", "removed 3-3"}));
        QCOMPARE(ids(*m_model), QStringList({"0", "4", "6"}));
        QCOMPARE(m_model->getRow("6"), 2); // the key index follows the rows
    }

    // A batch removal keeps back the records of announced runs until someone
    // reads the model; whoever reads at whichever signal must see exactly the
    // announced state, and the announcements, the rows left and the persistent
    // indexes must be those of removing each run at once.
    void batchRemovalReadsAsAnnounced_data()
    {
        QTest::addColumn<QList<int>>("ranges"); // first, last pairs
        QTest::addColumn<int>("readEvery");    // 0: nobody reads during the signals

        const QList<int> scattered{0, 0, 2, 3, 5, 5, 7, 7, 9, 10, 13, 13, 15, 15, 19, 19};
        const QList<int> unordered{8, 9, 1, 2, 12, 14, 0, 0, 10, 30, -3, 1};
        for (int readEvery : {0, 1, 2, 3}) {
            const QByteArray reads = readEvery == 0 ? QByteArray("no reader")
                                                    : "reads every " + QByteArray::number(readEvery);
            QTest::newRow("scattered, " + reads) << scattered << readEvery;
            QTest::newRow("unordered and overlapping, " + reads) << unordered << readEvery;
            QTest::newRow("one run, " + reads) << QList<int>{4, 11} << readEvery;
        }
    }
    void batchRemovalReadsAsAnnounced()
    {
        QFETCH(QList<int>, ranges);
        QFETCH(int, readEvery);

        ContactModel model; // no tester: it would read at every signal
        QStringList expected;
        QList<Contact> list;
        for (int i = 0; i < 20; ++i) {
            expected << QString::number(i);
            list << contact(expected.last());
        }
        model.setItems(list);
        QList<QPersistentModelIndex> persistent;
        for (int row = 0; row < model.rowCount(); ++row)
            persistent << QPersistentModelIndex(model.index(row, 1));

        IndexRanges indexRanges;
        for (int i = 0; i < ranges.size(); i += 2)
            indexRanges << IndexRange(ranges.at(i), ranges.at(i + 1));

        // What removing each range at once announces and leaves, from the last range.
        QStringList expectedLog;
        QList<QStringList> expectedSeen;
        for (int i = indexRanges.size() - 1; i >= 0; --i) {
            const int first = std::max(indexRanges.at(i).first, 0);
            const int last = std::min(indexRanges.at(i).last, int(expected.size()) - 1);
            if (first > last)
                continue;
            const QString run = QStringLiteral("%1-%2").arg(first).arg(last);
            expectedLog << "removing " + run << "removed " + run;
            expectedSeen << expected;
            expected.erase(expected.begin() + first, expected.begin() + last + 1);
            expectedSeen << expected;
        }

        ModelTest::SignalLog log(&model);
        QList<QStringList> seen;
        int signal = 0;
        const auto read = [&] {
            if (readEvery > 0 && signal++ % readEvery == 0) {
                const int count = model.rowCount(); // read first, before anything else
                QStringList now = ids(model);
                if (count != now.size())
                    now << QStringLiteral("counted %1").arg(count);
                // Look-ups by key agree with the rows.
                for (int row = 0; row < now.size(); ++row) {
                    if (model.getRow(now.at(row)) != row)
                        now[row] += "?";
                }
                seen << now;
            } else {
                seen << QStringList{"not read"};
            }
        };
        connect(&model, &QAbstractItemModel::rowsAboutToBeRemoved, this, read);
        connect(&model, &QAbstractItemModel::rowsRemoved, this, read);

        model.removeItemsAt(indexRanges);

        QCOMPARE(log.take(), expectedLog);
        for (int i = 0; i < seen.size(); ++i) {
            if (seen.at(i) != QStringList{"not read"})
                QCOMPARE(seen.at(i), expectedSeen.at(i));
        }
        QCOMPARE(ids(model), expected);
        for (int i = 0; i < persistent.size(); ++i) {
            const QString key = QString::number(i);
            QCOMPARE(persistent.at(i).isValid(), expected.contains(key));
            if (persistent.at(i).isValid())
                QCOMPARE(persistent.at(i).row(), model.getRow(key));
            QCOMPARE(model.contains(key), expected.contains(key));
        }
        QCOMPARE(model.count(), expected.size());
    }

    void changeItemAnnouncesOnlyChangedCells()
    {
        m_model->setItems(QList<Contact>{contact("a"), contact("b", "Bob", 30), contact("c")});
        ChangeLog log(m_model.get());

        m_model->changeItem(contact("zz", "Nobody"));
        QCOMPARE(m_model->rowCount(), 3);
        m_model->changeItem(contact("b", "Bob", 30));
        QVERIFY(log.take().isEmpty());

        Contact hidden = contact("b", "Bob", 30);
        hidden.note = "only stored";
        m_model->changeItem(hidden);
        QVERIFY(log.take().isEmpty());
        QCOMPARE(m_model->itemAt(1).note, QString("only stored"));

        Contact changed = hidden;
        changed.name = "Robert";
        changed.tags = QStringList{"x"};
        changed.alignment = Qt::AlignLeft;
        m_model->changeItem(changed);
        QCOMPARE(log.take(), QStringList({"changing 1,1-1,4", "changed 1,1-1,4"}));
        changed.name = "Rob";
        changed.tags.clear();
        m_model->changeItem(changed);
        QCOMPARE(log.take(), QStringList({"changing 1,1-1,1", "changing 1,3-1,3", "changed 1,1-1,1",
                                          "changed 1,3-1,3"}));
        QCOMPARE(m_model->index(1, 1).data().toString(), QString("Rob"));
    }

    void changeItemDataChangesOneMember()
    {
        m_model->setItems(QList<Contact>{contact("a", "Ann"), contact("b", "Bob")});
        ChangeLog log(m_model.get());
        QSignalSpy about(m_model.get(), &ItemModel::dataAboutToBeChanged);
        QSignalSpy changed(m_model.get(), &QAbstractItemModel::dataChanged);
        const ItemMemberChanger<Contact, QString> name(&Contact::name, IndexRanges{IndexRange(1, 1)});

        m_model->changeItemData("b", QString("Bob"), name);
        m_model->changeItemData("zz", QString("Bob"), name);
        QVERIFY(log.take().isEmpty());

        m_model->changeItemData("b", QString("Bobby"), name);
        QCOMPARE(about.size(), 1);
        QCOMPARE(changed.size(), 1);
        QCOMPARE(changed.at(0).at(0).value<QModelIndex>(), m_model->index(1, 1));
        QCOMPARE(changed.at(0).at(1).value<QModelIndex>(), m_model->index(1, 1));
        QCOMPARE(changed.at(0).at(2).value<QVector<int>>(), QVector<int>());
        QCOMPARE(m_model->index(1, 1).data().toString(), QString("Bobby"));

        // A member that no column shows changes silently.
        const ItemMemberChanger<Contact, QString> note(&Contact::note, IndexRanges());
        m_model->changeItemData("a", QString("n"), note);
        QVERIFY(log.take().isEmpty() || log.take() == QStringList());
        QCOMPARE(m_model->itemAt(0).note, QString("n"));

        // Columns from the difference of the old and the new record.
        const ItemMemberChanger<Contact, int> age(&Contact::age, [](const Contact &o, const Contact &n) {
            QList<int> columns = ItemColumnsDifference<Contact>()(o, n);
            return IndexRanges::fromUnsortedIndexes(columns);
        });
        log.take();
        m_model->changeItemData("a", 41, age);
        QCOMPARE(log.take(), QStringList({"changing 0,2-0,2", "changed 0,2-0,2"}));
    }

    void listAndFlagChangers()
    {
        m_model->setItems(QList<Contact>{contact("a")});
        ChangeLog log(m_model.get());
        const ItemMemberListInserter<Contact, QStringList> addTag(&Contact::tags,
                                                                  IndexRanges{IndexRange(3, 3)});
        const ItemMemberListRemover<Contact, QStringList> removeTag(&Contact::tags,
                                                                    IndexRanges{IndexRange(3, 3)});
        const ItemMemberFlagsChanger<Contact, Qt::Alignment> align(&Contact::alignment,
                                                                   IndexRanges{IndexRange(4, 4)});
        m_model->changeItemData("a", QString("x"), addTag);
        m_model->changeItemData("a", QString("x"), addTag);
        m_model->changeItemData("a", QString("y"), addTag);
        m_model->changeItemData("a", QString("x"), removeTag);
        m_model->changeItemData("a", QString("x"), removeTag);
        m_model->changeItemData("a", std::make_pair(Qt::AlignRight, true), align);
        m_model->changeItemData("a", std::make_pair(Qt::AlignRight, true), align);
        m_model->changeItemData("a", std::make_pair(Qt::AlignRight, false), align);
        QCOMPARE(log.take(), QStringList({"changing 0,3-0,3", "changed 0,3-0,3", "changing 0,3-0,3",
                                          "changed 0,3-0,3", "changing 0,3-0,3", "changed 0,3-0,3",
                                          "changing 0,4-0,4", "changed 0,4-0,4", "changing 0,4-0,4",
                                          "changed 0,4-0,4"}));
        QCOMPARE(m_model->itemAt(0).tags, QStringList({"y"}));
        QCOMPARE(m_model->itemAt(0).alignment, Qt::Alignment());
    }

    void changeItemsDataChangesEveryRecordInOneScope()
    {
        QList<Contact> list;
        for (const QString id : {"a", "b", "c", "d", "e"}) {
            Contact c = contact(id);
            if (id != "c")
                c.tags = QStringList{"party", id};
            list << c;
        }
        m_model->setItems(list);
        ChangeLog log(m_model.get());
        const ItemMemberListRemover<Contact, QStringList> removeTag(&Contact::tags,
                                                                    IndexRanges{IndexRange(3, 3)});
        m_model->changeItemsData(QString("party"), removeTag);
        QCOMPARE(log.take(), QStringList({"changing 0,3-1,3", "changing 3,3-4,3", "changed 0,3-1,3",
                                          "changed 3,3-4,3"}));
        QCOMPARE(m_model->itemAt(4).tags, QStringList({"e"}));
        m_model->changeItemsData(QString("party"), removeTag);
        QVERIFY(log.take().isEmpty());
    }

    void keysStayUnique()
    {
        m_model->setItems(QList<Contact>{contact("a"), contact("b")});
        const ItemMemberChanger<Contact, QString> id(&Contact::id, IndexRanges{IndexRange(0, 0)});
        ChangeLog log(m_model.get());
        QTest::ignoreMessage(QtWarningMsg, QRegularExpression("refused a change to a key"));
        m_model->changeItemData("a", QString("b"), id);
        QVERIFY(log.take().isEmpty());
        QCOMPARE(ids(*m_model), QStringList({"a", "b"}));

        m_model->changeItemData("a", QString("c"), id);
        QCOMPARE(log.take(), QStringList({"changing 0,0-0,0", "changed 0,0-0,0"}));
        QCOMPARE(m_model->getRow("c"), 0);
        QCOMPARE(m_model->getRow("a"), -1);
    }

    void readingByKey()
    {
        m_model->setItems(QList<Contact>{contact("a", "", 5), contact("b", "", 50), contact("c", "", 7),
                                         contact("d", "", 70)});
        QCOMPARE(m_model->getIndex("c", 2), m_model->index(2, 2));
        QVERIFY(!m_model->getIndex("zz").isValid());
        QVERIFY(m_model->getItemIterator("zz") == m_model->end());
        QCOMPARE(m_model->getItemIterator("b")->age, 50);
        QCOMPARE(m_model->getItemRowRanges(QStringList{"d", "a", "zz", "c"}),
                 IndexRanges({IndexRange(0, 0), IndexRange(2, 3)}));
        const auto old = [](const Contact &c) { return c.age > 10; };
        QCOMPARE(m_model->getItemRowRangesIf(old), IndexRanges({IndexRange(1, 1), IndexRange(3, 3)}));
        QCOMPARE(m_model->getIndexesIf(old, 1),
                 QList<QModelIndex>({m_model->index(1, 1), m_model->index(3, 1)}));
        QVERIFY(!m_model->data(QModelIndex()).isValid());
        QVERIFY(!m_model->data(m_model->index(9, 0)).isValid());
        QCOMPARE(m_model->rowCount(m_model->index(0, 0)), 0);
    }

    void registeredFinderLooksKeysUp()
    {
        m_model->setItems(QList<Contact>{contact("a"), contact("b")});
        auto *handle = ModelGlobalIndexFinder::handle();
        QVERIFY(handle->getFinder(m_model.get()));
        // The key is found whatever the role asked.
        const QModelIndex found = ModelGlobalIndexFinder(m_model.get()).index("b", 3, Qt::DecorationRole);
        QCOMPARE(found, m_model->index(1, 3));
        QVERIFY(!ModelGlobalIndexFinder(m_model.get()).index(QVariant(), 0, 0).isValid());
        const ContactModel *gone = m_model.get();
        m_tester.reset();
        m_model.reset();
        QCOMPARE(handle->getFinder(gone), nullptr);
    }

    void groupedModelAnswersPerGroup()
    {
        ContactGroupModel model;
        QAbstractItemModelTester tester(&model);
        model.setItems(QList<Contact>{contact("a", "", 0, "g1"), contact("b", "", 0, "g2"),
                                      contact("c", "", 0, "g1"), contact("d", "", 0, "g1")});
        model.removeItem("a");
        QCOMPARE(model.getGroupIndexes("g1", 0), QList<QModelIndex>({model.index(1, 0), model.index(2, 0)}));
        QStringList keys = model.getGroupItemKeys("g1");
        keys.sort();
        QCOMPARE(keys, QStringList({"c", "d"}));
        QVERIFY(model.getGroupIndexes("none").isEmpty());
    }

    void composedKeys()
    {
        VoicemailModel model;
        QAbstractItemModelTester tester(&model);
        model.addItems(QList<Voicemail>{Voicemail{AccessId{7}, "x"}, Voicemail{AccessId{9}, "y"},
                                        Voicemail{AccessId{7}, "z"}});
        QCOMPARE(model.rowCount(), 2);
        QCOMPARE(model.getIndex(9).data().toString(), QString("y"));
        QCOMPARE(ModelGlobalIndexFinder(&model).index(7, 0, 0).row(), 0);
    }

private:
    std::unique_ptr<ContactModel> m_model;
    std::unique_ptr<QAbstractItemModelTester> m_tester;
};

VESTO_TEST_MAIN(TestExtendedItemModel)
#include "tst_extendeditemmodel.moc"
