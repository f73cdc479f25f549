#pragma once

#include "models/modeldatachange.h"

#include <QObject>

#include <chrono>
#include <memory>

class ItemModel;
class ItemModelUpdateObjectPrivate;

// Re-announces one fixed change of a model on a timer, so that views repaint
// cells whose text depends on the clock. It runs while it is enabled and
// ready: a positive timeout, a change whose region still meets the model,
// and a ready model. Its parent is the model.
class ItemModelUpdateObject : public QObject
{
    Q_OBJECT

public:
    explicit ItemModelUpdateObject(ItemModel *model);
    ~ItemModelUpdateObject() override;

    bool isEnabled() const;
    void setEnabled(bool enabled);
    ModelDataChange change() const;
    void setChange(const ModelDataChange &change);
    std::chrono::milliseconds timeout() const;
    void setTimeout(std::chrono::milliseconds timeout);

    bool isReady() const;
    bool isActive() const;

protected:
    void timerEvent(QTimerEvent *event) override;

private:
    std::unique_ptr<ItemModelUpdateObjectPrivate> d;
};
