#pragma once

#include <QList>
#include <QPointer>
#include <QWidget>

#include <memory>

class MainFrontWidget;
class QVBoxLayout;
class OverlapStack;

// A whole-window panel that covers the mode widget of the main window while
// it is in front. GUI thread.
class MainOverlap : public QWidget
{
    Q_OBJECT
public:
    explicit MainOverlap(QWidget *parent = nullptr);

    // Through the live front widget; nothing without one.
    void bringToFront();
    void bringToBack();
    bool isInFront() const { return frontWidget != nullptr; }
    // Called by the front widget only.
    void setFrontWidget(MainFrontWidget *widget);

signals:
    void positionChanged(bool inFront);

private:
    QPointer<MainFrontWidget> frontWidget;
};

// An overlap that shows one given widget (not owned, neither hidden nor
// deleted when replaced).
class MainStandardOverlap : public MainOverlap
{
    Q_OBJECT
public:
    explicit MainStandardOverlap(QWidget *parent = nullptr);

    QWidget *widget() const { return shown; }
    void setWidget(QWidget *widget);

protected:
    virtual void replaceWidget(QWidget *newWidget, QWidget *oldWidget);

private:
    QVBoxLayout *layout = nullptr;
    QPointer<QWidget> shown;
};

// The main window's front layer: a stack of overlaps, the newest on top.
// One instance at a time. GUI thread.
class MainFrontWidget : public QWidget
{
    Q_OBJECT
public:
    explicit MainFrontWidget(QWidget *parent = nullptr);
    ~MainFrontWidget() override;

    static MainFrontWidget *instance();

    bool isActivated() const { return activated; }
    QList<MainOverlap *> overlaps() const;
    void bringToFront(MainOverlap *overlap);
    void bringToBack(MainOverlap *overlap);
    // Sends every overlap back, the oldest first.
    void bringToBack();

signals:
    void activatedChanged(bool activated);

private:
    void setActivated(bool value);

    bool activated = false;
    std::unique_ptr<OverlapStack> stack;
};
