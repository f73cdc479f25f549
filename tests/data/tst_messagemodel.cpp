#include "app/base/api/apiinfohandler.h"
#include "connection/kiv/currentkivhandler.h"
#include "ui/core/uiresources.h"
#include "data/messages/draftmodel.h"
#include "data/messages/messagemodel.h"
#include "ui/core/images/icontools.h"

#include "support/testmain.h"

#include <QAbstractItemModelTester>
#include <QSignalSpy>
#include <QtTest>

#include <set>

namespace {

using Cells = std::set<std::pair<int, int>>;

MessageEntry message(const QString &id, const QString &chatId, qint64 timestamp)
{
    MessageEntry entry;
    entry.id = id;
    entry.chatId = chatId;
    entry.chatName = "Chat " + chatId;
    entry.timestamp = timestamp;
    entry.body = "text of " + id;
    entry.senderId = "s";
    entry.activity.type = ActivityType::Message;
    entry.activity.state = ActivityStateFlag::Incoming;
    entry.partyType = PartyType::User;
    return entry;
}

MessageEntry file(const QString &id, const QString &chatId, qint64 timestamp)
{
    MessageEntry entry = message(id, chatId, timestamp);
    entry.activity.type = ActivityType::File;
    entry.fileName = "report.pdf";
    entry.fileSize = 4096;
    entry.fileState.delivery = FileDelivery::DownloadProgress;
    return entry;
}

// Every cell each dataChanged of a spy covered.
Cells reported(const QSignalSpy &spy)
{
    Cells cells;
    for (const QList<QVariant> &signal : spy) {
        const QModelIndex topLeft = signal.at(0).toModelIndex();
        const QModelIndex bottomRight = signal.at(1).toModelIndex();
        for (int row = topLeft.row(); row <= bottomRight.row(); ++row) {
            for (int column = topLeft.column(); column <= bottomRight.column(); ++column)
                cells.insert({row, column});
        }
    }
    return cells;
}

Cells rowCells(int row, std::initializer_list<int> columns)
{
    Cells cells;
    for (int column : columns)
        cells.insert({row, column});
    return cells;
}

using Change = std::function<void(MessageModel &)>;

} // namespace

Q_DECLARE_METATYPE(Change)
Q_DECLARE_METATYPE(Cells)

namespace QTest {
template<>
char *toString(const Cells &cells)
{
    QStringList texts;
    for (const auto &cell : cells)
        texts.append(QStringLiteral("(%1,%2)").arg(cell.first).arg(cell.second));
    return qstrdup(qPrintable(texts.join(QLatin1Char(' '))));
}
} // namespace QTest

class tst_MessageModel : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase();
    void init();
    void cleanup();

    void readyOnFirstAdd();
    void cellValues();
    void changesReportTheirColumns_data();
    void changesReportTheirColumns();
    void changeItemColumnRule_data();
    void changeItemColumnRule();
    void changeIdKeepsKeysUnique();
    void removals();
    void progressColumn();
    void fileStateSignalsQuotingRows();
    void draftModelFollowsChanges();

private:
    std::unique_ptr<MessageModel> m_model;
    std::unique_ptr<QAbstractItemModelTester> m_tester;
};

void tst_MessageModel::initTestCase()
{
    initToolkitResources();
    registerMessageTypes();
}

void tst_MessageModel::init()
{
    m_model = std::make_unique<MessageModel>();
    m_tester = std::make_unique<QAbstractItemModelTester>(m_model.get(), QAbstractItemModelTester::FailureReportingMode::QtTest);
}

void tst_MessageModel::cleanup()
{
    m_tester.reset();
    m_model.reset();
    ApiInfoHandler::instance()->setFeature(ApiFeature::ChatMessageForwardReply, false);
}

void tst_MessageModel::readyOnFirstAdd()
{
    QVERIFY(!m_model->isReady());
    m_model->addItem(message("m1", "c1", 1));
    QVERIFY(m_model->isReady());
    MessageModel other;
    other.setItemsAndReady(QList<MessageEntry>{}, true);
    QVERIFY(other.isReady());
    QCOMPARE(m_model->columnCount(), 29);
}

void tst_MessageModel::cellValues()
{
    MessageEntry text = message("m1", "c1", 1700000000);
    text.body = QString::fromUtf8("hé 😀"); // 5 UTF-16 units, more bytes
    text.delivery = MessageDelivery::Seen;
    text.quote = MessageQuote{"q", "Ann", "quoted", 7};
    text.forward = MessageForward{"f", "Bob", "comment", 8, "fc", "From chat", PartyType::ChatGroup};
    text.recordingId = 99;
    text.recordingKivId = 3;
    text.recordingFlags = CallLogRecordingFlag::Transcript;
    MessageEntry attachment = file("f1", "c1", 2);
    attachment.body = "ignored body";
    attachment.delivery = MessageDelivery::Accepted;
    m_model->addItems(QList<MessageEntry>{text, attachment});

    const auto cell = [this](int row, int column, int role = Qt::DisplayRole) {
        return m_model->index(row, column).data(role);
    };
    QCOMPARE(cell(0, 4).toString(), text.body);
    QCOMPARE(cell(0, 5).toULongLong(), qulonglong(5));
    QCOMPARE(cell(1, 4).toString(), QStringLiteral("report.pdf"));
    QCOMPARE(cell(1, 5).toULongLong(), qulonglong(4096));
    QCOMPARE(cell(0, 6).toString(), QStringLiteral("Seen"));
    QCOMPARE(cell(1, 6).toString(), QString());
    QCOMPARE(cell(1, 6, Qt::UserRole).value<MessageDelivery>(), MessageDelivery::Accepted);
    QCOMPARE(cell(0, 9, Qt::UserRole).toLongLong(), qint64(1700000000));
    const QString time = cell(0, 9).toString();
    QCOMPARE(time, QLocale::system().toString(QDateTime::fromSecsSinceEpoch(1700000000).time(), QLocale::ShortFormat));
    QCOMPARE(cell(0, 12).value<PartyType>(), PartyType::User);
    QCOMPARE(cell(0, 15).toString(), QStringLiteral("q"));
    QCOMPARE(cell(0, 16).toString(), QStringLiteral("quoted"));
    QCOMPARE(cell(0, 17).toLongLong(), qint64(7));
    QCOMPARE(cell(0, 20).toString(), QStringLiteral("comment"));
    QCOMPARE(cell(0, 24).value<PartyType>(), PartyType::ChatGroup);
    QCOMPARE(cell(0, 25).toString(), QStringLiteral("From chat"));
    QCOMPARE(cell(0, 27).value<KivID>(), KivID(3));
    QCOMPARE(cell(0, 28).value<CallLogRecordingFlags>(), CallLogRecordingFlags(CallLogRecordingFlag::Transcript));
    QCOMPARE(cell(0, 1).value<Activity>(), text.activity);
    // Only the display and user roles answer, and only 29 columns.
    QVERIFY(!cell(0, 4, Qt::DecorationRole).isValid());
    QVERIFY(!cell(0, 1, Qt::DecorationRole).isValid()); // not an SMS message
    QVERIFY(!cell(0, 4, Qt::ToolTipRole).isValid());
    QVERIFY(!m_model->index(0, 29).isValid());
    QVERIFY(!cell(0, 8).isValid()); // a text message has no progress
    // A file shows the icon of its kind and of its file type.
    const QIcon kind = cell(1, 1, Qt::DecorationRole).value<QIcon>();
    QVERIFY(!kind.isNull());
    QCOMPARE(kind.pixmap(16).toImage(), IconTools::loadIcon(":/Activity/file.svg").pixmap(16).toImage());
    QVERIFY(!cell(1, 4, Qt::DecorationRole).value<QIcon>().isNull());
    // An SMS message shows the activity's icon.
    MessageModel::setActivityIconProvider([](const Activity &activity) {
        return activity.provider == ActivityProvider::SMS ? IconTools::loadIcon(":/Activity/sms.svg") : QIcon();
    });
    MessageEntry sms = message("sms", "c2", 3);
    sms.activity.provider = ActivityProvider::SMS;
    m_model->addItem(sms);
    QVERIFY(!cell(2, 1, Qt::DecorationRole).value<QIcon>().isNull());
    MessageModel::setActivityIconProvider({});
}

void tst_MessageModel::changesReportTheirColumns_data()
{
    QTest::addColumn<Change>("change");
    QTest::addColumn<Cells>("cells");
    QTest::newRow("body") << Change([](MessageModel &m) { m.changeItemBody("m1", "new"); }) << rowCells(1, {4});
    QTest::newRow("same body") << Change([](MessageModel &m) { m.changeItemBody("m1", "text of m1"); }) << Cells();
    QTest::newRow("same forward content still reported")
        << Change([](MessageModel &m) { m.changeItemForwardContent("m1", QString()); }) << rowCells(1, {20});
    QTest::newRow("timestamp") << Change([](MessageModel &m) { m.changeItemTimestamp("m1", 99); }) << rowCells(1, {9});
    QTest::newRow("same timestamp") << Change([](MessageModel &m) { m.changeItemTimestamp("m1", 20); }) << Cells();
    QTest::newRow("delivery") << Change([](MessageModel &m) { m.changeItemDelivery("m1", MessageDelivery::Seen); })
                              << rowCells(1, {6});
    QTest::newRow("deliveries") << Change([](MessageModel &m) { m.changeItemsDelivery({"m0", "m3", "nope"}, MessageDelivery::Saved); })
                                << Cells{{0, 6}, {3, 6}};
    QTest::newRow("deliveries of unknown ids") << Change([](MessageModel &m) { m.changeItemsDelivery({"x"}, MessageDelivery::Saved); }) << Cells();
    QTest::newRow("deliveries of none") << Change([](MessageModel &m) { m.changeItemsDelivery({}, MessageDelivery::Saved); }) << Cells();
    QTest::newRow("flag cleared that was not set")
        << Change([](MessageModel &m) { m.changeItemActivityStateFlag("m1", ActivityStateFlag::Edited, false); })
        << rowCells(1, {1});
    QTest::newRow("file state") << Change([](MessageModel &m) { m.changeItemFileState("f2", FileState{FileDelivery::Downloaded, {}}); })
                                << rowCells(2, {7});
    QTest::newRow("same file state") << Change([](MessageModel &m) { m.changeItemFileState("f2", FileState{FileDelivery::DownloadProgress, {}}); })
                                     << Cells();
    QTest::newRow("file flags") << Change([](MessageModel &m) { m.changeItemsFileStateFlag({"f2"}, FileStateFlag::Deleted, true); })
                                << rowCells(2, {7});
    QTest::newRow("chat name") << Change([](MessageModel &m) { m.changeChatName("c1", "Renamed"); })
                               << Cells{{0, 11}, {1, 11}, {3, 11}};
    QTest::newRow("chat name of empty chat") << Change([](MessageModel &m) { m.changeChatName("none", "x"); }) << Cells();
    QTest::newRow("progress") << Change([](MessageModel &m) { m.updateItemProgress("f2"); }) << rowCells(2, {8});
    QTest::newRow("unknown id") << Change([](MessageModel &m) { m.changeItemBody("nope", "x"); }) << Cells();
}

void tst_MessageModel::changesReportTheirColumns()
{
    QFETCH(Change, change);
    QFETCH(Cells, cells);
    m_model->addItems(QList<MessageEntry>{message("m0", "c1", 10), message("m1", "c1", 20), file("f2", "c2", 30),
                                          message("m3", "c1", 40)});
    QSignalSpy spy(m_model.get(), &QAbstractItemModel::dataChanged);
    change(*m_model);
    QCOMPARE(reported(spy), cells);
}

void tst_MessageModel::changeItemColumnRule_data()
{
    QTest::addColumn<Change>("edit");
    QTest::addColumn<Cells>("cells");
    const auto with = [](std::function<void(MessageEntry &)> alter) {
        return Change([alter](MessageModel &m) {
            MessageEntry entry = m.itemAt(0);
            alter(entry);
            m.changeItem(entry);
        });
    };
    QTest::newRow("body, same length") << with([](MessageEntry &e) { e.body = "TEXT OF M1"; }) << rowCells(0, {4});
    QTest::newRow("body, new length") << with([](MessageEntry &e) { e.body = "x"; }) << rowCells(0, {4, 5});
    QTest::newRow("quote time") << with([](MessageEntry &e) { e.quote.timestamp = 5; }) << rowCells(0, {17});
    QTest::newRow("quote content") << with([](MessageEntry &e) { e.quote.content = "c"; }) << rowCells(0, {16});
    QTest::newRow("only sms fields") << with([](MessageEntry &e) { e.smsNumber = "+1"; e.mmsId = "m"; }) << Cells();
    QTest::newRow("sender and delivery") << with([](MessageEntry &e) { e.senderName = "n"; e.delivery = MessageDelivery::Seen; })
                                         << rowCells(0, {3, 6});
    QTest::newRow("forward chat") << with([](MessageEntry &e) { e.forward.chatId = "x"; e.forward.chatType = PartyType::Kiv; })
                                  << rowCells(0, {23, 24});
    QTest::newRow("recording") << with([](MessageEntry &e) { e.recordingKivId = 4; e.recordingFlags = CallLogRecordingFlag::VoiceRecording; })
                               << rowCells(0, {27, 28});
}

void tst_MessageModel::changeItemColumnRule()
{
    QFETCH(Change, edit);
    QFETCH(Cells, cells);
    m_model->addItem(message("m1", "c1", 10));
    QSignalSpy spy(m_model.get(), &QAbstractItemModel::dataChanged);
    edit(*m_model);
    QCOMPARE(reported(spy), cells);
}

void tst_MessageModel::changeIdKeepsKeysUnique()
{
    m_model->addItems(QList<MessageEntry>{message("a", "c", 1), message("b", "c", 2)});
    QSignalSpy spy(m_model.get(), &QAbstractItemModel::dataChanged);
    m_model->changeItemId("a", "b");
    QCOMPARE(spy.count(), 0);
    QCOMPARE(m_model->getRow("a"), 0);
    m_model->changeItemId("a", "final");
    QCOMPARE(reported(spy), rowCells(0, {0}));
    QCOMPARE(m_model->getRow("final"), 0);
    QCOMPARE(m_model->getRow("a"), -1);
}

void tst_MessageModel::removals()
{
    m_model->addItems(QList<MessageEntry>{message("a", "c1", 5), message("b", "c2", 10), message("c", "c1", 15),
                                          message("d", "c1", 3), message("e", "c2", 20)});
    QSignalSpy removed(m_model.get(), &QAbstractItemModel::rowsRemoved);
    m_model->removeItemsOlderThan(10); // keeps the one at exactly 10
    QCOMPARE(removed.count(), 2); // rows 3 and 0, last first
    QCOMPARE(removed.at(0).at(1).toInt(), 3);
    QCOMPARE(removed.at(1).at(1).toInt(), 0);
    QCOMPARE(m_model->getRow("b"), 0);
    QCOMPARE(m_model->rowCount(), 3);
    m_model->removeChatItems("c2");
    QCOMPARE(m_model->rowCount(), 1);
    QCOMPARE(m_model->itemAt(0).id, QStringLiteral("c"));
}

void tst_MessageModel::progressColumn()
{
    MessageEntry upload = file("up", "c", 1);
    upload.fileState.delivery = FileDelivery::UploadProgress;
    MessageEntry done = file("done", "c", 2);
    done.fileState.delivery = FileDelivery::Downloaded;
    m_model->addItems(QList<MessageEntry>{file("down", "c", 0), upload, done});
    QVERIFY(!m_model->index(0, 8).data().isValid()); // no getter yet
    m_model->setDownloadProgressGetter([](const QString &id) { return id == "down" ? 0.25f : 0.f; });
    m_model->setUploadProgressGetter([](const QString &) { return 0.75f; });
    QCOMPARE(m_model->index(0, 8).data().toFloat(), 0.25f);
    QCOMPARE(m_model->index(1, 8).data(Qt::UserRole).toFloat(), 0.75f);
    QVERIFY(!m_model->index(2, 8).data().isValid());
}

void tst_MessageModel::fileStateSignalsQuotingRows()
{
    MessageEntry quoting = message("q1", "c", 2);
    quoting.quote.id = "f";
    MessageEntry quoting2 = quoting;
    quoting2.id = "q2";
    m_model->addItems(QList<MessageEntry>{file("f", "c", 1), quoting, message("other", "c", 3), quoting2});
    QSignalSpy spy(m_model.get(), &QAbstractItemModel::dataChanged);
    m_model->changeItemFileState("f", m_model->itemAt(0).fileState); // unchanged, feature off
    QCOMPARE(spy.count(), 0);

    ApiInfoHandler::instance()->setFeature(ApiFeature::ChatMessageForwardReply, true);
    m_model->changeItemFileState("f", m_model->itemAt(0).fileState);
    QCOMPARE(spy.count(), 1);
    QCOMPARE(spy.first().at(0).toModelIndex(), m_model->index(1, 16));
    QCOMPARE(spy.first().at(1).toModelIndex(), m_model->index(3, 16));
}

void tst_MessageModel::draftModelFollowsChanges()
{
    DraftModel model;
    QAbstractItemModelTester tester(&model, QAbstractItemModelTester::FailureReportingMode::QtTest);
    const Draft draft{"u1", PartyType::User, "One", "{x}", "text", 5, QString()};
    model.setItemsAndReady(Drafts{draft}, true);
    QCOMPARE(model.index(0, 3).data().value<long>(), 5L);
    QCOMPARE(model.index(0, 1).data(Qt::UserRole).value<PartyType>(), PartyType::User);
    QVERIFY(!model.index(0, 0).data(Qt::DecorationRole).isValid());
    QVERIFY(!model.index(0, 7).isValid());
    QSignalSpy spy(&model, &QAbstractItemModel::dataChanged);
    Draft changed = draft;
    changed.text = "new";
    changed.timestamp = 6;
    model.changeItem(changed);
    QCOMPARE(reported(spy), rowCells(0, {2, 3}));
}

VESTO_TEST_MAIN(tst_MessageModel)
#include "tst_messagemodel.moc"
