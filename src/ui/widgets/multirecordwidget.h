#pragma once

#include <QFrame>
#include <QHash>
#include <QLineEdit>
#include <QList>
#include <QModelIndex>
#include <QPair>
#include <QPointer>

#include <functional>

#include "recorditem.h"

class CompleterLink;
class FlowLayout;
class QRegularExpression;

// Which model cells give a record's identifier (value) and title (name).
struct MultiRecordColumnData
{
    int nameColumn = 0;
    int nameRole = Qt::DisplayRole;
    int valueColumn = 0;
    int valueRole = Qt::DisplayRole;

    QString name(const QModelIndex &index) const;
    QString value(const QModelIndex &index) const;
};

// The records of a token input in insertion order, and the current one.
class MultiRecordData
{
public:
    using Entry = QPair<QString, RecordItem *>;

    RecordItem *current() const;
    int currentIndex() const { return m_current; }
    RecordItem *item(const QString &id) const;
    bool contains(const QString &id) const;
    // -1 when absent; a null item fails with the reason in error.
    int indexOf(const RecordItem *item, QString *error = nullptr) const;
    void setCurrent(RecordItem *item);
    void setCurrentIndex(int index) { m_current = index; }
    void setDisplayMode(RecordItem::DisplayMode mode, bool force);
    void append(const QString &id, RecordItem *item) { m_entries.append({id, item}); }
    QString take(RecordItem *item);
    void clear();
    QHash<QString, QString> hashData() const;
    const QList<Entry> &entries() const { return m_entries; }
    bool isEmpty() const { return m_entries.isEmpty(); }

private:
    QList<Entry> m_entries;
    int m_current = -1;
};

// The inline line edit of a token input: Return and Enter with text are
// kept from default buttons and shortcuts.
class MultiRecordWidgetLineEdit : public QLineEdit
{
    Q_OBJECT
public:
    explicit MultiRecordWidgetLineEdit(QWidget *parent = nullptr);
    QSize sizeHint() const override;
    QSize minimumSizeHint() const override;

protected:
    bool event(QEvent *event) override;
    void keyPressEvent(QKeyEvent *event) override;
};

// Token input: every chosen value is a removable record, followed by a line
// edit for the next one. Values come from typed text (Return) or from an
// attached completer. Left/Right select records, Backspace removes the one
// before the line edit, Delete the selected one, Return edits it, Escape
// returns to typing. GUI thread.
class MultiRecordWidget : public QFrame
{
    Q_OBJECT
public:
    enum MoveTo { Previous = 0, Next = 1 };
    Q_ENUM(MoveTo)

    explicit MultiRecordWidget(MultiRecordColumnData columns, QWidget *parent = nullptr);
    ~MultiRecordWidget() override;

    MultiRecordWidgetLineEdit *editor() const { return m_editor; }
    RecordItem *currentItem() const { return m_records.current(); }
    bool isEmpty() const { return m_records.isEmpty(); }
    const MultiRecordColumnData &columns() const { return m_columns; }

    QString placeholderText() const { return m_placeholderText; }
    void setPlaceholderText(const QString &text);
    void setFont(const QFont &font);
    void setValidator(std::function<bool(const QString &)> validator);
    void setValidRegularExpression(const QRegularExpression &expression);
    void setAutoUpdateOnFocused(bool on);
    void setSaveDataOnFocusOut(bool on) { m_saveDataOnFocusOut = on; }
    void setMinimumItemSize(const QSize &size);
    bool isFocused() const;
    void setFocused(bool focused);

    QHash<QString, QString> data() const;
    virtual void setData(const QHash<QString, QString> &data);
    CompleterLink *completer() const { return m_completer; }
    void setCompleter(CompleterLink *completer);
    virtual void setModel(QAbstractItemModel *model);
    virtual void clear();

    bool eventFilter(QObject *watched, QEvent *event) override;

signals:
    void dataChanged();
    void itemRemoved(const QString &id);
    void focusChanged(bool focus);
    void returnPressed();
    void escPressed();
    void textChanged();
    void currentChanged(RecordItem *item);

public slots:
    void addEditorValue();
    void addCompleterValue(const QModelIndex &index);
    void itemActive();
    void itemChange();
    void itemRemove();
    void moveActiveTo(MoveTo move);
    void changeItem(RecordItem *item);
    void removeItem(RecordItem *item);
    void removePreviousItem();
    void focusIn();
    void focusOut();
    void restoreItem();
    void moveEditorToEnd();
    void updateStyle();
    void updateLineEditVisibility();

protected:
    virtual bool isValidIndex(const QString &id);
    virtual void addItemFromEdit(const QString &text);
    virtual void addItemFromCompleter(const QModelIndex &index);
    virtual void removeItem(const QString &id);
    void addItemEvent(const QString &id, const QString &title);
    bool containsId(const QString &id) const { return m_records.contains(id); }

    void mousePressEvent(QMouseEvent *event) override;

private:
    FlowLayout *flowLayout(QString *error) const;
    RecordItem *senderItem(QString *error) const;
    int currentIndex(QString *error) const;
    void setCurrent(RecordItem *item);
    void removeItemEvent(RecordItem *item);
    void updateText();
    void setEditorWritable();

    MultiRecordColumnData m_columns;
    MultiRecordData m_records;
    bool m_autoUpdateOnFocused = false;
    bool m_saveDataOnFocusOut = false;
    QString m_placeholderText;
    std::function<bool(const QString &)> m_validator;
    CompleterLink *m_completer = nullptr; // Child of this widget.
    QPointer<QObject> m_completerObject;
    MultiRecordWidgetLineEdit *m_editor;
};
