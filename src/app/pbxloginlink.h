#pragma once

#include <QObject>

#include <memory>

class CstaWrapper;
class KivAbstractLoginManager;
class KivCallbacksConnector;
class KivRegularLoginManager;

// The PBX link and the regular login over it: the part of the PBX session
// that the start-up needs to log in. The PBX session takes these over when
// it comes; this object then goes. GUI thread.
class PbxLoginLink : public QObject
{
    Q_OBJECT

public:
    explicit PbxLoginLink(QObject *parent = nullptr);
    // Ends a running login (logout request, then the link closes) and stops
    // the connector threads.
    ~PbxLoginLink() override;

    KivAbstractLoginManager *loginManager() const;

private:
    std::unique_ptr<CstaWrapper> m_wrapper;
    std::unique_ptr<KivRegularLoginManager> m_manager;
    std::unique_ptr<KivCallbacksConnector> m_callbacks;
};
