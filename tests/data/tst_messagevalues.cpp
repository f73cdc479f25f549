#include "app/base/user/currentuserinfo.h"
#include "data/messagestore/messageentry.h"
#include "data/messagestore/messageinfo.h"

#include "support/testmain.h"

#include <QtTest>

Q_DECLARE_METATYPE(QuoteParams)
Q_DECLARE_METATYPE(ForwardImMsgParams)

namespace {

const QString me = QStringLiteral("me");

MessageInfo incomingFrom(const QString &senderId)
{
    MessageInfo info;
    info.id = QStringLiteral("m1");
    info.text = QStringLiteral("body");
    info.time = -5; // widened with its sign
    info.sender = MessageParty{false, senderId, PartyType::User, QStringLiteral("Ann")};
    info.recipient.own = true;
    info.recipient.id = me;
    info.recipient.type = PartyType::User;
    info.recipient.name = QStringLiteral("Me");
    info.recipient.recipType = ImRecipUser;
    info.recipient.delivery = IMS_DELIVERED;
    return info;
}

ForwardImMsgParams forward(const std::string &senderId, const std::string &recipId, ImMsgRecipType recipType)
{
    ForwardImMsgParams params;
    params.text = "forwarded text";
    params.msgId = "f1";
    params.senderName = "Bob";
    params.sendTime = 100;
    params.senderId = senderId;
    params.senderType = ImRecipUser;
    params.recipId = recipId;
    params.recipType = recipType;
    params.recipName = "Room";
    return params;
}

} // namespace

class tst_MessageValues : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase();
    void deliveryTexts_data();
    void deliveryTexts();
    void deliveryConversions();
    void fromCstaMessageFlagsAndChat_data();
    void fromCstaMessageFlagsAndChat();
    void quoteNeedsEveryPart_data();
    void quoteNeedsEveryPart();
    void forwardSourceConversation_data();
    void forwardSourceConversation();
    void quoteAndForwardBackToProtocol();
    void equalityIgnoresSmsFields();
};

void tst_MessageValues::initTestCase()
{
    registerMessageTypes();
    CurrentUserInfo::setId(me);
}

void tst_MessageValues::deliveryTexts_data()
{
    QTest::addColumn<int>("value");
    QTest::addColumn<QString>("stored");
    QTest::addColumn<QString>("shown");
    QTest::newRow("none") << 0 << "Error" << "";
    QTest::newRow("accepted") << 1 << "Accepted" << "";
    QTest::newRow("delivered") << 2 << "Delivered" << "Delivered";
    QTest::newRow("saved") << 3 << "Saved" << "";
    QTest::newRow("seen") << 4 << "Seen" << "Seen";
    QTest::newRow("out of range") << 5 << "Error" << "";
}

void tst_MessageValues::deliveryTexts()
{
    QFETCH(int, value);
    QFETCH(QString, stored);
    QFETCH(QString, shown);
    const MessageDelivery delivery = MessageDelivery(value);
    QCOMPARE(StringConverter<MessageDelivery>::toString(delivery), stored);
    QCOMPARE(messageDeliveryUIString(delivery), shown);
    const MessageDelivery back = StringConverter<MessageDelivery>::fromString(stored);
    QCOMPARE(int(back), value >= 1 && value <= 4 ? value : 0);
}

void tst_MessageValues::deliveryConversions()
{
    for (const QString text : {"seen", "", "Error", " Seen"})
        QCOMPARE(StringConverter<MessageDelivery>::fromString(text), MessageDelivery::None);
    QCOMPARE(int(messageDeliveryFromData(QVariant())), -1);
    QCOMPARE(int(messageDeliveryFromData(QVariant(2))), -1);
    QCOMPARE(messageDeliveryFromData(QVariant::fromValue(MessageDelivery::Saved)), MessageDelivery::Saved);
    QCOMPARE(ackTypeToMessageDelivery(IMS_EDITED), MessageDelivery::None);
    QCOMPARE(ackTypeToMessageDelivery(IMS_SEEN), MessageDelivery::Seen);
    QCOMPARE(messageDeliveryToAckType(MessageDelivery::Saved), IMS_SAVED);
    QCOMPARE(messageDeliveryToAckType(MessageDelivery(7)), IMS_ERROR);
}

void tst_MessageValues::fromCstaMessageFlagsAndChat_data()
{
    QTest::addColumn<bool>("ownSender");
    QTest::addColumn<QString>("senderId");
    QTest::addColumn<bool>("system");
    QTest::addColumn<int>("recipType");
    QTest::addColumn<int>("flags");
    QTest::addColumn<QString>("chatId");
    QTest::addColumn<PartyType>("partyType");
    QTest::addColumn<int>("provider");
    const int in = int(ActivityStateFlag::Incoming);
    const int out = int(ActivityStateFlag::Outgoing);
    const int sys = int(ActivityStateFlag::System);
    QTest::newRow("incoming user") << false << "ann" << false << int(ImRecipUser) << in << "ann" << PartyType::User << 0;
    QTest::newRow("outgoing user") << true << me << false << int(ImRecipUser) << out << "room" << PartyType::User << 0;
    QTest::newRow("empty sender is system") << false << "" << false << int(ImRecipUser) << (in | sys) << "" << PartyType::User << 0;
    QTest::newRow("own system message") << true << me << true << int(ImRecipSystem) << (in | sys) << "room" << PartyType::Kiv << 0;
    QTest::newRow("group") << false << "ann" << false << int(ImRecipGroup) << in << "room" << PartyType::ChatGroup << 0;
    QTest::newRow("sms") << false << "ann" << false << int(ImRecipSms) << in << "ann" << PartyType::User << 1;
    QTest::newRow("web chat") << false << "ann" << false << int(ImRecipWebChat) << in << "room" << PartyType::Agent << 0;
}

void tst_MessageValues::fromCstaMessageFlagsAndChat()
{
    QFETCH(bool, ownSender);
    QFETCH(QString, senderId);
    QFETCH(bool, system);
    QFETCH(int, recipType);
    QFETCH(int, flags);
    QFETCH(QString, chatId);
    QFETCH(PartyType, partyType);
    QFETCH(int, provider);

    MessageInfo info = incomingFrom(senderId);
    info.sender.own = ownSender;
    info.system = system;
    info.recipient = MessageRecipient();
    info.recipient.id = QStringLiteral("room");
    info.recipient.type = PartyType::ChatGroup;
    info.recipient.recipType = ImMsgRecipType(recipType);
    info.recipient.delivery = IMS_SAVED;
    info.recordingFlags = 2;
    const MessageEntry entry = MessageEntry::fromCstaMessage(info);
    QCOMPARE(int(entry.activity.state), flags);
    QCOMPARE(entry.activity.type, ActivityType::Message);
    QCOMPARE(int(entry.activity.provider), provider);
    QCOMPARE(entry.chatId, chatId);
    QCOMPARE(entry.partyType, partyType);
    QCOMPARE(entry.delivery, MessageDelivery::Saved);
    QCOMPARE(entry.timestamp, qint64(-5));
    QCOMPARE(entry.recordingFlags, CallLogRecordingFlags(CallLogRecordingFlag::Transcript));
    if (flags & int(ActivityStateFlag::System))
        QVERIFY(entry.senderId.isEmpty());
    else
        QCOMPARE(entry.senderId, senderId);
}

void tst_MessageValues::quoteNeedsEveryPart_data()
{
    QTest::addColumn<QuoteParams>("quote");
    QTest::addColumn<bool>("kept");
    const QuoteParams full{"quoted", "q1", "Ann", 10};
    QTest::newRow("complete") << full << true;
    QuoteParams noName = full;
    noName.senderName.clear();
    QTest::newRow("no sender name") << noName << false;
    QuoteParams noTime = full;
    noTime.sendTime = 0;
    QTest::newRow("no time") << noTime << false;
    QuoteParams noId = full;
    noId.msgId.clear();
    QTest::newRow("no id") << noId << false;
}

void tst_MessageValues::quoteNeedsEveryPart()
{
    QFETCH(QuoteParams, quote);
    QFETCH(bool, kept);
    MessageInfo info = incomingFrom("ann");
    info.quote = quote;
    const MessageEntry entry = MessageEntry::fromCstaMessage(info);
    QCOMPARE(!entry.quote.empty(), kept);
    if (kept)
        QCOMPARE(entry.quote, (MessageQuote{"q1", "Ann", "quoted", 10}));
}

void tst_MessageValues::forwardSourceConversation_data()
{
    QTest::addColumn<ForwardImMsgParams>("params");
    QTest::addColumn<QString>("chatId");
    QTest::addColumn<QString>("chatName");
    QTest::addColumn<PartyType>("chatType");
    QTest::newRow("both the user") << forward("me", "me", ImRecipUser) << "" << "" << PartyType::Unknown;
    QTest::newRow("neither the user") << forward("x", "y", ImRecipUser) << "" << "" << PartyType::Unknown;
    QTest::newRow("recipient is the user") << forward("bob", "me", ImRecipUser) << "bob" << "Bob" << PartyType::User;
    QTest::newRow("sender is the user") << forward("me", "ann", ImRecipSms) << "ann" << "Room" << PartyType::User;
    QTest::newRow("group") << forward("me", "g1", ImRecipGroup) << "g1" << "Room" << PartyType::ChatGroup;
    QTest::newRow("web chat") << forward("me", "me", ImRecipWebChat) << "me" << "Room" << PartyType::Agent;
}

void tst_MessageValues::forwardSourceConversation()
{
    QFETCH(ForwardImMsgParams, params);
    QFETCH(QString, chatId);
    QFETCH(QString, chatName);
    QFETCH(PartyType, chatType);
    MessageInfo info = incomingFrom("ann");
    info.text = QStringLiteral("comment");
    info.forward = params;
    const MessageEntry entry = MessageEntry::fromCstaMessage(info);
    // The entry shows the forwarded text, the forward keeps the comment.
    QCOMPARE(entry.body, QStringLiteral("forwarded text"));
    QCOMPARE(entry.forward.content, QStringLiteral("comment"));
    QCOMPARE(entry.forward.id, QStringLiteral("f1"));
    QCOMPARE(entry.forward.senderName, QStringLiteral("Bob"));
    QCOMPARE(entry.forward.timestamp, qint64(100));
    QCOMPARE(entry.forward.chatId, chatId);
    QCOMPARE(entry.forward.chatName, chatName);
    QCOMPARE(entry.forward.chatType, chatType);

    // Without a recipient name there is no forward and the text stays.
    info.forward.recipName.clear();
    const MessageEntry plain = MessageEntry::fromCstaMessage(info);
    QVERIFY(plain.forward.empty());
    QCOMPARE(plain.body, QStringLiteral("comment"));
}

void tst_MessageValues::quoteAndForwardBackToProtocol()
{
    const MessageQuote quote{"q1", QString::fromUtf8("Zoë"), QString::fromUtf8("ä 😀"), 12};
    const QuoteParams params = messageQuoteToCsta(quote);
    QCOMPARE(params.senderName, std::string("Zo\xc3\xab"));
    QCOMPARE(messageQuoteFromCsta(params), quote);

    const MessageForward fwd{"f1", "Bob", "text", 5, "chat", "Chat", PartyType::ChatGroup};
    const ForwardImMsgParams out = messageForwardToCsta(fwd);
    QCOMPARE(out.msgId, std::string("f1"));
    QCOMPARE(out.text, std::string("text"));
    QCOMPARE(out.sendTime, std::int64_t(5));
    QVERIFY(out.recipId.empty());
    QVERIFY(out.senderId.empty());
    QVERIFY(out.recipName.empty());

    QVERIFY((MessageQuote{QString(""), QString(""), QString(""), 0}).empty());
    QVERIFY(!(MessageForward{QString(), QString(), QString(), 0, QString(), QString(), PartyType::User}).empty());
}

void tst_MessageValues::equalityIgnoresSmsFields()
{
    MessageEntry a;
    a.id = "m";
    MessageEntry b = a;
    b.smsNumber = "+1";
    b.mmsId = "mms";
    QVERIFY(a == b);
    b.recordingKivId = 3;
    QVERIFY(a != b);
    const QVariant list = QVariant::fromValue(MessageEntries{a, b});
    QVERIFY(list.canConvert<QVariantList>());
    QCOMPARE(list.value<QVariantList>().size(), 2);
}

VESTO_TEST_MAIN(tst_MessageValues)
#include "tst_messagevalues.moc"
