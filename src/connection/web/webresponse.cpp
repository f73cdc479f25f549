#include "connection/web/webresponse.h"

#include <QCoreApplication>
#include <QJsonDocument>
#include <QNetworkReply>
#include <QJsonValue>

#include <cmath>

WebResponse::WebResponse(QJsonObject &&object)
    : QJsonObject(std::move(object))
{
}

WebResponse WebResponse::fromJson(const QByteArray &body)
{
    const QJsonDocument document = QJsonDocument::fromJson(body);
    if (!document.isObject() || document.object().isEmpty())
        return WebResponse();
    return WebResponse(document.object());
}

bool WebResponse::successful() const
{
    const QJsonValue value = this->value(QLatin1String("success"));
    return value.isBool() && value.toBool();
}

static bool isIntegral(const QJsonValue &value)
{
    if (!value.isDouble())
        return false;
    const double number = value.toDouble();
    return std::isfinite(number) && std::floor(number) == number;
}

qint64 WebResponse::index() const
{
    const QJsonValue value = this->value(QLatin1String("index"));
    return isIntegral(value) ? static_cast<qint64>(value.toDouble()) : -1;
}

QString WebResponse::command() const
{
    const QJsonValue value = this->value(QLatin1String("command"));
    return value.isString() ? value.toString() : QString();
}

static qint64 listCount(const QJsonObject &object, QLatin1String name)
{
    const QJsonValue value = object.value(name);
    return value.isDouble() ? static_cast<qint64>(value.toDouble()) : 0;
}

WebResponseListInfo WebResponse::listInfo() const
{
    const QJsonValue value = this->value(QLatin1String("listInfo"));
    if (!value.isObject())
        return WebResponseListInfo();
    const QJsonObject info = value.toObject();
    return WebResponseListInfo{listCount(info, QLatin1String("recordsLimit")),
                               listCount(info, QLatin1String("recordsReturned")),
                               listCount(info, QLatin1String("recordsAvailable"))};
}

QString WebResponse::error() const
{
    const QJsonValue value = this->value(QLatin1String("error"));
    if (!value.isObject())
        return QString();
    const QJsonValue message = value.toObject().value(QLatin1String("msg"));
    return message.isString() ? message.toString() : QString();
}

SyncOperationResult<WebResponse, Error> WebResponse::fromResult(const WebRequestResult &result)
{
    switch (result.state()) {
    case AsyncOperationState::Completed: {
        const QJsonDocument document = QJsonDocument::fromJson(result.valueOr());
        if (!document.isObject()) {
            return Error(QCoreApplication::translate("WebResponse", "The server's answer could not be read."),
                         QNetworkReply::UnknownContentError);
        }
        WebResponse response(document.object());
        if (!response.successful()) {
            const QString message = response.error();
            return Error(message.isEmpty() ? QCoreApplication::translate("WebResponse", "The server refused the request.")
                                           : message,
                         QNetworkReply::UnknownContentError);
        }
        return response;
    }
    case AsyncOperationState::Failed:
        return result.error().value_or(Error());
    case AsyncOperationState::Canceled:
        return Error(QCoreApplication::translate("WebResponse", "The request was cancelled."),
                     QNetworkReply::OperationCanceledError);
    default:
        return Error(QCoreApplication::translate("WebResponse", "The request has not finished."));
    }
}
