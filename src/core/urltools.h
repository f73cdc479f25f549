#pragma once

#include <QString>
#include <QUrl>

namespace UrlTools {

// The URL the media player plays a sound file from: "qrc" paths as given,
// resource paths (":/...") with the scheme qrc, anything else as a local file.
QUrl fromLocalMediaFile(const QString &path);

} // namespace UrlTools
