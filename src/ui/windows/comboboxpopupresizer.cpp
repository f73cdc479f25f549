#include "ui/windows/comboboxpopupresizer.h"

#include <QAbstractItemModel>
#include <QAbstractItemView>
#include <QComboBox>
#include <QPointer>

class ComboBoxPopupResizerPrivate
{
public:
    void itemViewAboutToBeChanged();
    void itemViewChanged();
    int lastVisibleRow() const;
    QRect rowRect(int row) const;

    int recordedRow = -1;
    QRect recordedRect;
    bool pending = false;
    QPointer<QAbstractItemModel> model;
    QComboBox *comboBox = nullptr;
    ComboBoxPopupResizer *q = nullptr;
};

int ComboBoxPopupResizerPrivate::lastVisibleRow() const
{
    return qMin(comboBox->maxVisibleItems(), model ? model->rowCount(comboBox->rootModelIndex()) : 0) - 1;
}

QRect ComboBoxPopupResizerPrivate::rowRect(int row) const
{
    return comboBox->view()->visualRect(model->index(row, comboBox->modelColumn(), comboBox->rootModelIndex()));
}

void ComboBoxPopupResizerPrivate::itemViewAboutToBeChanged()
{
    if (pending || !model)
        return;
    QAbstractItemView *view = comboBox->view();
    if (!view || !view->isVisible() || comboBox->sizeAdjustPolicy() != QComboBox::AdjustToContents)
        return;
    const int row = lastVisibleRow();
    if (row < 0)
        return;
    // Rows inserted a moment ago may not be laid out yet: their place would
    // read as empty.
    view->doItemsLayout();
    recordedRow = row;
    recordedRect = rowRect(row);
    if (!recordedRect.isValid())
        return;
    pending = true;
}

void ComboBoxPopupResizerPrivate::itemViewChanged()
{
    if (!pending)
        return;
    pending = false;
    QAbstractItemView *view = comboBox->view();
    if (!model || !view || !view->isVisible())
        return;
    if (model->rowCount(comboBox->rootModelIndex()) == 0) {
        comboBox->hidePopup();
        return;
    }
    const int row = lastVisibleRow();
    if (row == recordedRow)
        return;
    const QRect rect = rowRect(row);
    if (rect.bottomRight() == recordedRect.bottomRight())
        return;
    if (QWidget *container = view->parentWidget())
        container->resize(container->width(), container->height() + rect.bottom() - recordedRect.bottom());
}

ComboBoxPopupResizer::ComboBoxPopupResizer(QComboBox *comboBox)
    : QObject(comboBox)
    , d(std::make_unique<ComboBoxPopupResizerPrivate>())
{
    d->comboBox = comboBox;
    d->q = this;
    setModel(comboBox->model());
}

ComboBoxPopupResizer::~ComboBoxPopupResizer() = default;

void ComboBoxPopupResizer::setModel(QAbstractItemModel *model)
{
    if (model == d->model)
        return;
    if (d->model)
        disconnect(d->model, nullptr, this, nullptr);
    d->model = model;
    d->pending = false;
    if (!model)
        return;
    const auto before = [this] { d->itemViewAboutToBeChanged(); };
    const auto after = [this] { d->itemViewChanged(); };
    connect(model, &QAbstractItemModel::rowsAboutToBeInserted, this, before, Qt::DirectConnection);
    connect(model, &QAbstractItemModel::rowsAboutToBeRemoved, this, before, Qt::DirectConnection);
    connect(model, &QAbstractItemModel::modelAboutToBeReset, this, before, Qt::DirectConnection);
    connect(model, &QAbstractItemModel::rowsInserted, this, after, Qt::QueuedConnection);
    connect(model, &QAbstractItemModel::rowsRemoved, this, after, Qt::QueuedConnection);
    connect(model, &QAbstractItemModel::modelReset, this, after, Qt::QueuedConnection);
}
