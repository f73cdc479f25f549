#pragma once

#include "models/events/itemmodeleventtype.h"
#include "models/modelsharedevent.h"

#include <QObject>

#include <memory>
#include <unordered_set>

class QAbstractItemModel;
class ModelEventListenerPrivate;

// Turns the chosen change signals of a model into one signal carrying a
// typed event. It only relays: nothing is kept between an announcement and
// its completion. Drops its model silently when the model is destroyed.
// GUI thread.
class ModelEventListener : public QObject
{
    Q_OBJECT

public:
    explicit ModelEventListener(QObject *parent = nullptr);
    ~ModelEventListener() override;

    bool isEnabled() const;
    void setEnabled(bool enabled);

    QAbstractItemModel *model() const;
    void setModel(QAbstractItemModel *model);

    std::unordered_set<ModelEventType> listenTypes() const;
    void setListenTypes(const std::unordered_set<ModelEventType> &types);
    void setListenType(ModelEventType type, bool on);

signals:
    void eventTriggered(ModelSharedEvent event);
    void modelChanged();

private:
    friend class ModelEventListenerPrivate;
    void modelEvent(ModelSharedEvent &&event);

    std::unique_ptr<ModelEventListenerPrivate> d;
};
