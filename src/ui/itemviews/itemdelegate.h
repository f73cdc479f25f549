#pragma once

#include <QStyledItemDelegate>
#include <QTextLayout>

// The toolkit's styled delegate: editor events reach the base only while
// they are enabled (off by default). GUI thread.
class StyledItemDelegate : public QStyledItemDelegate
{
    Q_OBJECT
public:
    explicit StyledItemDelegate(QObject *parent = nullptr);

    bool editorEventsEnabled() const { return m_editorEventsEnabled; }
    void setEditorEventsEnabled(bool enabled) { m_editorEventsEnabled = enabled; }

    bool editorEvent(QEvent *event, QAbstractItemModel *model, const QStyleOptionViewItem &option,
                     const QModelIndex &index) override;

private:
    bool m_editorEventsEnabled = false;
};

// Paints one row for a delegate; the base supplies the common pieces.
class ItemPaintEngine
{
public:
    virtual ~ItemPaintEngine() = default;

    virtual void drawItem(QPainter *painter, const QStyleOptionViewItem &option, const QModelIndex &index) const = 0;
    virtual QPixmap renderToPixmap(const QStyleOptionViewItem &option, const QModelIndex &index) const;
    virtual void drawBackground(QPainter *painter, const QStyleOptionViewItem &option) const;
    virtual void drawPixmap(QPainter *painter, const QStyleOptionViewItem &option, const QPixmap &pixmap) const;
    virtual void drawPixmap(QPainter *painter, const QStyleOptionViewItem &option) const;
    virtual void drawText(QPainter *painter, const QStyleOptionViewItem &option) const;
    virtual void drawText(QPainter *painter, const QStyleOptionViewItem &option,
                          const QVector<QTextLayout::FormatRange> &formats) const;
    virtual void drawWrappedText(QPainter *painter, const QStyleOptionViewItem &option) const;
    virtual void drawKeyboardFocus(QPainter *painter, const QStyleOptionViewItem &option) const;
    virtual void drawFocus(QPainter *painter, const QStyleOptionViewItem &option) const;

    static QStyle *style(const QWidget *widget);
    static QRect alignedRect(const QStyleOptionViewItem &option, const QSize &size);
    static QString textElided(const QStyleOptionViewItem &option, const QString &text);
};

// Draws a thin line inside the bottom edge of each row.
class UnderlinedItemPaintEngine : public ItemPaintEngine
{
public:
    enum UnderlineException {
        NoUnderlineOnFirstRow = 1,
        NoUnderlineOnLastRow = 2,
    };

    void drawItem(QPainter *painter, const QStyleOptionViewItem &option, const QModelIndex &index) const override;
    virtual void drawUnderline(QPainter *painter, const QRect &rect, const QModelIndex &index) const;
    bool isUnderlineAllowed(const QModelIndex &index) const;

    bool underlineEnabled = true;
    int underlineExceptions = 0;
    double underlineWidth = 1.0;
    QColor underlineColor = QColor(233, 235, 235);
};

// A delegate handing the painting of each row to its paint engine (owned).
class ItemDelegate : public StyledItemDelegate
{
    Q_OBJECT
public:
    explicit ItemDelegate(QObject *parent = nullptr);
    ItemDelegate(ItemPaintEngine *engine, QObject *parent = nullptr);
    ~ItemDelegate() override;

    ItemPaintEngine *paintEngine() const { return m_engine; }
    virtual void setPaintEngine(ItemPaintEngine *engine);
    virtual QPixmap renderToPixmap(const QStyleOptionViewItem &option, const QModelIndex &index) const;

    void paint(QPainter *painter, const QStyleOptionViewItem &option, const QModelIndex &index) const override;

private:
    ItemPaintEngine *m_engine = nullptr; // Owned.
};
