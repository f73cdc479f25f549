#include "ui/graphics/xographicsview.h"

#include <QAbstractItemModel>
#include <QGraphicsLayout>
#include <QGraphicsScene>
#include <QGraphicsWidget>
#include <QResizeEvent>

#include <algorithm>

namespace {

bool fuzzyEqual(const QSizeF &a, const QSizeF &b)
{
    return qFuzzyCompare(1 + a.width(), 1 + b.width()) && qFuzzyCompare(1 + a.height(), 1 + b.height());
}

bool mayGrow(QSizePolicy::Policy policy)
{
    return policy & (QSizePolicy::GrowFlag | QSizePolicy::ExpandFlag);
}

} // namespace

QGraphicsLayout *XoGraphicsViewPrivate::contentLayout() const
{
    return contentWidget ? contentWidget->layout() : nullptr;
}

QSizeF XoGraphicsViewPrivate::contentSizeHint(const QSizeF &size) const
{
    QSizeF constraint(-1, -1);
    const QSizePolicy policy = contentWidget->sizePolicy();
    const QSizeF preferred = contentWidget->effectiveSizeHint(Qt::PreferredSize);
    if (policy.hasHeightForWidth() && size.width() > 0) {
        double w = preferred.width();
        if (w > size.width())
            w = qMax(size.width(), contentWidget->effectiveSizeHint(Qt::MinimumSize).width());
        else if (w < size.width() && mayGrow(policy.horizontalPolicy()))
            w = qMin(size.width(), contentWidget->effectiveSizeHint(Qt::MaximumSize).width());
        constraint.setWidth(w);
    } else if (policy.hasWidthForHeight() && size.height() > 0) {
        double h = preferred.height();
        if (h > size.height())
            h = qMax(size.height(), contentWidget->effectiveSizeHint(Qt::MinimumSize).height());
        else if (h < size.height() && mayGrow(policy.verticalPolicy()))
            h = qMin(size.height(), contentWidget->effectiveSizeHint(Qt::MaximumSize).height());
        constraint.setHeight(h);
    }
    return contentWidget->effectiveSizeHint(Qt::PreferredSize, constraint);
}

void XoGraphicsViewPrivate::contentGeometryChanged()
{
    const QSizeF size = contentWidget->size();
    const QSizeF old = q->sceneRect().size();
    if (fuzzyEqual(size, old))
        return;
    q->setSceneRect(QRectF(QPointF(0, 0), size));
    contentResized(size, old);
}

void XoGraphicsViewPrivate::contentResized(const QSizeF &, const QSizeF &)
{
}

XoGraphicsView::XoGraphicsView(QWidget *parent)
    : XoGraphicsView(new XoGraphicsViewPrivate, parent)
{
}

XoGraphicsView::XoGraphicsView(XoGraphicsViewPrivate *d, QWidget *parent)
    : QGraphicsView(parent)
    , d_ptr(d)
{
    d_ptr->q = this;
    setup();
}

XoGraphicsView::~XoGraphicsView()
{
    if (d_ptr->contentWidget)
        d_ptr->contentWidget->removeEventFilter(this);
}

void XoGraphicsView::setup()
{
    // Process-wide: layouts invalidate their parents at once, so a change deep
    // in the content reaches the content widget in the same pass.
    QGraphicsLayout::setInstantInvalidatePropagation(true);
    setFrameShape(QFrame::NoFrame);
    setTransformationAnchor(QGraphicsView::NoAnchor);
    setAttribute(Qt::WA_AcceptTouchEvents, false);
    viewport()->setAttribute(Qt::WA_AcceptTouchEvents, false);
}

QGraphicsWidget *XoGraphicsView::contentWidget() const
{
    return d_ptr->contentWidget;
}

void XoGraphicsView::setContentWidget(QGraphicsWidget *widget)
{
    if (!widget || d_ptr->contentWidget)
        return;
    d_ptr->contentWidget = widget;
    if (!scene()) {
        auto *newScene = new QGraphicsScene(this);
        newScene->setFocusOnTouch(false);
        setScene(newScene);
    }
    scene()->setSceneRect(QRectF());
    scene()->addItem(widget);
    widget->installEventFilter(this);
    connect(widget, &QGraphicsWidget::geometryChanged, this, [this] { d_ptr->contentGeometryChanged(); });
}

bool XoGraphicsView::eventFilter(QObject *object, QEvent *event)
{
    if (d_ptr->contentWidget && object == d_ptr->contentWidget)
        return contentWidgetEvent(event);
    return QGraphicsView::eventFilter(object, event);
}

void XoGraphicsView::resizeEvent(QResizeEvent *event)
{
    if (QGraphicsWidget *widget = d_ptr->contentWidget) {
        const QSizeF size = d_ptr->contentSizeHint(QSizeF(event->size()));
        if (!fuzzyEqual(widget->geometry().size(), size))
            widget->setGeometry(QRectF(widget->geometry().topLeft(), size));
    }
    QGraphicsView::resizeEvent(event);
}

bool XoGraphicsView::contentWidgetEvent(QEvent *event)
{
    if (event->type() != QEvent::GraphicsSceneResize && event->type() != QEvent::LayoutRequest)
        return false;
    if (!d_ptr->adjustingAllowed)
        return false;
    QGraphicsWidget *widget = d_ptr->contentWidget;
    QGraphicsLayout *layout = widget->layout();
    if (layout && layout->isActivated())
        return false;
    d_ptr->adjustingAllowed = false;
    if (layout)
        layout->activate();
    const QSizeF size = d_ptr->contentSizeHint(QSizeF(this->size()));
    if (!fuzzyEqual(widget->size(), size)) {
        const bool resized = widget->testAttribute(Qt::WA_Resized);
        widget->resize(size);
        widget->setAttribute(Qt::WA_Resized, resized);
    }
    d_ptr->adjustingAllowed = true;
    return true;
}

// XoGraphicsAbstractItemView

XoGraphicsAbstractItemView::XoGraphicsAbstractItemView(QWidget *parent)
    : XoGraphicsAbstractItemView(new XoGraphicsAbstractItemViewPrivate, parent)
{
}

XoGraphicsAbstractItemView::XoGraphicsAbstractItemView(XoGraphicsAbstractItemViewPrivate *d, QWidget *parent)
    : XoGraphicsView(d, parent)
{
    setAlignment(Qt::AlignHCenter | Qt::AlignTop);
    setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
}

QAbstractItemModel *XoGraphicsAbstractItemView::model() const
{
    return itemPrivate()->model;
}

void XoGraphicsAbstractItemView::setModel(QAbstractItemModel *model)
{
    XoGraphicsAbstractItemViewPrivate *d = itemPrivate();
    if (model == d->model)
        return;
    if (d->model) {
        disconnect(d->model, nullptr, this, nullptr);
        modelAboutToBeReset();
    }
    d->model = model;
    if (!model)
        return;
    connect(model, &QAbstractItemModel::dataChanged, this, &XoGraphicsAbstractItemView::dataChanged);
    connect(model, &QAbstractItemModel::rowsInserted, this,
            [this](const QModelIndex &, int first, int last) { rowsInserted(IndexRange(first, last)); });
    connect(model, &QAbstractItemModel::rowsRemoved, this,
            [this](const QModelIndex &, int first, int last) { rowsRemoved(IndexRange(first, last)); });
    connect(model, &QAbstractItemModel::rowsMoved, this,
            [this](const QModelIndex &, int start, int end, const QModelIndex &, int row) {
                rowsMoved(IndexRange(start, end), row);
            });
    connect(model, &QAbstractItemModel::layoutAboutToBeChanged, this,
            &XoGraphicsAbstractItemView::layoutAboutToBeChanged);
    connect(model, &QAbstractItemModel::layoutChanged, this, &XoGraphicsAbstractItemView::layoutChanged);
    connect(model, &QAbstractItemModel::modelAboutToBeReset, this,
            &XoGraphicsAbstractItemView::modelAboutToBeReset);
    connect(model, &QAbstractItemModel::modelReset, this, &XoGraphicsAbstractItemView::modelReset);
    modelReset();
}

void XoGraphicsAbstractItemView::rowsMoved(const IndexRange &range, int row)
{
    if (row == range.first)
        return;
    rowsRemoved(range);
    const int count = range.count();
    const int first = range.first > row ? row : row - count;
    rowsInserted(IndexRange(first, first + count - 1));
}

void XoGraphicsAbstractItemView::layoutAboutToBeChanged()
{
    XoGraphicsAbstractItemViewPrivate *d = itemPrivate();
    d->recordedRows.clear();
    if (!d->model)
        return;
    const int rows = d->model->rowCount();
    d->recordedRows.reserve(rows);
    for (int i = 0; i < rows; ++i)
        d->recordedRows.append(qMakePair(i, QPersistentModelIndex(d->model->index(i, 0))));
}

void XoGraphicsAbstractItemView::layoutChanged()
{
    XoGraphicsAbstractItemViewPrivate *d = itemPrivate();
    QVector<QPair<int, QPersistentModelIndex>> recorded = std::exchange(d->recordedRows, {});
    if (!d->model)
        return;
    const int rows = d->model->rowCount();
    bool lost = recorded.size() != rows;
    for (const auto &pair : recorded)
        lost = lost || !pair.second.isValid();
    if (lost) {
        // Rows came or went inside the layout change: start over.
        if (!recorded.isEmpty())
            rowsRemoved(IndexRange(0, recorded.size() - 1));
        if (rows > 0)
            rowsInserted(IndexRange(0, rows - 1));
        return;
    }
    std::stable_sort(recorded.begin(), recorded.end(),
                     [](const auto &a, const auto &b) { return a.second.row() < b.second.row(); });
    QVector<int> oldRows;
    oldRows.reserve(recorded.size());
    for (const auto &pair : recorded)
        oldRows.append(pair.first);
    QVector<IndexRange> blocks;
    for (int i = 0; i < oldRows.size(); ++i) {
        if (i > 0 && oldRows.at(i) == oldRows.at(i - 1) + 1)
            blocks.last().last = oldRows.at(i);
        else
            blocks.append(IndexRange(oldRows.at(i), oldRows.at(i)));
    }
    if (blocks.size() < 2)
        return;

    // The block moves below use the row numbers from before the change.
    // Work them through on a copy first: a general permutation can leave
    // rows misplaced, and then the rows are rebuilt instead.
    QVector<int> simulated(rows);
    for (int i = 0; i < rows; ++i)
        simulated[i] = i;
    struct Move
    {
        IndexRange block;
        int row;
    };
    QVector<Move> moves;
    int target = rows - 1;
    for (int b = blocks.size() - 1; b >= 0; --b) {
        const IndexRange block = blocks.at(b);
        if (block.last < target) {
            moves.append({block, target + 1});
            const QVector<int> taken = simulated.mid(block.first, block.count());
            simulated.remove(block.first, block.count());
            const int at = target + 1 - block.count();
            for (int k = 0; k < taken.size(); ++k)
                simulated.insert(at + k, taken.at(k));
        }
        target -= block.count();
    }
    if (simulated != oldRows) {
        rowsRemoved(IndexRange(0, rows - 1));
        rowsInserted(IndexRange(0, rows - 1));
        return;
    }
    for (const Move &move : moves)
        rowsMoved(move.block, move.row);
}

void XoGraphicsAbstractItemView::modelAboutToBeReset()
{
    XoGraphicsAbstractItemViewPrivate *d = itemPrivate();
    const int rows = d->model ? d->model->rowCount() : 0;
    if (rows > 0)
        rowsRemoved(IndexRange(0, rows - 1));
}

void XoGraphicsAbstractItemView::modelReset()
{
    XoGraphicsAbstractItemViewPrivate *d = itemPrivate();
    const int rows = d->model ? d->model->rowCount() : 0;
    if (rows > 0)
        rowsInserted(IndexRange(0, rows - 1));
}
