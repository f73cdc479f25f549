#pragma once

#include <QMenu>
#include <QPointer>
#include <QWidget>

class PresenceView;
class QAbstractItemModel;
class QToolButton;
class QuickSearchHeaderWidget;
class WindowContext;

// The entries of the application option menu; the name of each is what
// usage analytics receives.
enum class AppOptionType : int {
    Settings = 0,
    About = 1,
    Help = 2,
    ReportProblem = 3,
    LogOut = 4,
    Open = 5,
    Exit = 6,
};
Q_DECLARE_METATYPE(AppOptionType)

namespace AppOptionTools {
// Empty for values outside the table.
QString name(AppOptionType type);
QString text(AppOptionType type);
QString iconPath(AppOptionType type);
} // namespace AppOptionTools

// The application option menu: Settings, About, Help (with Report an issue),
// Log Out and Exit. GUI thread.
class AppOptionMenu : public QMenu
{
    Q_OBJECT
public:
    explicit AppOptionMenu(QWidget *parent = nullptr);

    QAction *action(AppOptionType type);

signals:
    void triggered(AppOptionType type);
};

// The strip across the top of the main window's content: the user's own
// presence view and the quick search share the stretching middle, and the
// "More options" button opens the option menu; while the search field is
// open the presence view shrinks to its avatar. A choice becomes a window or application
// request and, from Help on, a usage-analytics event. GUI thread.
class MainHeader : public QWidget
{
    Q_OBJECT
public:
    explicit MainHeader(QWidget *parent = nullptr);
    ~MainHeader() override;

    void setContext(WindowContext *context);
    void save();
    void restore();

    QAbstractItemModel *contactModel() const;
    void setContactModel(QAbstractItemModel *model);
    // Shows or hides the presence view's name and note.
    void setTextVisible(bool visible);

    PresenceView *presenceView() const { return presence; }
    QuickSearchHeaderWidget *quickSearch() const { return search; }
    AppOptionMenu *optionMenu() const { return menu; }
    QToolButton *moreOptionsButton() const { return moreButton; }
    // Carries out one choice of the menu.
    void optionTriggered(AppOptionType type);

private:
    QPointer<WindowContext> context;
    PresenceView *presence = nullptr;         // Child.
    QuickSearchHeaderWidget *search = nullptr; // Child.
    AppOptionMenu *menu = nullptr; // Owned.
    QToolButton *moreButton = nullptr;
};
