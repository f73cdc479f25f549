#include "core/filecachedselector.h"

FileCachedSelector::FileCachedSelector(FileSelector *source)
    : FileProxySelector(source)
{
}

void FileCachedSelector::setSelectors(const QStringList &selectors)
{
    cache.clear();
    FileProxySelector::setSelectors(selectors);
}

QString FileCachedSelector::select(const QString &path, std::optional<QString> fallback) const
{
    if (path.isEmpty() || !source)
        return fallback ? *fallback : path;
    auto it = cache.constFind(path);
    if (it == cache.constEnd())
        it = cache.insert(path, source->select(path, QString()));
    if (!it->isEmpty())
        return *it;
    return fallback ? *fallback : path;
}

void FileCachedSelector::setSourceSelector(FileSelector *newSource)
{
    cache.clear();
    FileProxySelector::setSourceSelector(newSource);
}
