#pragma once

#include "data/calls/widgets/sessionmenutype.h"
#include "ui/pages/widgets/actionitems.h"
#include "ui/widgets/pixmaplabel.h"

#include <QPixmap>

class DataManager;
class QAbstractItemModel;
class TableView;
class TextLabel;
class ToolButton;

// The plain row of a session menu: a picture and a text. What choosing a row
// does is decided by the menu that added it, from the row's data. GUI thread.
class SessionActionItem : public ActionItem
{
    Q_OBJECT
public:
    // An empty row of that orientation.
    SessionActionItem(QWidget *parent, Qt::Orientation orientation);
    // A horizontal row that can be active and triggered.
    SessionActionItem(const QString &text, const QPixmap &pixmap, QWidget *parent);

protected:
    // An eliding one-line label of the style class className.
    TextLabel *createTextLabel(const QString &text, const QString &className, const QString &name);
};

// A row showing one party: round avatar, name and number.
class SessionAvatarItem : public SessionActionItem
{
    Q_OBJECT
public:
    SessionAvatarItem(const QString &name, const QString &number, QWidget *parent,
                      const QPixmap &pixmap = QPixmap());

    QString number() const { return partyNumber; }
    QPixmap pixmap() const;
    void setPixmap(const QPixmap &pixmap);
    PixmapLabel *avatarLabel() const { return avatar; }

private:
    PixmapLabel *avatar; // Child.
    QString partyNumber;
};

// The check mark at the end of a checkable row.
class SessionCheckLabel : public PixmapLabel
{
    Q_OBJECT
    Q_PROPERTY(bool checked READ isChecked WRITE setChecked)
public:
    explicit SessionCheckLabel(QWidget *parent = nullptr);

    bool isChecked() const { return checked; }
    void setChecked(bool checked);

private:
    bool checked = false;
};

// An avatar row with a check mark; each trigger toggles it.
class SessionBoxItem : public SessionAvatarItem
{
    Q_OBJECT
public:
    SessionBoxItem(const QString &name, const QString &number, QWidget *parent,
                   const QPixmap &pixmap = QPixmap());

    SessionCheckLabel *checkLabel() const { return check; }

private:
    SessionCheckLabel *check; // Child.
};

// The green confirmation button at the end of a list; clicking it triggers
// the row.
class SessionButtonItem : public SessionActionItem
{
    Q_OBJECT
public:
    SessionButtonItem(const QString &text, QWidget *parent);
    ~SessionButtonItem() override;

    ToolButton *button() const { return m_button; }
    // Only while the button is enabled.
    bool canTriggered() const override;

private:
    ToolButton *m_button; // Child.
};

// A row embedding a whole list view; clicking a row of the view triggers the
// item.
class SessionViewItem : public SessionActionItem
{
    Q_OBJECT
public:
    // The view is placed in the row's layout (and so becomes its child).
    SessionViewItem(TableView *view, QWidget *parent, Qt::Orientation orientation = Qt::Horizontal);

    TableView *view() const { return m_view; }
    // Passed on when the view is a compact item view; otherwise nothing.
    virtual void setDataManager(DataManager *dataManager);
    virtual void setModel(QAbstractItemModel *model);

private:
    TableView *m_view; // Not owned; in the row's layout.
};

// An entry that unfolds; its head is a SessionActionItem with the type's text
// and icon.
class SessionMenuItem : public MenuItem
{
    Q_OBJECT
public:
    SessionMenuItem(SessionMenuType type, QWidget *parent);

    SessionMenuType type() const { return menuType; }

private:
    SessionMenuType menuType;
};
