// The error bridge: which errors it relays, the categories a new login
// clears, the category texts, and errors raised on another thread.

#include "app/base/error/errorbridge.h"

#include "support/testmain.h"

#include <QSignalSpy>
#include <QtTest>

class TestErrorBridge : public QObject
{
    Q_OBJECT

private slots:
    void causeFiltersOnlyTheEmptyError_data();
    void causeFiltersOnlyTheEmptyError();
    void invalidateAllClearsLoginCategories();
    void categoryTexts_data();
    void categoryTexts();
    void errorsCrossThreads();
};

void TestErrorBridge::causeFiltersOnlyTheEmptyError_data()
{
    QTest::addColumn<QString>("text");
    QTest::addColumn<int>("type");
    QTest::addColumn<bool>("relayed");

    QTest::newRow("empty") << "" << 0 << false;
    QTest::newRow("category without text") << "" << 21 << true;
    QTest::newRow("text without category") << "Something failed" << 0 << true;
    QTest::newRow("both") << "Can't find the conference" << 21 << true;
}

void TestErrorBridge::causeFiltersOnlyTheEmptyError()
{
    QFETCH(QString, text);
    QFETCH(int, type);
    QFETCH(bool, relayed);

    QSignalSpy occurred(ErrorBridge::instance(), &ErrorBridge::occurred);
    const CategoryError error(text, CategoryErrorType(type));
    ErrorBridge::instance()->cause(error);
    QCOMPARE(occurred.size(), relayed ? 1 : 0);
    if (relayed)
        QCOMPARE(occurred.at(0).at(0).value<CategoryError>(), error);
}

void TestErrorBridge::invalidateAllClearsLoginCategories()
{
    QSignalSpy invalidated(ErrorBridge::instance(), &ErrorBridge::invalidated);
    ErrorBridge::instance()->invalidate();
    QList<int> types;
    for (const QList<QVariant> &arguments : qAsConst(invalidated)) {
        const CategoryError error = arguments.at(0).value<CategoryError>();
        QVERIFY(error.text().isEmpty());
        types << int(error.type());
    }
    QCOMPARE(types, (QList<int>{1, 3, 4, 6, 7, 9, 11, 12, 13, 17, 18, 19, 20, 21}));

    ErrorBridge::instance()->invalidate(CategoryErrorType::Device);
    QCOMPARE(invalidated.last().at(0).value<CategoryError>(), CategoryError(QString(), CategoryErrorType::Device));
}

void TestErrorBridge::categoryTexts_data()
{
    QTest::addColumn<int>("type");
    QTest::addColumn<QString>("text");

    const char *texts[] = {"login", "device", "connection", "agent", "agentGroupCallLog", "softphone",
                           "addressBook", "personalContact", "voiceMail", "recording", "fax", "call",
                           "callLog", "cad", "monitoredCall", "chat", "chr", "vmn", "chatGroup", "general",
                           "conference", "location", "screenShare", "chatfile", "speeddial", "presence",
                           "queueMonitor", "importContact", "video", "update", "email", "linkGeneration",
                           "department", "rire", "transcription"};
    for (int i = 0; i < 35; ++i)
        QTest::addRow("%d", i + 1) << i + 1 << texts[i];
    QTest::newRow("none") << 0 << "undefined";
    QTest::newRow("36") << 36 << "undefined";
    QTest::newRow("negative") << -4 << "undefined";
}

void TestErrorBridge::categoryTexts()
{
    QFETCH(int, type);
    QFETCH(QString, text);
    QCOMPARE(ToStringConverter<CategoryErrorType>()(CategoryErrorType(type)), text);
    const CategoryErrorType parsed = StringConverter<CategoryErrorType>::fromString(text);
    QCOMPARE(int(parsed), (type >= 1 && type <= 35) ? type : 0);
}

void TestErrorBridge::errorsCrossThreads()
{
    QSignalSpy occurred(ErrorBridge::instance(), &ErrorBridge::occurred);
    QThread *worker = QThread::create([] {
        QMetaObject::invokeMethod(ErrorBridge::instance(), "cause", Qt::QueuedConnection,
                                  Q_ARG(CategoryError, CategoryError(QStringLiteral("lost"), CategoryErrorType::Connection)));
    });
    worker->start();
    QVERIFY(occurred.wait(5000));
    QCOMPARE(occurred.at(0).at(0).value<CategoryError>().type(), CategoryErrorType::Connection);
    worker->wait();
    delete worker;
}

VESTO_TEST_GUILESS_MAIN(TestErrorBridge)
#include "tst_errorbridge.moc"
