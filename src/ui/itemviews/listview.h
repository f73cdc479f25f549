#pragma once

#include "ui/itemviews/tableview.h"

#include <QSet>

class ListView;

class ListViewPrivate : public TableViewPrivate
{
public:
    ListViewPrivate(Qt::Orientation orientation, int visibleIndex)
        : orientation(orientation)
        , visibleIndex(visibleIndex)
    {
    }

    QHeaderView *itemHeader() const;
    QHeaderView *crossHeader() const;

    const Qt::Orientation orientation;
    const int visibleIndex;
    int resizeMode = 0;
    QSet<int> updatableIndexes;
};

// A one-dimensional list over a table: shows one model column (vertical) or
// one model row (horizontal), hides both headers and maps changes in other
// columns it is told about onto the visible one. GUI thread.
class ListView : public TableView
{
    Q_OBJECT
public:
    enum ResizeMode {
        Fixed = 0,
        ResizeToContents = 1,
    };
    Q_ENUM(ResizeMode)

    ListView(Qt::Orientation orientation, int visibleIndex, QWidget *parent = nullptr);

    Qt::Orientation orientation() const;
    int visibleIndex() const;

    int spacing() const;
    void setSpacing(int spacing);
    ResizeMode resizeMode() const;
    void setResizeMode(ResizeMode mode);

    QModelIndex selectedIndex() const;
    QModelIndex getSelectedIndex(const QList<QModelIndex> &indexes) const;
    QModelIndex getSelectedIndex(const QItemSelection &selection) const;

    QSet<int> updatableIndexes() const;
    void setUpdatableIndexes(const QSet<int> &indexes);
    void setUpdatableIndex(int index, bool updatable);

protected:
    ListView(ListViewPrivate *d, QWidget *parent);

    virtual void visualDataChanged(const QModelIndex &topLeft, const QModelIndex &bottomRight,
                                   const QVector<int> &roles);

protected slots:
    void dataChanged(const QModelIndex &topLeft, const QModelIndex &bottomRight,
                     const QVector<int> &roles = QVector<int>()) override;

private:
    ListViewPrivate *listPrivate() const { return static_cast<ListViewPrivate *>(d_ptr.get()); }
    void setup();
    void setupCrossHeader();
    void setupHeader();
};
