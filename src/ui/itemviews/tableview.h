#pragma once

#include "core/gridrect.h"
#include "core/indexrange.h"
#include "ui/itemviews/abstractscrollarea.h"
#include "ui/widgets/standardbutton.h"

#include <QTableView>

#include <memory>

class QHeaderView;
class TableView;

// Section spacing of a header: the gap between two rows or columns. Stock Qt
// has no such setting, so the value is kept on the header and the item views
// leave it free below each row.
namespace HeaderSpacing {
int sectionsSpacing(const QHeaderView *header);
void setSectionsSpacing(QHeaderView *header, int spacing);
} // namespace HeaderSpacing

// Lengths measured over one header view.
class TableViewHeader
{
public:
    explicit TableViewHeader(const QHeaderView *header)
        : header(header)
    {
    }

    // The length that shows n sections, counting missing ones at the
    // clamped default size.
    int minimumLength(int n) const;
    // How much shorter the header is when only n sections stay visible.
    int truncationLength(int n) const;
    int clampedDefaultSectionSize() const;

    const QHeaderView *header; // Not owned.
};

class TableViewPrivate
{
public:
    virtual ~TableViewPrivate() = default;

    bool showToolTip = true;
    bool showViewportKeyboardFocus = false;
    bool spacePressEnabled = false;
    bool skipTabFocusAllowed = true;
    bool skipGuard = false;
    int minimumVisibleRowCount = -1;
    int preferredVisibleRowCount = -1;
    int minimumVisibleColumnCount = -1;
    int preferredVisibleColumnCount = -1;
    TableView *q = nullptr; // Back pointer.
};

// The base table: single selection, per-pixel scrolling, a keyboard focus
// frame, Return and Space signals and size hints counted in visible rows
// and columns. GUI thread.
class TableView : public KeyboardFocusWidgetBase<AbstractScrollArea<QTableView>>
{
    Q_OBJECT
public:
    explicit TableView(QWidget *parent = nullptr);
    ~TableView() override;

    bool showToolTip() const;
    void setToolTipShown(bool shown);
    bool showViewportKeyboardFocus() const;
    void setShowViewportKeyboardFocus(bool show);
    bool spacePressEnabled() const;
    void setSpacePressEnabled(bool enabled);
    bool skipTabFocusAllowed() const;
    void setSkipTabFocusAllowed(bool allowed);

    int defaultRowHeight() const;
    void setDefaultRowHeight(int height);
    int minimumRowHeight() const;
    void setMinimumRowHeight(int height);
    int maximumRowHeight() const;
    void setMaximumRowHeight(int height);
    void setMinimumDefaultRowHeight(int height);
    void setFixedRowHeight(int height);
    int defaultColumnWidth() const;
    void setDefaultColumnWidth(int width);
    int minimumColumnWidth() const;
    void setMinimumColumnWidth(int width);
    int maximumColumnWidth() const;
    void setMaximumColumnWidth(int width);
    void setMinimumDefaultColumnHeight(int width);
    void setFixedColumnWidth(int width);

    QSize defaultItemSize() const;
    void setDefaultItemSize(const QSize &size);
    QSize minimumItemSize() const;
    void setMinimumItemSize(const QSize &size);
    QSize maximumItemSize() const;
    void setMaximumItemSize(const QSize &size);
    void setMinimumDefaultItemSize(const QSize &size);
    void setFixedItemSize(const QSize &size);

    int minimumVisibleRowCount() const;
    void setMinimumVisibleRowCount(int count);
    int preferredVisibleRowCount() const;
    void setPreferredVisibleRowCount(int count);
    int minimumVisibleColumnCount() const;
    void setMinimumVisibleColumnCount(int count);
    int preferredVisibleColumnCount() const;
    void setPreferredVisibleColumnCount(int count);

    QRect rowVisualRect(int row) const;
    QRect rowVisualRect(int row, const IndexRange &columns) const;
    QRect columnVisualRect(int column) const;
    QRect columnVisualRect(int column, const IndexRange &rows) const;
    QRect visualRect(const GridRect &rect) const;
    using QTableView::visualRect;

    QModelIndex firstInteractiveIndex() const;
    QItemSelectionModel::SelectionFlags selectionBehaviorFlags() const;

    void setModel(QAbstractItemModel *model) override;
    QSize minimumViewportSizeHint() const override;
    QSize viewportSizeHint() const override;

signals:
    void returnPressed(const QModelIndex &index);
    void spacePressed(const QModelIndex &index);

protected:
    TableView(TableViewPrivate *d, QWidget *parent);

    void keyPressEvent(QKeyEvent *event) override;
    void focusInEvent(QFocusEvent *event) override;
    void paintEvent(QPaintEvent *event) override;
    bool viewportEvent(QEvent *event) override;
    void dragEnterEvent(QDragEnterEvent *event) override;
    void dragMoveEvent(QDragMoveEvent *event) override;
    void dragLeaveEvent(QDragLeaveEvent *event) override;

protected slots:
    void currentChanged(const QModelIndex &current, const QModelIndex &previous) override;
    void verticalScrollbarValueChanged(int value) override;
    void horizontalScrollbarValueChanged(int value) override;

protected:
    bool keyboardFocusShown() const;
    std::unique_ptr<TableViewPrivate> d_ptr;

private:
    void setup();
};
