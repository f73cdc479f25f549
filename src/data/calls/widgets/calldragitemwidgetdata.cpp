#include "data/calls/widgets/calldragitemwidgetdata.h"

#include "data/calls/callmodel.h"
#include "data/calls/callmodelitemdata.h"
#include "data/calls/widgets/sessionitemwidget.h"
#include "models/party/partyid.h"
#include "ui/core/style/applicationcolors.h"

void CallDragItemWidgetData::update(const QModelIndex &index) const
{
    auto *drag = qobject_cast<SessionDragWidget *>(widget);
    if (!drag)
        return;
    auto column = [&index](int c) { return index.sibling(index.row(), c).data().toString(); };

    QString name = column(CallModel::PartyNameColumn);
    const QString number = column(CallModel::PartyNumberColumn);
    QString description;
    if (name.isEmpty())
        name = number;
    else if (!column(CallModel::GroupIdColumn).isEmpty())
        description = column(CallModel::GroupNameColumn);
    else
        description = number;
    drag->setName(name);
    drag->setDescription(description);

    // The call model carries no party picture yet: the drag shows the empty
    // round avatar rather than waiting for one.
    drag->setPixmap(QPixmap());

    const CallModelItemData call(index);
    QColor colour = ApplicationColors::Inactive;
    if (call.state() == CallState::Connected || call.state() == CallState::Retrieved) {
        const auto partyType = call.data(CallModel::PartyTypeColumn).value<PartyType>();
        colour = partyType == PartyType::Agent ? ApplicationColors::BlueDark : ApplicationColors::BlueLight;
    }
    drag->setBackground(QBrush(colour)); // repaints only on a change
}
