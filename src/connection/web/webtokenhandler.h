#pragma once

#include <QObject>
#include <QString>

class WebTokenRenewer;

// Holds the current web token and says whether requests are to carry it.
// Created disabled; its owner enables it while it holds a token. GUI thread.
class WebTokenHandler : public QObject
{
    Q_OBJECT

public:
    explicit WebTokenHandler(QObject *parent = nullptr);
    ~WebTokenHandler() override;

    bool enabled() const { return m_enabled; }
    // Emits enabledChanged only on a change.
    void setEnabled(bool enabled);

    virtual WebTokenRenewer *renewer() const = 0;
    virtual QString token() const = 0;

signals:
    void enabledChanged(bool enabled);
    void tokenChanged(QString token);

private:
    bool m_enabled = false;
};
