#include "ui/widgets/shortcuttools.h"

namespace ShortcutTools {

QShortcut *createShortcut(const QKeySequence &key, Qt::ShortcutContext context, QWidget *parent)
{
    auto *shortcut = new QShortcut(key, parent);
    shortcut->setContext(context);
    return shortcut;
}

} // namespace ShortcutTools
