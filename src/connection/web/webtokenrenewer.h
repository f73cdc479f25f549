#pragma once

#include "core/asyncoperationresult.h"
#include "core/basicerror.h"
#include "core/readyqobject.h"

#include <QMetaType>
#include <QString>

// The outcome of a web token renewal: Completed with the new token, Failed
// with an error text, Canceled with nothing.
using WebTokenRenewResult = AsyncOperationResult<QString, BasicError>;

Q_DECLARE_METATYPE(WebTokenRenewResult)

// Obtains a new web token; ready while renewals can be made. A renewer that
// stops being ready cancels a renewal under way. GUI thread.
class WebTokenRenewer : public ReadyQObject
{
    Q_OBJECT

public:
    explicit WebTokenRenewer(QObject *parent = nullptr);
    ~WebTokenRenewer() override;

    virtual bool isRenewing() const = 0;
    // True when a renewal was started or is already under way; false when
    // none can be started.
    virtual bool renewToken() = 0;
    // Ends a renewal under way with a Canceled result.
    virtual void cancel() = 0;

signals:
    void renewed(WebTokenRenewResult result);

protected:
    void readyChanged(bool ready) override;
};
