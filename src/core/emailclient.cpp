#include "core/emailclient.h"

#include "core/workspace.h"

#include <QRegularExpression>

EmailClient EmailClient::getDefaultClient()
{
    return getDefaultClient(*Workspace::createNative());
}

EmailClient EmailClient::getDefaultClient(const Workspace &workspace)
{
    return fromApplicationUrl(workspace.urlForApplicationToOpenURL(QUrl(QStringLiteral("mailto://"))));
}

EmailClient EmailClient::fromApplicationUrl(const QUrl &applicationUrl)
{
    EmailClient client;
    if (!applicationUrl.isValid() || !applicationUrl.isLocalFile())
        return client;
    QString path = applicationUrl.toLocalFile();
    while (path.endsWith(QLatin1Char('/')))
        path.chop(1);
    QString name = path.mid(path.lastIndexOf(QLatin1Char('/')) + 1);
    // An application bundle ("Mail.app") or a desktop entry ("x.desktop").
    static const QRegularExpression applicationSuffix(QStringLiteral("\\.(app|desktop)$"));
    name.remove(applicationSuffix);
    if (name == QLatin1String("Mail")) {
        client.type = MailClient;
        client.features = HtmlBody | Attachments;
    } else if (name == QLatin1String("Microsoft Outlook")) {
        client.type = OutlookClient;
    }
    return client;
}

bool operator==(const EmailClient &a, const EmailClient &b)
{
    return a.type == b.type && a.features == b.features;
}

bool operator!=(const EmailClient &a, const EmailClient &b)
{
    return !(a == b);
}
