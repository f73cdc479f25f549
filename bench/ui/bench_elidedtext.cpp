// Elided text drawing: 10,000 texts of mixed lengths drawn elided into a
// QImage through the toolkit's TextLayout (set up once per text, as a label
// does, then drawn into its rectangle) against QFontMetrics::elidedText
// followed by QPainter::drawText, in the same run. Prints the throughput
// ratio; 0.5 or more is the target.

#include "ui/core/text/textlayout.h"

#include "support/collectingreporter.h"

#include <benchmark/benchmark.h>

#include <QFontMetrics>
#include <QGuiApplication>
#include <QImage>
#include <QPainter>

#include <cstdio>
#include <map>
#include <random>
#include <string>

namespace {

constexpr int TextCount = 10000;
constexpr int Width = 160;
constexpr int LineHeight = 18;

const QStringList &texts()
{
    static const QStringList list = [] {
        static const char *const words[] = {"call", "conference", "Ada", "Lovelace", "voicemail", "meeting",
                                            "transfer", "queue", "agent", "missed", "today", "14:32",
                                            "+49 30 1234567", "chat", "message", "group"};
        std::mt19937 random(19);
        QStringList result;
        for (int i = 0; i < TextCount; ++i) {
            QStringList parts;
            const int n = 1 + int(random() % 9);
            for (int k = 0; k < n; ++k)
                parts << QString::fromLatin1(words[random() % 16]);
            result << parts.join(QLatin1Char(' '));
        }
        return result;
    }();
    return list;
}

QFont benchFont()
{
    QFont font(QStringLiteral("DejaVu Sans"));
    font.setPixelSize(13);
    return font;
}

void BM_TextLayout(benchmark::State &state)
{
    QImage image(Width, LineHeight * 50, QImage::Format_ARGB32_Premultiplied);
    const QFont font = benchFont();
    for (auto _ : state) {
        image.fill(Qt::white);
        QPainter painter(&image);
        painter.setFont(font);
        int row = 0;
        for (const QString &text : texts()) {
            TextLayout layout(text, font);
            layout.setup(-1);
            layout.draw(&painter, QRectF(0, (row++ % 50) * LineHeight, Width, LineHeight),
                        Qt::AlignLeft | Qt::AlignVCenter, Qt::ElideRight);
        }
    }
}

void BM_Reference(benchmark::State &state)
{
    QImage image(Width, LineHeight * 50, QImage::Format_ARGB32_Premultiplied);
    const QFont font = benchFont();
    const QFontMetrics metrics(font);
    for (auto _ : state) {
        image.fill(Qt::white);
        QPainter painter(&image);
        painter.setFont(font);
        int row = 0;
        for (const QString &text : texts()) {
            const QString elided = metrics.elidedText(text, Qt::ElideRight, Width);
            painter.drawText(QRect(0, (row++ % 50) * LineHeight, Width, LineHeight),
                             Qt::AlignLeft | Qt::AlignVCenter, elided);
        }
    }
}


} // namespace

BENCHMARK(BM_TextLayout)->Unit(benchmark::kMillisecond)->Iterations(5);
BENCHMARK(BM_Reference)->Unit(benchmark::kMillisecond)->Iterations(5);

int main(int argc, char **argv)
{
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
    QGuiApplication app(argc, argv);
    benchmark::Initialize(&argc, argv);
    texts();
    CollectingReporter reporter;
    benchmark::RunSpecifiedBenchmarks(&reporter);
    const auto ours = reporter.times.find("BM_TextLayout/iterations:5");
    const auto reference = reporter.times.find("BM_Reference/iterations:5");
    if (ours != reporter.times.end() && reference != reporter.times.end() && ours->second > 0)
        std::printf("\nRatio (elidedText + drawText time / TextLayout time; >= 0.5 is the target): %.2f\n",
                    reference->second / ours->second);
    benchmark::Shutdown();
    return 0;
}
