// Requests on one mailbox item: delete, read state, note, transcription and
// playback on the desk phone.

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

VESTO_TEST_GUILESS_MAIN(TestCstaMailbox)
#include "tst_cstamailbox.moc"
