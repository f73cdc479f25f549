// Typed emoticons turned into emoji: only where they stand as words.

#include "data/messagestore/emoji.h"

#include "support/testmain.h"

#include <QtTest>

class tst_Emoji : public QObject
{
    Q_OBJECT

private slots:
    void replace_data();
    void replace();
    void emojiOfValue();
};

void tst_Emoji::replace_data()
{
    const QString smile = emojiToEmojiUnicode(Emojicon::SmilingEyes);
    const QString halo = emojiToEmojiUnicode(Emojicon::Halo);
    QTest::addColumn<QString>("text");
    QTest::addColumn<QString>("expected");
    QTest::newRow("empty") << "" << "";
    QTest::newRow("alone") << ":-)" << smile;
    QTest::newRow("at the start") << ":) ok" << smile + " ok";
    QTest::newRow("at the end") << "ok :)" << "ok " + smile;
    QTest::newRow("inside, trailing space") << "ok :) " << "ok " + smile + " ";
    QTest::newRow("after a word") << "ok:)" << "ok:)";
    QTest::newRow("before a comma") << ":), yes" << ":), yes";
    QTest::newRow("in parentheses") << "(:))" << "(:))";
    QTest::newRow("before a line break") << ":)\nnext" << ":)\nnext";
    QTest::newRow("space then line break") << ":) \nnext" << smile + " \nnext";
    QTest::newRow("repeated") << ":-) :-) :-)" << smile + " " + smile + " " + smile;
    QTest::newRow("two halos") << "O:-) O:-)" << halo + " " + halo;
    QTest::newRow("case ignored")
        << "X-D o:) :p"
        << emojiToEmojiUnicode(Emojicon::TightlyClosedEyes) + " " + halo + " "
               + emojiToEmojiUnicode(Emojicon::StuckOutTongue);
    QTest::newRow("with a space inside") << "=O ::" << emojiToEmojiUnicode(Emojicon::LoudlyCrying);
    QTest::newRow("its first part alone") << "=O" << "=O";
    QTest::newRow("backslash") << "=\\" << emojiToEmojiUnicode(Emojicon::Disappointed);
    QTest::newRow("after an emoji") << smile + ":)" << smile + ":)";
    QTest::newRow("emoji kept") << smile + " ok" << smile + " ok";
}

void tst_Emoji::replace()
{
    QFETCH(QString, text);
    QFETCH(QString, expected);
    QCOMPARE(Emoji::replaceStrWithEmoji(text), expected);
}

void tst_Emoji::emojiOfValue()
{
    const QString smile = emojiToEmojiUnicode(Emojicon::SmilingEyes);
    QCOMPARE(smile.size(), 2);
    QCOMPARE(smile.toUcs4(), QVector<uint>({0x1F60A}));
}

VESTO_TEST_GUILESS_MAIN(tst_Emoji)

#include "tst_emoji.moc"
