#pragma once

#include <QHash>
#include <QString>
#include <QStringList>

// The offset of an emoji's code point from U+1F600, the first code point of
// the Unicode Emoticons block.
enum class Emojicon : int {
    Grinning = 0,
    TearsOfJoy = 2,
    OpenMouth = 3,
    OpenMouthSmilingEyes = 4,
    TightlyClosedEyes = 6,
    Halo = 7,
    Horns = 8,
    Winking = 9,
    SmilingEyes = 10,
    Delicious = 11,
    HeartEyes = 13,
    Sunglasses = 14,
    Neutral = 16,
    Expressionless = 17,
    Unamused = 18,
    Pensive = 20,
    Confused = 21,
    Kissing = 23,
    KissingSmilingEyes = 25,
    StuckOutTongue = 27,
    StuckOutTongueWinking = 28,
    Disappointed = 30,
    Angry = 32,
    Pouting = 33,
    Crying = 34,
    FrowningOpenMouth = 38,
    Sleepy = 42,
    LoudlyCrying = 45,
    FaceOpenMouth = 46,
    WithoutMouth = 54,
};

inline uint qHash(Emojicon value, uint seed = 0)
{
    return ::qHash(int(value), seed);
}

// The emoji of the value as a one-character text (two UTF-16 code units).
QString emojiToEmojiUnicode(Emojicon emojicon);

// Turns typed emoticons such as ":-)" into emoji, in messages the user
// sends and messages that arrive. The table is built once, on first use,
// and only read afterwards: any thread.
class Emoji
{
public:
    static const Emoji &instance();

    // Every emoticon that stands as a word of its own (the text's start or
    // a space before it, the text's end or a space after it) is replaced by
    // its emoji; case is ignored.
    static QString replaceStrWithEmoji(QString text);

private:
    Emoji();

    QHash<Emojicon, QStringList> m_table;
};
