#include "ui/itemviews/itemdelegate.h"

#include "ui/core/paint/border.h"
#include "ui/core/paint/painttools.h"
#include "ui/widgets/widgetwrapper.h"

#include <QApplication>
#include <QPainter>

StyledItemDelegate::StyledItemDelegate(QObject *parent)
    : QStyledItemDelegate(parent)
{
}

bool StyledItemDelegate::editorEvent(QEvent *event, QAbstractItemModel *model, const QStyleOptionViewItem &option,
                                     const QModelIndex &index)
{
    if (!m_editorEventsEnabled)
        return false;
    return QStyledItemDelegate::editorEvent(event, model, option, index);
}

QStyle *ItemPaintEngine::style(const QWidget *widget)
{
    return WidgetStyle(widget).availableStyle();
}

QRect ItemPaintEngine::alignedRect(const QStyleOptionViewItem &option, const QSize &size)
{
    return QStyle::alignedRect(option.direction, option.decorationAlignment, size, option.rect);
}

QString ItemPaintEngine::textElided(const QStyleOptionViewItem &option, const QString &text)
{
    if (option.textElideMode == Qt::ElideNone)
        return text;
    return option.fontMetrics.elidedText(text, option.textElideMode, option.rect.width());
}

QPixmap ItemPaintEngine::renderToPixmap(const QStyleOptionViewItem &, const QModelIndex &) const
{
    return QPixmap();
}

void ItemPaintEngine::drawBackground(QPainter *painter, const QStyleOptionViewItem &option) const
{
    style(option.widget)->drawPrimitive(QStyle::PE_PanelItemViewItem, &option, painter, option.widget);
}

void ItemPaintEngine::drawPixmap(QPainter *painter, const QStyleOptionViewItem &option, const QPixmap &pixmap) const
{
    style(option.widget)->drawItemPixmap(painter, option.rect, int(option.decorationAlignment), pixmap);
}

void ItemPaintEngine::drawPixmap(QPainter *painter, const QStyleOptionViewItem &option) const
{
    const double ratio = option.widget ? option.widget->devicePixelRatioF() : qApp->devicePixelRatio();
    const QSize size(qRound(option.decorationSize.width() * ratio), qRound(option.decorationSize.height() * ratio));
    QPixmap pixmap = option.icon.pixmap(size, QIcon::Normal, QIcon::Off);
    pixmap.setDevicePixelRatio(ratio);
    drawPixmap(painter, option, pixmap);
}

void ItemPaintEngine::drawText(QPainter *painter, const QStyleOptionViewItem &option) const
{
    if (option.text.isEmpty())
        return;
    const QFont old = painter->font();
    const bool fontChanged = old != option.font;
    if (fontChanged)
        painter->setFont(option.font);
    style(option.widget)->drawItemText(painter, option.rect, int(option.displayAlignment), option.palette,
                                       option.state & QStyle::State_Enabled, textElided(option, option.text),
                                       QPalette::Text);
    if (fontChanged)
        painter->setFont(old);
}

void ItemPaintEngine::drawText(QPainter *painter, const QStyleOptionViewItem &option,
                               const QVector<QTextLayout::FormatRange> &formats) const
{
    if (option.text.isEmpty())
        return;
    if (formats.isEmpty()) {
        drawText(painter, option);
        return;
    }
    painter->save();
    painter->setPen(option.palette.brush(QPalette::Text).color());
    QTextLayout layout(textElided(option, option.text), option.font);
    layout.beginLayout();
    QTextLine line = layout.createLine();
    if (line.isValid())
        line.setLineWidth(option.rect.width());
    layout.endLayout();
    const QSize size = layout.boundingRect().size().toSize();
    const QRect area = QStyle::alignedRect(option.direction,
                                           QStyle::visualAlignment(option.direction, option.displayAlignment), size,
                                           option.rect);
    layout.draw(painter, area.topLeft(), formats);
    painter->restore();
}

void ItemPaintEngine::drawWrappedText(QPainter *painter, const QStyleOptionViewItem &option) const
{
    if (option.text.isEmpty())
        return;
    if (!(option.features & QStyleOptionViewItem::WrapText)
        || option.fontMetrics.horizontalAdvance(option.text) <= option.rect.width()) {
        drawText(painter, option);
        return;
    }
    painter->save();
    painter->setPen(option.palette.brush(QPalette::Text).color());
    QTextOption textOption;
    textOption.setWrapMode(QTextOption::WordWrap);
    textOption.setTextDirection(option.direction);
    textOption.setAlignment(QStyle::visualAlignment(option.direction, option.displayAlignment));
    const QRect rect = option.rect;
    // Lay out and keep the lines that fit; the last kept line ends in an
    // ellipsis when more text follows.
    QTextLayout layout(option.text, option.font);
    layout.setTextOption(textOption);
    layout.beginLayout();
    double height = 0;
    QStringList lines;
    bool more = false;
    for (;;) {
        QTextLine line = layout.createLine();
        if (!line.isValid())
            break;
        line.setLineWidth(rect.width());
        if (!lines.isEmpty() && height + line.height() > rect.height()) {
            more = true;
            break;
        }
        line.setPosition(QPointF(0, height));
        height += line.height();
        lines.append(option.text.mid(line.textStart(), line.textLength()));
    }
    layout.endLayout();
    if (more && !lines.isEmpty()) {
        QString last = lines.takeLast();
        if (last.endsWith(QChar(0x2028)))
            last.chop(1);
        last = option.fontMetrics.elidedText(last.trimmed() + QChar(0x2026), option.textElideMode == Qt::ElideNone
                                                                                  ? Qt::ElideRight
                                                                                  : option.textElideMode,
                                             rect.width());
        lines.append(last);
    }
    QString result;
    for (int i = 0; i < lines.size(); ++i) {
        QString line = lines.at(i);
        if (option.fontMetrics.horizontalAdvance(line) > rect.width())
            line = option.fontMetrics.elidedText(line, Qt::ElideRight, rect.width());
        result += line;
        if (i + 1 < lines.size() && !result.endsWith(QChar(0x2028)))
            result += QChar(0x2028);
    }
    QTextLayout drawn(result, option.font);
    drawn.setTextOption(textOption);
    drawn.beginLayout();
    double y = 0;
    for (;;) {
        QTextLine line = drawn.createLine();
        if (!line.isValid())
            break;
        line.setLineWidth(rect.width());
        line.setPosition(QPointF(0, y));
        y += line.height();
    }
    drawn.endLayout();
    const QSize size = drawn.boundingRect().size().toSize();
    const QRect area = QStyle::alignedRect(Qt::LayoutDirectionAuto, option.displayAlignment, size, rect);
    drawn.draw(painter, QPointF(rect.left(), area.top()));
    painter->restore();
}

void ItemPaintEngine::drawKeyboardFocus(QPainter *painter, const QStyleOptionViewItem &option) const
{
    PaintTools::drawKeyboardFocusBorder(painter, QRectF(option.rect), KeyboardFocusBorders::GrayBorder);
}

void ItemPaintEngine::drawFocus(QPainter *painter, const QStyleOptionViewItem &option) const
{
    const QWidget *widget = option.widget;
    if ((option.state & QStyle::State_HasFocus) && widget && widget->hasFocus()
        && widget->window()->testAttribute(Qt::WA_KeyboardFocusChange))
        drawKeyboardFocus(painter, option);
}

void UnderlinedItemPaintEngine::drawItem(QPainter *painter, const QStyleOptionViewItem &option,
                                         const QModelIndex &index) const
{
    drawUnderline(painter, option.rect, index);
}

bool UnderlinedItemPaintEngine::isUnderlineAllowed(const QModelIndex &index) const
{
    if (underlineExceptions == 0)
        return true;
    if ((underlineExceptions & NoUnderlineOnFirstRow) && index.row() == 0)
        return false;
    if (!(underlineExceptions & NoUnderlineOnLastRow))
        return true;
    const int rows = index.model() ? index.model()->rowCount(index.parent()) : 0;
    return index.row() != rows - 1;
}

void UnderlinedItemPaintEngine::drawUnderline(QPainter *painter, const QRect &rect, const QModelIndex &index) const
{
    if (!underlineEnabled || !rect.isValid() || !isUnderlineAllowed(index))
        return;
    painter->save();
    painter->setPen(QPen(QBrush(underlineColor), underlineWidth, Qt::SolidLine, Qt::SquareCap, Qt::BevelJoin));
    painter->setBrush(Qt::NoBrush);
    const double w = qMin<double>(rect.height(), underlineWidth);
    const double y = rect.top() + rect.height() - w / 2;
    painter->drawLine(QPointF(rect.left(), y), QPointF(rect.left() + rect.width(), y));
    painter->restore();
}

ItemDelegate::ItemDelegate(QObject *parent)
    : StyledItemDelegate(parent)
{
}

ItemDelegate::ItemDelegate(ItemPaintEngine *engine, QObject *parent)
    : StyledItemDelegate(parent)
{
    setPaintEngine(engine);
}

ItemDelegate::~ItemDelegate()
{
    delete m_engine;
}

void ItemDelegate::setPaintEngine(ItemPaintEngine *engine)
{
    if (engine == m_engine)
        return;
    delete m_engine;
    m_engine = engine;
}

QPixmap ItemDelegate::renderToPixmap(const QStyleOptionViewItem &option, const QModelIndex &index) const
{
    return m_engine ? m_engine->renderToPixmap(option, index) : QPixmap();
}

void ItemDelegate::paint(QPainter *painter, const QStyleOptionViewItem &option, const QModelIndex &index) const
{
    if (m_engine)
        m_engine->drawItem(painter, option, index);
    else
        QStyledItemDelegate::paint(painter, option, index);
}
