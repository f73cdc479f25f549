#pragma once

#include <QString>
#include <Qt>

// The icon files of the keypad keys: ":/Keypad/<digit>.svg",
// ":/Keypad/star.svg" for "*" and ":/Keypad/lattice.svg" for "#", each with
// a "_hover" variant beside it.
namespace DialKeyIcons {
// An empty text for any other key.
QString iconPath(Qt::Key key);
} // namespace DialKeyIcons
