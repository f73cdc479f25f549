#include "ui/windows/commonprocessbar.h"

#include "ui/widgets/linearprogressbar.h"

#include <QLayout>

CommonProcessBar::CommonProcessBar(QWidget *parent)
    : ProcessBar(parent)
{
    layout()->setSpacing(5);
    indicator()->setProgressWidth(5);
    indicator()->setMinimumWidth(240);
}
