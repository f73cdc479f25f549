#pragma once

#include <QByteArray>
#include <QMetaType>

namespace Crypto {

// The user's local keys: `first` encrypts, `second` authenticates. Both are
// empty while no security phrase is set.
struct KeysPair
{
    QByteArray first;
    QByteArray second;

    bool isEmpty() const { return first.isEmpty() && second.isEmpty(); }
    bool operator==(const KeysPair &other) const { return first == other.first && second == other.second; }
    bool operator!=(const KeysPair &other) const { return !(*this == other); }
};

} // namespace Crypto

Q_DECLARE_METATYPE(Crypto::KeysPair)
