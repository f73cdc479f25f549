#pragma once

#include "core/readycoreqobject.h"
#include "core/readyproxyobject.h"
#include "models/sortfilterproxymodel.h"

// A sort/filter proxy whose ready state follows its source model when the
// source is a ready object. It never owns its source.
class ReadySortFilterProxyModel : public SortFilterProxyModel,
                                  public ReadyCoreQObject<ReadyProxyObject>
{
    Q_OBJECT

public:
    explicit ReadySortFilterProxyModel(QObject *parent = nullptr);
    ~ReadySortFilterProxyModel() override;

    void setSourceModel(QAbstractItemModel *model) override;

signals:
    void readyDidChange(bool ready, ReadyQObjectSignal);
};
