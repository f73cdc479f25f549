#pragma once

#include <QLayout>
#include <QList>

// Lays its items left to right at their size hints and wraps to a new line
// when the next item would cross the right edge. GUI thread.
class FlowLayout : public QLayout
{
    Q_OBJECT
public:
    enum ResizeModeFlag {
        NoResize = 0,
        EqualWidth = 1,   // every item at least as wide as the widest
        EqualHeight = 16, // every item at least as tall as the tallest
    };

    explicit FlowLayout(QWidget *parent = nullptr);
    ~FlowLayout() override;

    void setResizeMode(int mode);
    int resizeMode() const { return m_resizeMode; }
    void setFlexibleHeight(bool on);
    void setMinimumItemSize(const QSize &size);
    void insertWidget(int index, QWidget *widget);
    // Moves the item at from so that it stands at to (to counted before the
    // removal; a negative to appends).
    void moveWidget(int from, int to);

    void addItem(QLayoutItem *item) override;
    int count() const override;
    QLayoutItem *itemAt(int index) const override;
    QLayoutItem *takeAt(int index) override;
    Qt::Orientations expandingDirections() const override;
    bool hasHeightForWidth() const override;
    int heightForWidth(int width) const override;
    QSize minimumSize() const override;
    QSize sizeHint() const override;
    void setGeometry(const QRect &rect) override;

private:
    QSize itemSize(QLayoutItem *item, const QSize &common) const;
    QSize commonSize() const;
    int doLayout(const QRect &rect, bool apply) const;

    QList<QLayoutItem *> m_items;
    int m_resizeMode = NoResize;
    bool m_flexibleHeight = true;
    QSize m_minimumItemSize;
};
