#pragma once

#include <QString>

// A path or file name whose base name can take inserted text:
// "photo.png" appended with "_small" gives "photo_small.png".
class FileBaseName
{
public:
    FileBaseName() = default;
    explicit FileBaseName(const QString &value)
        : value(value)
    {
    }

    // Inserts the text before the last "." (at the end when there is none).
    FileBaseName &append(const QString &text);
    // Inserts the text right after the last "/" (at the start when there is none).
    FileBaseName &prepend(const QString &text);

    const QString &toString() const { return value; }
    operator QString() const { return value; }

    QString value;
};
