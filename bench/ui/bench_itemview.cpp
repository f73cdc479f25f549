// Scrolling a 10,000-row list step by step: each step moves the vertical
// scroll bar by one row and paints the whole viewport into an image, for an
// ItemView whose rows are drawn by a row widget (name and description) and
// for a plain QListView over the same model, in the same run. Prints the
// ratio of the plain view's mean frame time to ours; 0.25 or more is the
// target.

#include "ui/itemviews/itemview.h"
#include "ui/itemviews/itemviewitem.h"
#include "ui/itemviews/itemviewitemwidget.h"

#include "support/collectingreporter.h"

#include <benchmark/benchmark.h>

#include <QApplication>
#include <QImage>
#include <QListView>
#include <QPainter>
#include <QScrollBar>
#include <QStandardItemModel>

#include <cstdio>

namespace {

constexpr int RowCount = 10000;
constexpr int Steps = 200;

QStandardItemModel *sharedModel()
{
    static QStandardItemModel *model = [] {
        auto *m = new QStandardItemModel(RowCount, 1);
        for (int row = 0; row < RowCount; ++row) {
            auto *item = new QStandardItem(QStringLiteral("Contact number %1").arg(row));
            item->setData(QStringLiteral("+49 30 %1").arg(1000000 + row), Qt::ToolTipRole);
            m->setItem(row, item);
        }
        return m;
    }();
    return model;
}

class RowData : public ItemViewItemWidgetData
{
public:
    void update(const QModelIndex &index) const override
    {
        auto *row = static_cast<ItemViewCommonItemWidget *>(widget);
        row->setName(index.data(Qt::DisplayRole).toString());
        row->setDescription(index.data(Qt::ToolTipRole).toString());
    }
};

class BenchView : public ItemView
{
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
            item->insertItem(ItemViewItemInterface::NormalState,
                             new ItemViewComplexWidgetItem(ItemViewItemInterface::NormalState,
                                                           new ItemViewCommonItemWidget(new RowData, view())));
            return item;
        }
    };

public:
    BenchView()
        : ItemView(new Private, nullptr)
    {
    }
};

void scrollAndPaint(benchmark::State &state, QAbstractItemView *view)
{
    view->setModel(sharedModel());
    view->resize(320, 480);
    view->show();
    QApplication::processEvents();
    QImage frame(view->viewport()->size(), QImage::Format_ARGB32_Premultiplied);
    QScrollBar *bar = view->verticalScrollBar();
    const int step = qMax(1, view->sizeHintForRow(0));
    int frames = 0;
    for (auto _ : state) {
        bar->setValue(0);
        for (int i = 0; i < Steps; ++i) {
            bar->setValue(bar->value() + step);
            view->viewport()->render(&frame);
            ++frames;
        }
    }
    state.counters["frames"] = frames;
}

void BM_ItemView(benchmark::State &state)
{
    BenchView view;
    scrollAndPaint(state, &view);
}

void BM_QListView(benchmark::State &state)
{
    QListView view;
    view.setUniformItemSizes(true);
    scrollAndPaint(state, &view);
}

} // namespace

BENCHMARK(BM_ItemView)->Unit(benchmark::kMillisecond)->Iterations(5);
BENCHMARK(BM_QListView)->Unit(benchmark::kMillisecond)->Iterations(5);

int main(int argc, char **argv)
{
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication app(argc, argv);
    benchmark::Initialize(&argc, argv);
    sharedModel();
    CollectingReporter reporter;
    benchmark::RunSpecifiedBenchmarks(&reporter);
    const auto ours = reporter.times.find("BM_ItemView/iterations:5");
    const auto reference = reporter.times.find("BM_QListView/iterations:5");
    if (ours != reporter.times.end() && reference != reporter.times.end() && ours->second > 0) {
        std::printf("\nMean frame time: ItemView %.3f ms, QListView %.3f ms\n", ours->second / Steps,
                    reference->second / Steps);
        std::printf("Ratio (QListView frame time / ItemView frame time; >= 0.25 is the target): %.2f\n",
                    reference->second / ours->second);
    }
    benchmark::Shutdown();
    return 0;
}
