#pragma once

#include <QMetaType>
#include <QUrl>

class Workspace;

// The program that opens "mailto:" links and what it can be handed.
class EmailClient
{
public:
    enum Type : qint32 {
        OtherClient = 0, // any other program, or none
        MailClient = 1,  // the platform's own mail application ("Mail")
        OutlookClient = 2,
    };

    enum Feature : qint32 {
        HtmlBody = 1,
        Attachments = 2,
    };

    qint32 type = OtherClient;
    qint32 features = 0;

    // Probes the desktop (GUI thread; may block briefly).
    static EmailClient getDefaultClient();
    static EmailClient getDefaultClient(const Workspace &workspace);
    // The client named by the location of the application.
    static EmailClient fromApplicationUrl(const QUrl &applicationUrl);
};

bool operator==(const EmailClient &a, const EmailClient &b);
bool operator!=(const EmailClient &a, const EmailClient &b);

Q_DECLARE_METATYPE(EmailClient)
