#include "ui/core/platform/desktopapplication.h"

#include <QApplication>
#include <QSystemTrayIcon>
#include <QWidget>

DesktopApplication *DesktopApplication::shared()
{
    static QPointer<DesktopApplication> instance;
    if (!instance && QCoreApplication::instance())
        instance = new DesktopApplication(QCoreApplication::instance());
    return instance;
}

DesktopApplication::DesktopApplication(QObject *parent)
    : QObject(parent)
{
}

bool DesktopApplication::isHidden() const
{
    return hidden;
}

void DesktopApplication::hide()
{
    if (hidden)
        return;
    hiddenWindows.clear();
    for (QWidget *widget : QApplication::topLevelWidgets()) {
        if (widget->isWindow() && widget->isVisible() && widget->windowType() != Qt::Popup
            && widget->windowType() != Qt::ToolTip) {
            hiddenWindows.append(widget);
            widget->hide();
        }
    }
    hidden = true;
    emit visibleChanged(false);
}

void DesktopApplication::show()
{
    if (!hidden)
        return;
    hidden = false;
    const auto windows = hiddenWindows;
    hiddenWindows.clear();
    for (const QPointer<QWidget> &widget : windows) {
        if (widget)
            widget->show();
    }
    emit visibleChanged(true);
}

void DesktopApplication::activateIgnoringOtherApps(bool)
{
    if (hidden)
        show();
    QWidget *window = QApplication::activeWindow();
    if (!window) {
        for (QWidget *widget : QApplication::topLevelWidgets()) {
            if (widget->isWindow() && widget->isVisible()) {
                window = widget;
                break;
            }
        }
    }
    if (window) {
        window->raise();
        window->activateWindow();
    }
}

QString DesktopApplication::badgeLabel() const
{
    return badge;
}

void DesktopApplication::setBadgeLabel(const QString &label)
{
    if (badge == label)
        return;
    badge = label;
    applyBadge();
    emit badgeLabelChanged(badge);
}

void DesktopApplication::setTrayIcon(QSystemTrayIcon *icon)
{
    if (tray == icon)
        return;
    if (tray)
        tray->setToolTip(trayToolTip);
    tray = icon;
    trayToolTip = tray ? tray->toolTip() : QString();
    applyBadge();
}

QSystemTrayIcon *DesktopApplication::trayIcon() const
{
    return tray;
}

bool DesktopApplication::canRestoreHiddenWindows() const
{
    return tray && tray->isVisible() && QSystemTrayIcon::isSystemTrayAvailable();
}

void DesktopApplication::applyBadge()
{
    if (!tray)
        return;
    if (badge.isEmpty())
        tray->setToolTip(trayToolTip);
    else if (trayToolTip.isEmpty())
        tray->setToolTip(badge);
    else
        tray->setToolTip(QStringLiteral("%1 (%2)").arg(trayToolTip, badge));
}

ThemeType DesktopApplication::themeType() const
{
    return ThemeType::Light;
}
