// Switching among 30 open tabs: each step asks for a tab by its page request
// through the tab page manager and paints the window at once (request to
// painted frame), against a plain QTabWidget holding the same pages, switched
// by index and painted the same way, in the same run. Prints the time ratio;
// 0.5 or more is the target.

#include "ui/windows/tabpage.h"
#include "ui/windows/tabpagefactory.h"
#include "ui/windows/tabpagemanager.h"

#include "support/collectingreporter.h"

#include <benchmark/benchmark.h>

#include <QApplication>
#include <QGridLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QTabWidget>

#include <cstdio>
#include <random>
#include <vector>

namespace {

constexpr int TabCount = 30;
constexpr int PageKind = 100;

// A page with the weight of a real one: a grid of labels, an edit, buttons.
QWidget *makeContent(int number)
{
    auto *page = new QWidget;
    auto *layout = new QGridLayout(page);
    for (int row = 0; row < 12; ++row) {
        layout->addWidget(new QLabel(QStringLiteral("Entry %1.%2").arg(number).arg(row)), row, 0);
        layout->addWidget(new QLabel(QStringLiteral("+49 30 %1").arg(1000 + row)), row, 1);
    }
    layout->addWidget(new QLineEdit(QStringLiteral("Message %1").arg(number)), 12, 0, 1, 2);
    layout->addWidget(new QPushButton(QStringLiteral("Call")), 13, 0);
    layout->addWidget(new QPushButton(QStringLiteral("Chat")), 13, 1);
    return page;
}

const std::vector<int> &order()
{
    static const std::vector<int> steps = [] {
        std::mt19937 random(7);
        std::vector<int> result;
        int last = -1;
        while (result.size() < 300) {
            const int next = int(random() % TabCount);
            if (next != last)
                result.push_back(next);
            last = next;
        }
        return result;
    }();
    return steps;
}

void BM_TabPageManager(benchmark::State &state)
{
    QTabWidget tabs;
    TabPageManager manager(&tabs);
    manager.setModifiersSource([] { return Qt::KeyboardModifiers(); });
    // The manager builds its tab pages through the factory; give each its
    // content the way a feature's creator would.
    int built = 0;
    TabPageFactory::registerKind(PageKind, {QStringLiteral("CallLog"),
                                            [&built](int type) {
                                                auto *page = new TabPage(type, makeContent(built));
                                                page->setTabTitle(QStringLiteral("Tab %1").arg(built++));
                                                return page;
                                            },
                                            {}});
    for (int i = 0; i < TabCount; ++i)
        manager.showTabPage(PageRequest{PageKind, QString::number(i), PageRequest::NewTab});
    tabs.resize(1000, 700);
    tabs.show();
    QCoreApplication::processEvents();
    for (auto _ : state) {
        for (int index : order()) {
            manager.showTabPage(PageRequest{PageKind, QString::number(index), {}});
            tabs.repaint();
        }
    }
    TabPageFactory::registerKind(PageKind, {});
}

void BM_QTabWidget(benchmark::State &state)
{
    QTabWidget tabs;
    for (int i = 0; i < TabCount; ++i)
        tabs.addTab(makeContent(i), QStringLiteral("Tab %1").arg(i));
    tabs.resize(1000, 700);
    tabs.show();
    QCoreApplication::processEvents();
    for (auto _ : state) {
        for (int index : order()) {
            tabs.setCurrentIndex(index);
            tabs.repaint();
        }
    }
}

} // namespace

BENCHMARK(BM_TabPageManager)->Unit(benchmark::kMillisecond)->Iterations(10);
BENCHMARK(BM_QTabWidget)->Unit(benchmark::kMillisecond)->Iterations(10);

int main(int argc, char **argv)
{
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication app(argc, argv);
    benchmark::Initialize(&argc, argv);
    order();
    CollectingReporter reporter;
    benchmark::RunSpecifiedBenchmarks(&reporter);
    const auto ours = reporter.times.find("BM_TabPageManager/iterations:10");
    const auto reference = reporter.times.find("BM_QTabWidget/iterations:10");
    if (ours != reporter.times.end() && reference != reporter.times.end() && ours->second > 0)
        std::printf("\nRatio (QTabWidget time / tab page manager time; >= 0.5 is the target): %.2f\n",
                    reference->second / ours->second);
    benchmark::Shutdown();
    return 0;
}
