#include "data/messagestore/emoji.h"

QString emojiToEmojiUnicode(Emojicon emojicon)
{
    const QChar pair[2] = {QChar(0xD83D), QChar(0xDE00 + int(emojicon))};
    return QString(pair, 2);
}

Emoji::Emoji()
{
    m_table = {
        {Emojicon::Grinning, {":-3"}},
        {Emojicon::TearsOfJoy, {":'-)", ":')"}},
        {Emojicon::OpenMouth, {":D", ":-D"}},
        {Emojicon::OpenMouthSmilingEyes, {"=D"}},
        {Emojicon::TightlyClosedEyes, {"x-D"}},
        {Emojicon::Halo, {"O:-)", "O:)", "0:-3", "0:-)", "0:)", "0;^)"}},
        {Emojicon::Horns, {">:-)", ">:)", "}:-)", "}:)", "3:-)", "3:)", ">;)"}},
        {Emojicon::Winking, {";-)", ";)", "*-)", "*)", ";-]", ";]"}},
        {Emojicon::SmilingEyes, {":)", ":-)"}},
        {Emojicon::Delicious, {":-9"}},
        {Emojicon::HeartEyes, {"<3"}},
        {Emojicon::Sunglasses, {"|;-)"}},
        {Emojicon::Neutral, {"(:-"}},
        {Emojicon::Expressionless, {":|"}},
        {Emojicon::Unamused, {":L", "=L"}},
        {Emojicon::Pensive, {":(", ":-(", "=(", "=-(", ":[", ":-["}},
        {Emojicon::Confused, {":S"}},
        {Emojicon::Kissing, {":-*", ":*"}},
        {Emojicon::KissingSmilingEyes, {":-{}"}},
        {Emojicon::StuckOutTongue, {":-P", ":P"}},
        {Emojicon::StuckOutTongueWinking, {"x-p"}},
        {Emojicon::Disappointed, {"=\\"}},
        {Emojicon::Angry, {"X(", "X-("}},
        {Emojicon::Pouting, {">:("}},
        {Emojicon::Crying, {":'(", ":'-("}},
        {Emojicon::FrowningOpenMouth, {":c", ":-c"}},
        {Emojicon::Sleepy, {"(-.-)ZZZ"}},
        {Emojicon::LoudlyCrying, {"=O ::"}},
        {Emojicon::FaceOpenMouth, {":O", ":-O"}},
        {Emojicon::WithoutMouth, {":x", ":-X"}},
    };
}

const Emoji &Emoji::instance()
{
    static const Emoji emoji;
    return emoji;
}

QString Emoji::replaceStrWithEmoji(QString text)
{
    const QChar space(QLatin1Char(' '));
    const auto &table = instance().m_table;
    for (auto entry = table.cbegin(); entry != table.cend(); ++entry) {
        const QString emoji = emojiToEmojiUnicode(entry.key());
        for (const QString &emoticon : entry.value()) {
            int from = 0;
            while (from <= text.size()) {
                const int at = text.indexOf(emoticon, from, Qt::CaseInsensitive);
                if (at < 0)
                    break;
                const int end = at + emoticon.size();
                const bool word = (at == 0 || text.at(at - 1) == space) && (end == text.size() || text.at(end) == space);
                if (word) {
                    text.replace(at, emoticon.size(), emoji);
                    from = at + emoji.size();
                } else {
                    from = end;
                }
            }
        }
    }
    return text;
}
