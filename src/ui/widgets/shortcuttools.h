#pragma once

#include <QKeySequence>
#include <QShortcut>

// A shortcut for a key with the given context, child of parent; the caller
// connects activated().
namespace ShortcutTools {
QShortcut *createShortcut(const QKeySequence &key, Qt::ShortcutContext context, QWidget *parent);
}

// Derives from a QObject class T whose constructor takes an auxiliary
// object made before it without a parent, and makes that object T's child,
// so it lives exactly as long as T.
template<typename T>
class ParentObject : public T
{
public:
    template<typename Auxiliary, typename... Args>
    ParentObject(Auxiliary *auxiliary, Args &&...args)
        : T(auxiliary, std::forward<Args>(args)...)
    {
        if (auxiliary)
            auxiliary->setParent(this);
    }
};
