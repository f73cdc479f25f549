#pragma once

#include "data/calls/widgets/sessionitemviewactiontype.h"
#include "ui/itemviews/itemviewitemwidget.h"
#include "ui/widgets/widget.h"

#include <QHash>

class AbstractButton;
class QHBoxLayout;

class SessionItemWidgetPrivate : public ItemViewAvatarItemWidgetPrivate
{
public:
    using ItemViewAvatarItemWidgetPrivate::ItemViewAvatarItemWidgetPrivate;
    QBoxLayout *createLayout() override;
    // The inner frame's layout, where derived rows place further buttons.
    QBoxLayout *mainLayout() const;

    TextLabel *extraTextLabel = nullptr; // Child.
    QHash<SessionItemViewActionType, AbstractButton *> buttons; // Children.
    QBoxLayout *contentLayout = nullptr; // Owned by the inner frame's layout.
    DecorationWidget<QWidget> *innerFrame = nullptr; // Child.
};

// The common base of the live call and agent chat rows of the session list:
// More button, avatar, name and description, Chat button and a short text at
// the right (the running time). GUI thread.
class SessionItemWidget : public DecorationWidget<ItemViewAvatarItemWidget>
{
    Q_OBJECT
public:
    SessionItemWidget(ItemViewItemWidgetData *data, const QAbstractItemView *view);

    bool menuEnabled() const;
    void setMenuEnabled(bool enabled);
    bool chatEnabled() const;
    void setChatEnabled(bool enabled);
    QString extraText() const;
    void setExtraText(const QString &text);
    // A negative value clears the text.
    void setTime(qint64 seconds);
    virtual void setActive(bool active);
    void setOutsideBorderColor(const QColor &color);
    void setInsideBorderColor(const QColor &color);
    void setBackgroundColor(const QColor &color);

    AbstractButton *button(SessionItemViewActionType type) const;

signals:
    void openChatRequested();
    void menuRequested();

protected:
    SessionItemWidget(SessionItemWidgetPrivate *d, const QAbstractItemView *view);
    SessionItemWidgetPrivate *sessionPrivate() const { return static_cast<SessionItemWidgetPrivate *>(d_ptr.get()); }

private:
    void init();
};

class SessionDragWidgetPrivate : public ItemViewCommonItemWidgetPrivate
{
public:
    using ItemViewCommonItemWidgetPrivate::ItemViewCommonItemWidgetPrivate;
    QBoxLayout *createLayout() override;

    PixmapLabel *avatarLabel = nullptr; // Child.
    QBrush dragIndicatorBackground;
};

// The picture of a session row that follows the pointer while it is dragged.
class SessionDragWidget : public DecorationWidget<ItemViewCommonItemWidget>
{
    Q_OBJECT
public:
    SessionDragWidget(ItemViewItemWidgetData *data, const QAbstractItemView *view);

    QPixmap pixmap() const;
    void setPixmap(const QPixmap &pixmap);
    QBrush dragIndicatorBackground() const;
    // Stored for the derived drag pictures; no repaint.
    void setDragIndicatorBackground(const QBrush &brush);

protected:
    SessionDragWidget(SessionDragWidgetPrivate *d, const QAbstractItemView *view);
    SessionDragWidgetPrivate *dragPrivate() const { return static_cast<SessionDragWidgetPrivate *>(d_ptr.get()); }

private:
    void init();
};
