#pragma once

#include "calls/callactiontype.h"

#include <QFrame>

#include <optional>

class QVBoxLayout;
class ToolButton;

// The base of the views that replace the whole dial call panel for one
// operation: a header with a back control named after the operation (none
// without an action), and the operation's content below, which subclasses
// append to layout(). GUI thread.
class DialSubView : public QFrame
{
    Q_OBJECT

public:
    explicit DialSubView(std::optional<CallActionType> action, QWidget *parent = nullptr);

    // The back control, or null for a view made without an action.
    ToolButton *backButton() const { return m_back; }
    // Forgets what the user typed or chose.
    virtual void reset() = 0;

signals:
    void backRequested();

protected:
    QVBoxLayout *viewLayout() const { return m_layout; }

private:
    QVBoxLayout *m_layout;     // Owned by the view.
    ToolButton *m_back = nullptr; // Child.
};
