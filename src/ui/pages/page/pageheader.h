#pragma once

#include "ui/pages/common/commonactions.h"
#include "ui/widgets/effectivesizewidget.h"

#include <QMap>
#include <QMargins>
#include <QWidget>

#include <memory>

class QBoxLayout;
class AbstractButton;
class IconButton;
class Page;
class PageHeader;
class PageHeaderObserver;
class TextLabel;


class PageHeaderControlPrivate;

// Binds a header to the page that carries it: control buttons follow the
// page's close policy and expandability, the Expand button its expanded
// state, and clicks reach the page. GUI thread.
class PageHeaderControl : public QObject
{
    Q_OBJECT
public:
    PageHeaderControl(PageHeader *header, QObject *parent);
    ~PageHeaderControl() override;

    PageHeader *header() const;
    Page *page() const;
    void setPage(Page *page);

private:
    friend class PageHeaderControlPrivate;
    std::unique_ptr<PageHeaderControlPrivate> d;
};

// The bar across the top of a page: Back at the left, the page name, an
// optional call widget in the middle, page buttons, Expand and Close at the
// right. GUI thread.
class PageHeader : public EffectiveSizeWidget<QWidget>
{
    Q_OBJECT
    Q_PROPERTY(Theme headerTheme READ headerTheme WRITE setHeaderTheme)
public:
    enum class Theme {
        Default = 0,
        HighlightDark = 1,
        HighlightLight = 2,
        Describe = 3,
    };
    Q_ENUM(Theme)

    // Where widgets go: 0 left, 2 centre (with the name), 4 right.
    enum Position {
        Left = 0,
        Central = 2,
        Right = 4,
    };

    explicit PageHeader(QWidget *parent = nullptr);
    ~PageHeader() override;

    QString name() const;
    void setName(const QString &name);
    Theme headerTheme() const;
    void setHeaderTheme(Theme theme);
    PageHeaderControl *control() const;
    void bindPage(Page *page);

    QSize buttonSize() const;
    void setButtonSize(const QSize &size);
    QSize controlButtonSize() const;
    void setControlButtonSize(const QSize &size);
    QMargins controlButtonContentMargins() const;
    void setControlButtonContentMargins(const QMargins &margins);
    bool controlButtonEnabled(CommonActionType type) const;
    void setControlButtonEnabled(CommonActionType type, bool enabled);
    AbstractButton *controlButton(CommonActionType type) const;

    AbstractButton *insertButton(Position position, int index, AbstractButton *button);
    void removeButton(AbstractButton *button);
    void insertWidget(Position position, int index, QWidget *widget);
    void insertCallWidget(QWidget *widget);
    // The layout of the whole header (its margins are the header margins).
    QBoxLayout *headerLayout() const;

    // Observers follow the header theme; the header owns them.
    void attach(PageHeaderObserver *observer);
    void detach(PageHeaderObserver *observer);
    PageHeaderObserver *findObserver(QObject *target) const;

signals:
    void nameChanged(const QString &name);
    void controlButtonTriggered(CommonActionType type);
    void controlButtonEnabledChanged(CommonActionType type, bool enabled);

protected:
    void mouseReleaseEvent(QMouseEvent *event) override;

private:
    QBoxLayout *area(Position position) const;

    Theme m_theme = Theme::Default;
    QSize m_controlButtonSize{16, 16};
    QMargins m_controlButtonMargins{3, 3, 3, 3};
    QMap<int, AbstractButton *> m_controlButtons;
    QSize m_buttonSize{36, 36};
    TextLabel *m_nameLabel;          // Child.
    QBoxLayout *m_left;              // Owned by the header's layout.
    QBoxLayout *m_central;           // Owned by the header's layout.
    QBoxLayout *m_right;             // Owned by the header's layout.
    PageHeaderControl *m_control;    // Child.
    QList<PageHeaderObserver *> m_observers; // Owned.
};

// Follows one header's theme for one target widget; deletes itself with
// its target and detaches when deleted.
class PageHeaderObserver
{
public:
    PageHeaderObserver(QObject *target, PageHeader *header);
    virtual ~PageHeaderObserver();
    virtual void update() = 0;

    QObject *target() const { return m_target; }
    PageHeader *header() const { return m_header; }

private:
    QObject *m_target;   // Not owned.
    PageHeader *m_header; // Not owned.
    QMetaObject::Connection m_connection;
};

// Keeps a header button's icon and focus frame in step with the theme.
class PageHeaderButtonManager : public PageHeaderObserver
{
public:
    PageHeaderButtonManager(IconButton *button, PageHeader *header);
    void setIconDataGetter(std::function<IconData(IconTheme)> getter);
    IconButton *button() const;
    void update() override;

private:
    std::function<IconData(IconTheme)> m_getter;
};

class QLabel;

// Keeps a header label's icon in step with the theme.
class PageHeaderLabelManager : public PageHeaderObserver
{
public:
    PageHeaderLabelManager(QLabel *label, PageHeader *header);
    void setIcon(const QIcon &icon);
    void setIconSize(const QSize &size);
    QLabel *label() const;
    void update() override;

private:
    QIcon m_icon;
    QSize m_iconSize{-1, -1};
};
