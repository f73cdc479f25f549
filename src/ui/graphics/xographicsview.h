#pragma once

#include "core/indexrange.h"

#include <QGraphicsView>
#include <QPersistentModelIndex>
#include <QVector>

#include <memory>

class QAbstractItemModel;
class QGraphicsLayout;
class QGraphicsWidget;
class XoGraphicsView;

class XoGraphicsViewPrivate
{
public:
    virtual ~XoGraphicsViewPrivate() = default;
    virtual void contentGeometryChanged();
    virtual void contentResized(const QSizeF &size, const QSizeF &oldSize);

    QGraphicsLayout *contentLayout() const;
    QSizeF contentSizeHint(const QSizeF &size) const;

    bool adjustingAllowed = true;
    QGraphicsWidget *contentWidget = nullptr; // Owned by the scene.
    XoGraphicsView *q = nullptr;
};

// A graphics view hosting one content widget sized to the view (height for
// width where the widget asks for it); the scene rectangle follows the
// content. Switches Qt's graphics layouts to instant invalidation for the
// whole process. GUI thread.
class XoGraphicsView : public QGraphicsView
{
    Q_OBJECT
public:
    explicit XoGraphicsView(QWidget *parent = nullptr);
    ~XoGraphicsView() override;

    QGraphicsWidget *contentWidget() const;
    // Can be set once; the scene takes the widget.
    void setContentWidget(QGraphicsWidget *widget);

    bool eventFilter(QObject *object, QEvent *event) override;

protected:
    XoGraphicsView(XoGraphicsViewPrivate *d, QWidget *parent);
    void resizeEvent(QResizeEvent *event) override;
    virtual bool contentWidgetEvent(QEvent *event);

    std::unique_ptr<XoGraphicsViewPrivate> d_ptr;

private:
    void setup();
};

class XoGraphicsAbstractItemViewPrivate : public XoGraphicsViewPrivate
{
public:
    QAbstractItemModel *model = nullptr; // Not owned.
    QVector<QPair<int, QPersistentModelIndex>> recordedRows;
};

// A model-fed graphics view: turns the row signals of a model's top-level
// rows into insertions, removals and moves that the concrete view applies to
// its scene rows. GUI thread.
class XoGraphicsAbstractItemView : public XoGraphicsView
{
    Q_OBJECT
public:
    explicit XoGraphicsAbstractItemView(QWidget *parent = nullptr);

    QAbstractItemModel *model() const;
    virtual void setModel(QAbstractItemModel *model);

protected:
    XoGraphicsAbstractItemView(XoGraphicsAbstractItemViewPrivate *d, QWidget *parent);

protected slots:
    virtual void dataChanged(const QModelIndex &topLeft, const QModelIndex &bottomRight,
                             const QVector<int> &roles) = 0;
    virtual void rowsInserted(const IndexRange &range) = 0;
    virtual void rowsRemoved(const IndexRange &range) = 0;
    virtual void rowsMoved(const IndexRange &range, int row);
    virtual void layoutAboutToBeChanged();
    virtual void layoutChanged();
    virtual void modelAboutToBeReset();
    virtual void modelReset();

private:
    XoGraphicsAbstractItemViewPrivate *itemPrivate() const
    {
        return static_cast<XoGraphicsAbstractItemViewPrivate *>(d_ptr.get());
    }
};
