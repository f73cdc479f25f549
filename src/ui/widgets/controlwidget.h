#pragma once

#include "ui/core/handlers/eventhandler.h"
#include "ui/widgets/controlpalette.h"
#include "ui/widgets/widget.h"
#include "ui/widgets/widgetbuilder.h"

#include <QBasicTimer>
#include <QCursor>
#include <QSet>
#include <QVariant>

#include <memory>
#include <optional>

enum class ControlInteractionFlag {
    PressAccessibleByMouse = 0x1,
    PressAccessibleByKeyboard = 0x2,
    PressAccessibleByOther = 0x4,
    PressAccessible = 0x7,
    CheckAccessible = 0x8,
};
Q_DECLARE_FLAGS(ControlInteractionFlags, ControlInteractionFlag)
Q_DECLARE_OPERATORS_FOR_FLAGS(ControlInteractionFlags)

enum class PressReason : int {
    None = 0,
    Mouse = 1,
    MouseDoubleClick = 2,
    Keyboard = 3,
    Other = 4,
};
Q_DECLARE_METATYPE(PressReason)

class ControlWidget;
class ControlWidgetListener;

class ControlWidgetPrivate
{
public:
    virtual ~ControlWidgetPrivate() = default;

    // The only way a state flag changes: the widget reacts first, then the
    // bound listeners in binding order.
    void setStateFlag(ControlStateFlag flag, bool on, const QVariant &data = QVariant());
    bool isPressAllowed(PressReason reason) const;
    void paletteChanged();
    std::optional<QCursor> getCursor() const;
    void setCursor(std::optional<QCursor> wanted);
    void setCursor() { setCursor(getCursor()); }

    ControlState state;
    ControlInteractionFlags interactionFlags;
    PressReason pressReason = PressReason::None;
    std::optional<QCursor> interactionCursor = QCursor(Qt::PointingHandCursor);
    std::optional<QCursor> savedCursor;
    std::optional<QCursor> appliedCursor;
    QList<ControlWidgetListener *> listeners; // Not owned.
    ControlPalette palette;
    ControlWidget *q = nullptr;
};

// The base of every interactive control: turns events into the state flags
// hover, focus, pressed, disabled and checked, decides which input may
// press it, shows its tool tip on its own schedule and holds its control
// palette. Subclasses paint. GUI thread.
class ControlWidget : public Widget
{
    Q_OBJECT
    Q_PROPERTY(bool hover READ isHover)
    Q_PROPERTY(bool pressed READ isPressed)
public:
    explicit ControlWidget(QWidget *parent = nullptr);
    ~ControlWidget() override;

    ControlState state() const;
    bool stateFlagOn(ControlStateFlag flag) const { return state().testFlag(flag); }
    bool isHover() const { return stateFlagOn(ControlStateFlag::Hover); }
    bool isPressed() const { return stateFlagOn(ControlStateFlag::Pressed); }
    PressReason pressReason() const;
    ControlInteractionFlags interactionFlags() const;
    void setInteractionFlags(ControlInteractionFlags flags);
    bool interactionFlagOn(ControlInteractionFlag flag) const { return interactionFlags().testFlag(flag); }
    void setInteractionFlag(ControlInteractionFlag flag, bool on);
    ControlPalette controlPalette() const;
    void setControlPalette(const ControlPalette &palette);
    std::optional<QCursor> interactionCursor() const;
    void setInteractionCursor(std::optional<QCursor> cursor);
    virtual bool acceptPosition(const QPoint &position) const;

    ControlWidgetPrivate *controlPrivate() const { return d.get(); }

protected:
    ControlWidget(ControlWidgetPrivate *d, QWidget *parent);
    virtual void stateFlagChanged(ControlStateFlag flag, bool on, const QVariant &data);

    bool event(QEvent *event) override;
    void mousePressEvent(QMouseEvent *event) override;
    void mouseReleaseEvent(QMouseEvent *event) override;
    void mouseMoveEvent(QMouseEvent *event) override;
    void keyPressEvent(QKeyEvent *event) override;
    void keyReleaseEvent(QKeyEvent *event) override;
    void focusInEvent(QFocusEvent *event) override;
    void focusOutEvent(QFocusEvent *event) override;
    void enterEvent(QEvent *event) override;
    void leaveEvent(QEvent *event) override;
    void resizeEvent(QResizeEvent *event) override;
    void hideEvent(QHideEvent *event) override;
    void changeEvent(QEvent *event) override;
    void paintEvent(QPaintEvent *event) override = 0;

    std::unique_ptr<ControlWidgetPrivate> d;
    friend class ControlWidgetPrivate;
};

// Observes the state changes of controls.
class ControlWidgetListener
{
public:
    virtual ~ControlWidgetListener();
    void startListen(ControlWidget *widget);
    void startListenOne(ControlWidget *widget);
    void stopListen(ControlWidget *widget);
    void stopListen();
    virtual void stateFlagChanged(ControlStateFlag flag, bool on, const QVariant &data,
                                  const ControlWidget *widget) = 0;
};

// The process-wide pairing of listeners and controls. GUI thread.
class ControlWidgetBinder
{
public:
    static void bind(ControlWidget *widget, ControlWidgetListener *listener);
    static void unbind(ControlWidget *widget, ControlWidgetListener *listener);
    static void unbind(ControlWidget *widget);
    static void unbind(ControlWidgetListener *listener);
    // The number of listeners with bindings (for checks in tests).
    static int bindingCount();
    // Forgets every binding; for test isolation only.
    static void clear();

private:
    static QHash<ControlWidgetListener *, QSet<ControlWidget *>> _bindings;
};

// An event handler that follows the state of its target control.
class ControlWidgetHandler : public WidgetEventHandler<ControlWidget>, public ControlWidgetListener
{
    Q_OBJECT
public:
    explicit ControlWidgetHandler(QObject *parent = nullptr);
    void stateFlagChanged(ControlStateFlag, bool, const QVariant &, const ControlWidget *) override {}
};

// Shows a control's tool tip after the style's wake-up delay while hovered
// and not pressed; Qt's own tool tip trigger never reaches the control.
class ControlWidgetToolTipHandler : public ControlWidgetHandler
{
    Q_OBJECT
public:
    explicit ControlWidgetToolTipHandler(QObject *parent = nullptr);
    ~ControlWidgetToolTipHandler() override;
    void setToolTipVisible(bool visible);
    bool isToolTipReady(const QWidget *widget) const;
    bool isTimerRunning() const { return timer.isActive(); }
    void stateFlagChanged(ControlStateFlag flag, bool on, const QVariant &data, const ControlWidget *widget) override;

protected:
    bool targetEvent(QEvent *event) override;
    void timerEvent(QTimerEvent *event) override;

private:
    bool delivering = false;
    QBasicTimer timer;
};

// Builder settings of controls.
template<typename T>
class ControlWidgetBuilder : public WidgetBuilder<T>
{
public:
    void configureWidget(QWidget *widget) override
    {
        WidgetBuilder<T>::configureWidget(widget);
        auto *control = static_cast<ControlWidget *>(widget);
        if (interactionFlags)
            control->setInteractionFlags(*interactionFlags);
        if (controlPalette) {
            ControlPalette palette = control->controlPalette();
            palette.unite(*controlPalette);
            control->setControlPalette(palette);
        }
    }
    ControlWidgetBuilder &setBrush(int role, ControlState states, const QBrush &brush)
    {
        if (!controlPalette)
            controlPalette = ControlPalette();
        controlPalette->setBrush(role, states, brush);
        return *this;
    }
    ControlWidgetBuilder &setInteractionFlags(ControlInteractionFlags flags)
    {
        interactionFlags = flags;
        return *this;
    }

    std::optional<ControlPalette> controlPalette;
    std::optional<ControlInteractionFlags> interactionFlags;
};
