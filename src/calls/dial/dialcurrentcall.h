#pragma once

#include <QObject>
#include <QPersistentModelIndex>
#include <QPointer>

class QAbstractItemModel;

// The current call of the call model as the dial call panel follows it: an
// inserted outgoing call that is being set up (started, waiting, ringing)
// becomes current, and so does a call whose state turns connected or
// retrieved. Making a call current stores its party number under
// "Calls/recentNumber" in the profile settings, which the panel recalls on
// an empty call. The current call is dropped when its row leaves the model.
// Stands in for the call model's own adapter of the current call until the
// call model has one. GUI thread.
class DialCurrentCall : public QObject
{
    Q_OBJECT

public:
    explicit DialCurrentCall(QObject *parent = nullptr);

    // The call model (not owned); null stops following.
    QAbstractItemModel *model() const { return m_model; }
    void setModel(QAbstractItemModel *model);

    // The index of the current call in column 0, invalid when there is none.
    QModelIndex currentIndex() const { return m_current; }
    // Makes the call of the index current (an invalid index: none).
    void setCurrentIndex(const QModelIndex &index);

signals:
    void currentIndexChanged(const QModelIndex &index);

private:
    void rowsInserted(const QModelIndex &parent, int first, int last);
    void dataChanged(const QModelIndex &topLeft, const QModelIndex &bottomRight);
    void rowsRemoved();

    QPointer<QAbstractItemModel> m_model; // Not owned.
    QPersistentModelIndex m_current;
    bool m_hasCurrent = false; // A call was made current and not dropped since.
    QList<QMetaObject::Connection> m_connections;
};
