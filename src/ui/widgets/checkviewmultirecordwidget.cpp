#include "checkviewmultirecordwidget.h"

CheckModel *findCompleterCheckModel(const CompleterLink *completer)
{
    QAbstractItemModel *model = completer ? completer->model() : nullptr;
    while (model) {
        if (auto *check = qobject_cast<CheckModel *>(model))
            return check;
        if (auto *proxy = qobject_cast<QAbstractProxyModel *>(model))
            model = proxy->sourceModel();
        else if (auto *own = qobject_cast<ProxyModel *>(model))
            model = own->sourceModel();
        else
            return nullptr;
    }
    return nullptr;
}
