#pragma once

#include <QHash>
#include <QObject>

class QAbstractItemModel;
class ModelIndexFinder;

// The process-wide registry of index finders, one per model. It owns the
// registered finders and drops a model's finder when the model is destroyed.
// GUI thread only; the map is not locked.
class ModelGlobalIndexFinderHandle : public QObject
{
    Q_OBJECT

public:
    ModelGlobalIndexFinderHandle();
    ~ModelGlobalIndexFinderHandle() override;

    // Takes over the finder; a finder registered before for the model is
    // destroyed. A null model or finder is ignored (the finder is not taken).
    void registerFinder(const QAbstractItemModel *model, ModelIndexFinder *finder);
    void unregisterFinder(const QAbstractItemModel *model);
    ModelIndexFinder *getFinder(const QAbstractItemModel *model) const;

private:
    struct Entry
    {
        ModelIndexFinder *finder = nullptr;
        QMetaObject::Connection destroyedConnection;
    };

    void removeEntry(const QAbstractItemModel *model);

    QHash<const QAbstractItemModel *, Entry> m_entries;
};
