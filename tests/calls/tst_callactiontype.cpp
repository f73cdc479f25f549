#include "calls/callactiontype.h"
#include "ui/core/uiresources.h"

#include "support/testmain.h"

#include <QtTest>

class TestCallActionType : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase() { initToolkitResources(); }

    void actionsTravelInVariants()
    {
        const QVariant one = QVariant::fromValue(BasicCallAction::Hold);
        QCOMPARE(one.userType(), qMetaTypeId<CallActionType>());
        QCOMPARE(one.value<CallActionType>(), BasicCallAction::Hold);
        const CallActionTypes set{BasicCallAction::Mute, BasicCallAction::EndCall};
        QCOMPARE(QVariant::fromValue(set).value<CallActionTypes>(), set);
    }

    void textFormRoundTrip()
    {
        const CallActionTypes holdMute{BasicCallAction::Hold, BasicCallAction::Mute};
        const QString text = StringConverter<CallActionTypes>::toString(holdMute);
        QVERIFY(text == "Hold|Mute" || text == "Mute|Hold");
        QCOMPARE(StringConverter<CallActionTypes>::fromString(text), holdMute);
        QCOMPARE(StringConverter<CallActionTypes>::toString({}), QString());

        for (int value = 0; value < BasicCallAction::Count; ++value) {
            const CallActionTypes one{CallActionType(value)};
            QCOMPARE(StringConverter<CallActionTypes>::fromString(StringConverter<CallActionTypes>::toString(one)),
                     one);
        }
    }

    void unknownPartsReadAsCall_data()
    {
        QTest::addColumn<QString>("text");
        QTest::addColumn<CallActionTypes>("expected");
        QTest::newRow("other case") << "hold" << CallActionTypes{BasicCallAction::Call};
        QTest::newRow("unknown word") << "Teleport" << CallActionTypes{BasicCallAction::Call};
        QTest::newRow("empty text") << "" << CallActionTypes{BasicCallAction::Call};
        QTest::newRow("empty part") << "Hold||Park"
                                    << CallActionTypes{BasicCallAction::Hold, BasicCallAction::Call,
                                                       BasicCallAction::Park};
        QTest::newRow("repeated") << "Park|Park" << CallActionTypes{BasicCallAction::Park};
    }

    void unknownPartsReadAsCall()
    {
        QFETCH(QString, text);
        QFETCH(CallActionTypes, expected);
        QCOMPARE(StringConverter<CallActionTypes>::fromString(text), expected);
    }

    void namesAndTexts()
    {
        QCOMPARE(getActionName(BasicCallAction::Transcr), QString("Transcr"));
        QCOMPARE(getActionTextData(BasicCallAction::Transcr), TextData("Transcr"));
        QCOMPARE(getActionTextData(ExtraCallAction::Hold), TextData("Hold", "Retrieve"));
        QCOMPARE(getActionTextData(BasicCallAction::Sms), TextData("SMS"));
        QCOMPARE(getActionName(BasicCallAction::Value(32)), QString());
        QCOMPARE(getActionIconDataV2(BasicCallAction::Value(-1)), IconDataV2());
    }

    void icons_data()
    {
        QTest::addColumn<int>("set");
        QTest::addColumn<int>("value");
        QTest::addColumn<QString>("path");
        QTest::addColumn<int>("states");
        const int hdc = int(IconState::Hover | IconState::Disabled | IconState::Checked);
        QTest::newRow("basic hold has none") << 0 << 15 << "" << 0;
        QTest::newRow("basic recording") << 0 << 17 << "" << int(IconState::Checked);
        QTest::newRow("basic call back") << 0 << 1 << ":/call/images/light/call.svg" << int(IconState::Disabled);
        QTest::newRow("extra add call keeps basic")
            << 1 << 14 << ":/call/images/light/call_add_call.svg" << int(IconState::Disabled);
        QTest::newRow("extra hold") << 1 << 15 << ":/call/images/call_hold_extra.svg" << hdc;
        QTest::newRow("extra end") << 1 << 7 << ":/call/images/light/call_end.svg" << int(IconState::Hover);
        QTest::newRow("extra info") << 1 << 30 << ":/call/images/light/call_info_extra.svg"
                                    << int(IconState::Disabled);
        QTest::newRow("dial keypad") << 2 << 24 << ":/call/images/light/call_keypad_dial.svg" << hdc;
        QTest::newRow("dial answer is basic") << 2 << 2 << ":/call/images/light/call_answer.svg"
                                              << int(IconState::Disabled);
        QTest::newRow("view call") << 3 << 0 << ":/call/images/light/call_view.svg"
                                   << int(IconState::Hover | IconState::Pressed | IconState::Disabled);
        QTest::newRow("view transfer") << 3 << 5 << ":/call/images/light/call_transfer_view.svg" << 0;
    }

    void icons()
    {
        QFETCH(int, set);
        QFETCH(int, value);
        QFETCH(QString, path);
        QFETCH(int, states);
        const IconDataV2 icon = callActionIconData(CallActionSet(set), value);
        QCOMPARE(icon.fileName, path);
        QCOMPARE(int(icon.states), states);
        if (!path.isEmpty())
            QVERIFY2(QFile::exists(path), qPrintable(path));
    }

    void callKeys_data()
    {
        QTest::addColumn<int>("key");
        QTest::addColumn<QString>("text");
        QTest::addColumn<QString>("icon");
        QTest::addColumn<int>("dtmf");
        QTest::newRow("0") << int(Qt::Key_0) << "0" << ":/Keypad/0.svg" << 0;
        QTest::newRow("7") << int(Qt::Key_7) << "7" << ":/Keypad/7.svg" << 7;
        QTest::newRow("#") << int(Qt::Key_NumberSign) << "#" << ":/Keypad/lattice.svg" << 14;
        QTest::newRow("*") << int(Qt::Key_Asterisk) << "*" << ":/Keypad/star.svg" << 15;
        QTest::newRow("letter") << int(Qt::Key_A) << "" << "" << 0;
    }

    void callKeys()
    {
        QFETCH(int, key);
        QFETCH(QString, text);
        QFETCH(QString, icon);
        QFETCH(int, dtmf);
        QCOMPARE(callKeyToString(Qt::Key(key)), text);
        QCOMPARE(callKeyToIconPath(Qt::Key(key)), icon);
        QCOMPARE(callKeyToDtmf(Qt::Key(key)), dtmf);
        if (!text.isEmpty())
            QCOMPARE(callKeyFromDtmf(dtmf), Qt::Key(key));
    }

    void dtmfWithoutKey_data()
    {
        QTest::addColumn<int>("dtmf");
        for (int dtmf : {10, 12, 13, -1, 16})
            QTest::newRow(qPrintable(QString::number(dtmf))) << dtmf;
    }

    void dtmfWithoutKey()
    {
        QFETCH(int, dtmf);
        QCOMPARE(callKeyFromDtmf(dtmf), Qt::Key_Escape);
        QCOMPARE(callKeyToString(callKeyFromDtmf(dtmf)), QString());
    }
};

VESTO_TEST_MAIN(TestCallActionType)
#include "tst_callactiontype.moc"
