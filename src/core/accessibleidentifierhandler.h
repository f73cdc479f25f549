#pragma once

#include <QObject>
#include <QSet>
#include <QString>

using QStringSet = QSet<QString>;

// Publishes a set of identifiers (for example the video streams of a group
// conference the user may watch) and an enabled flag. GUI thread.
class AccessibleIdentifierHandler : public QObject
{
    Q_OBJECT

public:
    explicit AccessibleIdentifierHandler(QObject *parent = nullptr);
    ~AccessibleIdentifierHandler() override;

    virtual QStringSet identifiers() const = 0;

    bool isEnabled() const { return m_enabled; }
    void setEnabled(bool enabled);

signals:
    void enabledChanged(bool enabled, QPrivateSignal);
    void identifiersChanged(QStringSet identifiers, QPrivateSignal);

protected:
    void emitIdentifiersChanged(const QStringSet &identifiers);

private:
    bool m_enabled = true;
};

// A handler that stores its set.
class AccessibleIdentifierCommonCoreHandler : public AccessibleIdentifierHandler
{
    Q_OBJECT

public:
    explicit AccessibleIdentifierCommonCoreHandler(QObject *parent = nullptr);

    QStringSet identifiers() const override;
    // Each signals only on a real change of the stored set.
    void setIdentifiers(const QStringSet &identifiers);
    void addIdentifiers(const QStringSet &identifiers);
    void removeIdentifiers(const QStringSet &identifiers);

private:
    QStringSet m_identifiers;
};

// A stored set computed by getIdentifiers() whenever an input changes.
class AccessibleIdentifierCommonHandler : public AccessibleIdentifierCommonCoreHandler
{
    Q_OBJECT

public:
    explicit AccessibleIdentifierCommonHandler(QObject *parent = nullptr);

    virtual QStringSet getIdentifiers() const = 0;
};

// A set that its owner fills.
class AccessibleIdentifierSimpleHandler : public AccessibleIdentifierCommonCoreHandler
{
    Q_OBJECT

public:
    explicit AccessibleIdentifierSimpleHandler(QObject *parent = nullptr);
};
