#pragma once

#include "core/readycoreqobject.h"
#include "core/readyobject.h"
#include "models/modeldatachange.h"
#include "models/modelscopeguards.h"

#include <QAbstractTableModel>
#include <QVector>

class ItemModelUpdateObject;

template<typename Model>
class ModelChangeDataV1;

// The base of the table models: a ready state, and nested change scopes in
// which a model announces a coming change of cells (dataAboutToBeChanged)
// and then the change itself (dataChanged), one pair per rectangle of the
// changed region, clipped to the model. Runs on the thread that owns the
// model (the GUI thread).
class ItemModel : public QAbstractTableModel, public ReadyCoreQObject<ReadyObject>
{
    Q_OBJECT

public:
    explicit ItemModel(QObject *parent = nullptr);
    ~ItemModel() override;

    // True when the index belongs to this model and names an existing cell.
    bool isValidIndex(const QModelIndex &index) const;

    // Opens a change scope; each must be closed by endChangeData() once the
    // data has changed. Scopes nest. The parent of the change is not used:
    // changes of an item model concern the root.
    void beginChangeData(const ModelDataChange &change);
    // Closes the innermost scope and announces its cells. Without an open
    // scope it does nothing.
    void endChangeData();
    int changeDepth() const { return m_changes.size(); }

    // A new update object for this model, owned by the model.
    ItemModelUpdateObject *createUpdateObject();

signals:
    void readyDidChange(bool ready, ReadyQObjectSignal);
    void dataAboutToBeChanged(const QModelIndex &topLeft, const QModelIndex &bottomRight,
                              const QVector<int> &roles = QVector<int>());

protected:
    VESTO_MODEL_SCOPE_GUARD_FRIENDS
    template<typename>
    friend class ModelChangeDataV1;

    // The cells that exist now, from (0, 0).
    GridRect bound() const;

private:
    QVector<ModelDataChange> m_changes; // innermost last
};
