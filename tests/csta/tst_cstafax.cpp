// Fax requests and the voicemail send and forward request.

#include "csta/messages/faxrequests.h"
#include "csta/messages/messagelimits.h"

#include "support/testmain.h"

class TestCstaFax : public QObject
{
    Q_OBJECT

private slots:
    void documents_data();
    void documents();
    void answers();
    void queue();
};

void TestCstaFax::documents_data()
{
    QTest::addColumn<QByteArray>("document");
    QTest::addColumn<QByteArray>("expected");
    // Attribute writers start with a blank after the document writer's own
    // blank; Base64 ends with a line break.
    const QByteArray decl = "<?xml version=\"1.0\" encoding=\"UTF-8\"?>";
    auto row = [&decl](const char* name, const Request& request, const char* body) {
        QTest::newRow(name) << QByteArray::fromStdString(request.toXml()) << decl + body;
    };
    row("sent delete", FaxSentDeleteRequest(L"4&<"), "<FaxSentDelete><faxId>4&amp;&lt;</faxId></FaxSentDelete>");
    row("cancel, empty id", FaxCancelRequest(L""), "<FaxCancel><faxId></faxId></FaxCancel>");
    row("status", FaxGetStatusRequest(L"s1"), "<FaxGetStatus><faxSessionID>s1</faxSessionID></FaxGetStatus>");
    row("queue", FaxGetQueueStatusRequest(L"u1"), "<FaxGetQueueStatus><userID>u1</userID></FaxGetQueueStatus>");
    row("fax mode", FaxModeRequest(L"i\"1", L"a<b"),
        "<iq type=\"set\" id=\"i&quot;1\" mode=\"remote\" ringdelay=\"20\" vmdelay=\"10\"><address>a&lt;b</address></iq>");
    row("send", FaxSendRequest({'a', 'b', 'c'}, "doc.pdf", "200", {"555", ""}, -1, 1, 3),
        "<FaxSend  chunkNumber=\"1\" totalChunks=\"3\" from=\"200\"><docName>doc.pdf</docName><when2Send>-1</when2Send>"
        "<recipient>555</recipient><recipient></recipient><data>YWJj\n</data></FaxSend>");
    row("forward", FaxForwardRequest("f1", "pdf", {{"g1", "", OwnerGroup}, {"", "", static_cast<eOwnerType>(5)}}),
        "<FaxForward><faxId>f1</faxId><fileFormat>pdf</fileFormat><recipient id=\"g1\" type=\"group\"></recipient>"
        "<recipient></recipient></FaxForward>");
    row("voicemail to one", VmDataRequest({'x'}, 1, 1, "m1", MediaVoiceMail, "", {{"u2", "Bob & Co", OwnerUser}}, "hi",
                                          true, false, 12, DataOperationSend),
        "<MailSend  chunkNumber=\"1\" totalChunks=\"1\" to=\"Bob &amp; Co\" toId=\"u2\" toType=\"user\" private=\"Y\" "
        "urgent=\"N\" duration=\"12\"><mailId>m1</mailId><mediaType>VoiceMail</mediaType><note>hi</note>"
        "<data>eA==\n</data></MailSend>");
    row("voicemail forward to two", VmDataRequest({'x'}, 2, 2, "", MediaUndefined, "g9",
                                                  {{"u2", "", OwnerUser}, {"g3", "x", OwnerGroup}}, "", false, true, -3,
                                                  DataOperationForward),
        "<MailForward  chunkNumber=\"2\" totalChunks=\"2\" private=\"N\" urgent=\"Y\" duration=\"-3\" fromGroupId=\"g9\">"
        "<recipient id=\"u2\" type=\"user\"></recipient><recipient id=\"g3\" type=\"group\">x</recipient>"
        "<mediaType>Undefined</mediaType><data>eA==\n</data></MailForward>");
    row("voicemail, no recipient", VmDataRequest({}, 1, 1, "m", MediaFax, "", {}, "", false, false, 0, DataOperationSend),
        "<MailSend  chunkNumber=\"1\" totalChunks=\"1\" private=\"N\" urgent=\"N\" duration=\"0\"><mailId>m</mailId>"
        "<mediaType>Fax</mediaType></MailSend>");
}

void TestCstaFax::documents()
{
    QFETCH(QByteArray, document);
    QFETCH(QByteArray, expected);
    QCOMPARE(document, expected);
}

void TestCstaFax::answers()
{
    QVERIFY(FaxSentDeleteRequest(L"1").parse("<FaxSentDeleteResponse/>"));
    QVERIFY(FaxCancelRequest(L"1").parse("<FaxCancelSendResponse/>"));
    QVERIFY(!FaxCancelRequest(L"1").parse("<FaxCancelResponse/>"));

    FaxGetStatusRequest status(L"1");
    QVERIFY(status.parse("<FaxGetStatusResponse/>"));
    QVERIFY(status.statusResponse()->status.empty());
    QVERIFY(status.parse("<FaxGetStatusResponse><status>FAX_STATUS_SUCCESS</status></FaxGetStatusResponse>"));
    QCOMPARE(status.statusResponse()->status, std::string("FAX_STATUS_SUCCESS"));
    QVERIFY(!status.parse("<CSTAErrorCode><status>x</status></CSTAErrorCode>"));

    // The fax mode answer is not read, but neither garbage nor the error
    // answer counts as the mode being set.
    QVERIFY(FaxModeRequest(L"1", L"a").parse("<iq type=\"result\"/>"));
    QVERIFY(!FaxModeRequest(L"1", L"a").parse("<CSTAErrorCode/>"));
    QVERIFY(!FaxModeRequest(L"1", L"a").parse("nonsense"));

    FaxSendRequest send({'a'}, "d", "", {}, 0, 1, 1);
    QVERIFY(send.parse("<FaxSendResponse><faxTmpId>t7</faxTmpId></FaxSendResponse>"));
    QCOMPARE(send.sendResponse()->faxTmpId, std::string("t7"));
    QVERIFY(!send.parse("<CSTAErrorCode/>"));

    QVERIFY(FaxForwardRequest("f", "", {}).parse("<ForwardFaxResponse/>"));
    QVERIFY(!FaxForwardRequest("f", "", {}).parse("<FaxForwardResponse/>"));
    VmDataRequest forward({}, 1, 1, "m", MediaVoiceMail, "", {}, "", false, false, 0, DataOperationForward);
    QVERIFY(forward.parse("<MailForwardResponse/>"));
    QVERIFY(forward.getResponse());
}

void TestCstaFax::queue()
{
    FaxGetQueueStatusRequest padded(L"u");
    QVERIFY(padded.parse("<FaxGetQueueStatusResponse rowCount=\"3\"><fax><status>a</status><extra/><faxSessionID>1"
                         "</faxSessionID><status>b</status></fax><fax><queuePosition>2</queuePosition></fax>"
                         "</FaxGetQueueStatusResponse>"));
    const auto& queue = padded.queueResponse()->queue;
    QCOMPARE(int(queue.size()), 3);
    QCOMPARE(queue[0].status, std::string("b"));
    QCOMPARE(queue[0].faxSessionID, std::string("1"));
    QCOMPARE(queue[1].queuePosition, std::string("2"));
    QVERIFY(queue[2].faxSessionID.empty() && queue[2].status.empty());

    for (const char* count : {"0", "abc", "-7"}) {
        FaxGetQueueStatusRequest none(L"u");
        QVERIFY(none.parse(std::string("<FaxGetQueueStatusResponse rowCount=\"") + count +
                           "\"><fax/></FaxGetQueueStatusResponse>"));
        QVERIFY(none.queueResponse()->queue.empty());
    }
    FaxGetQueueStatusRequest uncounted(L"u");
    QVERIFY(!uncounted.parse("<FaxGetQueueStatusResponse><fax/></FaxGetQueueStatusResponse>"));
    QVERIFY(uncounted.queueResponse()->queue.empty());

    // A huge announced count pads only a little past the faxes present.
    FaxGetQueueStatusRequest huge(L"u");
    QVERIFY(huge.parse("<FaxGetQueueStatusResponse rowCount=\"2147483647\"><fax/></FaxGetQueueStatusResponse>"));
    QCOMPARE(int(huge.queueResponse()->queue.size()), 1 + kMaxPaddedRecords);
}

VESTO_TEST_GUILESS_MAIN(TestCstaFax)
#include "tst_cstafax.moc"
