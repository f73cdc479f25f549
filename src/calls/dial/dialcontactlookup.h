#pragma once

#include <QModelIndex>
#include <QString>

// What the dial number field needs of a contact model to name a typed
// number. The contact model of the contacts area implements it (PBX users
// first, then personal contacts, services and speed-dial entries); until it
// does, the field shows no names. GUI thread.
class DialContactLookup
{
public:
    virtual ~DialContactLookup() = default;

    // The contact row of the number, or an invalid index.
    virtual QModelIndex getIndexByPhoneNumber(const QString &number, int column) const = 0;
    // The row is the logged-in user.
    virtual bool isMe(const QModelIndex &index) const = 0;
};
