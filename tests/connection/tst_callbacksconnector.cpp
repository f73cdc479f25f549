// The callbacks connector: the table built from the installed connectors and
// installed into the facade exactly while the followed listener reports the
// link up.

#include "connection/callbacks/kivcallbacksconnector.h"
#include "connection/callbacks/cstacallbacksconnector.h"
#include "connection/login/kivconnectionlistener.h"

#include "csta/api/cstawrapper.h"
#include "csta/events/sessionevents.h"

#include "support/testmain.h"

#include <QtTest>

namespace {

class WritingConnector : public CSTACallbacksConnector
{
public:
    explicit WritingConnector(int value, int *target)
        : m_value(value)
        , m_target(target)
    {
    }
    void connectCallbacks(_CSTACallbacks &callbacks) override
    {
        ++calls;
        const int value = m_value;
        int *target = m_target;
        callbacks.onLogout = [value, target](const LogoutParams &) { *target = value; };
    }
    int calls = 0;

private:
    int m_value;
    int *m_target;
};

// A link state the test sets by hand.
class SettableListener : public KivConnectionListener
{
public:
    bool isConnected() const override { return up; }
    void setUp(bool value)
    {
        up = value;
        if (up)
            emit connected(internalSignal());
        else
            emit disconnected(KivDisconnectReason::Normal, internalSignal());
    }
    bool up = false;
};

} // namespace

class TestCallbacksConnector : public QObject
{
    Q_OBJECT

private slots:
    void installedOnlyWhileConnected();
    void laterConnectorWins();
    void listenerAlreadyConnected();
    void listenerRemovedOrDestroyed();
    void removingEveryConnector();
};

static bool installed(const CstaWrapper &wrapper)
{
    return !wrapper.callbacks().onLogout.empty();
}

void TestCallbacksConnector::installedOnlyWhileConnected()
{
    int target = 0;
    WritingConnector a(1, &target);
    CstaWrapper wrapper(_CSTACallbacks {});
    wrapper.setCallbacks([&] {
        _CSTACallbacks t;
        t.onLogout = [](const LogoutParams &) {};
        return t;
    }());
    KivCallbacksConnector connector(&wrapper);
    QVERIFY(!installed(wrapper)); // construction cleared the facade

    SettableListener listener;
    connector.setConnectionListener(&listener);
    connector.installConnector(&a);
    connector.installConnector(&a); // listed once
    connector.installConnector(nullptr);
    QVERIFY(!installed(wrapper));

    listener.setUp(true);
    QVERIFY(installed(wrapper));
    wrapper.callbacks().onLogout(LogoutParams());
    QCOMPARE(target, 1);
    listener.setUp(false);
    QVERIFY(!installed(wrapper));
}

void TestCallbacksConnector::laterConnectorWins()
{
    int target = 0;
    WritingConnector first(1, &target), second(2, &target);
    CstaWrapper wrapper(_CSTACallbacks {});
    KivCallbacksConnector connector(&wrapper);
    SettableListener listener;
    listener.up = true;
    connector.setConnectionListener(&listener);
    connector.installConnector(&first);
    connector.installConnector(&second);
    connector.installConnector(&first); // keeps its first place
    wrapper.callbacks().onLogout(LogoutParams());
    QCOMPARE(target, 2);
}

void TestCallbacksConnector::listenerAlreadyConnected()
{
    int target = 0;
    WritingConnector a(1, &target);
    CstaWrapper wrapper(_CSTACallbacks {});
    KivCallbacksConnector connector(&wrapper);
    connector.installConnector(&a);
    SettableListener listener;
    listener.up = true;
    connector.setConnectionListener(&listener);
    QVERIFY(installed(wrapper));
}

void TestCallbacksConnector::listenerRemovedOrDestroyed()
{
    int target = 0;
    WritingConnector a(1, &target);
    CstaWrapper wrapper(_CSTACallbacks {});
    KivCallbacksConnector connector(&wrapper);
    connector.installConnector(&a);
    auto listener = std::make_unique<SettableListener>();
    listener->up = true;
    connector.setConnectionListener(listener.get());
    QVERIFY(installed(wrapper));
    connector.setConnectionListener(nullptr);
    QVERIFY(!installed(wrapper));

    connector.setConnectionListener(listener.get());
    QVERIFY(installed(wrapper));
    listener.reset();
    QVERIFY(!installed(wrapper));
    QVERIFY(!connector.connectionListener());
}

void TestCallbacksConnector::removingEveryConnector()
{
    int target = 0;
    WritingConnector a(1, &target);
    CstaWrapper wrapper(_CSTACallbacks {});
    KivCallbacksConnector connector(&wrapper);
    SettableListener listener;
    listener.up = true;
    connector.setConnectionListener(&listener);
    connector.installConnector(&a);
    QVERIFY(installed(wrapper));
    connector.removeConnector(&a);
    connector.removeConnector(&a); // not listed: only rebuilds
    QVERIFY(!installed(wrapper));
    QCOMPARE(a.calls, 1);
}

VESTO_TEST_GUILESS_MAIN(TestCallbacksConnector)
#include "tst_callbacksconnector.moc"
