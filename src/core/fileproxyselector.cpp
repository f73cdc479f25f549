#include "core/fileproxyselector.h"

FileProxySelector::FileProxySelector(FileSelector *source)
    : source(source)
{
}

FileProxySelector::~FileProxySelector()
{
    delete source;
}

QStringList FileProxySelector::selectors() const
{
    return source ? source->selectors() : QStringList();
}

void FileProxySelector::setSelectors(const QStringList &selectors)
{
    if (source)
        source->setSelectors(selectors);
}

QString FileProxySelector::select(const QString &path, std::optional<QString> fallback) const
{
    if (source)
        return source->select(path, fallback);
    return fallback ? *fallback : path;
}

void FileProxySelector::setSourceSelector(FileSelector *newSource)
{
    if (newSource == source)
        return;
    FileSelector *old = source;
    source = newSource;
    delete old;
}
