#pragma once

// Small fixtures shared by the model tests: a table built from texts, and a
// log of every change signal of a model in the order of emission.

#include <QAbstractItemModel>
#include <QObject>
#include <QStandardItemModel>
#include <QStringList>

namespace ModelTest {

// A table of one row per text; each cell holds "<text>:<column>" in the
// display role and the text itself in Qt::UserRole.
inline QStandardItemModel *makeTable(const QStringList &texts, int columns = 1,
                                     QObject *parent = nullptr)
{
    auto *model = new QStandardItemModel(texts.size(), columns, parent);
    for (int row = 0; row < texts.size(); ++row) {
        for (int column = 0; column < columns; ++column) {
            auto *item = new QStandardItem(columns == 1 ? texts.at(row)
                                                        : texts.at(row) + ':' + QString::number(column));
            item->setData(texts.at(row), Qt::UserRole);
            model->setItem(row, column, item);
        }
    }
    return model;
}

inline QString rc(const QModelIndex &index)
{
    return index.isValid() ? QStringLiteral("%1,%2").arg(index.row()).arg(index.column())
                           : QStringLiteral("-");
}

// Records every change signal as a short text, e.g. "removing 7-7",
// "changed 2,1-3,1", so that tests can check the order across signals.
class SignalLog : public QObject
{
public:
    explicit SignalLog(const QAbstractItemModel *model)
    {
        using M = QAbstractItemModel;
        connect(model, &M::rowsAboutToBeInserted, this, [this](const QModelIndex &, int f, int l) {
            add(QStringLiteral("inserting %1-%2").arg(f).arg(l));
        });
        connect(model, &M::rowsInserted, this, [this](const QModelIndex &, int f, int l) {
            add(QStringLiteral("inserted %1-%2").arg(f).arg(l));
        });
        connect(model, &M::rowsAboutToBeRemoved, this, [this](const QModelIndex &, int f, int l) {
            add(QStringLiteral("removing %1-%2").arg(f).arg(l));
        });
        connect(model, &M::rowsRemoved, this, [this](const QModelIndex &, int f, int l) {
            add(QStringLiteral("removed %1-%2").arg(f).arg(l));
        });
        connect(model, &M::rowsAboutToBeMoved, this,
                [this](const QModelIndex &, int f, int l, const QModelIndex &, int d) {
                    add(QStringLiteral("moving %1-%2>%3").arg(f).arg(l).arg(d));
                });
        connect(model, &M::rowsMoved, this,
                [this](const QModelIndex &, int f, int l, const QModelIndex &, int d) {
                    add(QStringLiteral("moved %1-%2>%3").arg(f).arg(l).arg(d));
                });
        connect(model, &M::dataChanged, this,
                [this](const QModelIndex &tl, const QModelIndex &br, const QVector<int> &roles) {
                    add(QStringLiteral("changed %1-%2%3").arg(rc(tl), rc(br), rolesText(roles)));
                });
        connect(model, &M::modelAboutToBeReset, this, [this] { add(QStringLiteral("resetting")); });
        connect(model, &M::modelReset, this, [this] { add(QStringLiteral("reset")); });
        connect(model, &M::layoutAboutToBeChanged, this, [this] { add(QStringLiteral("layouting")); });
        connect(model, &M::layoutChanged, this, [this] { add(QStringLiteral("layouted")); });
    }

    void add(const QString &entry) { entries.append(entry); }
    QStringList take()
    {
        const QStringList result = entries;
        entries.clear();
        return result;
    }

    static QString rolesText(const QVector<int> &roles)
    {
        if (roles.isEmpty())
            return {};
        QStringList texts;
        for (int role : roles)
            texts.append(QString::number(role));
        return QStringLiteral(" [%1]").arg(texts.join(','));
    }

    QStringList entries;
};

} // namespace ModelTest
