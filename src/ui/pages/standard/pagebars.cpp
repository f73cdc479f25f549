#include "ui/pages/standard/pagebars.h"

#include "core/variantstringconverter.h"
#include "ui/core/handlers/objectnametools.h"
#include "ui/core/uiintegration.h"

#include <QBoxLayout>
#include <QLineEdit>
#include <QListView>
#include <QMenu>
#include <QStandardItemModel>
#include <QToolButton>
#include <QWidgetAction>

namespace {
constexpr int cKeyRole = Qt::UserRole;
}

class PageSearchBarPrivate
{
public:
    QLineEdit *searchEdit = nullptr; // Child.
    QList<QWidget *> extraWidgets;   // Not owned.
    QBoxLayout *layout = nullptr;
};

PageSearchBar::PageSearchBar(QWidget *parent)
    : QWidget(parent)
    , d(std::make_unique<PageSearchBarPrivate>())
{
    d->searchEdit = new QLineEdit(this);
    d->searchEdit->setObjectName(QStringLiteral("SearchEdit"));
    d->searchEdit->setPlaceholderText(tr("Search"));
    d->searchEdit->setClearButtonEnabled(true);
    d->layout = new QBoxLayout(QBoxLayout::LeftToRight, this);
    d->layout->setSpacing(8);
    d->layout->setContentsMargins(16, 6, 16, 6);
    d->layout->addWidget(d->searchEdit, 1);
}

PageSearchBar::~PageSearchBar() = default;

QLineEdit *PageSearchBar::searchEdit() const
{
    return d->searchEdit;
}

void PageSearchBar::addExtraWidget(QWidget *widget)
{
    insertExtraWidget(d->extraWidgets.size() + 1, widget);
}

void PageSearchBar::insertExtraWidget(int index, QWidget *widget)
{
    if (!widget || widget == d->searchEdit || d->extraWidgets.contains(widget))
        return;
    const int position = qBound(1, index, d->extraWidgets.size() + 1);
    d->extraWidgets.insert(position - 1, widget);
    d->layout->insertWidget(position, widget, 0);
}

void PageSearchBar::removeExtraWidget(QWidget *widget)
{
    if (!d->extraWidgets.removeOne(widget))
        return;
    d->layout->removeWidget(widget);
}

QList<QWidget *> PageSearchBar::extraWidgets() const
{
    return d->extraWidgets;
}

void PageSearchBar::reset()
{
    d->searchEdit->clear();
}

class PageSortBarPrivate
{
public:
    int rowOf(const QVariant &key) const
    {
        for (int row = 0; row < model->rowCount(); ++row) {
            if (model->item(row)->data(cKeyRole) == key)
                return row;
        }
        return -1;
    }
    const VariantStringConverter *converter() const
    {
        return itemConverter ? itemConverter.get() : VariantStringConverter::shared();
    }
    void check(int row)
    {
        for (int i = 0; i < model->rowCount(); ++i)
            model->item(i)->setCheckState(i == row ? Qt::Checked : Qt::Unchecked);
        const QVariant key = model->item(row)->data(cKeyRole);
        if (key == activeKey)
            return;
        activeKey = key;
        emit q->activated(activeKey);
    }

    QVariant activeKey;
    std::unique_ptr<VariantStringConverter> itemConverter;
    QStandardItemModel *model = nullptr; // Child of the bar.
    QListView *view = nullptr;           // Inside the menu.
    QMenu *menu = nullptr;               // Child of the button.
    QToolButton *button = nullptr;       // Child.
    PageSortBar *q = nullptr;
};

PageSortBar::PageSortBar(QWidget *parent)
    : QWidget(parent)
    , d(std::make_unique<PageSortBarPrivate>())
{
    d->q = this;
    d->model = new QStandardItemModel(0, 1, this);
    d->button = new QToolButton(this);
    d->button->setObjectName(QStringLiteral("Sort"));
    d->button->setText(tr("Sort"));
    d->button->setIcon(UiIntegration::instance().icon(QStringLiteral(":/UIStyle/expand_arrow.svg")));
    d->button->setIconSize(QSize(14, 14));
    d->button->setToolButtonStyle(Qt::ToolButtonTextBesideIcon);
    d->button->setLayoutDirection(Qt::RightToLeft);
    d->button->setPopupMode(QToolButton::InstantPopup);
    d->button->setAutoRaise(true);

    d->menu = new QMenu(d->button);
    d->view = new QListView;
    d->view->setModel(d->model);
    d->view->setMinimumWidth(240);
    d->view->setSizeAdjustPolicy(QAbstractScrollArea::AdjustToContents);
    d->view->setSizePolicy(QSizePolicy::Preferred, QSizePolicy::Fixed);
    d->view->setEditTriggers(QAbstractItemView::NoEditTriggers);
    auto *action = new QWidgetAction(d->menu);
    action->setDefaultWidget(d->view);
    d->menu->addAction(action);
    d->button->setMenu(d->menu);

    auto *layout = new QBoxLayout(QBoxLayout::LeftToRight, this);
    layout->setSpacing(0);
    layout->setContentsMargins(16, 0, 16, 0);
    layout->addWidget(d->button, 0);
    layout->addStretch(1);

    // Choosing a row makes it the one checked order and closes the menu.
    connect(d->view, &QAbstractItemView::activated, this, [this](const QModelIndex &index) {
        setActiveItem(index.row());
        d->menu->hide();
    });
    connect(d->view, &QAbstractItemView::clicked, this, [this](const QModelIndex &index) {
        setActiveItem(index.row());
        d->menu->hide();
    });
    connect(d->menu, &QMenu::aboutToHide, this, [this] { d->view->setCurrentIndex(QModelIndex()); });
}

PageSortBar::~PageSortBar() = default;

int PageSortBar::count() const
{
    return d->model->rowCount();
}

bool PageSortBar::insertItem(int index, const QVariant &key, const QString &text)
{
    if (!key.isValid() || d->rowOf(key) >= 0)
        return false;
    auto *item = new QStandardItem(text);
    item->setData(key, cKeyRole);
    item->setCheckState(Qt::Unchecked);
    item->setFlags(Qt::ItemIsEnabled | Qt::ItemIsSelectable);
    d->model->insertRow(qBound(0, index, count()), item);
    return true;
}

bool PageSortBar::removeItem(int index)
{
    if (index < 0 || index >= count())
        return false;
    if (count() == 1 && d->activeKey.isValid()) {
        d->activeKey = QVariant();
        emit activated(d->activeKey);
    }
    d->model->removeRow(index);
    return true;
}

bool PageSortBar::removeItem(const QVariant &key)
{
    const int row = d->rowOf(key);
    return row >= 0 && removeItem(row);
}

QVariant PageSortBar::activeKey() const
{
    return d->activeKey;
}

bool PageSortBar::setActiveItem(int index)
{
    if (index < 0 || index >= count())
        return false;
    d->check(index);
    return true;
}

bool PageSortBar::setActiveItem(const QVariant &key)
{
    const int row = d->rowOf(key);
    return row >= 0 && setActiveItem(row);
}

VariantStringConverter *PageSortBar::itemKeyConverter() const
{
    return d->itemConverter.get();
}

void PageSortBar::setItemKeyConverter(VariantStringConverter *converter)
{
    d->itemConverter.reset(converter);
}

QString PageSortBar::saveActiveTab() const
{
    return d->activeKey.isValid() ? d->converter()->toString(d->activeKey) : QString();
}

bool PageSortBar::restoreActiveTab(const QString &text)
{
    if (text.isEmpty() || count() == 0)
        return false;
    return setActiveItem(d->converter()->fromString(text));
}

QToolButton *PageSortBar::button() const
{
    return d->button;
}

QListView *PageSortBar::view() const
{
    return d->view;
}
