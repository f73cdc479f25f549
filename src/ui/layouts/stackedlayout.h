#pragma once

#include <QHash>
#include <QLayout>
#include <QStackedLayout>

#include <memory>

class QLayoutItemFactory;
class StackedLayoutPrivate;

// A stacked layout whose size hints come from a chosen set of its widgets
// (the current one, the visible ones or all), that takes an alignment for a
// new item and makes its items through an item factory when one is set. It
// lays out its own items (Qt's stacked layout offers no item hook). GUI
// thread.
class StackedLayout : public QLayout
{
    Q_OBJECT
public:
    enum SizeAdjustPolicy {
        AdjustToCurrentWidget = 0,
        AdjustToVisibleWidgets = 1,
        AdjustToAllWidgets = 2,
    };

    explicit StackedLayout(QWidget *parent = nullptr);
    ~StackedLayout() override;

    SizeAdjustPolicy sizeAdjustPolicy() const;
    void setSizeAdjustPolicy(SizeAdjustPolicy policy);
    QStackedLayout::StackingMode stackingMode() const;
    void setStackingMode(QStackedLayout::StackingMode mode);
    QLayoutItemFactory *itemFactory() const;
    void setItemFactory(QLayoutItemFactory *factory); // Not owned.

    int addWidget(QWidget *widget);
    int insertWidget(int index, QWidget *widget, Qt::Alignment alignment = {});
    int currentIndex() const;
    void setCurrentIndex(int index);
    QWidget *currentWidget() const;
    void setCurrentWidget(QWidget *widget);
    QWidget *widget(int index) const;

    void addItem(QLayoutItem *item) override;
    int count() const override;
    QLayoutItem *itemAt(int index) const override;
    QLayoutItem *takeAt(int index) override;
    void invalidate() override;
    QSize minimumSize() const override;
    QSize maximumSize() const override;
    QSize sizeHint() const override;
    void setGeometry(const QRect &rect) override;
    bool hasHeightForWidth() const override;
    int heightForWidth(int width) const override;

signals:
    void currentChanged(int index);

private:
    std::unique_ptr<StackedLayoutPrivate> d;
};
