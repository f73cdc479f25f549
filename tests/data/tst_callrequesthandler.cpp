// The gate of outgoing calls: refusals become errors, repeats within a
// second are dropped, a new call row settles one pending request.

#include "data/calls/callmodel.h"
#include "data/calls/callrequesthandler.h"

#include "fakesoftphone.h"

#include "support/testmain.h"

#include <QSignalSpy>
#include <QtTest>

class TestCallRequestHandler : public QObject
{
    Q_OBJECT

private slots:
    void init();
    void cleanup();

    void refusals_data();
    void refusals();
    void repeatIsDroppedUntilExpiry();
    void newCallRowSettlesOnePendingRequest();
    void videoRequestsFollowTheSoftphone();

private:
    QStringList errors() const;

    std::unique_ptr<CallModel> m_model;
    std::unique_ptr<FakeSoftPhone> m_phone;
    std::unique_ptr<CallRequestHandler> m_handler;
    std::unique_ptr<QSignalSpy> m_errors;
};

void TestCallRequestHandler::init()
{
    m_model.reset(new CallModel(nullptr, nullptr, nullptr));
    m_phone.reset(new FakeSoftPhone);
    m_handler.reset(new CallRequestHandler(m_phone.get(), nullptr, m_model.get()));
    m_errors.reset(new QSignalSpy(m_handler.get(), &CallRequestHandler::errorOccurred));
    CallInfo existing;
    existing.id = QStringLiteral("c1");
    existing.partyNumber = QStringLiteral("5551234567");
    existing.groupId = QStringLiteral("sales");
    m_model->addItem(existing);
}

void TestCallRequestHandler::cleanup()
{
    m_errors.reset();
    m_handler.reset();
    m_phone.reset();
    m_model.reset();
}

QStringList TestCallRequestHandler::errors() const
{
    QStringList texts;
    for (const QList<QVariant> &signal : *m_errors)
        texts.append(signal.at(0).value<BasicError>().text());
    return texts;
}

void TestCallRequestHandler::refusals_data()
{
    QTest::addColumn<QString>("number");
    QTest::addColumn<QString>("groupId");
    QTest::addColumn<QString>("error");
    QTest::newRow("letters") << "abc" << "" << "Can't make call. 'abc' is not a number";
    QTest::newRow("empty") << "" << "" << "Can't make call. '' is not a number";
    QTest::newRow("same group, same last ten digits")
        << "+1 (555) 123-4567" << "sales" << "You already have a call with the number '+1 (555) 123-4567'";
    QTest::newRow("other group is no duplicate") << "5551234567" << "" << "";
}

void TestCallRequestHandler::refusals()
{
    QFETCH(QString, number);
    QFETCH(QString, groupId);
    QFETCH(QString, error);
    m_handler->makeCall(MakeCall{number, groupId});
    if (error.isEmpty()) {
        QVERIFY(errors().isEmpty());
        QCOMPARE(m_phone->requests, QStringList{QStringLiteral("makeCall(%1,%2)").arg(number, groupId)});
    } else {
        QCOMPARE(errors(), QStringList{error});
        QVERIFY(m_phone->requests.isEmpty());
    }
}

void TestCallRequestHandler::repeatIsDroppedUntilExpiry()
{
    m_handler->makeCall(MakeCall{QStringLiteral("300"), QString()});
    m_handler->makeCall(MakeCall{QStringLiteral("3 0 0"), QString()});
    QCOMPARE(m_phone->requests.size(), 1);
    QVERIFY(errors().isEmpty());
    // The same number for a group is another request.
    m_handler->makeCall(MakeCall{QStringLiteral("300"), QStringLiteral("sales")});
    QCOMPARE(m_phone->requests.size(), 2);
    // After the second without a new call row, the request is accepted again.
    QTRY_VERIFY_WITH_TIMEOUT((m_handler->makeCall(MakeCall{QStringLiteral("300"), QString()}),
                              m_phone->requests.size() == 3),
                             3000);
}

void TestCallRequestHandler::newCallRowSettlesOnePendingRequest()
{
    m_handler->makeCall(MakeCall{QStringLiteral("300"), QString()});
    m_handler->makeCall(MakeCall{QStringLiteral("301"), QString()});
    // An incoming call matching nothing changes nothing.
    CallInfo incoming;
    incoming.id = QStringLiteral("in");
    incoming.partyNumber = QStringLiteral("777");
    m_model->addItem(incoming);
    m_handler->makeCall(MakeCall{QStringLiteral("300"), QString()});
    QCOMPARE(m_phone->requests.size(), 2);
    // The call of the first request: only that one leaves the pending list.
    CallInfo placed;
    placed.id = QStringLiteral("out");
    placed.partyNumber = QStringLiteral("300");
    m_model->addItem(placed);
    m_model->removeItem(QStringLiteral("out"));
    m_handler->makeCall(MakeCall{QStringLiteral("300"), QString()});
    m_handler->makeCall(MakeCall{QStringLiteral("301"), QString()});
    QCOMPARE(m_phone->requests,
             (QStringList{QStringLiteral("makeCall(300,)"), QStringLiteral("makeCall(301,)"),
                          QStringLiteral("makeCall(300,)")}));
}

void TestCallRequestHandler::videoRequestsFollowTheSoftphone()
{
    m_handler->makeVideoCall(MakeCall{QStringLiteral("400"), QString()});
    QCOMPARE(m_phone->requests, QStringList{QStringLiteral("makeVideoCall(400,)")});
    m_phone->active = false;
    m_phone->requests.clear();
    // Without a session nothing can be placed, but the request is checked.
    m_handler->makeVideoCall(MakeCall{QStringLiteral("401"), QString()});
    QVERIFY(m_phone->requests.isEmpty());
    m_handler->makeVideoCall(MakeCall{QStringLiteral("x"), QString()});
    QCOMPARE(errors().size(), 1);
}

VESTO_TEST_MAIN(TestCallRequestHandler)
#include "tst_callrequesthandler.moc"
