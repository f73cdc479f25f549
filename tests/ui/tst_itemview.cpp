#include "support/testmain.h"

#include "ui/itemviews/itemview.h"
#include "ui/itemviews/itemviewdropoverlap.h"
#include "ui/itemviews/itemviewitem.h"
#include "ui/itemviews/itemviewitemwidget.h"
#include "ui/widgets/textlabel.h"

#include <QAbstractItemModelTester>
#include <QHeaderView>
#include <QLineEdit>
#include <QMimeData>
#include <QScrollBar>
#include <QStandardItemModel>
#include <QVBoxLayout>

namespace {

QStandardItemModel *makeModel(int rows, QObject *parent, int columns = 1)
{
    auto *model = new QStandardItemModel(rows, columns, parent);
    for (int row = 0; row < rows; ++row)
        for (int column = 0; column < columns; ++column)
            model->setItem(row, column, new QStandardItem(QStringLiteral("row %1/%2").arg(row).arg(column)));
    return model;
}

// A model that records drops and accepts them only on drop-enabled rows.
class DropModel : public QStandardItemModel
{
public:
    using QStandardItemModel::QStandardItemModel;

    QStringList mimeTypes() const override { return {QStringLiteral("text/plain")}; }
    Qt::DropActions supportedDropActions() const override { return Qt::CopyAction; }
    bool dropMimeData(const QMimeData *data, Qt::DropAction, int row, int, const QModelIndex &parent) override
    {
        dropped.append(qMakePair(parent.isValid() ? parent.row() : row, data->text()));
        return true;
    }
    bool canDropMimeData(const QMimeData *data, Qt::DropAction, int, int, const QModelIndex &) const override
    {
        return data->hasText();
    }

    QList<QPair<int, QString>> dropped;
};

// A painted look for the one row that holds its state.
class StateWidgetItem : public ItemViewComplexWidgetItem
{
public:
    using ItemViewComplexWidgetItem::ItemViewComplexWidgetItem;
    bool currentItemIndex(const QModelIndex &index) const override
    {
        return ItemViewItem::currentItemIndex(index);
    }
};

// Normal rows painted by one hidden widget, a live widget over the hovered
// row and a painted selected look.
class TestView : public ItemView
{
public:
    class Private : public ItemViewPrivate
    {
    public:
        Private()
            : ItemViewPrivate(0)
        {
        }
        ItemViewItemInterface *createItem() override
        {
            auto *item = new ItemViewCommonItem;
            const QAbstractItemView *v = view();
            selected = new StateWidgetItem(ItemViewItemInterface::SelectedState,
                                           new ItemViewNamedItemWidget(new ItemViewNamedItemWidgetData, v));
            hover = new ItemViewUniqueWidgetItem(ItemViewItemInterface::HoverState,
                                                 new ItemViewNamedItemWidget(new ItemViewNamedItemWidgetData, v));
            normal = new ItemViewComplexWidgetItem(ItemViewItemInterface::NormalState,
                                                   new ItemViewNamedItemWidget(new ItemViewNamedItemWidgetData, v));
            item->insertItem(ItemViewItemInterface::SelectedState, selected);
            item->insertItem(ItemViewItemInterface::HoverState, hover);
            item->insertItem(ItemViewItemInterface::NormalState, normal);
            return item;
        }

        ItemViewWidgetItem *selected = nullptr;
        ItemViewWidgetItem *hover = nullptr;
        ItemViewWidgetItem *normal = nullptr;
    };

    explicit TestView(QWidget *parent = nullptr)
        : ItemView(new Private, parent)
    {
    }

    Private *p() const { return static_cast<Private *>(itemViewPrivate()); }
    ItemViewItemInterface *item() const { return itemDelegate()->item(); }
    QWidget *overlap() const { return dropOverlap(); }
};

class HoverOnlyItem : public ItemViewUniqueWidgetItem
{
public:
    using ItemViewUniqueWidgetItem::ItemViewUniqueWidgetItem;
};

} // namespace

class TestItemView : public QObject
{
    Q_OBJECT

private slots:
    void keySignals_data();
    void keySignals();
    void tabIntoEmptyViewPassesFocusOn();
    void tabSelectsFirstEnabledRow();
    void preferredAndMinimumRowCounts();
    void listShowsOneColumn();
    void updatableColumnsRepaintVisibleColumn();
    void commonItemOrdersByPriority();
    void hoverSavedUnderSelectionAndRestored();
    void hoverFollowsMouseAndLiveWidget();
    void rowsChangeWhileShown();
    void rowsArePainted();
    void dropsOnRowAndView();
    void overlapFollowsViewport();
    void avatarRowDescriptionLine();
    void rowWidgetWithoutViewHasNoParent();
};

void TestItemView::keySignals_data()
{
    QTest::addColumn<int>("key");
    QTest::addColumn<bool>("spaceEnabled");
    QTest::addColumn<bool>("autoRepeat");
    QTest::addColumn<int>("returns");
    QTest::addColumn<int>("spaces");
    QTest::newRow("return") << int(Qt::Key_Return) << false << false << 1 << 0;
    QTest::newRow("enter") << int(Qt::Key_Enter) << false << false << 1 << 0;
    QTest::newRow("auto-repeated return") << int(Qt::Key_Return) << false << true << 0 << 0;
    QTest::newRow("space off") << int(Qt::Key_Space) << false << false << 0 << 0;
    QTest::newRow("space on") << int(Qt::Key_Space) << true << false << 0 << 1;
}

void TestItemView::keySignals()
{
    QFETCH(int, key);
    QFETCH(bool, spaceEnabled);
    QFETCH(bool, autoRepeat);
    QFETCH(int, returns);
    QFETCH(int, spaces);
    TestView view;
    QStandardItemModel *model = makeModel(3, &view);
    QAbstractItemModelTester tester(model);
    view.setModel(model);
    view.setSpacePressEnabled(spaceEnabled);
    view.show();
    view.activateWindow();
    view.setFocus();
    QVERIFY(QTest::qWaitForWindowActive(&view));
    view.setCurrentIndex(model->index(1, 0));
    QSignalSpy returnSpy(&view, &TableView::returnPressed);
    QSignalSpy spaceSpy(&view, &TableView::spacePressed);
    QKeyEvent press(QEvent::KeyPress, key, Qt::NoModifier, QString(), autoRepeat);
    QApplication::sendEvent(&view, &press);
    QCOMPARE(returnSpy.count(), returns);
    QCOMPARE(spaceSpy.count(), spaces);
    if (spaces)
        QCOMPARE(spaceSpy.first().first().toModelIndex(), model->index(1, 0));
}

void TestItemView::tabIntoEmptyViewPassesFocusOn()
{
    QWidget window;
    auto *layout = new QVBoxLayout(&window);
    auto *before = new QLineEdit(&window);
    auto *view = new TestView(&window);
    auto *after = new QLineEdit(&window);
    layout->addWidget(before);
    layout->addWidget(view);
    layout->addWidget(after);
    view->setModel(makeModel(0, view));
    window.show();
    window.activateWindow();
    QVERIFY(QTest::qWaitForWindowActive(&window));
    before->setFocus();
    QTest::keyClick(before, Qt::Key_Tab);
    QTRY_VERIFY(after->hasFocus());
    QVERIFY(!view->hasFocus());
}

void TestItemView::tabSelectsFirstEnabledRow()
{
    QWidget window;
    auto *layout = new QVBoxLayout(&window);
    auto *before = new QLineEdit(&window);
    auto *view = new TestView(&window);
    layout->addWidget(before);
    layout->addWidget(view);
    QStandardItemModel *model = makeModel(3, view);
    model->item(0)->setEnabled(false);
    view->setModel(model);
    window.show();
    window.activateWindow();
    QVERIFY(QTest::qWaitForWindowActive(&window));
    before->setFocus();
    QTest::keyClick(before, Qt::Key_Tab);
    QTRY_VERIFY(view->hasFocus());
    QCOMPARE(view->currentIndex(), model->index(1, 0));
    QCOMPARE(view->selectedIndex(), model->index(1, 0));
}

void TestItemView::preferredAndMinimumRowCounts()
{
    TableView view;
    QStandardItemModel *model = makeModel(10, &view);
    view.setModel(model);
    view.horizontalHeader()->hide();
    view.verticalHeader()->hide();
    view.setMinimumRowHeight(10);
    view.setDefaultRowHeight(20);
    for (int row = 0; row < 10; ++row)
        view.setRowHeight(row, 20);
    const int full = view.viewportSizeHint().height();
    view.setPreferredVisibleRowCount(3);
    QCOMPARE(view.viewportSizeHint().height(), full - 140);
    view.setPreferredVisibleRowCount(10);
    QCOMPARE(view.viewportSizeHint().height(), full);

    // Two visible rows of 20, defaults clamped into 25..40.
    TableView small;
    QStandardItemModel *two = makeModel(2, &small);
    small.setModel(two);
    small.horizontalHeader()->hide();
    small.verticalHeader()->hide();
    small.verticalHeader()->setMinimumSectionSize(10);
    small.setRowHeight(0, 20);
    small.setRowHeight(1, 20);
    small.verticalHeader()->setDefaultSectionSize(30);
    small.verticalHeader()->setMinimumSectionSize(25);
    small.verticalHeader()->setMaximumSectionSize(40);
    small.setRowHeight(0, 20);
    small.setRowHeight(1, 20);
    small.setMinimumVisibleRowCount(5);
    QCOMPARE(small.minimumViewportSizeHint().height(),
             small.verticalHeader()->length() + 3 * 30);

    view.setFixedRowHeight(30);
    QCOMPARE(view.defaultRowHeight(), 20);
    view.setMinimumDefaultRowHeight(31);
    QCOMPARE(view.defaultRowHeight(), 31);
    QCOMPARE(view.minimumRowHeight(), 31);
}

void TestItemView::listShowsOneColumn()
{
    ListView view(Qt::Vertical, 1);
    QStandardItemModel *model = makeModel(2, &view, 3);
    QAbstractItemModelTester tester(model);
    view.setModel(model);
    QVERIFY(view.isColumnHidden(0));
    QVERIFY(!view.isColumnHidden(1));
    QVERIFY(view.isColumnHidden(2));
    QCOMPARE(view.horizontalHeader()->sectionResizeMode(1), QHeaderView::Stretch);
    model->insertColumn(3);
    QVERIFY(view.isColumnHidden(3));
    QVERIFY(view.horizontalHeader()->isHidden());
    QVERIFY(view.verticalHeader()->isHidden());
    view.selectRow(1);
    QCOMPARE(view.selectedIndex(), model->index(1, 1));
    QVERIFY(!view.rowVisualRect(0).isEmpty());
    view.setRowHidden(0, true);
    QVERIFY(!view.rowVisualRect(0).isValid());
}

namespace {

class RecordingList : public ListView
{
public:
    RecordingList()
        : ListView(Qt::Vertical, 1)
    {
    }
    QList<QPair<QModelIndex, QModelIndex>> changes;

protected:
    void visualDataChanged(const QModelIndex &topLeft, const QModelIndex &bottomRight,
                           const QVector<int> &roles) override
    {
        changes.append(qMakePair(topLeft, bottomRight));
        ListView::visualDataChanged(topLeft, bottomRight, roles);
    }
};

} // namespace

void TestItemView::updatableColumnsRepaintVisibleColumn()
{
    RecordingList view;
    QStandardItemModel *model = makeModel(3, &view, 3);
    view.setModel(model);
    model->item(1, 2)->setText(QStringLiteral("other"));
    QVERIFY(view.changes.isEmpty());
    view.setUpdatableIndex(2, true);
    model->item(2, 2)->setText(QStringLiteral("again"));
    QCOMPARE(view.changes.size(), 1);
    QCOMPARE(view.changes.first().first, model->index(2, 1));
    model->item(0, 1)->setText(QStringLiteral("visible"));
    QCOMPARE(view.changes.size(), 2);
    QCOMPARE(view.changes.last().first, model->index(0, 1));
}

void TestItemView::commonItemOrdersByPriority()
{
    using S = ItemViewItemInterface;
    const auto build = [](ItemViewCommonItem *item, const QList<S::State> &order) {
        QHash<int, ItemViewItemInterface *> made;
        for (S::State state : order) {
            auto *sub = new HoverOnlyItem(state, nullptr);
            made.insert(state, sub);
            item->insertItem(state, sub);
        }
        QList<int> states;
        for (ItemViewItemInterface *sub : item->items())
            states.append(made.key(sub));
        return states;
    };
    ItemViewCommonItem a;
    ItemViewCommonItem b;
    const QList<int> expected{S::SelectedState, S::HoverState, S::NormalState};
    QCOMPARE(build(&a, {S::NormalState, S::HoverState, S::SelectedState}), expected);
    QCOMPARE(build(&b, {S::SelectedState, S::HoverState, S::NormalState}), expected);
    ItemViewHoverCommonItem c;
    QCOMPARE(build(&c, {S::NormalState, S::SelectedState, S::HoverState}),
             (QList<int>{S::HoverState, S::SelectedState, S::NormalState}));

    // Removing the first entry leaves the rest working; the removed item is
    // handed back.
    ItemViewItemInterface *first = a.items().first();
    a.removeItem(first);
    delete first;
    QCOMPARE(a.items().size(), 2);
    QVERIFY(!a.supportsState(S::SelectedState));
    QVERIFY(a.supportsState(S::HoverState));

    // A null item or one of another state is ignored.
    ItemViewCommonItem d;
    d.insertItem(S::HoverState, nullptr);
    auto *wrong = new HoverOnlyItem(S::NormalState, nullptr);
    d.insertItem(S::HoverState, wrong);
    QVERIFY(d.items().isEmpty());
    delete wrong;
}

void TestItemView::hoverSavedUnderSelectionAndRestored()
{
    TestView view;
    QStandardItemModel *model = makeModel(10, &view);
    view.setModel(model);
    ItemViewItemInterface *item = view.item();
    using S = ItemViewItemInterface;
    const QModelIndex five = model->index(5, 0);
    const QModelIndex seven = model->index(7, 0);

    item->setStateIndex(S::SelectedState, five);
    item->setStateIndex(S::HoverState, five);
    // The selected look wins; the hover entry keeps row 5 aside.
    QVERIFY(!view.p()->hover->currentItemIndex(five));
    QCOMPARE(item->stateIndex(S::HoverState), five);
    QCOMPARE(static_cast<ItemViewCompoundItem *>(item)->itemAt(five), view.p()->selected);

    item->setStateIndex(S::SelectedState, seven);
    QVERIFY(view.p()->hover->currentItemIndex(five));
    QCOMPARE(static_cast<ItemViewCompoundItem *>(item)->itemAt(five), view.p()->hover);
    QCOMPARE(static_cast<ItemViewCompoundItem *>(item)->itemAt(seven), view.p()->selected);
    QCOMPARE(static_cast<ItemViewCompoundItem *>(item)->itemAt(model->index(2, 0)), view.p()->normal);
}

void TestItemView::hoverFollowsMouseAndLiveWidget()
{
    TestView view;
    QStandardItemModel *model = makeModel(5, &view);
    QAbstractItemModelTester tester(model);
    view.setModel(model);
    view.resize(300, 300);
    view.show();
    QVERIFY(QTest::qWaitForWindowExposed(&view));
    QVERIFY(view.defaultRowHeight() > 0);
    const QRect row2 = view.visualRect(model->index(2, 0));
    QTest::mouseMove(view.viewport(), row2.center());
    QTRY_COMPARE(view.hoverIndex(), QModelIndex(model->index(2, 0)));
    view.viewport()->repaint();
    auto *live = qobject_cast<ItemViewNamedItemWidget *>(view.p()->hover->widget());
    QVERIFY(live);
    QTRY_VERIFY(live->isVisible());
    QCOMPARE(live->geometry(), row2);
    QCOMPARE(live->name(), QStringLiteral("row 2/0"));

    // Removing the hovered row hides the live widget once the hover is reset.
    model->removeRow(2);
    QTRY_VERIFY(!view.hoverIndex().isValid());
    view.viewport()->repaint();
    QVERIFY(!live->isVisible());

    // The selection reaches the selected sub-item.
    view.selectRow(3);
    QCOMPARE(view.item()->stateIndex(ItemViewItemInterface::SelectedState), model->index(3, 0));
}

void TestItemView::rowsChangeWhileShown()
{
    TestView view;
    QStandardItemModel *model = makeModel(6, &view);
    QAbstractItemModelTester tester(model);
    view.setModel(model);
    view.resize(300, 400);
    view.show();
    QVERIFY(QTest::qWaitForWindowExposed(&view));
    view.selectRow(4);
    model->insertRow(0, new QStandardItem(QStringLiteral("new")));
    QCOMPARE(view.selectedIndex(), model->index(5, 0));
    QCOMPARE(view.item()->stateIndex(ItemViewItemInterface::SelectedState), model->index(5, 0));
    model->sort(0, Qt::DescendingOrder);
    QCOMPARE(view.selectedIndex().data().toString(), QStringLiteral("row 4/0"));
    QCOMPARE(view.item()->stateIndex(ItemViewItemInterface::SelectedState).data().toString(),
             QStringLiteral("row 4/0"));
    view.viewport()->repaint();
    model->clear();
    QVERIFY(!view.item()->stateIndex(ItemViewItemInterface::SelectedState).isValid());
    view.viewport()->repaint();
    // A view with no rows still has the normal widget's row height.
    QVERIFY(view.defaultRowHeight() > 0);
}

void TestItemView::rowsArePainted()
{
    TestView view;
    QStandardItemModel *model = makeModel(3, &view);
    view.setModel(model);
    view.resize(300, 300);
    view.show();
    QVERIFY(QTest::qWaitForWindowExposed(&view));
    const QImage image = view.viewport()->grab().toImage();
    const QRect row = view.visualRect(model->index(1, 0));
    const QRect below(0, view.visualRect(model->index(2, 0)).bottom() + 2, 300, 20);
    const auto colours = [&image](const QRect &rect) {
        QSet<QRgb> seen;
        for (int y = rect.top(); y <= rect.bottom() && y < image.height(); ++y)
            for (int x = rect.left(); x <= rect.right() && x < image.width(); ++x)
                seen.insert(image.pixel(x, y));
        return seen.size();
    };
    QVERIFY2(colours(row) > 2, "the row's name is drawn");
    QCOMPARE(colours(below), 1);
}

void TestItemView::dropsOnRowAndView()
{
    TestView view;
    auto *model = new DropModel(4, 1, &view);
    for (int row = 0; row < 4; ++row) {
        auto *item = new QStandardItem(QStringLiteral("row %1").arg(row));
        item->setDropEnabled(row != 1);
        model->setItem(row, item);
    }
    view.setModel(model);
    view.setAcceptDrops(true);
    view.resize(300, 400);
    view.show();
    QVERIFY(QTest::qWaitForWindowExposed(&view));
    QMimeData data;
    data.setText(QStringLiteral("payload"));
    const QPoint empty(10, view.viewport()->height() - 5);
    const QPoint row0 = view.visualRect(model->index(0, 0)).center();
    const QPoint row1 = view.visualRect(model->index(1, 0)).center();

    QDragEnterEvent enter(empty, Qt::CopyAction, &data, Qt::LeftButton, Qt::NoModifier);
    QApplication::sendEvent(view.viewport(), &enter);
    QVERIFY(enter.isAccepted());
    QCOMPARE(enter.dropAction(), Qt::IgnoreAction);
    QVERIFY(!view.overlap());

    QDragMoveEvent onRow(row0, Qt::CopyAction, &data, Qt::LeftButton, Qt::NoModifier);
    QApplication::sendEvent(view.viewport(), &onRow);
    QVERIFY(onRow.isAccepted());
    QVERIFY(view.overlap());
    QCOMPARE(view.overlap()->geometry(), view.rowVisualRect(0));

    QDragMoveEvent onClosedRow(row1, Qt::CopyAction, &data, Qt::LeftButton, Qt::NoModifier);
    QApplication::sendEvent(view.viewport(), &onClosedRow);
    QVERIFY(!onClosedRow.isAccepted());
    QVERIFY(!view.overlap());

    QDragMoveEvent back(row0, Qt::CopyAction, &data, Qt::LeftButton, Qt::NoModifier);
    QApplication::sendEvent(view.viewport(), &back);
    QVERIFY(view.overlap());
    QDropEvent dropped(row0, Qt::CopyAction, &data, Qt::LeftButton, Qt::NoModifier);
    QApplication::sendEvent(view.viewport(), &dropped);
    QVERIFY(dropped.isAccepted());
    QCOMPARE(model->dropped.size(), 1);
    QCOMPARE(model->dropped.first().first, 0);
    QCOMPARE(view.dropState(), TestView::NotDragging);
    QVERIFY(!view.overlap());

    // Data of a type the model does not take is refused at the door.
    QMimeData other;
    other.setData(QStringLiteral("application/octet-stream"), "x");
    QDragEnterEvent refused(row0, Qt::CopyAction, &other, Qt::LeftButton, Qt::NoModifier);
    QApplication::sendEvent(view.viewport(), &refused);
    QVERIFY(!refused.isAccepted());
}

void TestItemView::overlapFollowsViewport()
{
    TestView view;
    view.setModel(makeModel(3, &view));
    view.resize(300, 300);
    view.show();
    QVERIFY(QTest::qWaitForWindowExposed(&view));
    ItemViewDropOverlap overlap(&view);
    QCOMPARE(overlap.geometry(), view.viewport()->rect());
    const QRect row = view.rowVisualRect(1);
    overlap.setItemRect(row);
    QCOMPARE(overlap.geometry(), row);
    view.resize(350, 300);
    QTRY_COMPARE(overlap.width(), row.width() + 50);
    QCOMPARE(overlap.height(), row.height());
    QCOMPARE(overlap.y(), row.y());
    overlap.setItemRect(QRect());
    QCOMPARE(overlap.geometry(), view.viewport()->rect());
}

void TestItemView::avatarRowDescriptionLine()
{
    TestView view;
    ItemViewAvatarItemWidget row(static_cast<ItemViewItemWidgetData *>(nullptr), &view);
    QCOMPARE(row.parentWidget(), view.viewport());
    auto *description = row.findChild<TextLabel *>(QStringLiteral("DescriptionLabel"));
    QVERIFY(description);
    QVERIFY(description->isHidden());
    row.setDescription(QStringLiteral("away"));
    QVERIFY(!description->isHidden());
    row.setDescription(QString());
    QVERIFY(description->isHidden());
    QVERIFY(row.attributeHidden());
    QPixmap pixmap(8, 8);
    pixmap.fill(Qt::red);
    row.setAttributePixmap(pixmap);
    QVERIFY(!row.attributeHidden());
    row.setAttributePixmap(QPixmap());
    QVERIFY(row.attributeHidden());
    QVERIFY(row.minimumSizeHint().height() >= 36 + 10);
}

void TestItemView::rowWidgetWithoutViewHasNoParent()
{
    ItemViewNamedItemWidget row(new ItemViewNamedItemWidgetData, nullptr);
    QVERIFY(!row.parent());
    QStandardItemModel model(1, 1);
    model.setItem(0, new QStandardItem(QStringLiteral("Ann")));
    row.data()->update(model.index(0, 0));
    QCOMPARE(row.name(), QStringLiteral("Ann"));
    row.data()->update(QModelIndex());
    QCOMPARE(row.name(), QString());
    QCOMPARE(row.layout()->contentsMargins(), QMargins(16, 5, 16, 5));
}

VESTO_TEST_MAIN(TestItemView)
#include "tst_itemview.moc"
