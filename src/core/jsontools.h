#pragma once

#include <QByteArray>
#include <QJsonObject>
#include <QLatin1String>
#include <QString>
#include <QStringView>

namespace JSONTools {

QByteArray toJSON(const QJsonObject &object);
// The form in which request bodies go to the PBX web command interface.
QByteArray toCompactJSON(const QJsonObject &object);

// Inserts the value only when it is not empty; an existing entry stays.
void insertValidString(QJsonObject &object, const QString &key, const QString &value);
void insertValidString(QJsonObject &object, QStringView key, const QString &value);
void insertValidString(QJsonObject &object, QLatin1String key, const QString &value);

} // namespace JSONTools
