#pragma once

#include <QPointer>
#include <QWidget>

class DialLineEdit;
class QAbstractItemModel;
class QStackedWidget;
class TextLabel;

// The number block of the dial call panel. In EditMode it is an editable
// number entry that names a known number as it is typed; in CallMode it
// shows the call's number, the party's name and a state line, all set by the
// owner. GUI thread.
class DialPhoneNumberField : public QWidget
{
    Q_OBJECT

public:
    enum Mode {
        EditMode = 0,
        CallMode = 1,
    };
    Q_ENUM(Mode)

    explicit DialPhoneNumberField(QWidget *parent = nullptr);

    Mode mode() const { return m_mode; }
    void setMode(Mode mode);

    // The typed number; empty in CallMode.
    QString number() const;
    // The number label in CallMode, else the line edit.
    void setNumber(const QString &number);
    QString name() const;
    void setName(const QString &name);
    QString description() const;
    void setDescription(const QString &description);
    // Inserts at the cursor, replacing a selection.
    void insertText(const QString &text);
    void reset();

    // The contact model of the name look-up; kept only when it offers the
    // contact look-up, otherwise null. Not owned.
    QAbstractItemModel *model() const { return m_model; }
    void setModel(QAbstractItemModel *model);

    DialLineEdit *lineEdit() const { return m_lineEdit; }

signals:
    void returnPressed();
    // For owners; the field does not emit it.
    void activeTriggered();

private:
    void lookUpName(const QString &text);

    Mode m_mode = EditMode;
    QPointer<QAbstractItemModel> m_model; // Not owned.
    DialLineEdit *m_lineEdit;             // Child.
    TextLabel *m_numberLabel;             // Child.
    QStackedWidget *m_numberStack;        // Child.
    TextLabel *m_nameLabel;               // Child.
    TextLabel *m_descriptionLabel;        // Child.
};
