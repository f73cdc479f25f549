#pragma once

#include "ui/windows/pagestackobject.h"

// Turns one call into the page of its party: activate asks for the page to
// be shown, update for the call to be handed to that page when it is open.
// The call's model index travels as the extra data. GUI thread.
class CallPageActivationAdapter : public PageActivationAdapter
{
    Q_OBJECT

public:
    explicit CallPageActivationAdapter(QObject *parent = nullptr);

    void activate(const QModelIndex &index) override;
    void update(const QModelIndex &index) override;
    // A valid index of the call model.
    bool isValidIndex(const QModelIndex &index) const;
};
