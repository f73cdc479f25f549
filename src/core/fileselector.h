#pragma once

#include <QString>
#include <QStringList>

#include <optional>

// Maps a requested file path (in practice the resource path of an icon) to
// the variant that best fits the current selectors, such as the name of the
// colour theme. Used on the thread that owns it; nothing is locked.
class FileSelector
{
public:
    virtual ~FileSelector();
    virtual QStringList selectors() const = 0;
    virtual void setSelectors(const QStringList &selectors) = 0;
    virtual QString select(const QString &path, std::optional<QString> fallback = std::nullopt) const = 0;

    // The process-wide selector (GUI thread): a cache in front of a shrinking,
    // recursive standard selector, without selectors until the style sets the
    // theme name.
    static FileSelector *shared();
};
