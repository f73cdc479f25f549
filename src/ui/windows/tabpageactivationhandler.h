#pragma once

#include <QObject>
#include <QPointer>

class AbstractTabPage;
class MainWindowActivationObject;
class TabPageManager;
class QWidget;

// Tells which tab page is the activated one: the selected tab page while the
// main window is the active window, none otherwise. GUI thread.
class TabPageActivationHandler : public QObject
{
    Q_OBJECT
public:
    // widget: any widget of the main window; manager: not owned.
    TabPageActivationHandler(QWidget *widget, TabPageManager *manager, QObject *parent = nullptr);
    ~TabPageActivationHandler() override;

    AbstractTabPage *activatedPage() const { return activated; }
    AbstractTabPage *getActivatedPage() const;
    void resetActivatedPage();
    MainWindowActivationObject *activationObject() const { return activation; }

signals:
    void activatedPageChanged(AbstractTabPage *page);

private:
    void setActivatedPage(AbstractTabPage *page);

    MainWindowActivationObject *activation = nullptr; // Child of parent.
    QPointer<TabPageManager> manager;
    AbstractTabPage *activated = nullptr; // Not owned.
};
