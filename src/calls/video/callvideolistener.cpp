#include "calls/video/callvideolistener.h"

#include "data/calls/callmodel.h"

CallVideoListener::CallVideoListener(QObject *parent)
    : ItemModelActivationListener(parent)
{
    setFlags(ItemModelActivationFlag::Activation | ItemModelActivationFlag::Deactivation);
}

bool CallVideoListener::acceptIndex(const QModelIndex &index) const
{
    auto status = [&](int column) { return index.sibling(index.row(), column).data().value<CallVideoStatus>(); };
    return index.isValid()
        && (status(CallModel::CurrentVideoColumn) == CallVideoStatus::Active
            || status(CallModel::OtherVideoColumn) == CallVideoStatus::Active);
}
