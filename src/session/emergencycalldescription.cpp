#include "session/emergencycalldescription.h"

#include "csta/events/deviceevents.h"

#include <QCoreApplication>
#include <QDateTime>
#include <QLocale>

namespace {

QString translate(const char *text)
{
    return QCoreApplication::translate("QObject", text);
}

} // namespace

QString emergencyCallDescription(const EmergencyCall &call)
{
    QString text = translate("\nAn emergency call has been placed:\n");
    text += translate("Location: %1\n").arg(QString::fromStdString(call.locationName));
    text += translate("Device ID: %1\n").arg(QString::fromStdString(call.deviceId));
    if (!call.users.empty()) {
        const EmergencyCallUser &first = call.users.front();
        const QString extension = QString::fromStdString(first.ext);
        const QString extensionText = extension.isEmpty() ? QString() : QStringLiteral(" (%1)").arg(extension);
        QString more;
        if (call.users.size() == 2)
            more = translate(" and one more");
        else if (call.users.size() > 2)
            more = translate(" and %1 others").arg(call.users.size() - 1);
        text += translate("Users: %1%2%3\n").arg(QString::fromStdString(first.name), extensionText, more);
    }
    bool ok = false;
    uint seconds = QString::fromStdString(call.startTime).toUInt(&ok);
    if (!ok)
        seconds = 0;
    const QDateTime start = QDateTime::fromSecsSinceEpoch(qint64(seconds), Qt::LocalTime);
    text += translate("Time: %1\n").arg(QLocale::system().toString(start, QLocale::ShortFormat));
    return text;
}
