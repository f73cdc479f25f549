#include "support/testmain.h"

#include "ui/pages/common/commonactions.h"
#include "ui/widgets/menubutton.h"

class TestCommonActions : public QObject
{
    Q_OBJECT

private slots:
    void actions_data();
    void actions();
    void recentFilters();
    void roundedCloseSharesCloseName();
};

void TestCommonActions::actions_data()
{
    QTest::addColumn<int>("value");
    QTest::addColumn<QString>("name");
    QTest::addColumn<QString>("text");
    QTest::addColumn<QString>("checkedText");
    QTest::addColumn<QString>("icon");
    QTest::addColumn<int>("states");
    QTest::newRow("none") << 0 << "" << "" << "" << "" << 0;
    QTest::newRow("call") << 1 << "Call" << "Call" << "" << ":/Call/call.svg" << 7;
    QTest::newRow("video") << 6 << "Video" << "Start video" << "Stop video" << ":/call/images/light/call_video.svg"
                           << 4;
    QTest::newRow("page more info shares the name") << 13 << "MoreInfo" << "More options" << ""
                                                    << ":/View/info_more.svg" << 7;
    QTest::newRow("expand") << 20 << "Expand" << "Expand" << "Collapse" << ":/View/expand.svg" << 12;
    QTest::newRow("save has no icon") << 23 << "Save" << "Save" << "" << "" << 0;
    QTest::newRow("delete item") << 27 << "Delete" << "Delete" << "" << ":/View/delete2.svg" << 7;
    QTest::newRow("upload") << 28 << "Upload" << "Upload" << "" << ":/View/upload.svg" << 7;
    QTest::newRow("beyond") << 29 << "" << "" << "" << "" << 0;
}

void TestCommonActions::actions()
{
    QFETCH(int, value);
    QFETCH(QString, name);
    QFETCH(QString, text);
    QFETCH(QString, checkedText);
    QFETCH(QString, icon);
    QFETCH(int, states);
    const auto type = CommonActionType(value);
    QCOMPARE(getActionName<CommonActionType>(type), name);
    QCOMPARE(getActionTextData<CommonActionType>(type), TextData(text, checkedText));
    const IconDataV2 data = getActionIconDataV2<CommonActionType>(type);
    QCOMPARE(data.fileName, icon);
    QCOMPARE(int(data.states), states);
}

void TestCommonActions::recentFilters()
{
    QCOMPARE(StringConverter<RecentFilteringType>::toString(RecentFilteringType::Messages), QStringLiteral("Messages"));
    QCOMPARE(StringConverter<RecentFilteringType>::fromString(QStringLiteral("Calls")), RecentFilteringType::Calls);
    QCOMPARE(StringConverter<RecentFilteringType>::fromString(QStringLiteral("calls")), RecentFilteringType::All);
    QCOMPARE(getActionMimeTypes<RecentFilteringType>(RecentFilteringType::Calls),
             QStringList{"application/x-vesto-call"});
    QVERIFY(getActionMimeTypes<RecentFilteringType>(RecentFilteringType::Messages).isEmpty());
}

void TestCommonActions::roundedCloseSharesCloseName()
{
    const ActionData data = getRoundedCloseActionData(TextData(QStringLiteral("Close panel")));
    QCOMPARE(data.name, getActionName(CommonActionType::Close));
    QCOMPARE(data.text, TextData(QStringLiteral("Close panel")));
    QCOMPARE(data.icon.files.value(0), QStringLiteral(":/UIStyle/close_rounded.svg"));
    QCOMPARE(data.icon.files.value(int(IconState::Hover)), QStringLiteral(":/UIStyle/close_rounded_hover.svg"));
    QVERIFY(!data.icon.toIcon().isNull());
    QVERIFY(!data.icon.toIcon().pixmap(12, 12, QIcon::Active).isNull());
}

VESTO_TEST_MAIN(TestCommonActions)
#include "tst_commonactions.moc"
