#include "data/messagestore/draft.h"

QString Draft::toPrintString() const
{
    return QStringLiteral("id(%1) type(%2) chatName(%3) uuid(%4) text(%5) timestamp(%6) messageId(%7)")
        .arg(id, partyTypeName(type), chatName, uuid, text, QString::number(timestamp), messageId);
}

void registerDraftTypes()
{
    qRegisterMetaType<Draft>("Draft");
    qRegisterMetaType<Drafts>("Drafts");
}
