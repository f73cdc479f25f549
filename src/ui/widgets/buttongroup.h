#pragma once

#include "core/checkmode.h"

#include <QHash>
#include <QList>
#include <QObject>
#include <QVariant>

#include <memory>

class AbstractButton;
class ButtonGroupPrivate;

// Ties buttons together under keys of the caller's choice, enforces how many
// may be checked and reports clicks and check changes by key. Owns nothing;
// member order follows a hash, not the order of adding. GUI thread.
class ButtonGroup : public QObject
{
    Q_OBJECT
public:
    explicit ButtonGroup(QObject *parent = nullptr);
    ButtonGroup(CheckMode mode, QObject *parent = nullptr);
    ~ButtonGroup() override;

    CheckMode checkMode() const;
    void setCheckMode(CheckMode mode);
    unsigned long checkLimit() const;
    void setCheckLimit(unsigned long limit);

    void addButton(const QVariant &key, AbstractButton *button);
    void addButton(AbstractButton *button) { addButton(QVariant(), button); }
    void removeButton(AbstractButton *button);
    AbstractButton *removeButton(const QVariant &key);
    void removeButtons();

    int count() const;
    QList<AbstractButton *> buttons() const;
    QList<QVariant> buttonKeys() const;
    AbstractButton *button(const QVariant &key) const;
    QVariant buttonKey(AbstractButton *button) const;
    bool isChecked(AbstractButton *button) const;
    bool isAnyChecked() const;
    bool isExclusiveChecked(AbstractButton *button) const;
    QList<AbstractButton *> checkedButtons() const;
    QList<QVariant> checkedKeys() const;
    AbstractButton *checkedButton() const;
    QVariant checkedKey() const;

signals:
    void clicked(const QVariant &key, AbstractButton *button, bool checked);
    void toggled(const QVariant &key, AbstractButton *button, bool checked);

private:
    std::unique_ptr<ButtonGroupPrivate> d;
};
