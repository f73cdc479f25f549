#include "usermultirecordwidget.h"

#include "core/regularexpressiontools.h"
#include "ui/widgets/commontools.h"

UserMultiRecordWidget::UserMultiRecordWidget(MultiRecordColumnData columns, QWidget *parent)
    : CheckViewMultiRecordWidget<MultiRecordWidget>(columns, parent)
{
    // Only the empty text matches: typed text is never taken.
    setValidRegularExpression(RegularExpressionTools::Values::None);
}

bool UserMultiRecordWidget::isValidIndex(const QString &id)
{
    return !id.isEmpty();
}

void UserMultiRecordWidget::addItemFromCompleter(const QModelIndex &index)
{
    const QString value = columns().value(index);
    if (!completer() || !isValidIndex(value))
        return;
    if (containsId(value)) {
        MultiRecordWidget::removeItem(value);
        return;
    }
    addItemEvent(value, CommonTools::makeShortName(columns().name(index)));
}
