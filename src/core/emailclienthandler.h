#pragma once

#include "core/emailclient.h"

#include <QObject>

// The default mail program as last probed; the problem-report window probes
// again each time it is shown. Process-wide, GUI thread.
class EmailClientHandler : public QObject
{
    Q_OBJECT

public:
    static EmailClientHandler *instance();

    EmailClient emailClient() const { return m_emailClient; }
    // Probes the desktop and stores the answer.
    void setEmailClient();
    void setEmailClient(const EmailClient &client);

signals:
    void emailClientChanged(const EmailClient &client);

private:
    explicit EmailClientHandler(QObject *parent = nullptr);

    EmailClient m_emailClient;
};
