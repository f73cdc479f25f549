// Recording, transcript, sentiment and acknowledgement events, the SMS-number
// request, the PBX system list, and the log masking of the secrets these
// messages carry.

#include "csta/events/calllogevents.h"
#include "csta/events/chatmsgackevent.h"
#include "csta/events/faxevents.h"
#include "csta/events/groupnoticeevents.h"
#include "csta/events/mailboxevents.h"
#include "csta/events/mailnoticeevents.h"
#include "csta/events/parkevents.h"
#include "csta/events/personalcontactevents.h"
#include "csta/events/serviceevents.h"
#include "csta/events/recordingevents.h"
#include "csta/messages/accountrequests.h"
#include "csta/messages/messagelimits.h"
#include "csta/messages/kivgrouplistrequest.h"
#include "csta/messages/loginrequest.h"
#include "csta/messages/fullsmsnumberrequest.h"
#include "csta/messages/passwordrequests.h"
#include "csta/support/logmasking.h"

#include "csta/events/eventdispatch.h"

#include "decimalcommalocale.h"
#include "support/testmain.h"

#include <map>

#include <clocale>

class TestCstaMoreEvents : public QObject
{
    Q_OBJECT

private slots:
    void recordingState_data();
    void recordingState();
    void recordingDownload();
    void transcriptAndSentiment();
    void numbersIgnoreLocale();
    void acknowledgements();
    void fullSmsNumber();
    void pbxSystems();
    void groupAndFileNotices();
    void parkedCalls();
    void serviceList();
    void personalContacts();
    void callLog();
    void mailbox();
    void faxes();
    void mailNotices();
    void secretsAreMasked_data();
    void secretsAreMasked();
};

void TestCstaMoreEvents::recordingState_data()
{
    QTest::addColumn<QByteArray>("body");
    QTest::addColumn<uint>("flags");
    QTest::newRow("stream without IM element") << QByteArray("<TranscriptStream>true</TranscriptStream>") << 288u;
    QTest::newRow("stream with IM false") << QByteArray("<TranscriptStream>true</TranscriptStream><TranscriptIM>false"
                                                        "</TranscriptIM>")
                                          << 32u;
    QTest::newRow("IM alone") << QByteArray("<TranscriptIM>true</TranscriptIM>") << 256u;
    QTest::newRow("capital True") << QByteArray("<RecIsActive>True</RecIsActive><RecIsAvailable>true</RecIsAvailable>") << 1u;
    QTest::newRow("nothing") << QByteArray() << 0u;
}

void TestCstaMoreEvents::recordingState()
{
    QFETCH(QByteArray, body);
    QFETCH(uint, flags);
    RecordingEvent event;
    QVERIFY(event.parse("<RecordingStateEvent><x><callID>c</callID></x>" + body.toStdString() + "</RecordingStateEvent>"));
    QCOMPARE(event.params.flags, flags);
    QCOMPARE(event.params.callID, std::string("c"));
    QCOMPARE(event.params.recordingId, -1);
    RecordingEvent withId;
    QVERIFY(withId.parse("<RecordingStateEvent><RecID>17</RecID></RecordingStateEvent>"));
    QCOMPARE(withId.params.recordingId, 17);
    QVERIFY(!RecordingEvent().parse("<<"));
}

void TestCstaMoreEvents::recordingDownload()
{
    RecordingDownloadEvent ok;
    QVERIFY(ok.parse("<CallRecordDownloadEvent callRecordId=\"9000000000\" status=\"ok\"/>"));
    QCOMPARE(ok.params.callRecordId, std::int64_t(9000000000LL));
    QVERIFY(ok.params.success);
    RecordingDownloadEvent capital;
    QVERIFY(capital.parse("<CallRecordDownloadEvent callRecordId=\"1\" status=\"OK\"/>"));
    QVERIFY(!capital.params.success);
}

void TestCstaMoreEvents::transcriptAndSentiment()
{
    TranscriptEvent transcript;
    QVERIFY(transcript.parse("<Transcript><Hdr call=\"c\" leg=\"l\" me=\"true\" ts=\"12.5\" dur=\"1.25\" fin=\"yes\"/>"
                             "<Txt>hello</Txt></Transcript>"));
    QCOMPARE(transcript.params.text, std::string("hello"));
    QVERIFY(!transcript.params.id.me);
    QCOMPARE(transcript.params.id.ts, 12.5);
    QCOMPARE(transcript.params.dur, 1.25);
    QVERIFY(transcript.params.fin);
    TranscriptEvent twoHeaders;
    QVERIFY(twoHeaders.parse("<Transcript><Hdr call=\"a\"/><Hdr call=\"b\"/></Transcript>"));
    QVERIFY(twoHeaders.params.id.call.empty());
    QVERIFY(twoHeaders.params.text.empty());

    SentimentEvent sentiment;
    QVERIFY(sentiment.parse("<Sentiment><Hdr call=\"c\" me=\"yes\"/><Seg><scr>P73</scr><end>1200</end></Seg><Seg/>"
                            "<Seg><scr>F</scr></Seg><Seg><scr>X40</scr></Seg></Sentiment>"));
    QVERIFY(sentiment.params.id.me);
    QCOMPARE(int(sentiment.params.segments.size()), 4);
    QCOMPARE(sentiment.params.segments[0].emotion, SentimentPositive);
    QCOMPARE(sentiment.params.segments[0].score, 73);
    QCOMPARE(sentiment.params.segments[0].end, 1200);
    QCOMPARE(sentiment.params.segments[1].score, 50);
    QCOMPARE(sentiment.params.segments[2].emotion, SentimentNegative);
    QCOMPARE(sentiment.params.segments[2].score, 0);
    QCOMPARE(sentiment.params.segments[3].emotion, SentimentNone);
    QCOMPARE(sentiment.params.segments[3].score, 40);
    QCOMPARE(str2SentimentEmotion("Neutral"), SentimentSlightlyNegative);
}

void TestCstaMoreEvents::numbersIgnoreLocale()
{
    TranscriptEvent transcript;
    {
        CstaTestLocale::DecimalCommaLocale locale;
        if (!locale.active())
            qInfo("no locale with a decimal comma available; read under the C locale");
        QVERIFY(transcript.parse("<Transcript><Hdr ts=\"3.75\" dur=\"-0.5\"/></Transcript>"));
    }
    QCOMPARE(transcript.params.id.ts, 3.75);
    QCOMPARE(transcript.params.dur, -0.5);
}

void TestCstaMoreEvents::acknowledgements()
{
    ChatMsgAckEvent typing;
    QVERIFY(typing.parse("<messageAck code=\"IMS_TYPING\" ackType=\"WebChat\" msgId=\"m\" userId=\"u\"><typing "
                         "actionStart=\"false\"/><webchat><roomId>r</roomId><webChatType>sms</webChatType></webchat>"
                         "</messageAck>"));
    QCOMPARE(typing.params.ackType, IMS_TYPING);
    QCOMPARE(typing.params.recipType, ImRecipWebChat);
    QCOMPARE(typing.params.toRecipId, std::string("u"));
    QVERIFY(!typing.params.actionStart);
    auto* wc = dynamic_cast<WcInfo*>(typing.params.context.get());
    QVERIFY(wc);
    QVERIFY(wc->isSms);
    ChatMsgAckEvent bin;
    QVERIFY(bin.parse("<messageAck code=\"IMS_BIN_REQUEST\" ackType=\"WebChat\"><binRequest docName=\"a.pdf\" "
                      "contentSize=\"1234\"/></messageAck>"));
    QCOMPARE(bin.params.docName, std::string("a.pdf"));
    QCOMPARE(bin.params.contentSize, std::uint64_t(1234));
    QVERIFY(!bin.params.context);
    ChatMsgAckEvent edited;
    QVERIFY(edited.parse("<messageAck code=\"IMS_EDITED\" ackType=\"Group\"><text>new</text></messageAck>"));
    QCOMPARE(edited.params.recipType, ImRecipGroup);
    auto* e = dynamic_cast<EditedImContext*>(edited.params.context.get());
    QVERIFY(e);
    QCOMPARE(e->text, std::string("new"));
    ChatMsgAckEvent saved;
    QVERIFY(saved.parse("<messageAck code=\"IMS_SAVED\" ackType=\"WebChat\"><webchat><roomId>r</roomId></webchat></messageAck>"));
    QVERIFY(!saved.params.context);
    QVERIFY(!ChatMsgAckEvent().parse("broken"));
}

void TestCstaMoreEvents::fullSmsNumber()
{
    FullSmsNumberRequest request("0170<1>");
    QCOMPARE(request.toXml(), std::string("<?xml version=\"1.0\" encoding=\"UTF-8\"?><GetFullSMSNumber>0170&lt;1&gt;"
                                          "</GetFullSMSNumber>"));
    QVERIFY(request.parse("<GetFullSMSNumberResponse>+49170</GetFullSMSNumberResponse>"));
    QCOMPARE(request.numberResponse()->fullNumber, std::string("+49170"));
    QCOMPARE(request.numberResponse()->number, std::string("0170<1>"));
    FullSmsNumberRequest empty("1");
    QVERIFY(empty.parse("<GetFullSMSNumberResponse/>"));
    QVERIFY(!FullSmsNumberRequest("1").parse("<Other/>"));
}

void TestCstaMoreEvents::pbxSystems()
{
    GetKivGroupListRequest request;
    QCOMPARE(request.toXml(), std::string("<?xml version=\"1.0\" encoding=\"UTF-8\"?><GetKivGroupList></GetKivGroupList>"));
    QVERIFY(request.parse("<GetKivGroupListResponse><myKivGroupId>3</myKivGroupId><KivGroups rowCount=\"2\"><KivGroup>"
                          "<id>1</id><name>A</name><address>a.example</address></KivGroup><KivGroup><id>3</id>"
                          "</KivGroup></KivGroups></GetKivGroupListResponse>"));
    QCOMPARE(request.groupsResponse()->data.myGroupId, std::int64_t(3));
    QCOMPARE(int(request.groupsResponse()->data.groups.size()), 2);
    QCOMPARE(request.groupsResponse()->data.groups[0].address, std::string("a.example"));
    GetKivGroupListRequest noCount;
    QVERIFY(noCount.parse("<GetKivGroupListResponse><KivGroups><KivGroup/></KivGroups></GetKivGroupListResponse>"));
    QVERIFY(noCount.groupsResponse()->data.groups.empty());
    QVERIFY(!GetKivGroupListRequest().parse("not xml"));
    QVERIFY(!GetKivGroupListRequest().parse("<CSTAErrorCode><operation>x</operation></CSTAErrorCode>"));
}

void TestCstaMoreEvents::groupAndFileNotices()
{
    ImGrUsrUpToDateEvent users;
    QVERIFY(users.parse("<imGroupUsersUpToDate><groupId>g7</groupId></imGroupUsersUpToDate>"));
    QCOMPARE(users.params.groupId, std::string("g7"));
    ImHistGrUpToDateEvent history;
    QVERIFY(history.parse("<imHistoryGroupUpToDate/>"));
    QVERIFY(history.params.groupId.empty());
    MsgFileParamsEvent size;
    QVERIFY(size.parse("<MsgFileParamsEvent><maxSize>25</maxSize></MsgFileParamsEvent>"));
    QCOMPARE(size.params.maxSize, 25);
    FileTransferParamsEvent keep;
    keep.params.maxSize = 9;
    QVERIFY(keep.parse("<FileTransferParamsEvent><maxSize></maxSize></FileTransferParamsEvent>"));
    QCOMPARE(keep.params.maxSize, 9);
    QVERIFY(!MsgFileParamsEvent().parse("nope"));
}

void TestCstaMoreEvents::parkedCalls()
{
    ParkAddedEvent added;
    QVERIFY(added.parse("<ParkAddedEvent><channelId>ch</channelId><parkId>7</parkId><callerId>555</callerId>"
                        "<startTime>1700000000</startTime><operatorId>op</operatorId></ParkAddedEvent>"));
    QCOMPARE(added.params.channelId, std::string("ch"));
    QCOMPARE(added.params.parkId, std::string("7"));
    QVERIFY(added.params.parkedBy.empty());
    QCOMPARE(added.params.operatorId, std::string("op"));
    ParkUpdatedEvent wrongRoot;
    QVERIFY(wrongRoot.parse("<ParkAddedEvent><channelId>ch</channelId></ParkAddedEvent>"));
    QVERIFY(wrongRoot.params.channelId.empty());
    // A text that is not XML is dropped, not delivered as an empty record.
    QVERIFY(!ParkAddedEvent().parse("garbage"));
    ParkDeletedEvent deleted;
    QVERIFY(deleted.parse("<ParkDeletedEvent/>"));
    QVERIFY(deleted.params.channelId.empty());
    QVERIFY(!ParkDeletedEvent().parse("garbage"));
}

void TestCstaMoreEvents::serviceList()
{
    GetServiceListRequest request;
    QCOMPARE(request.toXml(), std::string("<?xml version=\"1.0\" encoding=\"UTF-8\"?><GetServiceList/>"));
    QVERIFY(request.parse("<ServiceListResponse rowCount=\"3\"><Service><serviceId>s1</serviceId><status>a</status>"
                          "<status>b</status><canChat>true</canChat></Service><Service><serviceId>s2</serviceId></Service>"
                          "</ServiceListResponse>"));
    const auto& services = request.servicesResponse()->services;
    QCOMPARE(int(services.size()), 3);
    QCOMPARE(services[0].status, std::string("b"));
    QVERIFY(services[0].canChat);
    QVERIFY(services[2].serviceId.empty());
    QVERIFY(!GetServiceListRequest().parse("<ServiceListResponse><Service/></ServiceListResponse>"));
    GetServiceListRequest nested;
    QVERIFY(nested.parse("<ServiceListResponse rowCount=\"1\"><x><Service><serviceId>s</serviceId></Service></x>"
                         "</ServiceListResponse>"));
    QVERIFY(nested.servicesResponse()->services.at(0).serviceId.empty());

    ServiceListEvent event;
    QVERIFY(event.parse("<ServiceListEvent rowCount=\"2\"><x><Service type=\"deleted\"><serviceId>s</serviceId></Service>"
                        "<Service type=\"removed\"/></x></ServiceListEvent>"));
    QCOMPARE(int(event.params.services.size()), 2);
    QCOMPARE(event.params.services[0].changeType, NtfChangeDeleted);
    QCOMPARE(event.params.services[1].changeType, NtfChangeNone);
    ServiceListEvent huge;
    QVERIFY(huge.parse("<ServiceListEvent rowCount=\"999999999\"/>"));
    QCOMPARE(int(huge.params.services.size()), kMaxPaddedRecords);
    ServicePresenceEvent presence;
    QVERIFY(presence.parse("<agentPresence/>"));
    QVERIFY(presence.params.roleId.empty());
    ServicePresenceEvent withRole;
    QVERIFY(withRole.parse("<agentPresence roleId=\"r\" status=\"Busy\"/>"));
    QCOMPARE(withRole.params.status, std::string("Busy"));
}

void TestCstaMoreEvents::personalContacts()
{
    CSTA::PersonalContactsAddedEvent added;
    QVERIFY(added.parse("<PersonalContactsAddEvent><contacts count=\"1\"><contact><id>1</id><isBuddy>true</isBuddy>"
                        "<email>a@b</email><x>y</x></contact><contact><id>2</id></contact></contacts>"
                        "</PersonalContactsAddEvent>"));
    QCOMPARE(int(added.params.size()), 2);
    QVERIFY(added.params[0].isBuddy);
    QCOMPARE(added.params[0].email, std::string("a@b"));
    CSTA::PersonalContactsChangedEvent none;
    QVERIFY(none.parse("<PersonalContactsChangeEvent><contacts count=\"0\"><contact><id>1</id></contact></contacts>"
                       "</PersonalContactsChangeEvent>"));
    QVERIFY(none.params.empty());
    CSTA::PersonalContactsDeletedEvent deleted;
    QVERIFY(deleted.parse("<PersonalContactsDeleteEvent><ids count=\"2\"><id>1</id><id/></ids></PersonalContactsDeleteEvent>"));
    QCOMPARE(deleted.params, (std::vector<std::string>{"1", ""}));
    QVERIFY(!CSTA::PersonalContactsDeletedEvent().parse("x"));
}

void TestCstaMoreEvents::callLog()
{
    CallLogEvent log;
    QVERIFY(log.parse("<callloginfo><callinfo missed=\"true\" direction=\"Incoming\"><gcid>g1</gcid><gmType>Fax</gmType>"
                      "<gmId>m1</gmId><crVoiceRecording>true</crVoiceRecording><crAutoTranscript>false</crAutoTranscript>"
                      "<sentiment>P</sentiment><callType>3</callType><callLogType>ConfCall</callLogType><conf><confId>9"
                      "</confId></conf></callinfo><callinfo><gmId>m2</gmId><gmType>VoiceMail</gmType><callLogType>"
                      "OrdCall</callLogType><conf><confId>8</confId></conf></callinfo></callloginfo>"));
    QCOMPARE(int(log.params.size()), 2);
    const LogRecord& a = log.params[0];
    QVERIFY(a.missed);
    QCOMPARE(a.direction, CallDirectionIncoming);
    QCOMPARE(a.gmType, MediaUndefined);
    QCOMPARE(a.recordingFlags, 1u);
    QCOMPARE(a.sentiment, SentimentPositive);
    QCOMPARE(a.callType, 3);
    QCOMPARE(a.conference.confId, std::wstring(L"9"));
    const LogRecord& b = log.params[1];
    QCOMPARE(b.direction, CallDirectionNone);
    QCOMPARE(b.gmType, MediaVoiceMail);
    QCOMPARE(b.conference.confId, std::wstring(L"0"));
    QVERIFY(CallLogEvent().parse("<callloginfo/>"));
    CallLogMailFaxUpdatedEvent mail;
    QVERIFY(mail.parse("<callloggmupdate><gmType>Recording</gmType><gmId>x</gmId></callloggmupdate>"));
    QCOMPARE(mail.params.gmType, MediaRecording);
    QVERIFY(!CallLogMailFaxUpdatedEvent().parse("<calllogcrupdate/>"));
    CallLogRecordingUpdatedEvent rec;
    QVERIFY(rec.parse("<calllogcrupdate><crid>77</crid><crAutoTranscript>true</crAutoTranscript></calllogcrupdate>"));
    QCOMPARE(rec.params.crid, std::int64_t(77));
    QCOMPARE(rec.params.recordingFlags, 2u);
}

void TestCstaMoreEvents::mailbox()
{
    MailIncomingReadyEvent vm;
    QVERIFY(vm.parse("<MailIncomingReadyEvent ownerId=\"o\" ownerType=\"group\" private=\"Y\" urgent=\"y\" from=\"201\">"
                     "<mailId>m</mailId><mediaType>VoiceMail</mediaType><transcriptionDetails>d</transcriptionDetails>"
                     "<transcription>yes</transcription><noteTS>9000000000</noteTS></MailIncomingReadyEvent>"));
    auto* p = dynamic_cast<const MailIncomingReadyParams*>(vm.mailboxParams());
    QVERIFY(p);
    QCOMPARE(p->ownerType, OwnerGroup);
    QVERIFY(p->private_);
    QVERIFY(!p->urgent);
    QCOMPARE(p->fileFormat, std::string("wav"));
    QVERIFY(p->transcriptionDetails.empty());
    QCOMPARE(p->noteTS, std::int64_t(9000000000LL));
    QCOMPARE(p->mediaType, MediaVoiceMail);
    QCOMPARE(p->from, std::string("201"));
    FaxIncomingUpdateEvent fax;
    QVERIFY(fax.parse("<Other><mailId>m</mailId><mediaType>VoiceMail</mediaType></Other>"));
    auto* f = dynamic_cast<const MailFaxUpdateParams*>(fax.mailboxParams());
    QCOMPARE(f->mediaType, MediaFax);
    QVERIFY(f->mailId.empty());
    FaxIncomingReadyEvent ready;
    QVERIFY(ready.parse("<FaxIncomingReadyEvent><faxSessionID>s</faxSessionID><numberOfPages>3</numberOfPages>"
                        "</FaxIncomingReadyEvent>"));
    auto* r = dynamic_cast<const FaxIncomingReadyParams*>(ready.mailboxParams());
    QCOMPARE(r->fileFormat, std::string("tif"));
    QCOMPARE(r->mailId, std::string("s"));
    QCOMPARE(r->numberOfPages, 3);
    MailboxLimitsEvent limits;
    QVERIFY(limits.parse("<MailboxLimitEvent><faxLimit>10</faxLimit></MailboxLimitEvent>"));
    QCOMPARE(dynamic_cast<const MailboxLimitsParams*>(limits.mailboxParams())->faxLimit, 10);
    QVERIFY(!MailboxUpToDateEvent().parse("x"));

    // The dispatch hands each callback the kind it takes.
    int limitsSeen = -1;
    _CSTACallbacks cb;
    cb.onMailboxLimits = [&limitsSeen](const MailboxLimitsParams& l) { limitsSeen = l.maxPagesTotal; };
    std::map<std::string, CstaEvents::EventProcessor> routes;
    CstaEvents::registerEventRoutes(cb, CstaEvents::DispatchContext(),
                                    [&routes](const std::string& n, const CstaEvents::EventProcessor& e) { routes[n] = e; });
    routes["MailboxLimitEvent"](std::string("\0\0\0\0" "9999", 8) +
                                "<MailboxLimitEvent><maxPagesTotal>40</maxPagesTotal></MailboxLimitEvent>");
    QCOMPARE(limitsSeen, 40);
}

void TestCstaMoreEvents::faxes()
{
    // The text converters round-trip every listed value; gaps write the undefined text.
    for (int status = 0; status <= 11; ++status)
        QCOMPARE(int(strToFaxStatus(faxStatusToStr(static_cast<eFaxStatus>(status)))), status);
    QCOMPARE(faxStatusToStr(static_cast<eFaxStatus>(12)), std::string("FAX_STATUS_UNDEFINED"));
    QCOMPARE(faxCauseToStr(FaxCauseCancelled), std::string("FAX_CAUSE_CANCELLED"));
    QCOMPARE(strToFaxCause(faxCauseToStr(FaxCauseSystemLoadedTryAgain)), FaxCauseSystemLoadedTryAgain);
    QCOMPARE(faxCauseToStr(static_cast<eFaxCause>(2)), std::string("FAX_CAUSE_UNDEFINED"));
    QCOMPARE(faxCauseToStr(static_cast<eFaxCause>(-1)), std::string("FAX_CAUSE_UNDEFINED"));
    QCOMPARE(strToFaxCause("FAX_CAUSE_UNDEFINED"), FaxCauseUnknown);
    QCOMPARE(mediaTypeToCapabilityStr(MediaVoiceMail), std::string("Voicemail"));
    QCOMPARE(mediaTypeToCapabilityStr(MediaRecording), std::string("CallRec"));
    QVERIFY(mediaTypeToCapabilityStr(MediaUndefined).empty());

    FaxTransmissionCompletedEvent cancelled;
    QVERIFY(cancelled.parse("<FaxTransmissionCompletedEvent><status>FAX_STATUS_ABORTED</status><cause>FAX_CAUSE_CANCELLED"
                            "</cause><cancelTime>1700000000</cancelTime><trash>TRUE</trash></FaxTransmissionCompletedEvent>"));
    QCOMPARE(cancelled.params.cancelTime, std::int64_t(1700000000));
    QVERIFY(!cancelled.params.trash);
    FaxTransmissionCompletedEvent failed;
    QVERIFY(failed.parse("<FaxTransmissionCompletedEvent><status>FAX_STATUS_FAILED</status><cause>FAX_CAUSE_CANCELLED"
                         "</cause><cancelTime>1700000000</cancelTime><trash>true</trash></FaxTransmissionCompletedEvent>"));
    QCOMPARE(failed.params.cancelTime, std::int64_t(0));
    QVERIFY(failed.params.trash);
    FaxTransmissionProgressEvent progress;
    QVERIFY(progress.parse("<FaxTransmissionProgressEvent><transmittedPages>3</transmittedPages>"
                           "</FaxTransmissionProgressEvent>"));
    QCOMPARE(progress.params.transmittedPages, 3);
    FaxTransmitFailedEvent error;
    QVERIFY(error.parse("<FaxTransmitFailedEvent><errorCode>FAX_STATUS_FAILED</errorCode><cause>FAX_CAUSE_DEVICE_BUSY"
                        "</cause></FaxTransmitFailedEvent>"));
    QCOMPARE(error.params.errorCode, FaxStatusFailed);
    QCOMPARE(error.params.cause, FaxCauseDeviceBusy);
    FaxUpToDateEvent box;
    QVERIFY(box.parse("<FaxBoxUpToDate box=\"Sentbox\"/>"));
    QCOMPARE(box.params.box, MailBoxSentbox);
    FaxSentDeleteEvent other;
    QVERIFY(other.parse("<FaxQueuedEvent><faxSessionID>s</faxSessionID></FaxQueuedEvent>"));
    QVERIFY(other.params.faxSessionID.empty());
    QCOMPARE(strToFaxCause("FAX_CAUSE_UNDEFINED"), FaxCauseUnknown);
    QCOMPARE(strToFaxCause("FAX_CAUSE_SYSTEM_LOADED_TRY_AGAIN"), FaxCauseSystemLoadedTryAgain);
}

void TestCstaMoreEvents::mailNotices()
{
    MailSendEvent sent;
    QVERIFY(sent.parse("<MailSendEvent><mailId>m</mailId><overallRes>partial</overallRes><unsent mailId=\"a\" res=\"busy\"/>"
                       "<unsent mailId=\"b\"/></MailSendEvent>"));
    QCOMPARE(int(sent.params.unsent.size()), 2);
    QCOMPARE(sent.params.unsent[0].res, std::string("busy"));
    MailboxNodeChanged node;
    QVERIFY(node.parse("<MailboxNodeChanged><ownerType>group</ownerType><switchTimeoutSec>30</switchTimeoutSec>"
                       "</MailboxNodeChanged>"));
    QCOMPARE(node.params.ownerType, OwnerGroup);
    QCOMPARE(node.params.switchTimeoutSec, 30);
    VODStateEvent vod;
    QVERIFY(vod.parse("<VmOnDeviceStateEvent><state>vs2cg_playing</state><mediaType>VoiceMail</mediaType>"
                      "</VmOnDeviceStateEvent>"));
    QCOMPARE(vod.params.state, VodPlaying);
    QCOMPARE(vod.params.mediaType, MediaVoiceMail);
    VODStateEvent fax;
    QVERIFY(fax.parse("<VmOnDeviceStateEvent><mailId>m7</mailId><mediaType>Fax</mediaType></VmOnDeviceStateEvent>"));
    QCOMPARE(fax.params.mediaType, MediaFax);
    QCOMPARE(fax.params.mailId, std::string("m7"));
    QCOMPARE(toVmOnDeviceState("VS2CG_PLAYING"), VodUnknown);
    GreetInfoEvent greeting("GreetingReadyEvent");
    QVERIFY(greeting.parse("<GreetingReadyEvent ownerId=\"207\" ownerType=\"group\"><name>Holiday</name><index>2</index>"
                           "<type>greetingAA</type></GreetingReadyEvent>"));
    QCOMPARE(greeting.params.ownerId, std::string("207"));
    QCOMPARE(greeting.params.ownerType, OwnerGroup);
    QCOMPARE(greeting.params.index, 2);
    QCOMPARE(greeting.params.type, GreetTypeAutoAttendant);
    GreetInfoEvent plain("GreetingDeleteEvent");
    QVERIFY(plain.parse("<GreetingDeleteEvent ownerType=\"Group\"><index>3a</index></GreetingDeleteEvent>"));
    QCOMPARE(plain.params.type, GreetTypeGreeting);
    QCOMPARE(plain.params.ownerType, OwnerUser);
    QCOMPARE(plain.params.index, 3);
}

void TestCstaMoreEvents::secretsAreMasked_data()
{
    QTest::addColumn<QByteArray>("document");
    QTest::addColumn<bool>("request");
    QTest::addColumn<QByteArray>("secret");
    LoginRequestParams p;
    p.userName = "alice";
    p.password = "Pa55word";
    p.trustedDeviceId = "TRUSTED-DEVICE-1";
    QTest::newRow("login password") << QByteArray::fromStdString(LoginRequest(p).toXml()) << true << QByteArray("Pa55word");
    QTest::newRow("trusted device id") << QByteArray::fromStdString(LoginRequest(p).toXml()) << true
                                       << QByteArray("TRUSTED-DEVICE-1");
    p.webToken = "WEBTOKEN123";
    QTest::newRow("web token") << QByteArray::fromStdString(LoginRequest(p).toXml()) << true << QByteArray("WEBTOKEN123");
    QTest::newRow("new password") << QByteArray::fromStdString(PasswordChangeRequest("OldSecret", "NewSecret").toXml())
                                  << true << QByteArray("NewSecret");
    QTest::newRow("old password") << QByteArray::fromStdString(PasswordChangeRequest("OldSecret", "NewSecret").toXml())
                                  << true << QByteArray("OldSecret");
    QTest::newRow("validated password") << QByteArray::fromStdString(ValidatePasswordRequest("Candidate1").toXml())
                                        << true << QByteArray("Candidate1");
    QTest::newRow("cti token") << QByteArray("<loginResponce Code=\"0\" ctiToken=\"CTI-SECRET\" softPhonePwd=\"SIPPW\">x"
                                             "</loginResponce>")
                               << false << QByteArray("CTI-SECRET");
    QTest::newRow("softphone password") << QByteArray("<loginResponce Code=\"0\" softPhonePwd=\"SIPPW\">x</loginResponce>")
                                        << false << QByteArray("SIPPW");
    QTest::newRow("session token") << QByteArray("<loginFailed Code=\"51\" authSessionToken=\"SESSION-TOKEN\">x"
                                                 "</loginFailed>")
                                   << false << QByteArray("SESSION-TOKEN");
    QTest::newRow("web token answer") << QByteArray("<GetWebTokenResponse>WEB-TOKEN-9</GetWebTokenResponse>") << false
                                      << QByteArray("WEB-TOKEN-9");
    QTest::newRow("room janus token") << QByteArray("<getExtRoomInfoResponse><roomId>r</roomId><screenSharing><webParams>"
                                                    "<janusToken>JANUS-TOKEN-7</janusToken></webParams></screenSharing>"
                                                    "</getExtRoomInfoResponse>")
                                      << false << QByteArray("JANUS-TOKEN-7");
    QTest::newRow("device password event") << QByteArray("<DevicePswChanged><NewPsw>DEVICE-PW</NewPsw></DevicePswChanged>")
                                           << false << QByteArray("DEVICE-PW");
}

void TestCstaMoreEvents::secretsAreMasked()
{
    QFETCH(QByteArray, document);
    QFETCH(bool, request);
    QFETCH(QByteArray, secret);
    const std::string masked = request ? obfuscateXmlRequest(document.toStdString())
                                       : obfuscateXmlResponse(document.toStdString());
    QVERIFY2(masked.find(secret.toStdString()) == std::string::npos, masked.c_str());
    QCOMPARE(masked.size(), document.size());
}

VESTO_TEST_GUILESS_MAIN(TestCstaMoreEvents)
#include "tst_cstamoreevents.moc"
