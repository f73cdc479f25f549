#pragma once

#include <QDialog>
#include <QPointer>
#include <QVector>

#include <functional>

class QBoxLayout;
class IconButton;
class TextLabel;

// A dialog base that is shown modally without running its own event loop.
template<typename Base>
class ModalDialogWrapper : public Base
{
public:
    using Base::Base;
    virtual void showModal(Qt::WindowModality modality) = 0;
};

// The window a dialog belongs to: its parent's window, else the active one.
QWidget *parentWindow(QWidget *widget);

// Shows itself modally, centred on its window and kept inside the screen.
// GUI thread.
class ModalDialog : public ModalDialogWrapper<QDialog>
{
    Q_OBJECT
public:
    explicit ModalDialog(QWidget *parent = nullptr, Qt::WindowFlags flags = {});

    void showModal(Qt::WindowModality modality) override;
    void centerOnWindow();
};

// The application's frameless dialog: a rounded white frame with a shadow,
// a title, a close button at the top right and a content layout for the
// body. Escape acts like the close button while it is shown. GUI thread.
class StyledModalDialog : public ModalDialog
{
    Q_OBJECT
public:
    explicit StyledModalDialog(QWidget *parent = nullptr);

    QString title() const;
    void setTitle(const QString &title);
    bool closeButtonVisible() const;
    void setCloseButtonVisible(bool visible);
    bool ignoreEsc() const { return m_ignoreEsc; }
    void setIgnoreEsc(bool ignore) { m_ignoreEsc = ignore; }
    bool acceptOnClose() const { return m_acceptOnClose; }
    void setAcceptOnClose(bool accept) { m_acceptOnClose = accept; }
    bool closeButtonCloseOnly() const { return m_closeButtonCloseOnly; }
    void setCloseButtonCloseOnly(bool closeOnly) { m_closeButtonCloseOnly = closeOnly; }
    QBoxLayout *contentLayout() const { return m_contentLayout; }
    void setHeaderBrush(const QBrush &brush);
    // Hides without a result (deleting when the dialog deletes on close).
    void hideDelete();

protected:
    void keyPressEvent(QKeyEvent *event) override;

private:
    void closeClicked();

    TextLabel *m_titleLabel;       // Child.
    IconButton *m_closeButton;     // Child.
    QBoxLayout *m_contentLayout;   // Owned by the frame.
    bool m_ignoreEsc = false;
    bool m_acceptOnClose = false;
    bool m_closeButtonCloseOnly = false;
};

// Closes the active modal dialog; false for a null, non-modal or not top-most one.
bool closeTopLevelModalDialog(QDialog *dialog);
// Closes every open modal dialog, the top-most first, one per pass of the
// event loop; stops at a dialog that refuses to close.
void closeModalDialogs();

// Collects signal handlers for a dialog a builder makes; the handlers are
// connected when the dialog exists. A value type.
template<typename Derived, typename Dialog>
class DialogBuilderBase
{
public:
    using Connector = std::function<QMetaObject::Connection(Dialog *)>;

    template<typename Signal, typename Functor>
    static Connector makeConnectionFn(Signal signal, const QObject *context, Functor functor)
    {
        QPointer<const QObject> guard(context);
        return [signal, guard, functor](Dialog *dialog) {
            // A context gone before the dialog exists: no connection.
            if (!guard)
                return QMetaObject::Connection();
            return QObject::connect(dialog, signal, guard.data(), functor, Qt::AutoConnection);
        };
    }

    template<typename Signal, typename Functor>
    Derived &addSignalConnectorImpl(Signal signal, const QObject *context, Functor functor)
    {
        m_connectors.append(makeConnectionFn(signal, context, functor));
        return static_cast<Derived &>(*this);
    }

    template<typename Signal, typename Functor>
    Derived &addSignalConnectorImpl(Signal signal, Functor functor)
    {
        m_connectors.append([signal, functor](Dialog *dialog) {
            return QObject::connect(dialog, signal, dialog, functor, Qt::DirectConnection);
        });
        return static_cast<Derived &>(*this);
    }

    template<typename Functor>
    Derived &addAcceptHandler(Functor functor)
    {
        return addSignalConnectorImpl(&QDialog::accepted, functor);
    }
    template<typename Functor>
    Derived &addAcceptHandler(const QObject *context, Functor functor)
    {
        return addSignalConnectorImpl(&QDialog::accepted, context, functor);
    }
    template<typename Functor>
    Derived &addRejectHandler(Functor functor)
    {
        return addSignalConnectorImpl(&QDialog::rejected, functor);
    }

    void connectSignalHandlers(Dialog *dialog) const
    {
        if (!dialog)
            return;
        for (const Connector &connector : m_connectors) {
            if (connector)
                connector(dialog);
        }
    }

private:
    QVector<Connector> m_connectors;
};
