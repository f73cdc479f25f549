#pragma once

#include <QByteArray>
#include <QString>

// Collects bytes from files or resources into one buffer, replacing or
// appending.
class ContentLoader
{
public:
    enum LoadMode {
        Replace = 0,
        Append = 1,
    };

    void setLoadMode(int mode) { loadMode = mode; }
    // Reads the file whole; an unreadable or empty file changes nothing.
    bool load(const QString &path);
    const QByteArray &content() const { return text; }
    bool isEmpty() const { return text.isEmpty(); }
    void clear() { text.clear(); }

private:
    QByteArray text;
    int loadMode = Replace;
};
