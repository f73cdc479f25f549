// The current PBX system and the list of linked systems, loaded from the
// test PBX and merged so that unchanged rows raise no model signal.

#include "loginfixture.h"

#include "connection/kiv/currentkivhandler.h"
#include "connection/kiv/foreignkivrecognizer.h"
#include "connection/kiv/kivmanager.h"
#include "connection/kiv/kivmodel.h"

#include "app/base/error/errorbridge.h"

#include "csta/api/cstawrapper.h"

#include "support/testmain.h"

#include <QAbstractItemModelTester>
#include <QSignalSpy>
#include <QtTest>

using namespace ConnectionTest;

namespace {

struct System
{
    int id;
    const char *name;
    const char *address;
};

std::string groups(const std::string &root, int current, const std::vector<System> &systems)
{
    std::string out = "<" + root + "><myKivGroupId>" + std::to_string(current) + "</myKivGroupId><KivGroups rowCount=\""
        + std::to_string(systems.size()) + "\">";
    for (const System &s : systems)
        out += "<KivGroup><id>" + std::to_string(s.id) + "</id><name>" + s.name + "</name><address>" + s.address
            + "</address></KivGroup>";
    return out + "</KivGroups></" + root + ">";
}

std::string answer(int current, const std::vector<System> &systems)
{
    return groups("GetKivGroupListResponse", current, systems);
}

QStringList rows(const QAbstractItemModel *model)
{
    QStringList out;
    for (int row = 0; row < model->rowCount(); ++row)
        out.append(QStringLiteral("%1 %2 %3")
                       .arg(model->index(row, 0).data().toInt())
                       .arg(model->index(row, 1).data().toString(), model->index(row, 2).data().toString()));
    return out;
}

} // namespace

class TestKivManager : public QObject, public PeerFixture
{
    Q_OBJECT

private slots:
    void init();
    void cleanup();

    void currentSystem();
    void firstLoad();
    void mergeAfterConnectionLoss();
    void identicalAnswerIsSilent();
    void changeEvents();
    void failedLoads_data();
    void failedLoads();
    void answerAfterResetIsDropped();
    void modelData();
    void foreignSystem();
    void addresses();

private:
    void loadAndWait();

    std::unique_ptr<MessageRecorder> m_messages;
    std::unique_ptr<LibraryLogRecorder> m_libraryLog;
    std::unique_ptr<CstaWrapper> m_wrapper;
    std::unique_ptr<KivManager> m_manager;
    std::unique_ptr<QAbstractItemModelTester> m_tester;
};

void TestKivManager::init()
{
    QVERIFY(startPeer());
    m_messages.reset(new MessageRecorder);
    m_libraryLog.reset(new LibraryLogRecorder);
    CurrentKivHandler::self()->invalidate();
    m_wrapper.reset(new CstaWrapper(_CSTACallbacks()));
    m_manager.reset(new KivManager(m_wrapper.get()));
    m_tester.reset(new QAbstractItemModelTester(m_manager->model(), QAbstractItemModelTester::FailureReportingMode::QtTest));
    _CSTACallbacks table;
    m_manager->callbacksConnector()->connectCallbacks(table);
    m_wrapper->setCallbacks(table);
    const QByteArray url = peerUrl().toString().toLatin1();
    QCOMPARE(m_wrapper->CstaConnect(url.constData(), true, false), 0);
    QVERIFY(m_peer->waitForConnection(1, 5000));
}

void TestKivManager::cleanup()
{
    m_wrapper.reset();
    m_tester.reset();
    m_manager.reset();
    m_libraryLog.reset();
    m_messages.reset();
    stopPeer();
}

void TestKivManager::loadAndWait()
{
    m_manager->restore();
    QTRY_COMPARE(m_manager->readyType(), ReadyType::Loaded);
}

void TestKivManager::currentSystem()
{
    CurrentKivHandler *current = CurrentKivHandler::self();
    QVERIFY(CurrentKivInfo::hasRawId(0));
    QVERIFY(CurrentKivInfo::hasId(0));
    current->setID(5);
    current->setUrl(StrongShortUrl("pbx.example", 7778));
    current->setSerialNumber("SN1");
    QVERIFY(CurrentKivInfo::hasRawId(0));
    QVERIFY(!CurrentKivInfo::hasId(0));
    QCOMPARE(KivID(0).value(), 5);
    QCOMPARE(KivID(3).value(), 3);

    QSignalSpy url(current, &CurrentKivHandler::urlChanged);
    current->setUrl(StrongShortUrl("pbx.example", 7779)); // another port counts
    QCOMPARE(url.count(), 1);

    SignalLog log;
    log.record(current, &CurrentKivHandler::idChanged, "id");
    log.record(current, &CurrentKivHandler::urlChanged, "url");
    log.record(current, &CurrentKivHandler::serialNumberChanged, "serial");
    current->invalidate();
    QCOMPARE(log.entries, (QStringList {"id(0)", "url", "serial()"}));
    current->invalidate();
    QCOMPARE(log.entries.size(), 3);
    QCOMPARE(KivID(0).value(), 0);
}

void TestKivManager::firstLoad()
{
    m_peer->answer("GetKivGroupList", answer(2, {{1, "North", "10.0.0.1"}, {2, "South", "10.0.0.2"},
                                                {3, "East", "10.0.0.3"}}), 100);
    QSignalSpy reset(m_manager->model(), &QAbstractItemModel::modelReset);
    m_manager->restore();
    m_manager->restore(); // one request for both
    QTRY_COMPARE(m_manager->readyType(), ReadyType::Loaded);
    QCOMPARE(rows(m_manager->model()), (QStringList {"1 North 10.0.0.1", "2 South 10.0.0.2", "3 East 10.0.0.3"}));
    QCOMPARE(CurrentKivInfo::id(), 2);
    QVERIFY(m_manager->kivModel()->isReady());
    QCOMPARE(reset.count(), 1);
    m_manager->restore(); // loaded: nothing sent
    QCOMPARE(m_peer->receivedWithRoot("GetKivGroupList").size(), std::size_t(1));
    QVERIFY(m_manager->containsKiv(3));
}

void TestKivManager::mergeAfterConnectionLoss()
{
    m_peer->answer("GetKivGroupList", answer(1, {{1, "North", "a"}, {2, "South", "b"}, {3, "East", "c"}}));
    loadAndWait();
    m_manager->resetOnConnectionLost();
    QCOMPARE(m_manager->readyType(), ReadyType::Local);
    QCOMPARE(m_manager->model()->rowCount(), 3); // kept

    m_peer->answer("GetKivGroupList", answer(1, {{1, "North", "a"}, {2, "South-2", "b"}, {4, "West", "d"}}));
    QSignalSpy removed(m_manager->model(), &QAbstractItemModel::rowsRemoved);
    QSignalSpy changed(m_manager->model(), &QAbstractItemModel::dataChanged);
    QSignalSpy inserted(m_manager->model(), &QAbstractItemModel::rowsInserted);
    QSignalSpy reset(m_manager->model(), &QAbstractItemModel::modelReset);
    loadAndWait();
    QCOMPARE(rows(m_manager->model()), (QStringList {"1 North a", "2 South-2 b", "4 West d"}));
    QCOMPARE(removed.count(), 1);
    QCOMPARE(changed.count(), 1);
    QCOMPARE(changed.first().at(0).toModelIndex().column(), 1); // the name only
    QCOMPARE(changed.first().at(1).toModelIndex().column(), 1);
    QCOMPARE(inserted.count(), 1);
    QCOMPARE(reset.count(), 0);
}

void TestKivManager::identicalAnswerIsSilent()
{
    const std::string list = answer(1, {{1, "North", "a"}, {2, "South", "b"}});
    m_peer->answer("GetKivGroupList", list);
    loadAndWait();
    m_manager->resetOnConnectionLost();
    QSignalSpy any(m_manager->model(), &QAbstractItemModel::layoutChanged);
    QSignalSpy changed(m_manager->model(), &QAbstractItemModel::dataChanged);
    QSignalSpy removed(m_manager->model(), &QAbstractItemModel::rowsRemoved);
    QSignalSpy inserted(m_manager->model(), &QAbstractItemModel::rowsInserted);
    loadAndWait();
    QCOMPARE(changed.count() + removed.count() + inserted.count() + any.count(), 0);
}

void TestKivManager::changeEvents()
{
    // Before the first load a change is dropped.
    m_peer->pushEvent(groups("KivGroupsListChangedEvent", 7, {{7, "Solo", "x"}}));
    QTRY_VERIFY(m_messages->contains("KivManagerPrivate::entriesChanged: manager is not ready"));
    QCOMPARE(m_manager->model()->rowCount(), 0);
    QCOMPARE(CurrentKivInfo::id(), 0);

    m_peer->answer("GetKivGroupList", answer(1, {{1, "North", "a"}}));
    loadAndWait();
    m_peer->pushEvent(groups("KivGroupsListChangedEvent", 2, {{1, "North", "a"}, {2, "South", "b"}}));
    QTRY_COMPARE(m_manager->model()->rowCount(), 2);
    QCOMPARE(CurrentKivInfo::id(), 2);
    QCOMPARE(m_manager->readyType(), ReadyType::Loaded);
}

void TestKivManager::failedLoads_data()
{
    QTest::addColumn<QByteArray>("document");
    QTest::addColumn<bool>("shown");
    QTest::newRow("refused with a text")
        << QByteArray("<CSTAErrorCode><operation>Groups unavailable</operation></CSTAErrorCode>") << true;
}

void TestKivManager::failedLoads()
{
    QFETCH(QByteArray, document);
    QFETCH(bool, shown);
    QSignalSpy errors(ErrorBridge::instance(), &ErrorBridge::occurred);
    m_peer->answer("GetKivGroupList", document.toStdString());
    m_manager->restore();
    QTRY_VERIFY(m_messages->contains("KivManagerPrivate::causeError"));
    QCOMPARE(errors.count(), shown ? 1 : 0);
    if (shown)
        QCOMPARE(errors.first().first().value<CategoryError>().type(), CategoryErrorType::AddressBook);
    QCOMPARE(m_manager->readyType(), ReadyType::NotReady);
    // A later restore asks again.
    m_peer->answer("GetKivGroupList", answer(1, {{1, "North", "a"}}));
    loadAndWait();
    QCOMPARE(m_peer->receivedWithRoot("GetKivGroupList").size(), std::size_t(2));
}

void TestKivManager::answerAfterResetIsDropped()
{
    m_peer->answer("GetKivGroupList", answer(1, {{1, "North", "a"}}));
    loadAndWait();
    m_peer->answer("GetKivGroupList", answer(3, {{3, "East", "c"}}), 200);
    m_manager->resetOnConnectionLost();
    m_manager->restore();
    m_manager->reset();
    QCOMPARE(m_manager->model()->rowCount(), 0);
    QCOMPARE(CurrentKivInfo::id(), 0); // the current system is forgotten
    // The late answer arrives and is dropped: an event sent after it comes
    // through the same worker thread, so once it is handled, so was the
    // answer.
    QTRY_VERIFY(m_libraryLog->contains("<myKivGroupId>3</myKivGroupId>"));
    m_peer->pushEvent(groups("KivGroupsListChangedEvent", 3, {{3, "East", "c"}}));
    QTRY_VERIFY(m_messages->contains("KivManagerPrivate::entriesChanged: manager is not ready"));
    QCOMPARE(m_manager->model()->rowCount(), 0);
    QCOMPARE(m_manager->readyType(), ReadyType::NotReady);

    // reset at ready type 0 leaves the current system alone.
    CurrentKivHandler::self()->setID(9);
    m_manager->reset();
    QCOMPARE(CurrentKivInfo::id(), 9);
}

void TestKivManager::modelData()
{
    KivModel model;
    model.setItems(KivEntries {{4, "North", "a"}});
    QCOMPARE(model.columnCount(), 3);
    QCOMPARE(model.index(0, 0).data(Qt::UserRole), QVariant(4));
    QCOMPARE(model.index(0, 2).data(), QVariant("a"));
    QVERIFY(!model.index(0, 1).data(Qt::DecorationRole).isValid());
    QVERIFY(!model.getItemData(model.itemAt(0), 3, Qt::DisplayRole).isValid());
}

void TestKivManager::foreignSystem()
{
    ForeignKivRecognizer *recognizer = ForeignKivRecognizer::self();
    KivModel users; // stands for the user model the data hub installs
    recognizer->installReadyObject(&users);
    CurrentKivHandler::self()->setID(5);
    recognizer->setUserKivId(3);
    QVERIFY(!recognizer->isReady());
    QVERIFY(!recognizer->getForeign());
    QVERIFY(recognizer->getReadyForeign());

    SignalLog log;
    log.record(recognizer, &ForeignKivRecognizer::foreignChanged, "foreign");
    log.record(recognizer, &ReadyQObject::readyDidChange, "ready");
    m_peer->answer("GetKivGroupList", answer(5, {{5, "Here", "a"}, {3, "There", "b"}}));
    loadAndWait();
    users.setReady(true);
    // The flag is visible before the recognizer reports ready.
    QCOMPARE(log.entries, (QStringList {"foreign(true)", "ready(true)"}));

    recognizer->setUserKivId(0); // the current system by definition
    QVERIFY(!recognizer->isForeign());
    recognizer->setUserKivId(3);
    QVERIFY(recognizer->isForeign());

    log.clear();
    users.setReady(false);
    QCOMPARE(log.entries, (QStringList {"ready(false)", "foreign(false)"}));
    recognizer->removeReadyObject(&users);
    recognizer->setUserKivId(0);
}

void TestKivManager::addresses()
{
    CurrentKivHandler::self()->setID(2);
    CurrentKivHandler::self()->setUrl(StrongShortUrl("pbx.example", 7778));
    m_peer->answer("GetKivGroupList", answer(2, {{2, "Here", "10.0.0.2"}, {3, "There", "10.0.0.3"}}));
    loadAndWait();
    QCOMPARE(KivAddressResolver::resolveById(2, "fallback"), QString("pbx.example")); // current wins over the list
    QCOMPARE(KivAddressResolver::resolveById(3, "fallback"), QString("10.0.0.3"));
    QCOMPARE(KivAddressResolver::resolveById(9, "fallback"), QString("fallback"));
    QCOMPARE(KivAddressResolver::resolveByRawId(0, "fallback"), QString("pbx.example"));
}

VESTO_TEST_GUILESS_MAIN(TestKivManager)
#include "tst_kivmanager.moc"
