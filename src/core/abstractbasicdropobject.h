#pragma once

#include <QStringList>
#include <Qt>

class QMimeData;

// Decides whether dragged data may be dropped on a target. A plain
// interface that views, pages and models mix in.
class AbstractBasicDropObject
{
public:
    AbstractBasicDropObject();
    virtual ~AbstractBasicDropObject();

    // The accepted MIME types.
    virtual QStringList mimeTypes() const = 0;
    // Copy only, unless a subclass says otherwise.
    virtual Qt::DropActions supportedDropActions() const;

    // Drops enabled, the action supported, and the data carrying at least one
    // of the accepted types.
    bool canDrop(const QMimeData *data, Qt::DropAction action) const;

    bool isDropEnabled() const;
    void setDropEnabled(bool enabled);

private:
    bool m_dropEnabled = true;
};
