#pragma once

#include <QMargins>
#include <QModelIndex>
#include <QObject>
#include <QPointer>

#include "ui/widgets/completerlink.h"

#include <functional>
#include <memory>

class QAbstractItemModel;
class ExtendedProxyModel;
class ItemView;
class ModelSearchFilter;
class ModelCompoundFilter;
class RowRangeFlatProxyModel;
template<typename Base>
class RangeFetchProxyModel;
template<typename T>
class ModelObject;
class ModelFilterBase;
class AbstractCompleter;

// Decides which row a field completes to without the user choosing one.
class AbstractAutoCompletionDelegate
{
public:
    virtual ~AbstractAutoCompletionDelegate() = default;
    virtual bool autoComplete(int row, ExtendedProxyModel *proxy) const = 0;
};

class AbstractCompleterPrivate
{
public:
    using SourceValidator = std::function<bool(const QAbstractItemModel *)>;

    AbstractCompleterPrivate(ItemView *view, SourceValidator validator);
    virtual ~AbstractCompleterPrivate();

    virtual void showView(const QRect &rect) = 0;
    virtual void hideView() = 0;
    virtual void onActivated(const QModelIndex &sourceIndex);
    virtual void prefixChanged(const QString &prefix);
    virtual void widgetChanged(QWidget *widget, QWidget *previous);
    virtual QModelIndex completedSourceIndex(const QModelIndex &index) const;

    void initialize();
    ModelSearchFilter *searchFilter() const;
    void activate(const QModelIndex &index);
    void notify(const QModelIndex &index, bool automatic);
    void findCompletionIndex(const QString &prefix);
    QModelIndex sourceIndex(const QModelIndex &index) const;

    QPointer<QWidget> widget;                      // Not owned.
    ItemView *view;                                 // Owned by the completer (parentless popups) or the page.
    std::unique_ptr<AbstractAutoCompletionDelegate> autoCompletion;
    RangeFetchProxyModel<RowRangeFlatProxyModel> *rangeProxy = nullptr; // Child of the view.
    ExtendedProxyModel *filterProxy = nullptr;      // Child of the view.
    ModelCompoundFilter *compoundFilter = nullptr;  // Owned by the filter proxy.
    SourceValidator sourceValidator;
    AbstractCompleter *q = nullptr;
};

// Attaches a filtered, sorted list of suggestions from a source model to a
// text field: each edit becomes the search text, and choosing an enabled row
// reports its index in the source model. GUI thread.
class AbstractCompleter : public QObject, public CompleterLink
{
    Q_OBJECT
public:
    ~AbstractCompleter() override;

    QWidget *widget() const;
    void setWidget(QWidget *widget);
    ItemView *view() const;
    QAbstractItemModel *model() const;
    virtual void setModel(QAbstractItemModel *model);
    // Rows must pass every filter added (owned afterwards).
    void addFilter(ModelObject<ModelFilterBase> *filter);
    ModelSearchFilter *searchFilter() const;
    AbstractAutoCompletionDelegate *autoCompletionDelegate() const;
    void setAutoCompletionDelegate(AbstractAutoCompletionDelegate *delegate);
    ExtendedProxyModel *filterProxy() const;

    virtual void setCompletionPrefix(const QString &prefix);
    virtual void reset();

signals:
    void completedIndex(const QModelIndex &index);
    void autoCompletedIndex(const QModelIndex &index);
    void prefixChanged(const QString &prefix);

protected:
    AbstractCompleter(AbstractCompleterPrivate *d, QObject *parent);
    std::unique_ptr<AbstractCompleterPrivate> d_ptr;
};

class PopupCompleterPrivate : public AbstractCompleterPrivate
{
public:
    using AbstractCompleterPrivate::AbstractCompleterPrivate;
    void showView(const QRect &rect) override;
    void hideView() override;
    void widgetChanged(QWidget *widget, QWidget *previous) override;

    bool stretchEnabled = false;
    QMargins padding;
    int preferredWidth = 0;
    bool forwarding = false;
};

// Shows the suggestions in a frameless popup under the field; the field
// keeps the keyboard: Up and Down move through the list, Return chooses,
// Escape closes. GUI thread.
class PopupCompleter : public AbstractCompleter
{
    Q_OBJECT
public:
    PopupCompleter(PopupCompleterPrivate *d, QObject *parent);
    ~PopupCompleter() override;

    int preferredWidth() const;
    void setPreferredWidth(int width);
    bool stretchEnabled() const;
    void setStretchEnabled(bool enabled);
    QMargins padding() const;
    void setPadding(const QMargins &padding);

    bool eventFilter(QObject *object, QEvent *event) override;

private:
    PopupCompleterPrivate *popupPrivate() const { return static_cast<PopupCompleterPrivate *>(d_ptr.get()); }
};

class ExternalViewCompleterPrivate : public AbstractCompleterPrivate
{
public:
    using AbstractCompleterPrivate::AbstractCompleterPrivate;
    void showView(const QRect &) override {}
    void hideView() override {}
    void onActivated(const QModelIndex &sourceIndex) override;
};

// Drives a list the page shows itself. It never installs itself on the
// field: an owner that wants the field's keys installs it as the field's
// event filter. GUI thread.
class ExternalViewCompleter : public AbstractCompleter
{
    Q_OBJECT
public:
    ExternalViewCompleter(ExternalViewCompleterPrivate *d, QObject *parent);
    // Passes every event on.
    bool eventFilter(QObject *object, QEvent *event) override;
};

// An external-view completer whose field's Return, Enter, arrow and page
// keys move through the list and choose from it (where an owner installs it
// as the field's event filter).
class ExternalViewKeyNavigationCompleter : public ExternalViewCompleter
{
    Q_OBJECT
public:
    ExternalViewKeyNavigationCompleter(ExternalViewCompleterPrivate *d, QObject *parent);
    bool eventFilter(QObject *object, QEvent *event) override;
};

class MenuSearchCompleterPrivate : public ExternalViewCompleterPrivate
{
public:
    MenuSearchCompleterPrivate(int column, ItemView *view, SourceValidator validator);
    const int column; // Whose display text is searched.
};

// The completer of a search menu: the typed text narrows the list by one
// column's display text; the field's keys reach the menu (its parent) first.
class MenuSearchCompleter : public ExternalViewKeyNavigationCompleter
{
    Q_OBJECT
public:
    MenuSearchCompleter(MenuSearchCompleterPrivate *d, QObject *parent);
    // The view's current row in the source model; invalid when none.
    virtual QModelIndex currentSourceIndex() const;
    bool eventFilter(QObject *object, QEvent *event) override;
};
