#pragma once

#include <QFrame>

class QLabel;
class QToolButton;

// One chosen value of a token input: its title, a remove button and a ","
// separator. Plain mode shows the title and the separator (not after the
// last record); editable mode shows the remove button instead. A press
// selects the record (active), a double press asks to edit it (change).
// GUI thread.
class RecordItem : public QFrame
{
    Q_OBJECT
public:
    enum DisplayMode { Plain = 0, Editable = 1 };

    explicit RecordItem(const QString &title, QWidget *parent = nullptr);

    QString title() const;
    DisplayMode displayMode() const { return m_mode; }
    void setFont(const QFont &font);
    void setDisplay(DisplayMode mode, bool isLast, bool force);
    QToolButton *removeButton() const { return m_remove; }

signals:
    void active();
    void change();
    void remove();

protected:
    void mousePressEvent(QMouseEvent *event) override;
    void mouseDoubleClickEvent(QMouseEvent *event) override;

private:
    QLabel *m_title;
    QLabel *m_separator;
    QToolButton *m_remove;
    DisplayMode m_mode = Editable;
};

Q_DECLARE_METATYPE(RecordItem *)
