#pragma once

#include <QVariant>
#include <QWidget>

#include <memory>

class QLineEdit;
class QMenu;
class QListView;
class QStandardItemModel;
class QToolButton;
class VariantStringConverter;

class PageSearchBarPrivate;

// The padded row with a search field that takes the free width, followed
// by whatever extra widgets a page inserts. GUI thread.
class PageSearchBar : public QWidget
{
    Q_OBJECT
public:
    explicit PageSearchBar(QWidget *parent = nullptr);
    ~PageSearchBar() override;

    QLineEdit *searchEdit() const;
    // Null, a widget already added and the search field are ignored.
    void addExtraWidget(QWidget *widget);
    // index counts positions of the bar's layout, the search field being 0.
    void insertExtraWidget(int index, QWidget *widget);
    // Takes the widget out of the bar; it is neither deleted nor hidden.
    void removeExtraWidget(QWidget *widget);
    QList<QWidget *> extraWidgets() const;
    // Clears the search text.
    virtual void reset();

private:
    std::unique_ptr<PageSearchBarPrivate> d;
};

class PageSortBarPrivate;

// A "Sort" button whose menu lists the page's sort orders as a single
// choice; the chosen order is the active key, announced by activated() and
// saved and restored as text. GUI thread.
class PageSortBar : public QWidget
{
    Q_OBJECT
public:
    explicit PageSortBar(QWidget *parent = nullptr);
    ~PageSortBar() override;

    int count() const;
    // Refused for an invalid key or a key already present.
    bool insertItem(int index, const QVariant &key, const QString &text);
    bool removeItem(int index);
    bool removeItem(const QVariant &key);
    QVariant activeKey() const;
    bool setActiveItem(int index);
    bool setActiveItem(const QVariant &key);
    VariantStringConverter *itemKeyConverter() const;
    // Owned; null uses the shared default converter.
    void setItemKeyConverter(VariantStringConverter *converter);
    // The text form of the active key, empty when none.
    QString saveActiveTab() const;
    bool restoreActiveTab(const QString &text);

    QToolButton *button() const;
    QListView *view() const;

signals:
    void activated(const QVariant &key);

private:
    std::unique_ptr<PageSortBarPrivate> d;
};
