#pragma once

#include "completerlink.h"
#include "multirecordwidget.h"

#include "core/indexrange.h"
#include "models/check/checkmodel.h"
#include "models/proxymodel.h"

#include <QAbstractProxyModel>

// The check list below a completer's model: the first CheckModel reached by
// stepping through proxies to their sources; null when there is none.
CheckModel *findCompleterCheckModel(const CompleterLink *completer);

// A token input whose completer lists rows with check boxes: a row that
// comes (back) into the list is shown checked when its value already is a
// record. Only inserted rows are touched. GUI thread.
template<typename Base>
class CheckViewMultiRecordWidget : public Base
{
public:
    using Base::Base;

    void setModel(QAbstractItemModel *model) override
    {
        Base::setModel(model);
        if (!this->completer() || !this->completer()->model())
            return;
        if (CheckModel *check = findCompleterCheckModel(this->completer())) {
            QObject::connect(check, &QAbstractItemModel::rowsInserted, this,
                             [this](const QModelIndex &parent, int first, int last) {
                                 rowsInserted(parent, first, last);
                             },
                             Qt::UniqueConnection);
        }
    }

    virtual void rowsInserted(const QModelIndex &parent, int first, int last)
    {
        Q_UNUSED(parent)
        CheckModel *check = findCompleterCheckModel(this->completer());
        if (!check)
            return;
        const QHash<QString, QString> records = this->data();
        const MultiRecordColumnData &columns = this->columns();
        for (int row = first; row <= last; ++row) {
            const QString value = check->index(row, columns.valueColumn).data(columns.valueRole).toString();
            if (records.contains(value) && !check->isChecked(IndexRange(row, row), true))
                check->setChecked(IndexRange(row, row), true);
        }
    }
};
