#pragma once

#include "app/base/error/categoryerror.h"

#include <QObject>

// The process-wide relay of errors for the user: raisers call cause, the
// presenters (error notifications, pages) listen to occurred and
// invalidated. Keeps no errors and shows nothing. GUI thread; errors raised
// on other threads arrive through queued connections.
class ErrorBridge : public QObject
{
    Q_OBJECT

public:
    static ErrorBridge *instance();

public slots:
    // Relays the error unless it has neither a category nor a text.
    void cause(const CategoryError &error);
    // The errors of this category are no longer valid.
    void invalidate(CategoryErrorType type);
    // Clears the categories a new login makes obsolete: login, connection,
    // agent, softphone, address book, voicemail, fax, call, call log,
    // call-handling rules, voicemail notification rules, chat group, general
    // and conference, in this order.
    void invalidate();

signals:
    void occurred(const CategoryError &error);
    void invalidated(const CategoryError &error);

private:
    explicit ErrorBridge(QObject *parent = nullptr);
    friend class ErrorBridgeHolder;
};
