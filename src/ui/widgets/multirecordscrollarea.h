#pragma once

#include "focushintwidget.h"

#include <QPointer>
#include <QScrollArea>

class MultiRecordWidget;
class RecordItem;

// Shows a token input with at most visibleRowCount rows (0: no limit) and
// keeps the current record or the line edit scrolled into view; Tab lands
// in the line edit. The area carries the "focused" style property. GUI
// thread.
class MultiRecordScrollArea : public TabFocusSkipWidget<QScrollArea>
{
    Q_OBJECT
public:
    explicit MultiRecordScrollArea(QWidget *parent = nullptr);
    explicit MultiRecordScrollArea(MultiRecordWidget *widget, QWidget *parent = nullptr);

    MultiRecordWidget *multiRecord() const;
    void setMultiRecord(MultiRecordWidget *widget);
    int visibleRowCount() const { return m_visibleRowCount; }
    void setVisibleRowCount(int count);

    virtual int heightForRowCount(int count) const;
    QSize sizeHint() const override;
    QSize minimumSizeHint() const override;
    bool eventFilter(QObject *watched, QEvent *event) override;

public slots:
    void moveToCurrent();
    void moveTo(QWidget *view);
    void focusChanged(bool focused);
    void currentChanged(RecordItem *item);

private:
    int m_visibleRowCount = 0;
    QPointer<MultiRecordWidget> m_widget;
};
