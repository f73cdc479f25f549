// Simple element paths are answered from the tree without the XPath engine;
// they must select exactly what libxml2's XPath selects, and the one-pass
// element scan of the event readers must agree with both.

#include "csta/xml/elementscan.h"
#include "csta/xml/xmldocument.h"
#include "csta/xml/xmltools.h"

#include "support/testmain.h"

#include <libxml/tree.h>
#include <libxml/xpath.h>

namespace {

const char* kDocument =
    "<Root a=\"1\"><x:ns xmlns:x=\"urn:x\"><callID>ns</callID></x:ns>"
    "<connection><deviceID>d0</deviceID></connection>"
    "<connection><callID>c1</callID><deviceID>d1</deviceID></connection>"
    "<deep><connection><callID>c2</callID></connection><callID>loose</callID></deep>"
    "<plain xmlns=\"urn:default\"><callID>defaultns</callID></plain>"
    "<list><item>1</item><item>2</item><item><item>nested</item></item></list>"
    "<empty/><text>a<b>b</b>c</text></Root>";

std::vector<xmlNodePtr> viaXPath(const XmlDocument& doc, const std::string& path)
{
    std::vector<xmlNodePtr> nodes;
    xmlXPathObjectPtr result = xmlXPathEvalExpression(reinterpret_cast<const xmlChar*>(path.c_str()), doc.context());
    if (result && result->nodesetval) {
        for (int i = 0; i < result->nodesetval->nodeNr; ++i)
            nodes.push_back(result->nodesetval->nodeTab[i]);
    }
    xmlXPathFreeObject(result);
    return nodes;
}

std::vector<xmlNodePtr> viaDocument(const XmlDocument& doc, const std::string& path)
{
    std::vector<xmlNodePtr> nodes;
    XmlNodeSelection selection = doc.select(path);
    for (int i = 0; i < selection.count(); ++i)
        nodes.push_back(selection[i]);
    return nodes;
}

} // namespace

class TestCstaXmlPaths : public QObject
{
    Q_OBJECT

private slots:
    void sameAsXPath_data();
    void sameAsXPath();
    void relativePaths();
    void scanAgrees();
    void rootNameDocumentReuse();
};

void TestCstaXmlPaths::sameAsXPath_data()
{
    QTest::addColumn<QByteArray>("path");
    for (const char* p : {"/Root", "/Root/connection/callID", "/Root/connection/deviceID", "//callID", "//connection/callID",
                          "//deep/connection/callID", "//item", "//list/item", "//item/item", "/Root/empty", "//empty",
                          "//missing", "/Other/callID", "//ns/callID", "//plain/callID", "//text", "/Root/text/b",
                          "//Root", "/Root/list/item/item", "//connection/missing"})
        QTest::newRow(p) << QByteArray(p);
}

void TestCstaXmlPaths::sameAsXPath()
{
    QFETCH(QByteArray, path);
    XmlDocument doc(kDocument);
    const std::string p = path.toStdString();
    const std::vector<xmlNodePtr> expected = viaXPath(doc, p);
    QCOMPARE(viaDocument(doc, p), expected);
    // The first node's text through every reader.
    const std::string text = expected.empty() ? std::string() : getNodeContent(expected.front());
    QCOMPARE(doc.value(p), text);
    QCOMPARE(getValue(p, doc.context()), text);
    XmlXPathObjectPtr wrapped = XmlXPathEvalExpression(p, doc.context());
    QCOMPARE(wrapped && wrapped->nodesetval ? wrapped->nodesetval->nodeNr : 0, int(expected.size()));
}

void TestCstaXmlPaths::relativePaths()
{
    XmlDocument doc(kDocument);
    XmlNodeSelection lists = doc.select("/Root/list");
    QCOMPARE(lists.count(), 1);
    XmlNodeSelection items(XmlXPathEvalExpression(lists[0], "item", doc.context()));
    QCOMPARE(items.count(), 3);
    XmlNodeSelection nested(XmlXPathEvalExpression(lists[0], "item/item", doc.context()));
    QCOMPARE(nested.count(), 1);
    QCOMPARE(getNodeContent(nested[0]), std::string("nested"));
    // Not simple: handled by XPath all the same.
    QCOMPARE(doc.value("/Root/list/item[2]"), std::string("2"));
    QCOMPARE(doc.attribute("/Root", "a"), std::string("1"));
    QCOMPARE(doc.value("count(//item)"), std::string());
}

void TestCstaXmlPaths::scanAgrees()
{
    XmlDocument doc(kDocument);
    ElementScan scan;
    const int anyCall = scan.add(nullptr, "callID");
    const int connCall = scan.add("connection", "callID", true);
    const int items = scan.add("list", "item", true);
    const int missing = scan.add(nullptr, "missing");
    const int deepConn = scan.add("deep", "connection");
    scan.run(doc.document());
    QCOMPARE(scan.first(anyCall), viaXPath(doc, "//callID").front());
    QCOMPARE(scan.all(connCall), viaXPath(doc, "//connection/callID"));
    QCOMPARE(scan.all(items), viaXPath(doc, "//list/item"));
    QCOMPARE(scan.count(missing), 0);
    QVERIFY(!scan.first(missing));
    QCOMPARE(scan.count(deepConn), 1);
    QCOMPARE(scan.text(anyCall), std::string("ns")); // unprefixed, so in no namespace
    // A second run on another document starts afresh.
    XmlDocument other("<Root><callID>x</callID></Root>");
    scan.run(other.document());
    QCOMPARE(scan.text(anyCall), std::string("x"));
    QCOMPARE(scan.count(connCall), 0);
}

void TestCstaXmlPaths::rootNameDocumentReuse()
{
    const std::string xml = "<a><b>1</b></a>";
    QCOMPARE(getRootName(xml), std::string("a"));
    XmlDocPtr taken = XmlTakeParsedDocument(xml);
    QVERIFY(taken);
    QVERIFY(!XmlTakeParsedDocument(xml)); // taken once only
    QCOMPARE(getRootName(xml), std::string("a"));
    QVERIFY(!XmlTakeParsedDocument("<a><b>2</b></a>")); // another text never gets it
    XmlDocument doc(xml);
    QCOMPARE(doc.value("/a/b"), std::string("1"));
    QCOMPARE(getRootName("<<"), std::string());
    QVERIFY(!XmlTakeParsedDocument("<<"));
}

VESTO_TEST_GUILESS_MAIN(TestCstaXmlPaths)
#include "tst_cstaxmlpaths.moc"
