#pragma once

#include <QByteArray>
#include <QMetaType>

// The user's security phrase as the session hands it over: a kind (0: no
// phrase) and the phrase bytes. A secret: never logged or shown.
struct SecurityPhrase
{
    int kind = 0;
    QByteArray phrase;

    bool operator==(const SecurityPhrase &other) const { return kind == other.kind && phrase == other.phrase; }
    bool operator!=(const SecurityPhrase &other) const { return !(*this == other); }
};

Q_DECLARE_METATYPE(SecurityPhrase)
