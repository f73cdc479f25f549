#pragma once

#include "ui/widgets/checkviewmultirecordwidget.h"

// The token input in which member pages collect users: records come only
// from the completer (typed text never becomes one), each shows the short
// name of a user and carries his id; choosing a user who is already a
// record takes him out again. GUI thread.
class UserMultiRecordWidget : public CheckViewMultiRecordWidget<MultiRecordWidget>
{
    Q_OBJECT
public:
    explicit UserMultiRecordWidget(MultiRecordColumnData columns, QWidget *parent = nullptr);

protected:
    bool isValidIndex(const QString &id) override;
    void addItemFromCompleter(const QModelIndex &index) override;
};
