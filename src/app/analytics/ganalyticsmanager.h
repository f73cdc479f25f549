#pragma once

#include "data/hub/abstractfeature.h"
#include "data/hub/analyticseventsink.h"

#include <QHash>
#include <QString>

#include <memory>

class GAnalytics;
class PageData;
class WebRequestManager;
enum class MainWindowMode : int;
enum class WindowType : int;

// The one gate through which usage is reported, and only while the user
// allows it (the privacy switch of the profile's application settings).
// Owns the sender while analytics run, starts and ends its sessions, turns
// navigation into screen views named after the page and the main window's
// mode, times call sessions and passes on named events. After a fatal post
// error the sender is given up; the next start makes a new one. The data
// hub's feature "GAnalytics" and the sink of the data layer's views'
// events. GUI thread.
class GAnalyticsManager : public AbstractFeature, public AnalyticsEventSink
{
    Q_OBJECT

public:
    // `webRequestManager` is not owned.
    explicit GAnalyticsManager(WebRequestManager *webRequestManager, QObject *parent = nullptr);
    ~GAnalyticsManager() override;

    // The current sender; null while analytics are off.
    GAnalytics *sender() const;
    bool isEnabled() const;

public slots:
    // Reads the privacy switch; nothing else.
    void restore() override;
    // restore(), then starts or ends the session to match.
    void update();
    void startSession();
    void endSession();
    void sendingChanged(bool sending);

    // Remembered for the next view; a change makes the next view go out even
    // under the same name.
    void setWindowMode(MainWindowMode mode);
    // Only the preferences window gives a view.
    void sendWindow(WindowType type);
    void sendPage(const PageData &page);
    // `pageName` is the stored name of the preferences page opened.
    void sendPreferenceWindow(const QString &pageName);

    // One call at a time; a finish without a start reports nothing.
    void startCallSession();
    void finishCallSession();

    void sendEvent(const QString &name, const QHash<QString, QString> &parameters = {}) override;

private:
    class Private;
    std::unique_ptr<Private> d;
};
