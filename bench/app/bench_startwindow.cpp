// Process start to the first window on the screen: the client program
// started without login arguments until its login window is viewable on the
// X server, against a bare Qt program that shows one empty window, started
// the same way on the same X server in the same run. Reports both times and
// the ratio bare / client (1 would mean the client starts as fast as an
// empty Qt program).
//
// The windows are found with xwininfo; without DISPLAY the benchmark starts
// an Xvfb of its own. Run: build-dir/bench/app_bench_startwindow.

#include <benchmark/benchmark.h>

#include <QApplication>
#include <QDir>
#include <QElapsedTimer>
#include <QProcess>
#include <QTemporaryDir>
#include <QThread>
#include <QWidget>

#include <cstdio>
#include <cstring>
#include <memory>

namespace {

const char *const kBareArgument = "--bare-window";
const QString kBareTitle = QStringLiteral("bare-window");
const QString kClientTitle = QStringLiteral("Vesto");
QString g_display;
double g_bareMs = 0;
double g_clientMs = 0;

bool viewable(const QString &title)
{
    QProcess xwininfo;
    xwininfo.start(QStringLiteral("xwininfo"), {QStringLiteral("-display"), g_display, QStringLiteral("-name"), title});
    xwininfo.waitForFinished(5000);
    return xwininfo.readAllStandardOutput().contains("Map State: IsViewable");
}

// Milliseconds from the start of the program to its window being viewable;
// negative when it never shows within 30 s.
double timeToWindow(const QString &program, const QStringList &arguments, const QString &title)
{
    QTemporaryDir home;
    QProcess process;
    QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
    environment.insert(QStringLiteral("DISPLAY"), g_display);
    environment.insert(QStringLiteral("QT_QPA_PLATFORM"), QStringLiteral("xcb"));
    environment.insert(QStringLiteral("XDG_CONFIG_HOME"), home.path() + QStringLiteral("/config"));
    environment.insert(QStringLiteral("XDG_DATA_HOME"), home.path() + QStringLiteral("/data"));
    process.setProcessEnvironment(environment);
    process.setProgram(program);
    process.setArguments(arguments);
    process.setStandardOutputFile(QProcess::nullDevice());
    process.setStandardErrorFile(QProcess::nullDevice());
    QElapsedTimer timer;
    timer.start();
    process.start();
    double elapsed = -1;
    while (timer.elapsed() < 30000 && process.state() != QProcess::NotRunning) {
        if (viewable(title)) {
            elapsed = timer.nsecsElapsed() / 1e6;
            break;
        }
    }
    process.kill();
    process.waitForFinished(5000);
    return elapsed;
}

void runTimed(benchmark::State &state, const QString &program, const QStringList &arguments, const QString &title,
              double &result)
{
    double total = 0;
    int runs = 0;
    for (auto _ : state) {
        const double ms = timeToWindow(program, arguments, title);
        if (ms < 0) {
            state.SkipWithError("the window never became viewable");
            return;
        }
        state.SetIterationTime(ms / 1000.0);
        total += ms;
        ++runs;
    }
    result = runs ? total / runs : 0;
}

void BM_BareQtWindow(benchmark::State &state)
{
    runTimed(state, QCoreApplication::applicationFilePath(), {QString::fromLatin1(kBareArgument)}, kBareTitle,
             g_bareMs);
}

void BM_ClientLoginWindow(benchmark::State &state)
{
    // "new": never hand over to another running client.
    runTimed(state, QStringLiteral(VESTO_CLIENT_PROGRAM), {QStringLiteral("new")}, kClientTitle, g_clientMs);
}

BENCHMARK(BM_BareQtWindow)->UseManualTime()->Unit(benchmark::kMillisecond)->Iterations(5);
BENCHMARK(BM_ClientLoginWindow)->UseManualTime()->Unit(benchmark::kMillisecond)->Iterations(5);

} // namespace

int main(int argc, char **argv)
{
    if (argc > 1 && std::strcmp(argv[1], kBareArgument) == 0) {
        QApplication app(argc, argv);
        QWidget window;
        window.setWindowTitle(kBareTitle);
        window.resize(450, 650);
        window.show();
        return app.exec();
    }
    QCoreApplication app(argc, argv);
    std::unique_ptr<QProcess> xvfb;
    g_display = qEnvironmentVariable("DISPLAY");
    if (g_display.isEmpty()) {
        int number = 150;
        while (QFile::exists(QStringLiteral("/tmp/.X11-unix/X%1").arg(number)))
            ++number;
        g_display = QStringLiteral(":%1").arg(number);
        xvfb = std::make_unique<QProcess>();
        xvfb->start(QStringLiteral("Xvfb"), {g_display, QStringLiteral("-screen"), QStringLiteral("0"),
                                             QStringLiteral("1366x768x24"), QStringLiteral("-nolisten"),
                                             QStringLiteral("tcp")});
        for (int i = 0; i < 100 && !QFile::exists(QStringLiteral("/tmp/.X11-unix/X%1").arg(number)); ++i)
            QThread::msleep(50);
    }
    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    if (g_clientMs > 0)
        std::printf("start to first window: bare Qt %.1f ms, client login window %.1f ms, ratio bare/client %.2f\n",
                    g_bareMs, g_clientMs, g_bareMs / g_clientMs);
    if (xvfb) {
        xvfb->terminate();
        xvfb->waitForFinished(5000);
    }
    return 0;
}
