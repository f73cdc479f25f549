#include "ui/itemviews/listview.h"

#include <QHeaderView>

QHeaderView *ListViewPrivate::itemHeader() const
{
    return orientation == Qt::Vertical ? q->verticalHeader() : q->horizontalHeader();
}

QHeaderView *ListViewPrivate::crossHeader() const
{
    return orientation == Qt::Vertical ? q->horizontalHeader() : q->verticalHeader();
}

ListView::ListView(Qt::Orientation orientation, int visibleIndex, QWidget *parent)
    : ListView(new ListViewPrivate(orientation, visibleIndex), parent)
{
}

ListView::ListView(ListViewPrivate *d, QWidget *parent)
    : TableView(d, parent)
{
    setup();
}

void ListView::setup()
{
    ListViewPrivate *d = listPrivate();
    if (d->orientation == Qt::Vertical) {
        setSelectionBehavior(SelectRows);
        setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    } else {
        setSelectionBehavior(SelectColumns);
        setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    }
    QHeaderView *items = d->itemHeader();
    items->setResizeContentsPrecision(-1);
    items->hide();
    setupCrossHeader();
}

void ListView::setupCrossHeader()
{
    QHeaderView *cross = listPrivate()->crossHeader();
    cross->hide();
    // A replaced header gets the same treatment once the old one is gone.
    connect(cross, &QObject::destroyed, this, &ListView::setupCrossHeader, Qt::QueuedConnection);
    connect(cross, &QHeaderView::sectionCountChanged, this, &ListView::setupHeader);
    setupHeader();
}

void ListView::setupHeader()
{
    ListViewPrivate *d = listPrivate();
    QHeaderView *cross = d->crossHeader();
    const int count = cross->count();
    if (count == 0)
        return;
    for (int section = 0; section < count; ++section) {
        if (section != d->visibleIndex)
            cross->setSectionHidden(section, true);
    }
    if (d->visibleIndex >= 0 && d->visibleIndex < count)
        cross->setSectionResizeMode(d->visibleIndex, QHeaderView::Stretch);
}

Qt::Orientation ListView::orientation() const { return listPrivate()->orientation; }
int ListView::visibleIndex() const { return listPrivate()->visibleIndex; }

int ListView::spacing() const
{
    return HeaderSpacing::sectionsSpacing(listPrivate()->itemHeader());
}

void ListView::setSpacing(int spacing)
{
    QHeaderView *header = listPrivate()->itemHeader();
    if (HeaderSpacing::sectionsSpacing(header) == spacing)
        return;
    HeaderSpacing::setSectionsSpacing(header, spacing);
    scheduleDelayedItemsLayout();
    invalidateSizeHint();
}

ListView::ResizeMode ListView::resizeMode() const
{
    return ResizeMode(listPrivate()->resizeMode);
}

void ListView::setResizeMode(ResizeMode mode)
{
    ListViewPrivate *d = listPrivate();
    if (d->resizeMode == mode)
        return;
    d->resizeMode = mode;
    d->itemHeader()->setSectionResizeMode(mode == ResizeToContents ? QHeaderView::ResizeToContents
                                                                    : QHeaderView::Fixed);
}

QModelIndex ListView::selectedIndex() const
{
    if (!selectionModel())
        return QModelIndex();
    return getSelectedIndex(selectionModel()->selectedIndexes());
}

QModelIndex ListView::getSelectedIndex(const QList<QModelIndex> &indexes) const
{
    if (indexes.isEmpty())
        return QModelIndex();
    const ListViewPrivate *d = listPrivate();
    const auto visible = [d](const QModelIndex &index) {
        return (d->orientation == Qt::Vertical ? index.column() : index.row()) == d->visibleIndex;
    };
    if (d->visibleIndex >= 0 && d->visibleIndex < indexes.size() && visible(indexes.at(d->visibleIndex)))
        return indexes.at(d->visibleIndex);
    for (const QModelIndex &index : indexes) {
        if (visible(index))
            return index;
    }
    return QModelIndex();
}

QModelIndex ListView::getSelectedIndex(const QItemSelection &selection) const
{
    return getSelectedIndex(selection.indexes());
}

QSet<int> ListView::updatableIndexes() const { return listPrivate()->updatableIndexes; }
void ListView::setUpdatableIndexes(const QSet<int> &indexes) { listPrivate()->updatableIndexes = indexes; }

void ListView::setUpdatableIndex(int index, bool updatable)
{
    if (updatable)
        listPrivate()->updatableIndexes.insert(index);
    else
        listPrivate()->updatableIndexes.remove(index);
}

void ListView::dataChanged(const QModelIndex &topLeft, const QModelIndex &bottomRight, const QVector<int> &roles)
{
    const ListViewPrivate *d = listPrivate();
    const bool vertical = d->orientation == Qt::Vertical;
    const int first = vertical ? topLeft.column() : topLeft.row();
    const int last = vertical ? bottomRight.column() : bottomRight.row();
    const int v = d->visibleIndex;
    if (v < first || v > last) {
        if (first > last)
            return;
        bool updatable = false;
        for (int index : d->updatableIndexes) {
            if (index >= first && index <= last) {
                updatable = true;
                break;
            }
        }
        if (!updatable)
            return;
    }
    if (first == v && last == v) {
        visualDataChanged(topLeft, bottomRight, roles);
        return;
    }
    if (vertical)
        visualDataChanged(topLeft.siblingAtColumn(v), bottomRight.siblingAtColumn(v), roles);
    else
        visualDataChanged(topLeft.siblingAtRow(v), bottomRight.siblingAtRow(v), roles);
}

void ListView::visualDataChanged(const QModelIndex &topLeft, const QModelIndex &bottomRight,
                                 const QVector<int> &roles)
{
    QAbstractItemView::dataChanged(topLeft, bottomRight, roles);
}
