#pragma once

#include "core/fileselector.h"

#include <QFlags>

#include <memory>

class FileStandardSelectorPrivate;

// Looks for variants of dir/name in sub-directories of dir named after the
// selectors. Shrinking prefers the most specific variant (else the plain
// file wins); Recursive descends into dir/a/b for the selectors a, b (else
// each selector is tried once, exactly).
class FileStandardSelector : public FileSelector
{
public:
    enum SelectionPolicyFlag {
        Shrinking = 2,
        Recursive = 4,
    };
    Q_DECLARE_FLAGS(SelectionPolicy, SelectionPolicyFlag)

    explicit FileStandardSelector(SelectionPolicy policy = SelectionPolicy());
    FileStandardSelector(const QStringList &selectors, SelectionPolicy policy);
    ~FileStandardSelector() override;

    SelectionPolicy selectionPolicy() const;
    void setSelectionPolicy(SelectionPolicy policy);

    QStringList selectors() const override;
    void setSelectors(const QStringList &selectors) override;
    QString select(const QString &path, std::optional<QString> fallback = std::nullopt) const override;

private:
    std::unique_ptr<FileStandardSelectorPrivate> d;
};

Q_DECLARE_OPERATORS_FOR_FLAGS(FileStandardSelector::SelectionPolicy)
