// Web request values: queries, headers, equality, the builder, the token
// helpers and the log form that never shows a secret.

#include "support/testmain.h"

#include "connection/web/webrequest.h"
#include "connection/web/webrequestbuilder.h"
#include "connection/web/webrequesttokenhelper.h"
#include "connection/web/websecretmask.h"

#include <QBuffer>
#include <QNetworkCookie>

using namespace std::chrono_literals;

class TestWebRequest : public QObject
{
    Q_OBJECT

private slots:
    void defaultRequestPrintsItsDefaults();
    void transferTimeoutIsNeverNegative();
    void copiesAreIndependentValues();
    void equality_data();
    void equality();
    void builderAppliesOnlyWhatWasSet();
    void contentPrintForm_data();
    void contentPrintForm();
    void printFormMasksSecrets_data();
    void printFormMasksSecrets();
    void printFormKeepsPercentSigns();
    void queryKeepsValidItemsUniqueByKey();
    void uniteAppendsAfterTheUrlQuery();
    void queryTextIsEncodedForServers();
    void knownNamesAndValues();
    void headerLines();
    void tokenHelpers();
    void sessionIsStrippedFromErrorTexts_data();
    void sessionIsStrippedFromErrorTexts();
};

void TestWebRequest::defaultRequestPrintsItsDefaults()
{
    QCOMPARE(toPrintString(WebRequest()),
             QStringLiteral("method(GET), protection mode(Default), url(), query(), headers(), redirect policy(Never), "
                            "content(type(application/x-www-form-urlencoded), size(0), bytes(), device(0x0)), "
                            "transfer timeout(30000ms)"));
}

void TestWebRequest::transferTimeoutIsNeverNegative()
{
    WebRequest request;
    request.setTransferTimeout(-5ms);
    QCOMPARE(request.transferTimeout(), 0ms);
    QCOMPARE(WebRequestBuilder().setTransferTimeout(-1ms).build().transferTimeout(), 0ms);
}

void TestWebRequest::copiesAreIndependentValues()
{
    WebRequest original(QUrl(QStringLiteral("https://pbx.example/api")));
    original.setQuery({{WebRequestQueryItemKey::Command, QStringLiteral("cli_users")}});
    WebRequest copy = original;
    QVERIFY(copy == original);

    copy.setMethod(WebRequestMethod::Post);
    copy.setQuery({{WebRequestQueryItemKey::Command, QStringLiteral("cli_other")}});
    QCOMPARE(original.method(), WebRequestMethod::Get);
    QCOMPARE(original.query().itemValue(WebRequestQueryItemKey::Command), QStringLiteral("cli_users"));
    QVERIFY(copy != original);
}

void TestWebRequest::equality_data()
{
    QTest::addColumn<WebRequest>("a");
    QTest::addColumn<WebRequest>("b");
    QTest::addColumn<bool>("equal");

    const QUrl url(QStringLiteral("https://pbx.example/api"));
    WebRequest base(url);

    WebRequest ab = base, ba = base;
    ab.setQuery({{"a", "1"}, {"b", "2"}});
    WebRequest tmp;
    WebRequestQuery q;
    q.insertItem({"b", "2"});
    q.insertItem({"a", "1"});
    ba.setQuery(q);
    QTest::newRow("query order does not matter") << ab << ba << true;

    WebRequest otherValue = base;
    otherValue.setQuery({{"a", "1"}, {"b", "3"}});
    QTest::newRow("query value differs") << ab << otherValue << false;

    WebRequest h1 = base, h2 = base;
    WebRequestHeaders headers1, headers2;
    headers1.insert({"X-A", "1"});
    headers1.insert({"X-B", "2"});
    headers2.insert({"X-B", "2"});
    headers2.insert({"X-A", "1"});
    h1.setHeaders(headers1);
    h2.setHeaders(headers2);
    QTest::newRow("header order does not matter") << h1 << h2 << true;
    WebRequestHeaders lower;
    lower.insert({"x-a", "1"});
    lower.insert({"X-B", "2"});
    WebRequest h3 = base;
    h3.setHeaders(lower);
    QTest::newRow("header names are case-sensitive") << h1 << h3 << false;

    WebRequest f1 = base, f2 = base, none = base;
    f1.setRedirect({WebRequestRedirectPolicy::Allowed, [](const QUrl &) { return true; }});
    f2.setRedirect({WebRequestRedirectPolicy::Allowed, [](const QUrl &) { return false; }});
    none.setRedirect({WebRequestRedirectPolicy::Allowed, {}});
    QTest::newRow("redirect functions are not compared") << f1 << f2 << true;
    QTest::newRow("function against none") << f1 << none << false;

    WebRequest nullBytes = base, emptyBytes = base;
    nullBytes.setContent({WebRequestContentType::Json, QByteArray(), nullptr});
    emptyBytes.setContent({WebRequestContentType::Json, QByteArray(""), nullptr});
    QTest::newRow("null and empty bytes are equal") << nullBytes << emptyBytes << true;

    QBuffer device;
    WebRequest withDevice = base;
    withDevice.setContent({WebRequestContentType::Json, QByteArray(), &device});
    QTest::newRow("device differs") << nullBytes << withDevice << false;

    WebRequest timeout = base;
    timeout.setTransferTimeout(10s);
    QTest::newRow("timeout differs") << base << timeout << false;
    WebRequest serverTrust = base;
    serverTrust.setProtectionMode(WebRequestProtectionMode::ServerTrust);
    QTest::newRow("protection mode differs") << base << serverTrust << false;
    QTest::newRow("url differs") << base << WebRequest(QUrl(QStringLiteral("https://pbx.example/other"))) << false;
    QTest::newRow("method differs") << base << WebRequest(WebRequestMethod::Post, url) << false;
}

void TestWebRequest::equality()
{
    QFETCH(WebRequest, a);
    QFETCH(WebRequest, b);
    QFETCH(bool, equal);
    QCOMPARE(a == b, equal);
    QCOMPARE(b == a, equal);
    QCOMPARE(a != b, !equal);
}

void TestWebRequest::builderAppliesOnlyWhatWasSet()
{
    QVERIFY(WebRequestBuilder().build() == WebRequest());

    const QUrl url(QStringLiteral("https://pbx.example/api"));
    const WebRequest built = WebRequestBuilder()
                                 .setMethod(WebRequestMethod::Post)
                                 .setUrl(url)
                                 .setQuery({{WebRequestQueryItemKey::Command, QStringLiteral("cli_x")}})
                                 .setContent({WebRequestContentType::Json, "{}", nullptr})
                                 .setTransferTimeout(5s)
                                 .build();
    QCOMPARE(built.method(), WebRequestMethod::Post);
    QCOMPARE(built.url(), url);
    QCOMPARE(built.query().itemValue(QStringLiteral("command")), QStringLiteral("cli_x"));
    QCOMPARE(built.content().type, WebRequestContentType::Json);
    QCOMPARE(built.transferTimeout(), 5000ms);
    QCOMPARE(built.protectionMode(), WebRequestProtectionMode::Default);
    QCOMPARE(built.redirect().policy, WebRequestRedirectPolicy::Never);
}

void TestWebRequest::contentPrintForm_data()
{
    QTest::addColumn<int>("type");
    QTest::addColumn<QByteArray>("bytes");
    QTest::addColumn<QString>("printed");

    QTest::newRow("text prints no bytes") << int(WebRequestContentType::Text) << QByteArray(5000, 'x')
                                          << QStringLiteral("type(text/plain), size(5000), bytes(), device(0x0)");
    QTest::newRow("json as utf-8") << int(WebRequestContentType::Json) << QByteArray("{\"name\":\"Zoë\"}")
                                   << QStringLiteral("type(application/json), size(15), bytes({\"name\":\"Zoë\"}), "
                                                     "device(0x0)");
    QTest::newRow("form up to the first nul")
        << int(WebRequestContentType::FormUrlEncoded) << QByteArray("a=1\0b=2", 7)
        << QStringLiteral("type(application/x-www-form-urlencoded), size(7), bytes(a=1), device(0x0)");
    QTest::newRow("unknown type") << 7 << QByteArray("x") << QStringLiteral("type(), size(1), bytes(x), device(0x0)");
}

void TestWebRequest::contentPrintForm()
{
    QFETCH(int, type);
    QFETCH(QByteArray, bytes);
    QFETCH(QString, printed);
    WebRequestContent content;
    content.type = static_cast<WebRequestContentType>(type);
    content.bytes = bytes;
    QCOMPARE(toPrintString(content), printed);
}

void TestWebRequest::printFormMasksSecrets_data()
{
    QTest::addColumn<WebRequest>("request");
    QTest::addColumn<QStringList>("shown");

    const QString secret = QStringLiteral("S3cr3tValue");
    const QUrl url(QStringLiteral("https://pbx.example/api"));

    WebRequest headerToken(url);
    WebRequestHeaderTokenHelper().setToken(headerToken, secret);
    QTest::newRow("token header") << headerToken << QStringList{QStringLiteral("wwwsession: ")};

    WebRequest queryToken(url);
    queryToken.setQuery({{WebRequestQueryItemKey::Session, secret}, {WebRequestQueryItemKey::Token, secret}});
    QTest::newRow("token query items") << queryToken << QStringList{QStringLiteral("session="), QStringLiteral("token=")};

    WebRequest urlToken(QUrl(QStringLiteral("https://user:%1@pbx.example/api?session=%1&command=cli_x").arg(secret)));
    QTest::newRow("url items and password") << urlToken << QStringList{QStringLiteral("command=cli_x")};

    WebRequest json(WebRequestMethod::Post, url);
    json.setContent({WebRequestContentType::Json,
                     QByteArray("{\"user\":\"ann\",\"auth\":{\"password\":\"") + secret.toUtf8()
                         + "\",\"otpCode\":\"" + secret.toUtf8() + "\"},\"apiKey\":\"" + secret.toUtf8() + "\"}",
                     nullptr});
    QTest::newRow("json body at any depth") << json << QStringList{QStringLiteral("\"user\":\"ann\"")};

    WebRequest form(WebRequestMethod::Post, url);
    form.setContent({WebRequestContentType::FormUrlEncoded, "name=ann&pwd=" + secret.toUtf8(), nullptr});
    QTest::newRow("form body") << form << QStringList{QStringLiteral("name=ann")};

    WebRequest authorization(url);
    WebRequestHeaders headers;
    headers.insert({"Authorization", "Bearer " + secret.toLatin1()});
    headers.insert({"Cookie", "sid=" + secret.toLatin1()});
    headers.insert({"Accept", "application/json"});
    authorization.setHeaders(headers);
    QTest::newRow("credential headers") << authorization << QStringList{QStringLiteral("Accept: application/json")};
}

void TestWebRequest::printFormMasksSecrets()
{
    QFETCH(WebRequest, request);
    QFETCH(QStringList, shown);
    const QString printed = toPrintString(request);
    QVERIFY2(!printed.contains(QStringLiteral("S3cr3tValue")), qPrintable(printed));
    QVERIFY2(printed.contains(WebSecretMask::Mask), qPrintable(printed));
    for (const QString &part : shown)
        QVERIFY2(printed.contains(part), qPrintable(printed));
}

void TestWebRequest::printFormKeepsPercentSigns()
{
    WebRequest request(QUrl(QStringLiteral("https://h/p?a=x%2B1%2F%3D")));
    request.setTransferTimeout(std::chrono::milliseconds(1500));
    const QString printed = toPrintString(request);
    QVERIFY2(printed.contains(QStringLiteral("url(https://h/p?a=x%2B1%2F%3D)")), qPrintable(printed));
    QVERIFY2(printed.contains(QStringLiteral("transfer timeout(1500ms)")), qPrintable(printed));
}

void TestWebRequest::queryKeepsValidItemsUniqueByKey()
{
    WebRequestQuery query{{WebRequestQueryItemKey::Command, QStringLiteral("cli_users")},
                          {WebRequestQueryItemKey::Page, QString()},
                          {WebRequestQueryItemKey::Filter, QStringLiteral("")},
                          {QString(), QStringLiteral("x")}};
    QCOMPARE(query.count(), 2);
    QVERIFY(!query.hasItem(WebRequestQueryItemKey::Page));
    QVERIFY(query.hasItem(WebRequestQueryItemKey::Filter));
    QVERIFY(!query.itemValue(WebRequestQueryItemKey::Filter).isNull());

    query.insertItem({WebRequestQueryItemKey::Limit, QStringLiteral("20")});
    query.insertItem({WebRequestQueryItemKey::Limit, QStringLiteral("50")});
    query.insertItem({WebRequestQueryItemKey::Limit, QString()}); // ignored, 50 stays
    QCOMPARE(query.count(), 3);
    QCOMPARE(query.itemValue(WebRequestQueryItemKey::Limit), QStringLiteral("50"));
    QCOMPARE(query.itemKey(QStringLiteral("50")), WebRequestQueryItemKey::Limit);
    QVERIFY(query.itemKey(QStringLiteral("none")).isNull());
    QVERIFY(query.itemValue(QStringLiteral("absent")).isNull());

    query.removeItem(WebRequestQueryItemKey::Limit);
    QVERIFY(!query.hasItem(WebRequestQueryItemKey::Limit));
    QCOMPARE(query.itemList().size(), 2);
}

void TestWebRequest::uniteAppendsAfterTheUrlQuery()
{
    const QUrlQuery united = uniteUrlQuery(QUrlQuery(QStringLiteral("a=1")), WebRequestQuery{{"a", "2"}});
    QCOMPARE(united.allQueryItemValues(QStringLiteral("a")), (QStringList{"1", "2"}));
    QCOMPARE(united.query(), QStringLiteral("a=1&a=2"));
}

void TestWebRequest::queryTextIsEncodedForServers()
{
    // Delimiters, "+" and "%" inside values must survive a server's form
    // decoding unchanged.
    const QString value = QStringLiteral("a b&c=d+e%41#f");
    const QString encoded = WebRequestQuery{{"q", value}}.toUrlQuery().query(QUrl::FullyEncoded);
    const QUrlQuery decoded(encoded.toUtf8().replace('+', "%2B"));
    QCOMPARE(decoded.queryItemValue(QStringLiteral("q"), QUrl::FullyDecoded), value);
    QVERIFY2(!encoded.contains(QLatin1Char('+')) || encoded.contains(QStringLiteral("%2B")), qPrintable(encoded));
}

void TestWebRequest::knownNamesAndValues()
{
    QCOMPARE(WebRequestHeader::knownName(WebRequestHeader::WwwSession), QByteArray("wwwsession"));
    QCOMPARE(WebRequestHeader::knownName(WebRequestHeader::IfNoneMatch), QByteArray("If-None-Match"));
    QVERIFY(WebRequestHeader::knownName(static_cast<WebRequestHeader::KnownType>(16)).isNull());
    QVERIFY(WebRequestHeader::knownName(static_cast<WebRequestHeader::KnownType>(1000)).isNull());

    QNetworkCookie a("a", "1"), b("b", "2");
    QCOMPARE(WebRequestHeader::knownValue(WebRequestHeader::Cookie,
                                          QVariant::fromValue(QList<QNetworkCookie>{a, b})),
             QByteArray("a=1; b=2"));
    QNetworkCookie withPath("c", "3");
    withPath.setPath(QStringLiteral("/api"));
    const QByteArray setCookie =
        WebRequestHeader::knownValue(WebRequestHeader::SetCookie, QVariant::fromValue(withPath));
    QVERIFY2(setCookie.startsWith("c=3") && setCookie.contains("path=/api"), setCookie.constData());
    QVERIFY(WebRequestHeader::knownValue(WebRequestHeader::Cookie, QVariant::fromValue(QList<QNetworkCookie>()))
                .isEmpty());

    const QDateTime time(QDate(2024, 3, 1), QTime(8, 5, 9), Qt::UTC);
    QCOMPARE(WebRequestHeader::knownValue(WebRequestHeader::LastModified, time),
             QByteArray("Fri, 01 Mar 2024 08:05:09 GMT"));
    QCOMPARE(WebRequestHeader::knownValue(WebRequestHeader::IfModifiedSince, QDate(2024, 3, 1)),
             QByteArray("Fri, 01 Mar 2024 00:00:00 GMT"));
    QCOMPARE(WebRequestHeader::knownValue(WebRequestHeader::Location, QUrl(QStringLiteral("https://h/a b"))),
             QByteArray("https://h/a%20b"));
    QCOMPARE(WebRequestHeader::knownValue(WebRequestHeader::ETag, QByteArray("\"v1\"")), QByteArray("\"v1\""));
}

void TestWebRequest::headerLines()
{
    WebRequestHeaders headers;
    QVERIFY(toByteArray(headers).isEmpty());
    headers.insert({"A", "1"});
    QCOMPARE(toByteArray(headers), QByteArray("A: 1"));
    headers.insert({"B", "2"});
    QCOMPARE(toByteArray(headers), QByteArray("A: 1\r\nB: 2"));
    QCOMPARE(toByteArray(headers, "|"), QByteArray("A: 1|B: 2"));
}

void TestWebRequest::tokenHelpers()
{
    const QUrl url(QStringLiteral("https://pbx.example/api"));
    WebRequestQueryTokenHelper query;
    WebRequest request(url);
    QVERIFY(query.token(request).isNull());
    query.setToken(request, QStringLiteral("t1"));
    QCOMPARE(request.query().itemValue(QStringLiteral("session")), QStringLiteral("t1"));
    query.setToken(request, QString());
    QCOMPARE(query.token(request), QStringLiteral("t1"));
    query.setToken(request, QStringLiteral("t2"));
    QCOMPARE(query.token(request), QStringLiteral("t2"));

    WebRequestHeaderTokenHelper header;
    WebRequest posted(WebRequestMethod::Post, url);
    QVERIFY(header.token(posted).isNull());
    header.setToken(posted, QStringLiteral("h1"));
    QCOMPARE(header.token(posted), QStringLiteral("h1"));
    QCOMPARE(posted.headers().size(), std::size_t(1));
    header.setToken(posted, QString());
    QCOMPARE(posted.headers().size(), std::size_t(1));
    QVERIFY(!header.token(posted).isNull());
    QVERIFY(header.token(posted).isEmpty());
}

void TestWebRequest::sessionIsStrippedFromErrorTexts_data()
{
    QTest::addColumn<QString>("text");
    QTest::addColumn<QString>("stripped");
    QTest::newRow("only item")
        << QStringLiteral("Error transferring https://h:1/api?session=abc - server replied: Internal Server Error")
        << QStringLiteral("Error transferring https://h:1/api - server replied: Internal Server Error");
    QTest::newRow("first of several") << QStringLiteral("at https://h/api?session=abc&command=cli_x.")
                                      << QStringLiteral("at https://h/api?command=cli_x.");
    QTest::newRow("session and token beside others")
        << QStringLiteral("https://h/api?a=1&session=abc&token=def&b=2 failed")
        << QStringLiteral("https://h/api?a=1&b=2 failed");
    QTest::newRow("other secrets masked")
        << QStringLiteral("Error transferring https://h/mp/collect?measurement_id=G-AB12&api_secret=x%2By - 404")
        << QStringLiteral("Error transferring https://h/mp/collect?measurement_id=********&api_secret=******** - 404");
    QTest::newRow("no url") << QStringLiteral("Connection refused") << QStringLiteral("Connection refused");
}

void TestWebRequest::sessionIsStrippedFromErrorTexts()
{
    QFETCH(QString, text);
    QFETCH(QString, stripped);
    QCOMPARE(WebSecretMask::stripSessionFromText(text), stripped);
}

VESTO_TEST_GUILESS_MAIN(TestWebRequest)
#include "tst_webrequest.moc"
