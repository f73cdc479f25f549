#include "data/users/userchatpartydirectory.h"

#include "data/users/usermodel.h"
#include "models/search/phonenumbertools.h"

#include <QReadLocker>
#include <QWriteLocker>

UserChatPartyDirectory::UserChatPartyDirectory(QObject *parent)
    : QObject(parent)
{
}

UserChatPartyDirectory::~UserChatPartyDirectory() = default;

void UserChatPartyDirectory::setModel(UserModel *model)
{
    if (m_model == model)
        return;
    if (m_model)
        disconnect(m_model, nullptr, this, nullptr);
    m_model = model;
    if (model) {
        connect(model, &QAbstractItemModel::rowsInserted, this,
                [this](const QModelIndex &, int first, int last) { updateRows(first, last); });
        connect(model, &QAbstractItemModel::rowsAboutToBeRemoved, this,
                [this](const QModelIndex &, int first, int last) { removeRows(first, last); });
        connect(model, &QAbstractItemModel::dataChanged, this,
                [this](const QModelIndex &topLeft, const QModelIndex &bottomRight) {
                    if (topLeft.isValid() && bottomRight.isValid())
                        updateRows(topLeft.row(), bottomRight.row());
                });
        connect(model, &QAbstractItemModel::modelReset, this, &UserChatPartyDirectory::rebuild);
        connect(model, &QAbstractItemModel::layoutChanged, this, &UserChatPartyDirectory::rebuild);
        connect(model, &QAbstractItemModel::rowsMoved, this, &UserChatPartyDirectory::rebuild);
        connect(model, &QObject::destroyed, this, &UserChatPartyDirectory::rebuild);
    }
    rebuild();
}

bool UserChatPartyDirectory::recordOfRow(int row, Record &record) const
{
    const QString id = m_model->index(row, UserModel::IdColumn).data().toString();
    const StandardUser *user = m_model->getItem(id);
    if (!user)
        return false;
    record.entry.id = user->id;
    record.entry.name = user->fullNameOrPhoneNumber();
    record.entry.smsNumber = user->phoneNumberForSMS();
    record.entry.type = m_model->index(row, UserModel::PartyTypeColumn).data().value<PartyType>();
    record.numbers.clear();
    for (const QString *number : {&user->workPhoneNumber, &user->mobilePhoneNumber, &user->homePhoneNumber}) {
        if (!number->isEmpty())
            record.numbers.append(*number);
    }
    return true;
}

void UserChatPartyDirectory::rebuild()
{
    QHash<QString, Record> records;
    if (m_model) {
        const int rows = m_model->rowCount();
        records.reserve(rows);
        for (int row = 0; row < rows; ++row) {
            Record record;
            if (recordOfRow(row, record))
                records.insert(record.entry.id, record);
        }
    }
    QWriteLocker locker(&m_lock);
    m_records.swap(records);
}

void UserChatPartyDirectory::updateRows(int first, int last)
{
    if (!m_model)
        return;
    QList<Record> changed;
    for (int row = qMax(first, 0); row <= last && row < m_model->rowCount(); ++row) {
        Record record;
        if (recordOfRow(row, record))
            changed.append(record);
    }
    QWriteLocker locker(&m_lock);
    for (const Record &record : qAsConst(changed))
        m_records.insert(record.entry.id, record);
}

void UserChatPartyDirectory::removeRows(int first, int last)
{
    if (!m_model)
        return;
    QStringList ids;
    for (int row = qMax(first, 0); row <= last && row < m_model->rowCount(); ++row)
        ids.append(m_model->index(row, UserModel::IdColumn).data().toString());
    QWriteLocker locker(&m_lock);
    for (const QString &id : qAsConst(ids))
        m_records.remove(id);
}

bool UserChatPartyDirectory::findUser(const QString &id, Entry &entry) const
{
    QReadLocker locker(&m_lock);
    const auto it = m_records.constFind(id);
    if (it == m_records.constEnd())
        return false;
    entry = it->entry;
    return true;
}

bool UserChatPartyDirectory::findSmsParty(const QString &idOrNumber, Entry &entry) const
{
    if (idOrNumber.isEmpty())
        return false;
    QReadLocker locker(&m_lock);
    const auto it = m_records.constFind(idOrNumber);
    if (it != m_records.constEnd()) {
        entry = it->entry;
        return true;
    }
    for (const Record &record : m_records) {
        for (const QString &number : record.numbers) {
            if (PhoneNumberTools::isPhoneNumberEqual(number, idOrNumber)) {
                entry = record.entry;
                return true;
            }
        }
    }
    return false;
}

int UserChatPartyDirectory::size() const
{
    QReadLocker locker(&m_lock);
    return m_records.size();
}
