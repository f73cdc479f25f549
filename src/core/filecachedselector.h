#pragma once

#include "core/fileproxyselector.h"

#include <QHash>

// Remembers every selection until the selectors or the source change; files
// that appear or vanish later are not noticed, which suits the read-only
// resource tree.
class FileCachedSelector : public FileProxySelector
{
public:
    explicit FileCachedSelector(FileSelector *source = nullptr);

    void setSelectors(const QStringList &selectors) override;
    QString select(const QString &path, std::optional<QString> fallback = std::nullopt) const override;
    void setSourceSelector(FileSelector *source) override;

private:
    // Requested path to selected path; empty for a search that found nothing.
    mutable QHash<QString, QString> cache;
};
