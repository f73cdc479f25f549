// Requests on one mailbox item: delete, read state, note, transcription and
// playback on the desk phone.

#include "csta/messages/mailboxlists.h"
#include "csta/messages/mailboxrequests.h"

#include "support/testmain.h"

class TestCstaMailbox : public QObject
{
    Q_OBJECT

private slots:
    void documents_data();
    void documents();
    void answers();
    void transcription();
    void lists();
    void history();
};

void TestCstaMailbox::documents_data()
{
    QTest::addColumn<QByteArray>("document");
    QTest::addColumn<QByteArray>("expected");
    const QByteArray decl = "<?xml version=\"1.0\" encoding=\"UTF-8\"?>";
    auto row = [&decl](const char* name, const Request& request, const char* body) {
        QTest::newRow(name) << QByteArray::fromStdString(request.toXml()) << decl + body;
    };
    row("mail delete", MailDeleteRequest("u1", "m<1>", MediaUndefined),
        "<MailDeleteIncoming><userId>u1</userId><mailId>m&lt;1&gt;</mailId><mediaType>Undefined</mediaType>"
        "</MailDeleteIncoming>");
    row("mail delete, unlisted media", MailDeleteRequest("u1", "m", static_cast<MediaType>(3)),
        "<MailDeleteIncoming><userId>u1</userId><mailId>m</mailId></MailDeleteIncoming>");
    row("fax delete", FaxDeleteRequest("u1", "f"),
        "<FaxDeleteIncoming><userId>u1</userId><mailId>f</mailId></FaxDeleteIncoming>");
    row("mail unread", MailSetStatusRequest("u1", "m", MediaVoiceMail, false),
        "<MailSetStatus><userId>u1</userId><read>false</read><mailId>m</mailId><mediaType>VoiceMail</mediaType>"
        "</MailSetStatus>");
    row("fax read", FaxSetStatusRequest("u1", "s&1", true),
        "<FaxSetStatus><userId>u1</userId><read>true</read><faxSessionID>s&amp;1</faxSessionID></FaxSetStatus>");
    row("note", UpdateMailFaxNoteRequest("m", MediaFax, "call back"),
        "<UpdateVmNote><mailId>m</mailId><mediaType>Fax</mediaType><note>call back</note></UpdateVmNote>");
    row("empty note", UpdateMailFaxNoteRequest("m", MediaFax, ""),
        "<UpdateVmNote><mailId>m</mailId><mediaType>Fax</mediaType></UpdateVmNote>");
    row("transcription", MailGetTranscriptionRequest("m", MediaRecording),
        "<MailGetTranscription><mailId>m</mailId><mediaType>Recording</mediaType></MailGetTranscription>");
    row("play", PlayVmOnDeviceRequest("m", MediaVoiceMail, 0),
        "<PlayVmOnDevice><mailId>m</mailId><mediaType>VoiceMail</mediaType><offset>0</offset></PlayVmOnDevice>");
    row("play from offset", PlayVmOnDeviceRequest("m", MediaVoiceMail, -5),
        "<PlayVmOnDevice><mailId>m</mailId><mediaType>VoiceMail</mediaType><offset>-5</offset></PlayVmOnDevice>");
    row("stop", StopVmOnDeviceRequest("m", MediaVoiceMail),
        "<StopVmOnDevice><mailId>m</mailId><mediaType>VoiceMail</mediaType></StopVmOnDevice>");
    row("pause", PauseVmOnDeviceRequest("m", MediaVoiceMail),
        "<PauseVmOnDevice><mailId>m</mailId><mediaType>VoiceMail</mediaType></PauseVmOnDevice>");
    row("cancel download", MailCancelRequest("m&1", static_cast<MediaType>(3), static_cast<eMailBox>(9)),
        "<MailCancelReceive><mailId>m&amp;1</mailId><mediaType></mediaType><box>Inbox</box></MailCancelReceive>");
    row("cancel download from sent box", MailCancelRequest("m", MediaFax, MailBoxSentbox),
        "<MailCancelReceive><mailId>m</mailId><mediaType>Fax</mediaType><box>Sentbox</box></MailCancelReceive>");
    row("cancel upload", CancelSendMediaRequest(), "<CancelSend/>");
    row("voicemail list", MailGetListIncomingRequest("u&1"),
        "<MailGetListIncoming><userId>u&amp;1</userId><mediaType>VoiceMail</mediaType></MailGetListIncoming>");
    row("fax list", FaxGetListIncomingRequest(""), "<FaxGetListIncoming/>");
    row("history", MailGetHistoryRequest("u", "", 0, -5),
        "<MailGetHistory><userId>u</userId><startTime>0</startTime><endTime>-5</endTime></MailGetHistory>");
    row("fax download", FaxReceiveRequest("f1", static_cast<eMailBox>(7)),
        "<FaxReceiveIncoming><faxSessionID>f1</faxSessionID><box>Inbox</box></FaxReceiveIncoming>");
    row("fax download, sent box", FaxReceiveRequest("f1", MailBoxSentbox),
        "<FaxReceiveIncoming><faxSessionID>f1</faxSessionID><box>Sentbox</box></FaxReceiveIncoming>");
}

void TestCstaMailbox::documents()
{
    QFETCH(QByteArray, document);
    QFETCH(QByteArray, expected);
    QCOMPARE(document, expected);
}

void TestCstaMailbox::answers()
{
    QVERIFY(MailDeleteRequest("u", "m", MediaFax).parse("<MailDeleteIncomingResponse/>"));
    QVERIFY(!MailDeleteRequest("u", "m", MediaFax).parse("<FaxDeleteIncomingResponse/>"));
    QVERIFY(!MailSetStatusRequest("u", "m", MediaFax, true).parse("<CSTAErrorCode/>"));
    QVERIFY(PauseVmOnDeviceRequest("m", MediaVoiceMail).parse("<PauseVmOnDeviceResponse></PauseVmOnDeviceResponse>"));
    QVERIFY(!StopVmOnDeviceRequest("m", MediaVoiceMail).parse("not xml"));
    QVERIFY(MailCancelRequest("m", MediaFax, MailBoxInbox).parse("<MailCancelReceiveResponse/>"));
    QVERIFY(!MailCancelRequest("m", MediaFax, MailBoxInbox).parse("<CSTAErrorCode/>"));
    QVERIFY(CancelSendMediaRequest().parse("<CancelSendResponse/>"));
}

void TestCstaMailbox::transcription()
{
    MailGetTranscriptionRequest pending("m7", MediaVoiceMail);
    QVERIFY(pending.parse("<MailGetTranscriptionResponse><errorCode>pending</errorCode></MailGetTranscriptionResponse>"));
    QCOMPARE(pending.transcriptionResponse()->state, TranscriptionPending);
    QVERIFY(pending.transcriptionResponse()->text.empty());
    QCOMPARE(pending.transcriptionResponse()->mailId, std::string("m7"));

    MailGetTranscriptionRequest done("m8", MediaRecording);
    QVERIFY(done.parse("<MailGetTranscriptionResponse><text>Hello &amp; <b>bye</b></text></MailGetTranscriptionResponse>"));
    QCOMPARE(done.transcriptionResponse()->text, std::string("Hello & bye"));
    QCOMPARE(done.transcriptionResponse()->state, TranscriptionNoError);
    QCOMPARE(done.transcriptionResponse()->mediaType, MediaRecording);

    MailGetTranscriptionRequest empty("m9", MediaVoiceMail);
    QVERIFY(!empty.parse("<MailGetTranscriptionResponse/>"));
    QCOMPARE(empty.transcriptionResponse()->mailId, std::string("m9"));
    MailGetTranscriptionRequest error("m10", MediaVoiceMail);
    QVERIFY(!error.parse("<CSTAErrorCode><errorCode>pending</errorCode></CSTAErrorCode>"));
    QVERIFY(error.transcriptionResponse()->mailId.empty());
    QCOMPARE(errorStrToTranscriptionState("noVoice"), TranscriptionNoVoice);
    QCOMPARE(errorStrToTranscriptionState("NoVoice"), TranscriptionNoError);
}

void TestCstaMailbox::lists()
{
    MailGetListIncomingRequest mails("u");
    QVERIFY(mails.parse("<MailGetListIncomingResponse rowCount=\"5\"><mail from=\"200\" fromName=\"Ann\" "
                        "callerName=\"A\" to=\"300\" ownerId=\"g1\" ownerType=\"group\"><mailId>m1</mailId>"
                        "<received>1700000000x</received><duration>12</duration><read>true</read><note>a &amp; b</note>"
                        "<noteTS>99999999999</noteTS><transcription>True</transcription></mail>"
                        "<mail ownerId=\"u\"/></MailGetListIncomingResponse>"));
    const auto& list = mails.listResponse()->incomingList;
    QCOMPARE(int(list.size()), 2);
    QCOMPARE(list[0].mailId, std::string("m1"));
    QCOMPARE(list[0].from, std::string("200"));
    QCOMPARE(list[0].ownerType, OwnerGroup);
    QCOMPARE(list[0].received, 1700000000);
    QCOMPARE(list[0].read, std::string("true"));
    QCOMPARE(list[0].note, std::string("a & b"));
    QCOMPARE(list[0].noteTS, 0);
    QVERIFY(!list[0].transcription);
    QCOMPARE(list[0].kind, 1);
    QCOMPARE(list[1].ownerId, std::string("u"));
    QVERIFY(list[1].mailId.empty());

    QVERIFY(!MailGetListIncomingRequest("u").parse("<MailGetListIncomingResponse rowCount=\"0\"/>"));
    MailGetListIncomingRequest uncounted("u");
    QVERIFY(!uncounted.parse("<MailGetListIncomingResponse><mail/></MailGetListIncomingResponse>"));
    QVERIFY(uncounted.listResponse()->incomingList.empty());
    QVERIFY(!MailGetListIncomingRequest("u").parse("<CSTAErrorCode rowCount=\"1\"><mail/></CSTAErrorCode>"));

    FaxGetListIncomingRequest faxes("u");
    QVERIFY(faxes.parse("<FaxGetListIncomingResponse rowCount=\"1\"><fax ownerId=\"u\"><faxSessionID>f9</faxSessionID>"
                        "<receiveTime>17</receiveTime><fromNumber>555</fromNumber><fromName>Bo</fromName>"
                        "<note>ignored</note></fax><fax/></FaxGetListIncomingResponse>"));
    const auto& fax = faxes.listResponse()->incomingList;
    QCOMPARE(int(fax.size()), 2);
    QCOMPARE(fax[0].mailId, std::string("f9"));
    QCOMPARE(fax[0].received, 17);
    QCOMPARE(fax[0].from, std::string("555"));
    QVERIFY(fax[0].note.empty());
    QCOMPARE(fax[0].kind, 2);
}

void TestCstaMailbox::history()
{
    MailGetHistoryRequest history("u", "s", 1, 2);
    QVERIFY(history.parse("<MailGetHistoryResponse><userId>u</userId><startTime>1</startTime><NewMail rowCount=\"2\">"
                          "<mail><mailId>a</mailId></mail><mail><mailId>b</mailId></mail></NewMail>"
                          "<SavedMail><mail><mailId>c</mailId></mail></SavedMail></MailGetHistoryResponse>"));
    const MailGetHistoryResponse* r = history.historyResponse();
    QCOMPARE(int(r->newMail.size()), 2);
    QVERIFY(r->savedMail.empty() && r->deletedMail.empty());
    QCOMPARE(r->userId, std::string("u"));
    QCOMPARE(r->startTime, std::string("1"));
    QVERIFY(r->endTime.empty());
    QVERIFY(!MailGetHistoryRequest().parse("<MailGetHistoryResponse><NewMail rowCount=\"3\"/></MailGetHistoryResponse>"));
    QVERIFY(!MailGetHistoryRequest().parse("<MailGetHistoryResponse"));
}

VESTO_TEST_GUILESS_MAIN(TestCstaMailbox)
#include "tst_cstamailbox.moc"
