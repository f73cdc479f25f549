#include "support/testmain.h"

#include "ui/pages/page/partypages.h"

class TestPartyPages : public QObject
{
    Q_OBJECT

private slots:
    void cleanup()
    {
        PartyPageServices::setSmsChatEnabled({});
        PartyPageServices::setCurrentUserId({});
    }
    void associations_data();
    void associations();
    void smsChatChangesDirectPages();
    void currentUserGetsOwnInfo();
    void associatedData();
    void mediaPreviewLeadsToConversation();
    void callPages_data();
    void callPages();
};

void TestPartyPages::associations_data()
{
    QTest::addColumn<int>("party");
    QTest::addColumn<int>("category");
    QTest::addColumn<int>("page");
    const int def = int(PageCategory::Default);
    const int info = int(PageCategory::Info);
    const int extra = int(PageCategory::Extra);
    QTest::newRow("user chat") << int(PartyType::User) << def << int(PageType::UserChat);
    QTest::newRow("user info") << int(PartyType::User) << info << int(PageType::UserInfo);
    QTest::newRow("unknown without sms") << int(PartyType::Unknown) << def << int(PageType::UnknownNumber);
    QTest::newRow("local user without sms: info") << int(PartyType::LocalUser) << def << int(PageType::LocalUserInfo);
    QTest::newRow("conference: info") << int(PartyType::Conference) << def << int(PageType::ConferenceInfo);
    QTest::newRow("web user: extra") << int(PartyType::WebUser) << extra << int(PageType::WebUserChatFile);
    QTest::newRow("buddy group: none") << int(PartyType::BuddyGroup) << def << int(PageType::Invalid);
    QTest::newRow("out of range") << 13 << def << int(PageType::Invalid);
    QTest::newRow("agent") << int(PartyType::Agent) << def << int(PageType::AgentRoleCall);
    QTest::newRow("other category is default") << int(PartyType::ChatGroup) << 7 << int(PageType::GroupChat);
}

void TestPartyPages::associations()
{
    QFETCH(int, party);
    QFETCH(int, category);
    QFETCH(int, page);
    QCOMPARE(int(associatedPageTypeFrom(PartyType(party), PageCategory(category))), page);
}

void TestPartyPages::smsChatChangesDirectPages()
{
    QCOMPARE(associatedDirectPageTypeFrom(PartyType::PersonalContact), PageType::Invalid);
    PartyPageServices::setSmsChatEnabled([] { return true; });
    QCOMPARE(associatedDirectPageTypeFrom(PartyType::PersonalContact), PageType::PersonalContactChat);
    QCOMPARE(associatedDirectPageTypeFrom(PartyType::Unknown), PageType::UnknownNumberChat);
    QCOMPARE(associatedDirectPageTypeToPartyType(PageType::ConferenceGroupChat), PartyType::ConferenceChatGroup);
    QCOMPARE(associatedDirectPageTypeToPartyType(PageType::UserInfo), PartyType::Unknown);
}

void TestPartyPages::currentUserGetsOwnInfo()
{
    PartyPageServices::setCurrentUserId([] { return QStringLiteral("me"); });
    const PartyId me(QStringLiteral("me"), PartyType::User);
    QCOMPARE(associatedPageTypeFrom(me, PageCategory::Default), PageType::CurrentUserInfo);
    QCOMPARE(associatedPageTypeFrom(me, PageCategory::Direct), PageType::Invalid);
    QCOMPARE(associatedPageTypeFrom(PartyId(QStringLiteral("me"), PartyType::LocalUser), PageCategory::Default),
             PageType::LocalUserInfo);
}

void TestPartyPages::associatedData()
{
    const PartyId party(QStringLiteral("u5"), PartyType::User);
    QCOMPARE(associatedPageData(party, PageCategory::Default), PageData(PageType::UserChat, QStringLiteral("u5")));
    const PageData info = associatedPageData(party, PageCategory::Info);
    QCOMPARE(info.type, PageType::UserInfo);
    QCOMPARE(info.data.value<PartyId>(), party);
    QVERIFY(!associatedPageData(PageType::Invalid, party).isValid());
}

void TestPartyPages::mediaPreviewLeadsToConversation()
{
    QVERIFY(isMediaPreviewPageType(PageType::GroupChatMediaPreview));
    QVERIFY(!isMediaPreviewPageType(PageType::GroupChatFile));
    const PageData preview(PageType::GroupChatMediaPreview,
                           QVariant::fromValue(PartyId(QStringLiteral("g1"), PartyType::ChatGroup)));
    QCOMPARE(associatedDirectPageDataFromMediaPreview(preview), PageData(PageType::GroupChat, QStringLiteral("g1")));
    QCOMPARE(associatedDirectPageDataFromMediaPreview(PageData(PageType::UserChatMediaPreview, 5)), PageData());
    QCOMPARE(associatedDirectPageDataFromMediaPreview(PageData(PageType::AgentChatMediaPreview, 5)), PageData());
}

void TestPartyPages::callPages_data()
{
    QTest::addColumn<PageData>("data");
    QTest::addColumn<bool>("calls");
    QTest::newRow("user chat") << PageData(PageType::UserChat) << true;
    QTest::newRow("call log") << PageData(PageType::CallLog) << false;
    QTest::newRow("user info of a user")
        << PageData(PageType::UserInfo, QVariant::fromValue(PartyId(QStringLiteral("u"), PartyType::User))) << false;
    QTest::newRow("user info of a local user")
        << PageData(PageType::UserInfo, QVariant::fromValue(PartyId(QStringLiteral("u"), PartyType::LocalUser)))
        << true;
    QTest::newRow("personal contact info without sms")
        << PageData(PageType::PersonalContactInfo,
                    QVariant::fromValue(PartyId(QStringLiteral("p"), PartyType::PersonalContact)))
        << true;
}

void TestPartyPages::callPages()
{
    QFETCH(PageData, data);
    QFETCH(bool, calls);
    QCOMPARE(isCallPageData(data), calls);
}

VESTO_TEST_MAIN(TestPartyPages)
#include "tst_partypages.moc"
