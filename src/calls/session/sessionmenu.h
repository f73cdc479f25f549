#pragma once

#include "calls/session/sessionmenuitems.h"
#include "data/hub/hubtypes.h"

#include <QPersistentModelIndex>
#include <memory>

class DataManager;
class SessionMenu;

// Turns an option about one call into a menu row showing that call, or a
// final button when the option names no row. The call menu derives its own.
class SessionActionGenerator
{
public:
    virtual ~SessionActionGenerator() = default;
    // A new row without parent (owned by the caller) or null.
    virtual AbstractActionItem *instance(const SessionItemOption &option) const;
};

// Turns an option into a menu row: an unfolding entry, a row from the
// generator, or a separator.
class SessionMenuFactory
{
public:
    // Takes the generator; a null one gives a plain SessionActionGenerator.
    explicit SessionMenuFactory(SessionActionGenerator *generator = nullptr);
    virtual ~SessionMenuFactory();

    // A new row without parent (owned by the caller) or null.
    virtual AbstractActionItem *createItem(const SessionItemOption &option) const;

private:
    std::unique_ptr<SessionActionGenerator> generator;
};

class SessionMenuPrivate
{
public:
    virtual ~SessionMenuPrivate() = default;
    // Whether the menu has something to show for the row; the derived menus
    // extend it to fill their entries.
    virtual bool create(const QModelIndex &row);
    // The model registered under the type.
    QAbstractItemModel *getModel(ModelType type) const;

    QPersistentModelIndex row;          // In column 0.
    DataManager *dataManager = nullptr; // Not owned.
    SessionMenu *q = nullptr;
};

// The popup menu of a session row: entries that unfold into the calls or
// parties an action applies to. The call menu and the agent chat menu derive
// from it and decide the entries. Empty while hidden. GUI thread.
class SessionMenu : public MenuItem
{
    Q_OBJECT
public:
    ~SessionMenu() override;

    // Shows the menu for a row of the call model or the agent chat model at
    // a rectangle in global coordinates; nothing when there is nothing to show.
    void show(const QModelIndex &sourceRow, const QRect &rect);
    virtual void setDataManager(DataManager *dataManager);
    // Whether a source model row gets any entry.
    virtual bool canShow(const QModelIndex &row) const = 0;

    QModelIndex row() const { return d->row; }
    DataManager *dataManager() const { return d->dataManager; }

    void setVisible(bool visible) override;

protected:
    // Takes the private part.
    SessionMenu(SessionMenuPrivate *d, QWidget *parent);
    void keyPressEvent(QKeyEvent *event) override;

    std::unique_ptr<SessionMenuPrivate> d;
};
