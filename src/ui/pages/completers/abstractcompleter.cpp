#include "ui/pages/completers/abstractcompleter.h"

#include "models/abstractproxymodel.h"
#include "models/extendedproxymodel.h"
#include "models/flat/rangefetchproxymodel.h"
#include "models/flat/rangeflatproxymodel.h"
#include "models/modelfilter.h"
#include "models/search/modelsearchfilter.h"
#include "ui/itemviews/itemview.h"
#include "ui/itemviews/tableview.h"

#include <QAbstractProxyModel>
#include <QApplication>
#include <QKeyEvent>
#include <QLineEdit>
#include <QScrollBar>
#include <QTimer>

AbstractCompleterPrivate::AbstractCompleterPrivate(ItemView *view, SourceValidator validator)
    : view(view)
    , sourceValidator(std::move(validator))
{
}

AbstractCompleterPrivate::~AbstractCompleterPrivate() = default;

void AbstractCompleterPrivate::initialize()
{
    compoundFilter = new ModelCompoundFilter;
    compoundFilter->setPriority(1);
    compoundFilter->addModelObject(new ModelSearchFilter);
    filterProxy = new ExtendedProxyModel(view);
    filterProxy->setFilter(compoundFilter);
    rangeProxy = new RangeFetchProxyModel<RowRangeFlatProxyModel>(view);
    rangeProxy->setFetchCount(20);
    rangeProxy->setFetchDirection(FetchDirection::Bottom);
    rangeProxy->setSourceModel(filterProxy);
    view->setModel(rangeProxy);
    QObject::connect(filterProxy, &SortFilterProxyModel::filterInvalidated, rangeProxy,
                     &RowRangeFlatProxyModel::setDefaultRange);
    QObject::connect(view, &QAbstractItemView::activated, q, [this](const QModelIndex &index) { activate(index); });
}

ModelSearchFilter *AbstractCompleterPrivate::searchFilter() const
{
    const auto &members = compoundFilter->members();
    return members.isEmpty() ? nullptr : dynamic_cast<ModelSearchFilter *>(members.first());
}

QModelIndex AbstractCompleterPrivate::sourceIndex(const QModelIndex &index) const
{
    QModelIndex current = index;
    while (current.isValid()) {
        if (sourceValidator && sourceValidator(current.model()))
            return current;
        if (const auto *proxy = qobject_cast<const QAbstractProxyModel *>(current.model()))
            current = proxy->mapToSource(current);
        else if (const auto *own = qobject_cast<const AbstractProxyModel *>(current.model()))
            current = own->mapToSource(current);
        else
            return QModelIndex();
    }
    return QModelIndex();
}

QModelIndex AbstractCompleterPrivate::completedSourceIndex(const QModelIndex &index) const
{
    if (!index.isValid() || !(index.flags() & Qt::ItemIsEnabled))
        return QModelIndex();
    return sourceIndex(index);
}

void AbstractCompleterPrivate::activate(const QModelIndex &index)
{
    const QModelIndex source = completedSourceIndex(index);
    if (!source.isValid())
        return;
    hideView();
    onActivated(source);
}

void AbstractCompleterPrivate::onActivated(const QModelIndex &source)
{
    notify(source, false);
}

void AbstractCompleterPrivate::notify(const QModelIndex &index, bool automatic)
{
    if (automatic)
        emit q->autoCompletedIndex(index);
    else
        emit q->completedIndex(index);
}

void AbstractCompleterPrivate::prefixChanged(const QString &prefix)
{
    if (ModelSearchFilter *filter = searchFilter())
        filter->search(prefix);
    view->setProperty("searchText", prefix);
    emit q->prefixChanged(prefix);
}

void AbstractCompleterPrivate::widgetChanged(QWidget *widget, QWidget *previous)
{
    if (previous)
        QObject::disconnect(previous, &QObject::destroyed, q, nullptr);
    if (widget)
        QObject::connect(widget, &QObject::destroyed, q, [this] { this->widget = nullptr; });
}

void AbstractCompleterPrivate::findCompletionIndex(const QString &prefix)
{
    if (!autoCompletion || prefix.isEmpty() || filterProxy->rowCount() == 0)
        return;
    for (int row = 0; row < filterProxy->rowCount(); ++row) {
        const QModelIndex index = filterProxy->index(row, 0);
        if (!index.isValid())
            break;
        if (!autoCompletion->autoComplete(row, filterProxy))
            continue;
        const QModelIndex source = completedSourceIndex(index);
        if (!source.isValid())
            continue;
        if (view->isVisible())
            view->setCurrentIndex(QModelIndex());
        notify(source, true);
        return;
    }
}

AbstractCompleter::AbstractCompleter(AbstractCompleterPrivate *d, QObject *parent)
    : QObject(parent)
    , d_ptr(d)
{
    d_ptr->q = this;
    d_ptr->initialize();
}

AbstractCompleter::~AbstractCompleter() = default;

QWidget *AbstractCompleter::widget() const { return d_ptr->widget; }
ItemView *AbstractCompleter::view() const { return d_ptr->view; }
ExtendedProxyModel *AbstractCompleter::filterProxy() const { return d_ptr->filterProxy; }
ModelSearchFilter *AbstractCompleter::searchFilter() const { return d_ptr->searchFilter(); }

void AbstractCompleter::setWidget(QWidget *widget)
{
    QWidget *previous = d_ptr->widget;
    if (widget == previous)
        return;
    d_ptr->widget = widget;
    d_ptr->widgetChanged(widget, previous);
    d_ptr->hideView();
}

QAbstractItemModel *AbstractCompleter::model() const
{
    return d_ptr->filterProxy->sourceModel();
}

void AbstractCompleter::setModel(QAbstractItemModel *model)
{
    d_ptr->filterProxy->setSourceModel(model);
}

void AbstractCompleter::addFilter(ModelObject<ModelFilterBase> *filter)
{
    if (filter)
        d_ptr->compoundFilter->addModelObject(filter);
}

AbstractAutoCompletionDelegate *AbstractCompleter::autoCompletionDelegate() const
{
    return d_ptr->autoCompletion.get();
}

void AbstractCompleter::setAutoCompletionDelegate(AbstractAutoCompletionDelegate *delegate)
{
    d_ptr->autoCompletion.reset(delegate);
}

void AbstractCompleter::setCompletionPrefix(const QString &prefix)
{
    if (!d_ptr->widget)
        return;
    d_ptr->prefixChanged(prefix);
    if (d_ptr->filterProxy->rowCount() > 0) {
        QTimer::singleShot(0, this, [this] {
            if (d_ptr->widget)
                d_ptr->showView(d_ptr->widget->rect());
        });
    } else {
        d_ptr->hideView();
    }
    if (d_ptr->autoCompletion)
        QTimer::singleShot(0, this, [this, prefix] { d_ptr->findCompletionIndex(prefix); });
}

void AbstractCompleter::reset()
{
    d_ptr->view->scrollToTop();
    d_ptr->rangeProxy->setDefaultRange();
}

// Popup

void PopupCompleterPrivate::showView(const QRect &rect)
{
    if (!widget)
        return;
    const QPoint below = widget->mapToGlobal(QPoint(rect.left(), rect.bottom() + 1));
    int width = view->sizeHint().width();
    if (stretchEnabled)
        width = rect.width();
    if (preferredWidth > 0)
        width = preferredWidth;
    QRect area(below, QSize(width, view->sizeHint().height()));
    area = area.marginsRemoved(padding);
    view->setGeometry(area);
    if (!view->isVisible())
        view->show();
}

void PopupCompleterPrivate::hideView()
{
    view->hide();
}

void PopupCompleterPrivate::widgetChanged(QWidget *widget, QWidget *previous)
{
    AbstractCompleterPrivate::widgetChanged(widget, previous);
    if (previous) {
        previous->removeEventFilter(q);
        if (auto *edit = qobject_cast<QLineEdit *>(previous))
            QObject::disconnect(edit, &QLineEdit::textEdited, q, nullptr);
        view->setFocusProxy(nullptr);
    }
    if (widget) {
        widget->installEventFilter(q);
        view->setFocusProxy(widget);
        // Each edit of a text field becomes the search text.
        if (auto *edit = qobject_cast<QLineEdit *>(widget))
            QObject::connect(edit, &QLineEdit::textEdited, q, &AbstractCompleter::setCompletionPrefix);
    }
}

PopupCompleter::PopupCompleter(PopupCompleterPrivate *d, QObject *parent)
    : AbstractCompleter(d, parent)
{
    ItemView *view = d->view;
    view->setPreferredVisibleRowCount(8);
    view->setSizePolicy(QSizePolicy::Ignored, QSizePolicy::Fixed);
    view->setSizeAdjustPolicy(QAbstractScrollArea::AdjustToContents);
    view->setParent(nullptr, Qt::Popup | Qt::FramelessWindowHint);
    view->setFocusPolicy(Qt::NoFocus);
    view->installEventFilter(this);
    view->hide();
}

PopupCompleter::~PopupCompleter()
{
    setWidget(nullptr);
    d_ptr->view->deleteLater();
}

int PopupCompleter::preferredWidth() const { return popupPrivate()->preferredWidth; }
void PopupCompleter::setPreferredWidth(int width) { popupPrivate()->preferredWidth = width; }
bool PopupCompleter::stretchEnabled() const { return popupPrivate()->stretchEnabled; }
void PopupCompleter::setStretchEnabled(bool enabled) { popupPrivate()->stretchEnabled = enabled; }
QMargins PopupCompleter::padding() const { return popupPrivate()->padding; }
void PopupCompleter::setPadding(const QMargins &padding) { popupPrivate()->padding = padding; }

namespace {

// Moves the current row of a list one step, wrapping at neither end.
void step(QAbstractItemView *view, int delta)
{
    QAbstractItemModel *model = view->model();
    if (!model || model->rowCount() == 0)
        return;
    const int current = view->currentIndex().isValid() ? view->currentIndex().row() : (delta > 0 ? -1 : model->rowCount());
    const int row = qBound(0, current + delta, model->rowCount() - 1);
    view->setCurrentIndex(model->index(row, 0));
}

} // namespace

bool PopupCompleter::eventFilter(QObject *object, QEvent *event)
{
    PopupCompleterPrivate *d = popupPrivate();
    ItemView *view = d->view;
    const bool fromView = object == view;
    const bool fromWidget = object == d->widget;
    if ((!fromView && !fromWidget) || event->type() != QEvent::KeyPress || d->forwarding)
        return AbstractCompleter::eventFilter(object, event);
    auto *key = static_cast<QKeyEvent *>(event);
    if (!view->isVisible())
        return false;
    switch (key->key()) {
    case Qt::Key_Down:
        step(view, 1);
        return true;
    case Qt::Key_Up:
        step(view, -1);
        return true;
    case Qt::Key_Return:
    case Qt::Key_Enter:
        if (view->currentIndex().isValid()) {
            d->activate(view->currentIndex());
            return true;
        }
        return false;
    case Qt::Key_Escape:
        d->hideView();
        return true;
    default:
        break;
    }
    if (fromView && d->widget) {
        // Typing while the popup has the keyboard goes on into the field.
        d->forwarding = true;
        QApplication::sendEvent(d->widget, event);
        d->forwarding = false;
        return true;
    }
    return false;
}

// External view

void ExternalViewCompleterPrivate::onActivated(const QModelIndex &source)
{
    AbstractCompleterPrivate::onActivated(source);
    ModelSearchFilter *filter = searchFilter();
    const bool searched = filter && !filter->searchText().isEmpty();
    q->setCompletionPrefix(QString());
    // After a search the list starts again at its first row.
    QItemSelectionModel *selection = view->selectionModel();
    if (searched && selection && selection->currentIndex().isValid() && view->model())
        selection->setCurrentIndex(view->model()->index(0, 0), QItemSelectionModel::SelectCurrent);
}

ExternalViewCompleter::ExternalViewCompleter(ExternalViewCompleterPrivate *d, QObject *parent)
    : AbstractCompleter(d, parent)
{
    d->view->setFocusPolicy(Qt::StrongFocus);
    if (auto *table = qobject_cast<TableView *>(static_cast<QObject *>(d->view)))
        connect(table, &TableView::spacePressed, this, [d](const QModelIndex &index) { d->activate(index); });
}

bool ExternalViewCompleter::eventFilter(QObject *, QEvent *)
{
    return false;
}

ExternalViewKeyNavigationCompleter::ExternalViewKeyNavigationCompleter(ExternalViewCompleterPrivate *d,
                                                                       QObject *parent)
    : ExternalViewCompleter(d, parent)
{
}

bool ExternalViewKeyNavigationCompleter::eventFilter(QObject *object, QEvent *event)
{
    if (object == d_ptr->widget && event->type() == QEvent::KeyPress && d_ptr->view) {
        switch (static_cast<QKeyEvent *>(event)->key()) {
        case Qt::Key_Return:
        case Qt::Key_Enter:
        case Qt::Key_Up:
        case Qt::Key_Down:
        case Qt::Key_PageUp:
        case Qt::Key_PageDown:
            QApplication::sendEvent(d_ptr->view, event);
            return true;
        default:
            break;
        }
    }
    return ExternalViewCompleter::eventFilter(object, event);
}

MenuSearchCompleterPrivate::MenuSearchCompleterPrivate(int column, ItemView *view, SourceValidator validator)
    : ExternalViewCompleterPrivate(view, std::move(validator))
    , column(column)
{
}

MenuSearchCompleter::MenuSearchCompleter(MenuSearchCompleterPrivate *d, QObject *parent)
    : ExternalViewKeyNavigationCompleter(d, parent)
{
    if (ModelSearchFilter *search = searchFilter())
        search->setNameObjectData({ModelCommonObjectData(d->column, Qt::DisplayRole, Qt::CaseInsensitive)});
}

QModelIndex MenuSearchCompleter::currentSourceIndex() const
{
    const QModelIndex current = d_ptr->view ? d_ptr->view->currentIndex() : QModelIndex();
    return current.isValid() ? d_ptr->sourceIndex(current) : QModelIndex();
}

bool MenuSearchCompleter::eventFilter(QObject *object, QEvent *event)
{
    if (object == d_ptr->widget && event->type() == QEvent::KeyPress && parent())
        QApplication::sendEvent(parent(), event);
    return ExternalViewKeyNavigationCompleter::eventFilter(object, event);
}
