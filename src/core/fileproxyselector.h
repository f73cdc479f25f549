#pragma once

#include "core/fileselector.h"

// Passes every call to a source selector, which it owns.
class FileProxySelector : public FileSelector
{
public:
    explicit FileProxySelector(FileSelector *source = nullptr);
    ~FileProxySelector() override;

    FileProxySelector(const FileProxySelector &) = delete;
    FileProxySelector &operator=(const FileProxySelector &) = delete;

    QStringList selectors() const override;
    void setSelectors(const QStringList &selectors) override;
    QString select(const QString &path, std::optional<QString> fallback = std::nullopt) const override;

    // Takes ownership of the new source and destroys the previous one.
    virtual void setSourceSelector(FileSelector *source);
    FileSelector *sourceSelector() const { return source; }

protected:
    FileSelector *source = nullptr; // Owned.
};
