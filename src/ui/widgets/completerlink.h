#pragma once

#include <QString>

class QAbstractItemModel;
class QWidget;

// What a toolkit field needs of a completer that lives in a higher layer:
// the completer attaches itself to a field, takes the typed text as its
// prefix and completes from a model. The completer object itself is a
// QObject with the signal completedIndex(QModelIndex). GUI thread.
class CompleterLink
{
public:
    virtual ~CompleterLink() = default;

    virtual void setWidget(QWidget *widget) = 0;
    virtual QAbstractItemModel *model() const = 0;
    virtual void setModel(QAbstractItemModel *model) = 0;
    virtual void setCompletionPrefix(const QString &prefix) = 0;
    virtual void reset() = 0;
};
