#include "core/linktools.h"
#include "core/shorturl.h"
#include "core/urlbuilder.h"
#include "core/urltools.h"

#include "support/testmain.h"

#include <QThread>

#include <atomic>
#include <memory>
#include <vector>

Q_DECLARE_METATYPE(UrlType)

namespace QTest {
template<>
char *toString(const Range &range)
{
    return QTest::toString(QStringLiteral("Range(%1, %2)").arg(range.start).arg(range.length));
}
} // namespace QTest

class tst_LinkTools : public QObject
{
    Q_OBJECT

private slots:
    void urlTypeOf_data();
    void urlTypeOf();
    void httpLeavesTrailingPunctuation_data();
    void httpLeavesTrailingPunctuation();
    void urlSearch();
    void regularExpressionOptions();
    void makeHRef_data();
    void makeHRef();
    void getLinks_data();
    void getLinks();
    void getLinksFromSeveralThreads();
    void processSpecialCharacters_data();
    void processSpecialCharacters();
    void convertLinks_data();
    void convertLinks();
    void fromLocalMediaFile_data();
    void fromLocalMediaFile();
    void urlBuilder();
    void shortUrls();
};

void tst_LinkTools::urlTypeOf_data()
{
    QTest::addColumn<QString>("text");
    QTest::addColumn<UrlType>("type");
    QTest::newRow("http") << "see http://example.com/path/page.html" << UrlType::Http;
    QTest::newRow("https") << "https://pbx.example.org" << UrlType::Http;
    QTest::newRow("www") << "www.example.com" << UrlType::HttpShort;
    QTest::newRow("www needs two labels") << "www.example" << UrlType::None;
    QTest::newRow("ftp short") << "ftp.example.com/pub/file" << UrlType::FtpShort;
    // The web pattern also takes "ftp://"; "ftps://" is left to the FTP one.
    QTest::newRow("ftps file") << "ftps://files.example.com/pub/report.pdf" << UrlType::Ftp;
    QTest::newRow("ftp file") << "ftp://files.example.com/pub/report.pdf" << UrlType::Http;
    QTest::newRow("mail short") << "write to jane.doe@example.com" << UrlType::MailShort;
    QTest::newRow("mailto") << "mailto:jane.doe@example.com" << UrlType::Mail;
    QTest::newRow("file") << "file:///C:/Users/doc/report.txt" << UrlType::File;
    QTest::newRow("bare domain") << "example.com" << UrlType::None;
    QTest::newRow("empty") << QString() << UrlType::None;
    QTest::newRow("one-letter local part") << "a@example.com" << UrlType::None;
}

void tst_LinkTools::urlTypeOf()
{
    QFETCH(QString, text);
    QFETCH(UrlType, type);
    QCOMPARE(::urlTypeOf(text), type);
}

void tst_LinkTools::httpLeavesTrailingPunctuation_data()
{
    QTest::addColumn<QString>("text");
    QTest::addColumn<QString>("link");
    QTest::newRow("full stop") << "Go to http://example.com/a." << "http://example.com/a";
    QTest::newRow("comma") << "http://example.com/a, then" << "http://example.com/a";
    QTest::newRow("brackets") << "(http://example.com/a)" << "http://example.com/a";
    QTest::newRow("quotes") << QString::fromUtf8("“http://example.com/a”") << "http://example.com/a";
    QTest::newRow("guillemets") << QString::fromUtf8("«http://example.com/a»") << "http://example.com/a";
    QTest::newRow("wiki brackets") << "http://en.example.org/wiki/Foo_(bar) x"
                                   << "http://en.example.org/wiki/Foo_(bar)";
    QTest::newRow("query") << "http://example.com/?q=1&r=2 next" << "http://example.com/?q=1&r=2";
    QTest::newRow("stops at angle") << "http://example.com/a<b>" << "http://example.com/a";
}

void tst_LinkTools::httpLeavesTrailingPunctuation()
{
    QFETCH(QString, text);
    QFETCH(QString, link);
    int length = -1;
    const int start = ::urlSearch(text, UrlType::Http, Qt::CaseInsensitive, 0, length);
    QVERIFY(start >= 0);
    QCOMPARE(text.mid(start, length), link);
}

void tst_LinkTools::urlSearch()
{
    int length = 42;
    QCOMPARE(::urlSearch(QString(), UrlType::Http, Qt::CaseInsensitive, 0, length), -1);
    QCOMPARE(length, 42);
    QCOMPARE(::urlSearch("www.a.com", UrlType::None, Qt::CaseInsensitive, 0, length), -1);
    QCOMPARE(length, 42);
    QCOMPARE(::urlSearch("nothing here", UrlType::HttpShort, Qt::CaseInsensitive, 0, length), -1);
    QCOMPARE(length, 0);

    // The word boundary: a letter right before "www" hides the address.
    QCOMPARE(::urlSearch("xwww.example.com", UrlType::HttpShort, Qt::CaseInsensitive, 0, length), -1);
    QCOMPARE(::urlSearch("x www.example.com", UrlType::HttpShort, Qt::CaseInsensitive, 0, length), 2);
    QCOMPARE(length, 15);
    // From a later position.
    const QString two = "www.a.com and www.b.com";
    QCOMPARE(::urlSearch(two, UrlType::HttpShort, Qt::CaseInsensitive, 1, length), 14);
    // Case sensitivity.
    QCOMPARE(::urlSearch("WWW.EXAMPLE.COM", UrlType::HttpShort, Qt::CaseSensitive, 0, length), -1);
    QCOMPARE(::urlSearch("WWW.EXAMPLE.COM", UrlType::HttpShort, Qt::CaseInsensitive, 0, length), 0);
}

void tst_LinkTools::regularExpressionOptions()
{
    QVERIFY(urlRegularExpression(UrlType::None, true, Qt::CaseInsensitive).pattern().isEmpty());
    QVERIFY(urlRegularExpression(UrlType(8), false, Qt::CaseInsensitive).pattern().isEmpty());
    const QRegularExpression bounded = urlRegularExpression(UrlType::MailShort, true, Qt::CaseInsensitive);
    QVERIFY(bounded.isValid());
    QVERIFY(bounded.pattern().startsWith(R"((?:\b))"));
    QCOMPARE(bounded.patternOptions(), QRegularExpression::CaseInsensitiveOption);
    const QRegularExpression plain = urlRegularExpression(UrlType::MailShort, false, Qt::CaseSensitive);
    QCOMPARE(plain.patternOptions(), QRegularExpression::NoPatternOption);
    for (int i = 1; i <= 7; ++i)
        QVERIFY2(urlRegularExpression(UrlType(i), true, Qt::CaseSensitive).isValid(), qPrintable(QString::number(i)));
    QVERIFY(VALID_URL_SYMBOLS.contains(R"(\&)"));
}

void tst_LinkTools::makeHRef_data()
{
    QTest::addColumn<QString>("text");
    QTest::addColumn<QString>("anchor");
    QTest::newRow("http") << "http://example.com/a" << "<a href='http://example.com/a'>http://example.com/a</a>";
    QTest::newRow("www") << "www.example.com" << "<a href='http://www.example.com'>www.example.com</a>";
    QTest::newRow("ftp short") << "ftp.example.com" << "<a href='ftp://ftp.example.com'>ftp.example.com</a>";
    QTest::newRow("mail") << "jo@example.com" << "<a href='mailto:jo@example.com'>jo@example.com</a>";
    QTest::newRow("mailto") << "mailto:jo@example.com" << "<a href='mailto:jo@example.com'>mailto:jo@example.com</a>";
    QTest::newRow("apostrophe cannot end the attribute")
        << "http://example.com/it's" << "<a href='http://example.com/it&#39;s'>http://example.com/it's</a>";
    QTest::newRow("not a link") << "hello" << QString();
}

void tst_LinkTools::makeHRef()
{
    QFETCH(QString, text);
    QFETCH(QString, anchor);
    QCOMPARE(urlMakeHRef(text), anchor);
    QCOMPARE(refPattern("www.example.com"), QStringLiteral("<a href='http://%1'>%2</a>"));
    QCOMPARE(refPattern("plain"), QString());
}

void tst_LinkTools::getLinks_data()
{
    QTest::addColumn<QString>("text");
    QTest::addColumn<QList<Range>>("ranges");
    QTest::newRow("empty") << QString() << QList<Range>();
    QTest::newRow("none") << "just words" << QList<Range>();
    // The www address is found by the second pattern, after the http one.
    QTest::newRow("text order") << "www.a.com then http://b.com/x" << QList<Range>{{0, 9}, {15, 14}};
    QTest::newRow("https with www is one link") << "https://www.example.com/x" << QList<Range>{{0, 25}};
    QTest::newRow("mailto is one link") << "mailto:jo@example.com" << QList<Range>{{0, 21}};
    QTest::newRow("several of one kind") << "ab@bc.de, xy@bc.de" << QList<Range>{{0, 8}, {10, 8}};
    QTest::newRow("one-letter local part is no address") << "a@bc.de" << QList<Range>();
}

void tst_LinkTools::getLinks()
{
    QFETCH(QString, text);
    QFETCH(QList<Range>, ranges);
    QCOMPARE(::getLinks(text), ranges);
}

void tst_LinkTools::getLinksFromSeveralThreads()
{
    // The compiled expressions are shared by every thread that searches.
    const QString text = "www.a.com then http://b.com/x, mail jo@example.com";
    const QList<Range> expected = ::getLinks(text);
    QCOMPARE(expected.size(), 3);
    std::atomic<int> wrong{0};
    std::vector<std::unique_ptr<QThread>> threads;
    for (int i = 0; i < 4; ++i) {
        threads.emplace_back(QThread::create([&] {
            for (int round = 0; round < 200; ++round) {
                if (::getLinks(text) != expected)
                    ++wrong;
            }
        }));
        threads.back()->start();
    }
    for (const auto &thread : threads)
        QVERIFY(thread->wait(60000));
    QCOMPARE(wrong.load(), 0);
}

void tst_LinkTools::processSpecialCharacters_data()
{
    const QString nbsp(QChar(0x00A0));
    QTest::addColumn<QString>("text");
    QTest::addColumn<QString>("html");
    QTest::newRow("empty") << QString() << QString();
    QTest::newRow("markup is escaped") << "<b>\"x\" & y</b>" << "&lt;b&gt;&quot;x&quot; &amp; y&lt;/b&gt;";
    QTest::newRow("three spaces") << "a   b" << "a" + nbsp + nbsp + nbsp + "b";
    QTest::newRow("single space stays") << "a b  c" << "a b" + nbsp + nbsp + "c";
    QTest::newRow("tab") << "a\tb" << "a" + QString(4, QChar(0x00A0)) + "b";
    QTest::newRow("line feed") << "a\nb" << "a<br \\>b";
    QTest::newRow("entities are not double-escaped later") << "&lt;" << "&amp;lt;";
}

void tst_LinkTools::processSpecialCharacters()
{
    QFETCH(QString, text);
    QFETCH(QString, html);
    QCOMPARE(::processSpecialCharacters(text), html);
}

void tst_LinkTools::convertLinks_data()
{
    QTest::addColumn<QString>("text");
    QTest::addColumn<QString>("html");
    QTest::newRow("no links") << "plain words" << "plain words";
    QTest::newRow("mixed")
        << "Mail jo@example.com or see www.example.com and http://x.org/a."
        << "Mail <a href='mailto:jo@example.com'>jo@example.com</a> or see "
           "<a href='http://www.example.com'>www.example.com</a> and "
           "<a href='http://x.org/a'>http://x.org/a</a>.";
    // Without placeholders, the www pattern would match again inside the
    // anchor made for the https address.
    QTest::newRow("no anchor inside an anchor")
        << "https://www.example.com/x" << "<a href='https://www.example.com/x'>https://www.example.com/x</a>";
    QTest::newRow("two of a kind keep their order")
        << "www.one.com www.two.com"
        << "<a href='http://www.one.com'>www.one.com</a> <a href='http://www.two.com'>www.two.com</a>";
    QTest::newRow("mailto") << "mailto:jo@example.com" << "<a href='mailto:jo@example.com'>mailto:jo@example.com</a>";
    // Escaped text: the closing quote is not part of the address.
    QTest::newRow("quoted link") << ::processSpecialCharacters("say \"http://x.org/a\" now")
                                 << "say &quot;<a href='http://x.org/a'>http://x.org/a</a>&quot; now";
    QTest::newRow("quoted www") << ::processSpecialCharacters("\"www.x.org/a\"")
                                << "&quot;<a href='http://www.x.org/a'>www.x.org/a</a>&quot;";
    // The file and FTP patterns run on to the last dotted word of the line; a
    // link taken before stays whole and the earlier link ends before it.
    QTest::newRow("file link before a mail address")
        << "see file:///C:/docs/a.txt or jo@example.com and notes.txt"
        << "see <a href='file:///C:/docs/a.txt'>file:///C:/docs/a.txt</a> or "
           "<a href='mailto:jo@example.com'>jo@example.com</a> and notes.txt";
    QTest::newRow("ftps link before a www address")
        << "ftps://h.example.com/pub/a.pdf or www.example.com/x and b.txt"
        << "<a href='ftps://h.example.com/pub/a.pdf'>ftps://h.example.com/pub/a.pdf</a> or "
           "<a href='http://www.example.com/x'>www.example.com/x</a> and b.txt";
    QTest::newRow("ampersand in query") << ::processSpecialCharacters("http://x.org/?a=1&b=2 ok")
                                        << "<a href='http://x.org/?a=1&amp;b=2'>http://x.org/?a=1&amp;b=2</a> ok";
}

void tst_LinkTools::convertLinks()
{
    QFETCH(QString, text);
    QFETCH(QString, html);
    QCOMPARE(::convertLinks(text), html);
}

void tst_LinkTools::fromLocalMediaFile_data()
{
    QTest::addColumn<QString>("path");
    QTest::addColumn<QUrl>("url");
    QTest::newRow("empty") << QString() << QUrl();
    QTest::newRow("resource") << ":/sounds/ring.wav" << QUrl("qrc:/sounds/ring.wav");
    QTest::newRow("qrc") << "qrc:/sounds/ring.wav" << QUrl("qrc:/sounds/ring.wav");
    QTest::newRow("file") << "/tmp/ring.wav" << QUrl::fromLocalFile("/tmp/ring.wav");
}

void tst_LinkTools::fromLocalMediaFile()
{
    QFETCH(QString, path);
    QFETCH(QUrl, url);
    const QUrl result = UrlTools::fromLocalMediaFile(path);
    QCOMPARE(result, url);
    if (path.startsWith(":/")) {
        QCOMPARE(result.scheme(), QStringLiteral("qrc"));
        QCOMPARE(result.path(), path.mid(1));
    }
}

void tst_LinkTools::urlBuilder()
{
    QCOMPARE(UrlBuilder().build(), QUrl());
    UrlBuilder builder;
    builder.scheme = QStringLiteral("https");
    builder.host = QStringLiteral("pbx.example.com");
    builder.port = 8443;
    builder.path = QStringLiteral("/cli/a b");
    QUrlQuery query;
    query.addQueryItem("command", "cli_test");
    builder.query = query;
    const QUrl url = builder.build();
    QCOMPARE(url.scheme(), QStringLiteral("https"));
    QCOMPARE(url.host(), QStringLiteral("pbx.example.com"));
    QCOMPARE(url.port(), 8443);
    QCOMPARE(url.path(), QStringLiteral("/cli/a b"));
    QCOMPARE(url.toString(QUrl::FullyEncoded), QStringLiteral("https://pbx.example.com:8443/cli/a%20b?command=cli_test"));

    UrlBuilder partial;
    partial.host = QStringLiteral("host");
    QCOMPARE(partial.build().port(), -1);
    QCOMPARE(partial.build().scheme(), QString());
}

void tst_LinkTools::shortUrls()
{
    QCOMPARE(ShortUrl("pbx", 7778).toString(), QStringLiteral("pbx:7778"));
    QCOMPARE(ShortUrl("pbx").toString(), QStringLiteral("pbx"));
    QCOMPARE(ShortUrl("", 7778).toString(), QString());
    QCOMPARE(StrongShortUrl("pbx", 7778).toString(), QStringLiteral("pbx:7778"));
    QCOMPARE(StrongShortUrl("pbx", 0).toString(), QStringLiteral("pbx:0"));
    QCOMPARE(StrongShortUrl("", 7778).toString(), QString());
    QVERIFY(ShortUrl("a", 1) == ShortUrl("a", 1));
    QVERIFY(ShortUrl("a", 1) != ShortUrl("a"));
    QVERIFY(StrongShortUrl("a", 1) != StrongShortUrl("a", 2));
    const QVariant variant = QVariant::fromValue(StrongShortUrl("pbx", 7778));
    QCOMPARE(variant.value<StrongShortUrl>(), StrongShortUrl("pbx", 7778));
}

VESTO_TEST_GUILESS_MAIN(tst_LinkTools)
#include "tst_linktools.moc"
