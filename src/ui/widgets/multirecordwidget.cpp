#include "multirecordwidget.h"

#include "completerlink.h"
#include "flowlayout.h"
#include "widgetwrapper.h"
#include "ui/core/handlers/objectnametools.h"

#include <QAbstractItemModel>
#include <QFontInfo>
#include <QKeyEvent>
#include <QMouseEvent>
#include <QRegularExpression>
#include <QStyle>
#include <QStyleOptionFrame>

namespace {

const char *const cFocusedProperty = "focused";
const char *const cActiveProperty = "active";

QString cellText(const QModelIndex &index, int column, int role)
{
    if (!index.model())
        return QString();
    const QModelIndex cell = index.column() == column ? index : index.sibling(index.row(), column);
    return cell.data(role).toString();
}

QString badCast(const QObject *object)
{
    return object ? QStringLiteral("bad cast %1").arg(QString::fromLatin1(object->metaObject()->className()))
                  : QStringLiteral("bad cast null QObject");
}

void warn(const char *format, const QString &reason)
{
    qWarning(format, qUtf8Printable(reason));
}

} // namespace

QString MultiRecordColumnData::name(const QModelIndex &index) const
{
    return cellText(index, nameColumn, nameRole);
}

QString MultiRecordColumnData::value(const QModelIndex &index) const
{
    return cellText(index, valueColumn, valueRole);
}

RecordItem *MultiRecordData::current() const
{
    return m_current >= 0 && m_current < m_entries.size() ? m_entries.at(m_current).second : nullptr;
}

RecordItem *MultiRecordData::item(const QString &id) const
{
    for (const Entry &entry : m_entries) {
        if (entry.first == id)
            return entry.second;
    }
    return nullptr;
}

bool MultiRecordData::contains(const QString &id) const
{
    return item(id) != nullptr;
}

int MultiRecordData::indexOf(const RecordItem *item, QString *error) const
{
    if (!item) {
        if (error)
            *error = QStringLiteral("item is null object");
        return -1;
    }
    for (int i = 0; i < m_entries.size(); ++i) {
        if (m_entries.at(i).second == item)
            return i;
    }
    return -1;
}

void MultiRecordData::setCurrent(RecordItem *item)
{
    if (RecordItem *previous = current()) {
        previous->show();
        WidgetWrapper(previous).setStyleProperty(cActiveProperty, false);
    }
    m_current = item ? indexOf(item) : -1;
    if (RecordItem *now = current())
        WidgetWrapper(now).setStyleProperty(cActiveProperty, true);
}

void MultiRecordData::setDisplayMode(RecordItem::DisplayMode mode, bool force)
{
    for (int i = 0; i < m_entries.size(); ++i)
        m_entries.at(i).second->setDisplay(mode, i == m_entries.size() - 1, force);
}

QString MultiRecordData::take(RecordItem *item)
{
    const int index = indexOf(item);
    if (index < 0)
        return QString();
    return m_entries.takeAt(index).first;
}

void MultiRecordData::clear()
{
    m_entries.clear();
    m_current = -1;
}

QHash<QString, QString> MultiRecordData::hashData() const
{
    QHash<QString, QString> result;
    for (const Entry &entry : m_entries)
        result.insert(entry.first, entry.second->title());
    return result;
}

MultiRecordWidgetLineEdit::MultiRecordWidgetLineEdit(QWidget *parent)
    : QLineEdit(parent)
{
    setFrame(false);
    connect(this, &QLineEdit::textChanged, this, &QWidget::updateGeometry);
}

QSize MultiRecordWidgetLineEdit::sizeHint() const
{
    // As wide as its text (or placeholder) and a few characters more.
    const QFontMetrics metrics = fontMetrics();
    const QString shown = text().isEmpty() ? placeholderText() : text();
    const QMargins margins = textMargins() + contentsMargins();
    const int width = metrics.horizontalAdvance(shown) + metrics.horizontalAdvance(QLatin1Char('x')) * 4
        + margins.left() + margins.right() + 4;
    return QSize(width, QLineEdit::sizeHint().height());
}

QSize MultiRecordWidgetLineEdit::minimumSizeHint() const
{
    return QSize(fontMetrics().horizontalAdvance(QLatin1Char('x')) * 4, QLineEdit::minimumSizeHint().height());
}

bool MultiRecordWidgetLineEdit::event(QEvent *event)
{
    if (event->type() == QEvent::ShortcutOverride) {
        auto *key = static_cast<QKeyEvent *>(event);
        if ((key->key() == Qt::Key_Return || key->key() == Qt::Key_Enter) && !text().isEmpty())
            event->accept();
    }
    return QLineEdit::event(event);
}

void MultiRecordWidgetLineEdit::keyPressEvent(QKeyEvent *event)
{
    QLineEdit::keyPressEvent(event);
    if ((event->key() == Qt::Key_Return || event->key() == Qt::Key_Enter) && !event->isAccepted()
        && !text().isEmpty())
        event->accept();
}

MultiRecordWidget::MultiRecordWidget(MultiRecordColumnData columns, QWidget *parent)
    : QFrame(parent)
    , m_columns(columns)
    , m_editor(new MultiRecordWidgetLineEdit(this))
{
    qRegisterMetaType<RecordItem *>();
    setContentsMargins(0, 0, 0, 0);
    setFocusPolicy(Qt::StrongFocus);
    setCursor(Qt::IBeamCursor);

    setFocusProxy(m_editor);
    m_editor->installEventFilter(this);
    m_editor->setObjectName(ObjectNameTools::getName(ObjectType::Edit, QStringLiteral("AutoExpandLine"), nullptr));

    auto *layout = new FlowLayout(this);
    layout->setSpacing(0);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->setResizeMode(FlowLayout::EqualHeight);
    layout->setFlexibleHeight(false);
    layout->addWidget(m_editor);

    setAutoUpdateOnFocused(true);
    connect(m_editor, &QLineEdit::returnPressed, this, &MultiRecordWidget::addEditorValue);
    connect(m_editor, &QLineEdit::textChanged, this, &MultiRecordWidget::textChanged);
    connect(this, &MultiRecordWidget::dataChanged, this, &QWidget::updateGeometry);
}

MultiRecordWidget::~MultiRecordWidget()
{
    // Records and the editor go with the children; the store holds no owner.
    m_records.clear();
}

void MultiRecordWidget::setPlaceholderText(const QString &text)
{
    m_placeholderText = text;
    updateText();
}

void MultiRecordWidget::setFont(const QFont &font)
{
    QWidget::setFont(font);
    QFont editorFont = m_editor->font();
    editorFont.setPixelSize(QFontInfo(font).pixelSize());
    m_editor->setFont(editorFont);
}

void MultiRecordWidget::setValidator(std::function<bool(const QString &)> validator)
{
    m_validator = std::move(validator);
}

void MultiRecordWidget::setValidRegularExpression(const QRegularExpression &expression)
{
    if (!expression.isValid()) {
        m_validator = nullptr;
        return;
    }
    m_validator = [expression](const QString &text) { return expression.match(text).hasMatch(); };
}

void MultiRecordWidget::setAutoUpdateOnFocused(bool on)
{
    if (on == m_autoUpdateOnFocused)
        return;
    m_autoUpdateOnFocused = on;
    if (on)
        connect(this, &MultiRecordWidget::focusChanged, this, &MultiRecordWidget::updateStyle);
    else
        disconnect(this, &MultiRecordWidget::focusChanged, this, &MultiRecordWidget::updateStyle);
}

void MultiRecordWidget::setMinimumItemSize(const QSize &size)
{
    if (FlowLayout *layout = flowLayout(nullptr))
        layout->setMinimumItemSize(size);
}

bool MultiRecordWidget::isFocused() const
{
    return property(cFocusedProperty).toBool();
}

void MultiRecordWidget::setFocused(bool focused)
{
    WidgetWrapper(this).setStyleProperty(cFocusedProperty, focused);
}

void MultiRecordWidget::updateStyle()
{
    WidgetWrapper(this).updateStyle();
}

QHash<QString, QString> MultiRecordWidget::data() const
{
    return m_records.hashData();
}

void MultiRecordWidget::setData(const QHash<QString, QString> &map)
{
    if (map.isEmpty() || map == data())
        return;
    {
        const QSignalBlocker blocker(this);
        clear();
        for (auto it = map.cbegin(); it != map.cend(); ++it)
            addItemEvent(it.key(), it.value());
    }
    updateLineEditVisibility();
    if (!isFocused())
        m_records.setDisplayMode(RecordItem::Plain, true);
    emit dataChanged();
}

void MultiRecordWidget::setCompleter(CompleterLink *completer)
{
    if (completer == m_completer)
        return;
    if (m_completer) {
        m_completer->setWidget(nullptr);
        disconnect(m_editor, nullptr, m_completerObject, nullptr);
        if (m_completerObject)
            m_completerObject->deleteLater();
    }
    m_completer = completer;
    m_completerObject = dynamic_cast<QObject *>(completer);
    if (!m_completer)
        return;
    if (m_completerObject) {
        m_completerObject->setParent(this);
        connect(m_completerObject, SIGNAL(completedIndex(QModelIndex)), this,
                SLOT(addCompleterValue(QModelIndex)));
    }
    m_completer->setWidget(m_editor);
    CompleterLink *link = m_completer;
    connect(m_editor, &QLineEdit::textEdited, m_completerObject ? m_completerObject.data() : this,
            [link](const QString &text) { link->setCompletionPrefix(text); });
}

void MultiRecordWidget::setModel(QAbstractItemModel *model)
{
    if (m_completer)
        m_completer->setModel(model);
}

void MultiRecordWidget::clear()
{
    FlowLayout *layout = flowLayout(nullptr);
    const bool hadCurrent = m_records.currentIndex() != -1;
    const QList<MultiRecordData::Entry> entries = m_records.entries();
    for (const MultiRecordData::Entry &entry : entries) {
        if (layout)
            layout->removeWidget(entry.second);
        emit itemRemoved(entry.first);
        delete entry.second;
    }
    if (hadCurrent)
        setEditorWritable();
    m_records.clear();
    m_editor->clear();
    if (m_completer)
        m_completer->setCompletionPrefix(QString());
    updateLineEditVisibility();
    updateText();
    emit dataChanged();
}

bool MultiRecordWidget::isValidIndex(const QString &id)
{
    return !id.isEmpty() && !m_records.contains(id);
}

void MultiRecordWidget::addItemFromEdit(const QString &text)
{
    addItemEvent(text, text);
}

void MultiRecordWidget::addItemFromCompleter(const QModelIndex &index)
{
    addItemEvent(m_columns.value(index), m_columns.name(index));
}

void MultiRecordWidget::removeItem(const QString &id)
{
    if (RecordItem *item = m_records.item(id))
        removeItem(item);
}

void MultiRecordWidget::addItemEvent(const QString &id, const QString &title)
{
    // A record being edited is replaced by the committed one.
    if (m_records.current() && !m_editor->isReadOnly())
        removeItem(m_records.current());

    auto *item = new RecordItem(title, this);
    QFont itemFont = item->font();
    itemFont.setPixelSize(QFontInfo(font()).pixelSize());
    item->setFont(itemFont);
    item->setDisplay(isFocused() ? RecordItem::Editable : RecordItem::Plain, true, false);
    m_records.append(id, item);
    QString error;
    FlowLayout *layout = flowLayout(&error);
    if (layout)
        layout->addWidget(item);
    connect(item, &RecordItem::active, this, &MultiRecordWidget::itemActive);
    connect(item, &RecordItem::change, this, &MultiRecordWidget::itemChange);
    connect(item, &RecordItem::remove, this, &MultiRecordWidget::itemRemove);
    item->show();

    m_editor->clear();
    updateLineEditVisibility();
    if (layout) {
        moveEditorToEnd();
        updateText();
    } else {
        warn("MultiRecordWidget::addItem() %s", error);
    }
    emit dataChanged();
}

void MultiRecordWidget::addEditorValue()
{
    const QString text = m_editor->text();
    if (text.isEmpty()) {
        emit returnPressed();
        return;
    }
    if (m_validator && !m_validator(text))
        return;
    if (m_records.contains(text))
        return;
    addItemFromEdit(text);
    if (m_completer && m_editor->text() != text)
        m_completer->setCompletionPrefix(m_editor->text());
}

void MultiRecordWidget::addCompleterValue(const QModelIndex &index)
{
    if (!m_completer)
        return;
    if (isValidIndex(m_columns.value(index)))
        addItemFromCompleter(index);
}

RecordItem *MultiRecordWidget::senderItem(QString *error) const
{
    QObject *object = sender();
    auto *item = qobject_cast<RecordItem *>(object);
    if (!item)
        *error = badCast(object);
    return item;
}

void MultiRecordWidget::itemActive()
{
    QString error;
    if (RecordItem *item = senderItem(&error))
        setCurrent(item);
    else
        warn("MultiRecordWidget::itemActive() %s", error);
}

void MultiRecordWidget::itemChange()
{
    QString error;
    if (RecordItem *item = senderItem(&error))
        changeItem(item);
    else
        warn("MultiRecordWidget::itemChange() %s", error);
}

void MultiRecordWidget::itemRemove()
{
    QString error;
    if (RecordItem *item = senderItem(&error))
        removeItem(item);
    else
        warn("MultiRecordWidget::itemRemove() %s", error);
}

FlowLayout *MultiRecordWidget::flowLayout(QString *error) const
{
    auto *layout = qobject_cast<FlowLayout *>(this->layout());
    if (!layout && error)
        *error = badCast(this->layout());
    return layout;
}

int MultiRecordWidget::currentIndex(QString *error) const
{
    FlowLayout *layout = flowLayout(error);
    if (!layout)
        return -1;
    QWidget *widget = m_records.current() ? static_cast<QWidget *>(m_records.current()) : m_editor;
    const int index = layout->indexOf(widget);
    if (index < 0)
        *error = QStringLiteral("currentIndex -1");
    return index;
}

void MultiRecordWidget::setEditorWritable()
{
    m_editor->setReadOnly(false);
}

void MultiRecordWidget::setCurrent(RecordItem *item)
{
    if (item == m_records.current())
        return;
    if (!item) {
        m_records.setCurrent(nullptr);
        setEditorWritable();
        emit currentChanged(nullptr);
        return;
    }
    if (m_records.current()) {
        FlowLayout *layout = flowLayout(nullptr);
        if (layout && layout->indexOf(m_editor) != layout->count() - 1) {
            m_editor->clear();
            moveEditorToEnd();
        }
    }
    m_records.setCurrent(item);
    if (!m_editor->text().isEmpty())
        m_editor->clear();
    m_editor->setReadOnly(true);
    emit currentChanged(item);
}

void MultiRecordWidget::moveActiveTo(MoveTo move)
{
    QString error;
    const int position = currentIndex(&error);
    if (position < 0) {
        warn("MultiRecordWidget::activateItem() %s", error);
        return;
    }
    FlowLayout *layout = flowLayout(nullptr);
    const int target = move == Previous ? position - 1 : position + 1;
    if (target < 0 || target >= layout->count())
        return;
    QWidget *widget = layout->itemAt(target)->widget();
    if (auto *item = qobject_cast<RecordItem *>(widget))
        setCurrent(item);
    else
        setCurrent(nullptr);
}

void MultiRecordWidget::changeItem(RecordItem *item)
{
    if (!item || item != m_records.current())
        return;
    QString error;
    FlowLayout *layout = flowLayout(&error);
    const int position = layout ? layout->indexOf(item) : -1;
    const int editorPosition = layout ? layout->indexOf(m_editor) : -1;
    if (position < 0 || editorPosition < 0) {
        warn("MultiRecordWidget::changeItem() %s", layout ? QStringLiteral("currentIndex -1") : error);
        return;
    }
    item->hide();
    layout->moveWidget(editorPosition, position);
    setEditorWritable();
    m_editor->setText(item->title());
    m_editor->selectAll();
}

void MultiRecordWidget::removeItemEvent(RecordItem *item)
{
    if (FlowLayout *layout = flowLayout(nullptr))
        layout->removeWidget(item);
    const QString id = m_records.take(item);
    emit itemRemoved(id);
    item->hide();
    item->deleteLater();
    updateLineEditVisibility();
    emit dataChanged();
}

void MultiRecordWidget::removeItem(RecordItem *item)
{
    if (!item)
        return;
    QString error;
    const int index = m_records.indexOf(item, &error);
    if (index < 0) {
        warn("MultiRecordWidget::removeItem() %s", error.isEmpty() ? QStringLiteral("currentIndex -1") : error);
        return;
    }
    FlowLayout *layout = flowLayout(nullptr);
    const int position = layout ? layout->indexOf(item) : -1;
    const int current = m_records.currentIndex();
    removeItemEvent(item);
    updateText();
    if (current == -1)
        return;
    if (index < current) {
        m_records.setCurrentIndex(current - 1);
    } else if (index == current) {
        m_records.setCurrentIndex(-1);
        if (layout && position >= 0 && position < layout->count())
            setEditorWritable();
    }
}

void MultiRecordWidget::removePreviousItem()
{
    QString error;
    const int position = currentIndex(&error);
    if (position < 0) {
        warn("MultiRecordWidget::removePreviousItem() %s", error);
        return;
    }
    if (position == 0)
        return;
    QLayoutItem *layoutItem = flowLayout(nullptr)->itemAt(position - 1);
    QWidget *widget = layoutItem ? layoutItem->widget() : nullptr;
    auto *item = qobject_cast<RecordItem *>(widget);
    if (!item) {
        warn("MultiRecordWidget::removePreviousItem() %s", badCast(widget));
        return;
    }
    removeItem(item);
}

void MultiRecordWidget::focusIn()
{
    if (isFocused())
        return;
    setFocused(true);
    m_editor->setMaximumWidth(QWIDGETSIZE_MAX);
    m_records.setDisplayMode(RecordItem::Editable, false);
    emit focusChanged(true);
}

void MultiRecordWidget::focusOut()
{
    setFocused(false);
    if (m_saveDataOnFocusOut)
        addEditorValue();
    if (m_records.currentIndex() != -1)
        restoreItem();
    updateLineEditVisibility();
    m_records.setDisplayMode(RecordItem::Plain, false);
    emit focusChanged(false);
}

void MultiRecordWidget::restoreItem()
{
    if (m_records.currentIndex() == -1)
        return;
    m_editor->clear();
    if (m_completer)
        m_completer->setCompletionPrefix(QString());
    if (m_records.current()) {
        m_records.setCurrent(nullptr);
        setEditorWritable();
        emit currentChanged(nullptr);
    }
    moveEditorToEnd();
}

void MultiRecordWidget::moveEditorToEnd()
{
    QString error;
    FlowLayout *layout = flowLayout(&error);
    const int position = layout ? layout->indexOf(m_editor) : -1;
    if (position < 0) {
        warn("MultiRecordWidget::restoreItem() %s", layout ? QStringLiteral("currentIndex -1") : error);
        return;
    }
    layout->moveWidget(position, -1);
}

void MultiRecordWidget::updateLineEditVisibility()
{
    const bool collapse = !isFocused() && !m_records.isEmpty() && m_editor->text().isEmpty();
    m_editor->setMaximumWidth(collapse ? 0 : QWIDGETSIZE_MAX);
}

void MultiRecordWidget::updateText()
{
    const QString wanted = m_records.isEmpty() ? m_placeholderText : QString();
    if (wanted.compare(m_editor->placeholderText(), Qt::CaseSensitive) != 0) {
        m_editor->setPlaceholderText(wanted);
        m_editor->updateGeometry();
    }
}

bool MultiRecordWidget::eventFilter(QObject *watched, QEvent *event)
{
    if (watched != m_editor)
        return QFrame::eventFilter(watched, event);
    const bool currentShown = !m_records.current() || m_records.current()->isVisible();
    const bool keysApply = m_editor->text().isEmpty() && currentShown;
    switch (event->type()) {
    case QEvent::MouseButtonPress:
        if (m_editor->isReadOnly() && m_records.current())
            restoreItem();
        break;
    case QEvent::KeyPress: {
        if (!keysApply)
            break;
        switch (static_cast<QKeyEvent *>(event)->key()) {
        case Qt::Key_Backspace:
            removePreviousItem();
            break;
        case Qt::Key_Return:
        case Qt::Key_Enter:
            if (m_records.current())
                changeItem(m_records.current());
            break;
        case Qt::Key_Delete:
            if (m_records.current())
                removeItem(m_records.current());
            break;
        case Qt::Key_Left:
            moveActiveTo(Previous);
            break;
        case Qt::Key_Right:
            moveActiveTo(Next);
            break;
        default:
            break;
        }
        break;
    }
    case QEvent::KeyRelease:
        if (static_cast<QKeyEvent *>(event)->key() == Qt::Key_Escape) {
            emit escPressed();
            restoreItem();
            return true;
        }
        break;
    case QEvent::FocusIn:
        focusIn();
        break;
    case QEvent::FocusOut:
        focusOut();
        break;
    case QEvent::Show:
        WidgetWrapper(this).updateStyle();
        break;
    default:
        break;
    }
    return QFrame::eventFilter(watched, event);
}

void MultiRecordWidget::mousePressEvent(QMouseEvent *event)
{
    event->ignore();
    RecordItem *current = m_records.current();
    if (current && !current->geometry().contains(event->pos()))
        restoreItem();
}
