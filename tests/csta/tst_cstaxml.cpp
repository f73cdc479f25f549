// The XML toolkit, the writing rules and the text conversions of the
// protocol messages.

#include "csta/support/logger.h"
#include "csta/xml/textconversion.h"
#include "csta/xml/xmldocument.h"
#include "csta/xml/xmltools.h"
#include "csta/xml/xmlwriting.h"

#include "decimalcommalocale.h"
#include "support/testmain.h"

#include <clocale>
#include <cstdlib>
#include <libxml/xmlmemory.h>
#include <vector>

namespace {

class CaptureLogger : public LogBase
{
public:
    LogBase& operator<<(const std::string& text) override
    {
        lines.push_back(text);
        return *this;
    }
    std::vector<std::string> lines;
};

unsigned char* xmlText(const char* text)
{
    return xmlCharStrdup(text);
}

} // namespace

class TestCstaXml : public QObject
{
    Q_OBJECT

private slots:
    void numbers_data();
    void numbers();
    void numbersIgnoreLocale();
    void flags_data();
    void flags();
    void charBufferOwnership();
    void rootName_data();
    void rootName();
    void responseExists_data();
    void responseExists();
    void valueOfAttributeNodeIsEmptyAndLogged();
    void nodeReaders();
    void documentTypesAreRefused_data();
    void documentTypesAreRefused();
    void selectionBounds();
    void escapeSymbols_data();
    void escapeSymbols();
    void escapeWide();
    void addTag();
    void requestXml_data();
    void requestXml();
    void names();
    void base64Encode_data();
    void base64Encode();
    void base64RoundTrip_data();
    void base64RoundTrip();
    void base64Empty();
    void utf8_data();
    void utf8();
};

void TestCstaXml::numbers_data()
{
    QTest::addColumn<QByteArray>("text");
    QTest::addColumn<int>("asInt");
    QTest::addColumn<qlonglong>("asLongLong");
    QTest::newRow("digits then letters") << QByteArray("42abc") << 42 << 42LL;
    QTest::newRow("negative") << QByteArray("-7") << -7 << -7LL;
    QTest::newRow("beyond 32 bits") << QByteArray("3000000000") << 0 << 3000000000LL;
    QTest::newRow("letters only") << QByteArray("abc") << 0 << 0LL;
    QTest::newRow("leading blanks and plus") << QByteArray("  +15") << 15 << 15LL;
    QTest::newRow("empty") << QByteArray("") << 0 << 0LL;
    QTest::newRow("int min") << QByteArray("-2147483648") << int(-2147483647 - 1) << -2147483648LL;
    QTest::newRow("decimal point stops") << QByteArray("12.75") << 12 << 12LL;
}

void TestCstaXml::numbers()
{
    QFETCH(QByteArray, text);
    QFETCH(int, asInt);
    QFETCH(qlonglong, asLongLong);
    XmlCharBuffer buffer(xmlText(text.constData()));
    QCOMPARE(buffer.toInt(), asInt);
    QCOMPARE(buffer.toLongLong(), asLongLong);
    QCOMPARE(XmlCharBuffer().toInt(), 0);
    QCOMPARE(XmlCharBuffer().toLongLong(), 0LL);
}

void TestCstaXml::numbersIgnoreLocale()
{
    // A locale with a decimal comma and digit grouping must not change what
    // a number in a document reads as.
    CstaTestLocale::DecimalCommaLocale locale;
    if (!locale.active())
        qInfo("no locale with a decimal comma available; read under the C locale");
    XmlDocument doc("<r><n>1234567</n><m>-12,5</m><d>3.25</d><e>7,75</e></r>");
    QCOMPARE(CstaNumbers::toInt(doc.value("/r/n")), 1234567);
    QCOMPARE(CstaNumbers::toInt(doc.value("/r/m")), -12);
    QCOMPARE(CstaNumbers::toDouble(doc.value("/r/d")), 3.25);
    QCOMPARE(CstaNumbers::toDouble(doc.value("/r/e")), 7.0);
}

void TestCstaXml::flags_data()
{
    QTest::addColumn<QByteArray>("text");
    QTest::addColumn<bool>("expected");
    QTest::newRow("true") << QByteArray("true") << true;
    QTest::newRow("capitals") << QByteArray("TRUE") << false;
    QTest::newRow("capital first") << QByteArray("True") << false;
    QTest::newRow("digit one") << QByteArray("1") << false;
    QTest::newRow("yes") << QByteArray("yes") << false;
    QTest::newRow("leading blank") << QByteArray(" true") << false;
}

void TestCstaXml::flags()
{
    QFETCH(QByteArray, text);
    QFETCH(bool, expected);
    QCOMPARE(XmlCharBuffer(xmlText(text.constData())).toBool(), expected);
    const std::string doc = "<r f=\"" + text.toStdString() + "\"><f>" + text.toStdString() + "</f></r>";
    XmlDocument d(doc);
    QCOMPARE(getValueBool("/r/f", d.context()), expected);
    QCOMPARE(getNodePropBool(d.root(), "f"), expected);
    QVERIFY(!getValueBool("", d.context()));
}

void TestCstaXml::charBufferOwnership()
{
    XmlCharBuffer a(xmlText("hello"));
    QCOMPARE(a.size(), 5);
    XmlCharBuffer copy(a);
    QVERIFY(copy.c_str() != a.c_str());
    QCOMPARE(copy.str(), std::string("hello"));
    XmlCharBuffer moved(std::move(a));
    QVERIFY(a.isNull());
    QCOMPARE(a.size(), 0);
    QCOMPARE(moved.str(), std::string("hello"));
    moved.reset(xmlText("xy"));
    QCOMPARE(moved.size(), 2);
    moved.swap(copy);
    QCOMPARE(moved.str(), std::string("hello"));
    QCOMPARE(copy.str(), std::string("xy"));
    QVERIFY(XmlCharBuffer().empty());
}

void TestCstaXml::rootName_data()
{
    QTest::addColumn<QByteArray>("xml");
    QTest::addColumn<QByteArray>("root");
    QTest::newRow("plain") << QByteArray("<a><b/></a>") << QByteArray("a");
    QTest::newRow("with declaration") << QByteArray("<?xml version=\"1.0\" encoding=\"UTF-8\"?><MakeCallResponse/>")
                                      << QByteArray("MakeCallResponse");
    QTest::newRow("namespaced") << QByteArray("<x:a xmlns:x=\"urn:y\"/>") << QByteArray("a");
    QTest::newRow("not xml") << QByteArray("hello") << QByteArray();
    QTest::newRow("empty") << QByteArray() << QByteArray();
    QTest::newRow("truncated") << QByteArray("<a><b>") << QByteArray();
}

void TestCstaXml::rootName()
{
    QFETCH(QByteArray, xml);
    QFETCH(QByteArray, root);
    QCOMPARE(QByteArray::fromStdString(getRootName(xml.toStdString())), root);
}

void TestCstaXml::responseExists_data()
{
    QTest::addColumn<QByteArray>("xml");
    QTest::addColumn<bool>("expected");
    QTest::newRow("expected root") << QByteArray("<DeflectCallResponse/>") << true;
    QTest::newRow("expected root with children") << QByteArray("<DeflectCallResponse><a>1</a></DeflectCallResponse>") << true;
    QTest::newRow("other root") << QByteArray("<HoldCallResponse/>") << false;
    QTest::newRow("error answer") << QByteArray("<CSTAErrorCode><operation>x</operation></CSTAErrorCode>") << false;
    QTest::newRow("not xml") << QByteArray("garbage") << false;
    QTest::newRow("empty") << QByteArray() << false;
}

void TestCstaXml::responseExists()
{
    QFETCH(QByteArray, xml);
    QFETCH(bool, expected);
    QCOMPARE(checkResponseExist(xml.toStdString(), "/DeflectCallResponse"), expected);
}

void TestCstaXml::valueOfAttributeNodeIsEmptyAndLogged()
{
    CaptureLogger logger;
    LogBase* previous = GLogger;
    GLogger = &logger;
    XmlDocument doc("<r a=\"1\"><v>text</v></r>");
    QCOMPARE(doc.value("/r/@a"), std::string());
    QCOMPARE(doc.value("/r/v"), std::string("text"));
    QCOMPARE(doc.value("/r/missing"), std::string());
    QCOMPARE(doc.attribute("/r", "a"), std::string("1"));
    QCOMPARE(doc.attribute("/r/@a", "a"), std::string());
    GLogger = previous;
    QCOMPARE(int(logger.lines.size()), 2);
    QCOMPARE(logger.lines[0], std::string("Can't find value is not node=/r/@a"));
    QCOMPARE(logger.lines[1], std::string("Can't find attribute is not node=/r/@a"));
}

void TestCstaXml::nodeReaders()
{
    XmlDocument doc("<r><a>1</a><b n=\"x\">two<c>three</c></b><a>second</a></r>");
    _xmlNode* root = doc.root();
    QCOMPARE(getNodeChildContent(root, "a"), std::string("1"));
    QCOMPARE(getNodeChildContent(root, "b"), std::string("twothree"));
    QCOMPARE(getNodeChildContent(root, "A"), std::string());
    _xmlNode* none = nullptr;
    QCOMPARE(getNodeChildContent(none, "a"), std::string());
    _xmlNode* b = getNameNode(root->children, "b");
    QVERIFY(b);
    QCOMPARE(getNodeProp(b, "n"), std::string("x"));
    QCOMPARE(getNodeProp(b, "missing"), std::string());
    QVERIFY(!getNameNode(root->children, "zz"));
    QCOMPARE(getNodeContentInt(getNameNode(root->children, "a")), 1);
    QCOMPARE(std::string(reinterpret_cast<const char*>(getNodeName(xmlText("/r/b"), doc.context()))), std::string("b"));
}

// The PBX never sends a document type declaration; one from elsewhere could
// declare entities that grow without bound when texts or attributes are read,
// or name files and hosts to load. Every parse refuses such a document.
void TestCstaXml::documentTypesAreRefused_data()
{
    QTest::addColumn<QByteArray>("xml");
    const QByteArray big = "<!ENTITY big \"" + QByteArray(4096, 'x') + "\">";
    QTest::newRow("entity in element text")
        << "<!DOCTYPE r [" + big + "]><r><a>&big;&big;&big;&big;</a><b n=\"1\">plain</b></r>";
    QTest::newRow("entity in an attribute")
        << "<!DOCTYPE r [" + big + "]><r><a>plain</a><b n=\"&big;&big;&big;&big;\">plain</b></r>";
    QTest::newRow("nested entities") << QByteArray(
        "<!DOCTYPE r [<!ENTITY a \"aaaaaaaaaa\"><!ENTITY b \"&a;&a;&a;&a;&a;&a;&a;&a;&a;&a;\">"
        "<!ENTITY c \"&b;&b;&b;&b;&b;&b;&b;&b;&b;&b;\">]><r><a>&c;&c;</a><b n=\"&c;\">plain</b></r>");
    QTest::newRow("external entity") << QByteArray(
        "<!DOCTYPE r [<!ENTITY e SYSTEM \"file:///etc/hostname\">]><r><a>&e;</a><b n=\"1\">plain</b></r>");
    QTest::newRow("external subset") << QByteArray(
        "<!DOCTYPE r SYSTEM \"http://127.0.0.1:1/r.dtd\"><r><a>1</a><b n=\"1\">plain</b></r>");
    QTest::newRow("declaration alone") << QByteArray("<!DOCTYPE r><r><a>1</a><b n=\"1\">plain</b></r>");
    QTest::newRow("after the xml declaration") << QByteArray(
        "<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n<!DOCTYPE r [" + big + "]><r><a>&big;</a><b n=\"1\">plain</b></r>");
}

void TestCstaXml::documentTypesAreRefused()
{
    QFETCH(QByteArray, xml);
    const std::string text = xml.toStdString();
    QVERIFY(!XmlReadMemory(text));
    XmlDocument doc;
    QVERIFY(!doc.load(text));
    QVERIFY(!doc.root());
    QCOMPARE(doc.value("/r/a"), std::string());
    QCOMPARE(doc.attribute("/r/b", "n"), std::string());
    QCOMPARE(getRootName(text), std::string());
    QVERIFY(!XmlTakeParsedDocument(text));
    QVERIFY(!checkResponseExist(text, "/r"));

    // The same document without its declaration reads as usual.
    const std::string plain("<r><a>1</a><b n=\"2\">plain</b></r>");
    XmlDocument readable(plain);
    QCOMPARE(readable.value("/r/a"), std::string("1"));
    QCOMPARE(getNodeProp(getNameNode(readable.root()->children, "b"), "n"), std::string("2"));
}

void TestCstaXml::selectionBounds()
{
    XmlDocument doc("<r><i>1</i><i>2</i></r>");
    XmlNodeSelection s = doc.select("/r/i");
    QCOMPARE(s.count(), 2);
    QVERIFY(s.at(0));
    QVERIFY(s[1]);
    QVERIFY(!s.at(-1));
    QVERIFY(!s.at(s.count()));
    XmlNodeSelection empty;
    QVERIFY(empty.empty());
    QVERIFY(!empty.at(0));
}

void TestCstaXml::escapeSymbols_data()
{
    QTest::addColumn<QByteArray>("input");
    QTest::addColumn<QByteArray>("output");
    QTest::newRow("five specials") << QByteArray("&<>\"'") << QByteArray("&amp;&lt;&gt;&quot;&apos;");
    QTest::newRow("control bytes to blanks") << QByteArray("a\x02" "b\x11" "c\x1b" "d") << QByteArray("a b c d");
    QTest::newRow("tab and line feed unchanged") << QByteArray("a\tb\nc") << QByteArray("a\tb\nc");
    QTest::newRow("utf-8 unchanged") << QByteArray("Grüße €") << QByteArray("Grüße €");
    QTest::newRow("element injection") << QByteArray("</to><to>999") << QByteArray("&lt;/to&gt;&lt;to&gt;999");
    QTest::newRow("empty") << QByteArray() << QByteArray();
}

void TestCstaXml::escapeSymbols()
{
    QFETCH(QByteArray, input);
    QFETCH(QByteArray, output);
    QCOMPARE(QByteArray::fromStdString(::escapeSymbols(input.toStdString())), output);
}

void TestCstaXml::escapeWide()
{
    QCOMPARE(::escapeSymbols(std::wstring(L"a<\u00fc>")), std::string("a&lt;\xc3\xbc&gt;"));
    std::string out;
    WriteValue(out, "a\x02<");
    QCOMPARE(out, std::string("a\x02&lt;"));
}

void TestCstaXml::addTag()
{
    std::string out;
    AddTag(out, "a", std::string());
    const char* null = nullptr;
    AddTag(out, "a", null);
    AddTagEscapedStr(out, "a", std::string());
    QCOMPARE(out, std::string());
    AddTag(out, "a", std::string("x&y"));
    AddTagEscapedStr(out, "b", std::string("<c/>"));
    QCOMPARE(out, std::string("<a>x&amp;y</a><b><c/></b>"));
}

void TestCstaXml::requestXml_data()
{
    QTest::addColumn<QByteArray>("content");
    QTest::addColumn<QByteArray>("attributes");
    QTest::addColumn<bool>("header");
    QTest::addColumn<QByteArray>("expected");
    QTest::newRow("empty") << QByteArray() << QByteArray() << false << QByteArray("<Ping/>");
    QTest::newRow("content") << QByteArray("<a>1</a>") << QByteArray() << false << QByteArray("<Ping><a>1</a></Ping>");
    QTest::newRow("attributes") << QByteArray() << QByteArray("x=\"1\"") << false << QByteArray("<Ping x=\"1\"></Ping>");
    QTest::newRow("both") << QByteArray("c") << QByteArray("x=\"1\"") << false << QByteArray("<Ping x=\"1\">c</Ping>");
    QTest::newRow("header") << QByteArray() << QByteArray() << true
                            << QByteArray("<?xml version=\"1.0\" encoding=\"UTF-8\"?><Ping/>");
}

void TestCstaXml::requestXml()
{
    QFETCH(QByteArray, content);
    QFETCH(QByteArray, attributes);
    QFETCH(bool, header);
    QFETCH(QByteArray, expected);
    QCOMPARE(QByteArray::fromStdString(::requestXml("Ping", content.toStdString(), attributes.toStdString(), header)),
             expected);
}

void TestCstaXml::names()
{
    QCOMPARE(std::string(XmlHeaderStr).size(), size_t(38));
    QCOMPARE(eventRootName("Delivered", false), std::string("/DeliveredEvent"));
    QCOMPARE(eventRootName("Delivered", true), std::string("/DeliveredEvent/"));
    QCOMPARE(eventFieldName("Delivered", "callID"), std::string("/DeliveredEvent//callID"));
    QCOMPARE(responseRootName("MakeCall"), std::string("/MakeCallResponse"));
    QCOMPARE(responseFieldName("MakeCall", "callID"), std::string("/MakeCallResponse/callID"));
}

void TestCstaXml::base64Encode_data()
{
    QTest::addColumn<QByteArray>("data");
    QTest::addColumn<QByteArray>("encoded");
    QTest::newRow("three bytes") << QByteArray("abc") << QByteArray("YWJj\n");
    QTest::newRow("padding") << QByteArray("ab") << QByteArray("YWI=\n");
    QTest::newRow("48 bytes one line") << QByteArray(48, 'x') << QByteArray(QByteArray(48, 'x').toBase64() + "\n");
    const QByteArray b49 = QByteArray(49, 'y').toBase64();
    QTest::newRow("49 bytes two lines") << QByteArray(49, 'y') << QByteArray(b49.left(64) + "\n" + b49.mid(64) + "\n");
}

void TestCstaXml::base64Encode()
{
    QFETCH(QByteArray, data);
    QFETCH(QByteArray, encoded);
    QCOMPARE(QByteArray::fromStdString(to_base64(data.constData(), data.size())), encoded);
}

void TestCstaXml::base64RoundTrip_data()
{
    QTest::addColumn<QByteArray>("data");
    QByteArray binary;
    for (int i = 0; i < 1000; ++i)
        binary.append(char(i * 37));
    QTest::newRow("binary 1000") << binary;
    QTest::newRow("one byte") << QByteArray("\0", 1);
    QTest::newRow("text") << QByteArray("The PBX closes idle links after 120 s.");
}

void TestCstaXml::base64RoundTrip()
{
    QFETCH(QByteArray, data);
    const std::string text = to_base64(data.constData(), data.size());
    int length = -1;
    char* decoded = from_base64(text.data(), int(text.size()), &length);
    QCOMPARE(length, data.size());
    QCOMPARE(QByteArray(decoded, length), data);
    std::free(decoded);
    // Unbroken text decodes as well.
    const QByteArray flat = data.toBase64();
    decoded = from_base64(flat.constData(), flat.size(), &length);
    QCOMPARE(QByteArray(decoded, length), data);
    std::free(decoded);
    // Into a vector: unbroken text in one pass, broken text as well.
    std::vector<char> out(3, 'x');
    QVERIFY(decodeBase64(flat.constData(), std::size_t(flat.size()), &out));
    QCOMPARE(QByteArray(out.data(), int(out.size())), data);
    QVERIFY(decodeBase64(text.data(), text.size(), &out));
    QCOMPARE(QByteArray(out.data(), int(out.size())), data);
}

void TestCstaXml::base64Empty()
{
    QCOMPARE(to_base64("", 0), std::string());
    int length = 99;
    char* decoded = from_base64("", 0, &length);
    QVERIFY(decoded);
    QVERIFY(length <= 0);
    std::free(decoded);
    decoded = from_base64("!!!!", 4, &length);
    QVERIFY(length <= 0);
    std::free(decoded);
    std::vector<char> out(2, 'x');
    QVERIFY(!decodeBase64("!!!!", 4, &out));
    QVERIFY(out.empty());
    QVERIFY(decodeBase64("", 0, &out));
    QVERIFY(out.empty());
}

void TestCstaXml::utf8_data()
{
    QTest::addColumn<QByteArray>("utf8");
    QTest::addColumn<int>("wideLength");
    QTest::newRow("ascii") << QByteArray("hello") << 5;
    QTest::newRow("umlauts") << QByteArray("Grüße") << 5;
    QTest::newRow("euro") << QByteArray("€") << 1;
    QTest::newRow("outside BMP") << QByteArray("\xF0\x9F\x98\x80") << 1;
    QTest::newRow("empty") << QByteArray() << 0;
}

void TestCstaXml::utf8()
{
    QFETCH(QByteArray, utf8);
    QFETCH(int, wideLength);
    const std::wstring wide = toWstring(utf8.toStdString());
    QCOMPARE(int(wide.size()), wideLength);
    QCOMPARE(QByteArray::fromStdString(toString(wide)), utf8);
    // Broken sequences never throw and give the replacement character.
    QCOMPARE(toWstring(std::string("a\xC3")), std::wstring(L"a\uFFFD"));
}

VESTO_TEST_GUILESS_MAIN(TestCstaXml)
#include "tst_cstaxml.moc"
