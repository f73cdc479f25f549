#include "ui/itemviews/tableview.h"

#include "ui/core/paint/painttools.h"
#include "ui/widgets/widgetwrapper.h"

#include <QHeaderView>
#include <QKeyEvent>
#include <QPainter>
#include <QScrollBar>

namespace HeaderSpacing {

int sectionsSpacing(const QHeaderView *header)
{
    return header ? header->property("sectionsSpacing").toInt() : 0;
}

void setSectionsSpacing(QHeaderView *header, int spacing)
{
    if (!header || sectionsSpacing(header) == spacing)
        return;
    header->setProperty("sectionsSpacing", spacing);
}

} // namespace HeaderSpacing

int TableViewHeader::clampedDefaultSectionSize() const
{
    const int defaultSize = header->defaultSectionSize();
    if (defaultSize < header->minimumSectionSize())
        return header->minimumSectionSize();
    return qMin(defaultSize, header->maximumSectionSize());
}

int TableViewHeader::minimumLength(int n) const
{
    const int spacing = HeaderSpacing::sectionsSpacing(header);
    const int visible = header->count() - header->hiddenSectionCount();
    if (visible > 0) {
        int length = header->length();
        if (n > visible)
            length += (spacing + clampedDefaultSectionSize()) * (n - visible);
        else if (n < visible)
            length -= truncationLength(n);
        return length;
    }
    return n > 0 ? (clampedDefaultSectionSize() + spacing) * n - spacing : 0;
}

int TableViewHeader::truncationLength(int n) const
{
    const int visible = header->count() - header->hiddenSectionCount();
    if (visible <= n || n < 0)
        return 0;
    const int spacing = HeaderSpacing::sectionsSpacing(header);
    const int l = header->logicalIndex(n);
    const int e = header->logicalIndex(visible - 1);
    if (n == visible - 1)
        return header->sectionSize(l) + spacing;
    return header->sectionPosition(e) + spacing - header->sectionPosition(l) + header->sectionSize(e);
}

TableView::TableView(QWidget *parent)
    : TableView(new TableViewPrivate, parent)
{
}

TableView::TableView(TableViewPrivate *d, QWidget *parent)
    : KeyboardFocusWidgetBase<AbstractScrollArea<QTableView>>(parent)
    , d_ptr(d)
{
    d_ptr->q = this;
    setup();
}

TableView::~TableView() = default;

void TableView::setup()
{
    setShowGrid(false);
    setSelectionMode(QAbstractItemView::SingleSelection);
    setEditTriggers(QAbstractItemView::NoEditTriggers);
    setVerticalScrollMode(QAbstractItemView::ScrollPerPixel);
    setHorizontalScrollMode(QAbstractItemView::ScrollPerPixel);
    setWordWrap(false);
    setTabKeyNavigation(false);
    const Border &gray = KeyboardFocusBorders::GrayBorder;
    setKeyboardFocusBorder(Border(gray.width, gray.brush, Rounding(6, false, Corners(15))));
    WidgetWrapper(this).setPaletteBrush(QPalette::Highlight, QBrush());
}

bool TableView::showToolTip() const { return d_ptr->showToolTip; }
void TableView::setToolTipShown(bool shown) { d_ptr->showToolTip = shown; }
bool TableView::showViewportKeyboardFocus() const { return d_ptr->showViewportKeyboardFocus; }

bool TableView::keyboardFocusShown() const
{
    return hasFocus() && window()->testAttribute(Qt::WA_KeyboardFocusChange);
}

void TableView::setShowViewportKeyboardFocus(bool show)
{
    if (d_ptr->showViewportKeyboardFocus == show)
        return;
    d_ptr->showViewportKeyboardFocus = show;
    if (!currentIndex().isValid() && keyboardFocusShown())
        viewport()->update();
}

bool TableView::spacePressEnabled() const { return d_ptr->spacePressEnabled; }
void TableView::setSpacePressEnabled(bool enabled) { d_ptr->spacePressEnabled = enabled; }
bool TableView::skipTabFocusAllowed() const { return d_ptr->skipTabFocusAllowed; }
void TableView::setSkipTabFocusAllowed(bool allowed) { d_ptr->skipTabFocusAllowed = allowed; }

namespace {

void setHeaderDefaultSize(QHeaderView *header, int size)
{
    if (header->defaultSectionSize() != size)
        header->setDefaultSectionSize(size);
}

void setHeaderMinimumSize(QHeaderView *header, int size)
{
    if (header->minimumSectionSize() != size)
        header->setMinimumSectionSize(size);
}

void setHeaderMaximumSize(QHeaderView *header, int size)
{
    if (header->maximumSectionSize() != size)
        header->setMaximumSectionSize(size);
}

} // namespace

int TableView::defaultRowHeight() const { return verticalHeader()->defaultSectionSize(); }
void TableView::setDefaultRowHeight(int height) { setHeaderDefaultSize(verticalHeader(), height); }
int TableView::minimumRowHeight() const { return verticalHeader()->minimumSectionSize(); }
void TableView::setMinimumRowHeight(int height) { setHeaderMinimumSize(verticalHeader(), height); }
int TableView::maximumRowHeight() const { return verticalHeader()->maximumSectionSize(); }
void TableView::setMaximumRowHeight(int height) { setHeaderMaximumSize(verticalHeader(), height); }

void TableView::setMinimumDefaultRowHeight(int height)
{
    setMinimumRowHeight(height);
    setDefaultRowHeight(height);
}

void TableView::setFixedRowHeight(int height)
{
    setMinimumRowHeight(height);
    setMaximumRowHeight(height);
}

int TableView::defaultColumnWidth() const { return horizontalHeader()->defaultSectionSize(); }
void TableView::setDefaultColumnWidth(int width) { setHeaderDefaultSize(horizontalHeader(), width); }
int TableView::minimumColumnWidth() const { return horizontalHeader()->minimumSectionSize(); }
void TableView::setMinimumColumnWidth(int width) { setHeaderMinimumSize(horizontalHeader(), width); }
int TableView::maximumColumnWidth() const { return horizontalHeader()->maximumSectionSize(); }
void TableView::setMaximumColumnWidth(int width) { setHeaderMaximumSize(horizontalHeader(), width); }

void TableView::setMinimumDefaultColumnHeight(int width)
{
    setMinimumColumnWidth(width);
    setDefaultColumnWidth(width);
}

void TableView::setFixedColumnWidth(int width)
{
    setMinimumColumnWidth(width);
    setMaximumColumnWidth(width);
}

QSize TableView::defaultItemSize() const { return QSize(defaultColumnWidth(), defaultRowHeight()); }

void TableView::setDefaultItemSize(const QSize &size)
{
    setDefaultColumnWidth(size.width());
    setDefaultRowHeight(size.height());
}

QSize TableView::minimumItemSize() const { return QSize(minimumColumnWidth(), minimumRowHeight()); }

void TableView::setMinimumItemSize(const QSize &size)
{
    setMinimumColumnWidth(size.width());
    setMinimumRowHeight(size.height());
}

QSize TableView::maximumItemSize() const { return QSize(maximumColumnWidth(), maximumRowHeight()); }

void TableView::setMaximumItemSize(const QSize &size)
{
    setMaximumColumnWidth(size.width());
    setMaximumRowHeight(size.height());
}

void TableView::setMinimumDefaultItemSize(const QSize &size)
{
    setMinimumDefaultColumnHeight(size.width());
    setMinimumDefaultRowHeight(size.height());
}

void TableView::setFixedItemSize(const QSize &size)
{
    setFixedColumnWidth(size.width());
    setFixedRowHeight(size.height());
}

int TableView::minimumVisibleRowCount() const { return d_ptr->minimumVisibleRowCount; }
int TableView::preferredVisibleRowCount() const { return d_ptr->preferredVisibleRowCount; }
int TableView::minimumVisibleColumnCount() const { return d_ptr->minimumVisibleColumnCount; }
int TableView::preferredVisibleColumnCount() const { return d_ptr->preferredVisibleColumnCount; }

#define VESTO_TABLEVIEW_COUNT_SETTER(Setter, field)                                                                  \
    void TableView::Setter(int count)                                                                                 \
    {                                                                                                                 \
        if (d_ptr->field == count)                                                                                    \
            return;                                                                                                   \
        d_ptr->field = count;                                                                                         \
        invalidateSizeHint();                                                                                         \
        updateGeometries();                                                                                           \
    }

VESTO_TABLEVIEW_COUNT_SETTER(setMinimumVisibleRowCount, minimumVisibleRowCount)
VESTO_TABLEVIEW_COUNT_SETTER(setPreferredVisibleRowCount, preferredVisibleRowCount)
VESTO_TABLEVIEW_COUNT_SETTER(setMinimumVisibleColumnCount, minimumVisibleColumnCount)
VESTO_TABLEVIEW_COUNT_SETTER(setPreferredVisibleColumnCount, preferredVisibleColumnCount)
#undef VESTO_TABLEVIEW_COUNT_SETTER

QRect TableView::rowVisualRect(int row) const
{
    const int columns = model() ? model()->columnCount(rootIndex()) : 0;
    return rowVisualRect(row, IndexRange(0, columns - 1));
}

QRect TableView::rowVisualRect(int row, const IndexRange &columns) const
{
    if (isRowHidden(row) || columns.isEmpty())
        return QRect();
    QRect result;
    for (int column = columns.first; column <= columns.last; ++column) {
        if (isColumnHidden(column))
            continue;
        if (!result.isValid()) {
            const int top = rowViewportPosition(row);
            result = QRect(columnViewportPosition(column), top, 0, rowHeight(row));
        }
        result.setWidth(result.width() + columnWidth(column));
    }
    return result;
}

QRect TableView::columnVisualRect(int column) const
{
    const int rows = model() ? model()->rowCount(rootIndex()) : 0;
    return columnVisualRect(column, IndexRange(0, rows - 1));
}

QRect TableView::columnVisualRect(int column, const IndexRange &rows) const
{
    if (isColumnHidden(column) || rows.isEmpty())
        return QRect();
    QRect result;
    for (int row = rows.first; row <= rows.last; ++row) {
        if (isRowHidden(row))
            continue;
        if (!result.isValid()) {
            const int left = columnViewportPosition(column);
            result = QRect(left, rowViewportPosition(row), columnWidth(column), 0);
        }
        result.setHeight(result.height() + rowHeight(row));
    }
    return result;
}

QRect TableView::visualRect(const GridRect &rect) const
{
    if (!rect.isValid())
        return QRect();
    QRect result;
    const int rows = rect.bottom() - rect.top() + 1;
    const int columns = rect.right() - rect.left() + 1;
    if (rows < columns) {
        for (int column = rect.left(); column <= rect.right(); ++column)
            result |= columnVisualRect(column, IndexRange(rect.top(), rect.bottom()));
    } else {
        for (int row = rect.top(); row <= rect.bottom(); ++row)
            result |= rowVisualRect(row, IndexRange(rect.left(), rect.right()));
    }
    return result;
}

QModelIndex TableView::firstInteractiveIndex() const
{
    QAbstractItemModel *m = model();
    if (!m)
        return QModelIndex();
    const QModelIndex root = rootIndex();
    const int rows = m->rowCount(root);
    const int columns = m->columnCount(root);
    if (rows < 1 || columns < 1)
        return QModelIndex();
    const QHeaderView *horizontal = horizontalHeader();
    const QHeaderView *vertical = verticalHeader();
    int firstVisual = -1;
    int lastVisual = -1;
    for (int visual = 0; visual < columns; ++visual) {
        if (horizontal->isSectionHidden(horizontal->logicalIndex(visual)))
            continue;
        if (firstVisual < 0)
            firstVisual = visual;
        lastVisual = visual;
    }
    if (firstVisual < 0)
        return QModelIndex();
    for (int visualRow = 0; visualRow < rows; ++visualRow) {
        const int row = vertical->logicalIndex(visualRow);
        if (vertical->isSectionHidden(row))
            continue;
        for (int visualColumn = firstVisual; visualColumn <= lastVisual; ++visualColumn) {
            const int column = horizontal->logicalIndex(visualColumn);
            if (horizontal->isSectionHidden(column))
                continue;
            const QModelIndex index = m->index(row, column, root);
            if (index.flags() & Qt::ItemIsEnabled)
                return index;
        }
    }
    return QModelIndex();
}

QItemSelectionModel::SelectionFlags TableView::selectionBehaviorFlags() const
{
    switch (selectionBehavior()) {
    case SelectRows:
        return QItemSelectionModel::Rows;
    case SelectColumns:
        return QItemSelectionModel::Columns;
    default:
        return QItemSelectionModel::NoUpdate;
    }
}

void TableView::setModel(QAbstractItemModel *newModel)
{
    if (newModel == model())
        return;
    QTableView::setModel(newModel);
    if (newModel && isSortingEnabled())
        newModel->sort(horizontalHeader()->sortIndicatorSection(), horizontalHeader()->sortIndicatorOrder());
}

QSize TableView::minimumViewportSizeHint() const
{
    QSize size(verticalHeader()->isHidden() ? 0 : verticalHeader()->width(),
               horizontalHeader()->isHidden() ? 0 : horizontalHeader()->height());
    if (d_ptr->minimumVisibleRowCount > 0)
        size.rheight() += TableViewHeader(verticalHeader()).minimumLength(d_ptr->minimumVisibleRowCount);
    if (d_ptr->minimumVisibleColumnCount > 0)
        size.rwidth() += TableViewHeader(horizontalHeader()).minimumLength(d_ptr->minimumVisibleColumnCount);
    return size;
}

QSize TableView::viewportSizeHint() const
{
    QSize size = QTableView::viewportSizeHint();
    if (d_ptr->preferredVisibleRowCount > 0)
        size.rheight() -= TableViewHeader(verticalHeader()).truncationLength(d_ptr->preferredVisibleRowCount);
    if (d_ptr->preferredVisibleColumnCount > 0)
        size.rwidth() -= TableViewHeader(horizontalHeader()).truncationLength(d_ptr->preferredVisibleColumnCount);
    return size;
}

void TableView::keyPressEvent(QKeyEvent *event)
{
    const int key = event->key();
    const bool space = key == Qt::Key_Space && d_ptr->spacePressEnabled;
    const bool ret = key == Qt::Key_Return || key == Qt::Key_Enter;
    if ((space || ret) && !event->isAutoRepeat() && state() != EditingState && hasFocus()
        && currentIndex().isValid()) {
        if (space) {
            event->accept();
            emit spacePressed(currentIndex());
            return;
        }
        emit returnPressed(currentIndex());
    }
    QAbstractItemView::keyPressEvent(event);
}

void TableView::focusInEvent(QFocusEvent *event)
{
    QWidget::focusInEvent(event);
    const bool tab = event->reason() == Qt::TabFocusReason || event->reason() == Qt::BacktabFocusReason;
    if (!currentIndex().isValid() && !d_ptr->skipGuard && tab && keyboardFocusShown()) {
        const QModelIndex first = firstInteractiveIndex();
        if (first.isValid()) {
            selectionModel()->setCurrentIndex(first, QItemSelectionModel::Select | selectionBehaviorFlags());
        } else if (d_ptr->skipTabFocusAllowed) {
            d_ptr->skipGuard = true;
            focusNextPrevChild(event->reason() == Qt::TabFocusReason);
            d_ptr->skipGuard = false;
            if (!hasFocus())
                return;
        }
    }
    const QModelIndex current = currentIndex();
    setAttribute(Qt::WA_InputMethodEnabled, current.isValid() && (current.flags() & Qt::ItemIsEditable));
    viewport()->update();
}

void TableView::paintEvent(QPaintEvent *event)
{
    QTableView::paintEvent(event);
    if (d_ptr->showViewportKeyboardFocus && !currentIndex().isValid() && keyboardFocusShown()) {
        QPainter painter(viewport());
        PaintTools::drawKeyboardFocusBorder(&painter, QRectF(0, 0, viewport()->width(), viewport()->height()),
                                            keyboardFocusBorder());
    }
}

void TableView::currentChanged(const QModelIndex &current, const QModelIndex &previous)
{
    QTableView::currentChanged(current, previous);
    if (isVisible() && (!current.isValid() || !previous.isValid()) && keyboardFocusShown())
        viewport()->update();
}

bool TableView::viewportEvent(QEvent *event)
{
    if (event->type() == QEvent::ToolTip && !d_ptr->showToolTip)
        return true;
    return QAbstractItemView::viewportEvent(event);
}

void TableView::dragEnterEvent(QDragEnterEvent *event)
{
    setDropIndicatorShown(true);
    QTableView::dragEnterEvent(event);
}

void TableView::dragMoveEvent(QDragMoveEvent *event)
{
    const bool wasShown = showDropIndicator();
    setDropIndicatorShown(true);
    QTableView::dragMoveEvent(event);
    if (wasShown && !event->isAccepted()) {
        setDropIndicatorShown(false);
        viewport()->update();
    }
}

void TableView::dragLeaveEvent(QDragLeaveEvent *event)
{
    setDropIndicatorShown(true);
    QTableView::dragLeaveEvent(event);
}

void TableView::verticalScrollbarValueChanged(int value)
{
    QScrollBar *bar = verticalScrollBar();
    if (!bar->isSliderDown()) {
        QTableView::verticalScrollbarValueChanged(value);
        return;
    }
    if (value == bar->maximum() && model() && model()->canFetchMore(QModelIndex()))
        model()->fetchMore(QModelIndex());
}

void TableView::horizontalScrollbarValueChanged(int value)
{
    QScrollBar *bar = horizontalScrollBar();
    if (!bar->isSliderDown()) {
        QTableView::horizontalScrollbarValueChanged(value);
        return;
    }
    if (value == bar->maximum() && model() && model()->canFetchMore(QModelIndex()))
        model()->fetchMore(QModelIndex());
}
