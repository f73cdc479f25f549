#include "core/linuxworkspace.h"

#include <QDir>
#include <QFileInfo>
#include <QProcess>
#include <QRegularExpression>

namespace {

constexpr int answerTimeoutMs = 2000;

QStringList dataDirectories()
{
    QStringList dirs;
    const QString home = qEnvironmentVariable("XDG_DATA_HOME");
    dirs << (home.isEmpty() ? QDir::homePath() + QLatin1String("/.local/share") : home);
    QString system = qEnvironmentVariable("XDG_DATA_DIRS");
    if (system.isEmpty())
        system = QStringLiteral("/usr/local/share:/usr/share");
    dirs << system.split(QLatin1Char(':'), Qt::SkipEmptyParts);
    return dirs;
}

} // namespace

LinuxWorkspace::LinuxWorkspace(const QString &program)
    : program(program)
{
}

QUrl LinuxWorkspace::urlForApplicationToOpenURL(const QUrl &url) const
{
    const QString scheme = url.scheme();
    static const QRegularExpression validScheme(QStringLiteral("^[A-Za-z][A-Za-z0-9+.\\-]*$"));
    if (!validScheme.match(scheme).hasMatch())
        return QUrl();

    QProcess process;
    process.setProcessChannelMode(QProcess::SeparateChannels);
    process.start(program, {QStringLiteral("query"), QStringLiteral("default"),
                            QStringLiteral("x-scheme-handler/") + scheme.toLower()});
    if (!process.waitForStarted(answerTimeoutMs))
        return QUrl();
    if (!process.waitForFinished(answerTimeoutMs)) {
        process.kill();
        process.waitForFinished(answerTimeoutMs);
        return QUrl();
    }
    if (process.exitStatus() != QProcess::NormalExit || process.exitCode() != 0)
        return QUrl();
    const QString desktopId = QString::fromUtf8(process.readAllStandardOutput()).trimmed();
    const QString path = desktopEntryPath(desktopId);
    return path.isEmpty() ? QUrl() : QUrl::fromLocalFile(path);
}

QString LinuxWorkspace::desktopEntryPath(const QString &desktopId)
{
    // A desktop id is a plain file name ending in ".desktop"; anything else
    // the desktop answers is no application.
    if (!desktopId.endsWith(QLatin1String(".desktop")) || desktopId.contains(QLatin1Char('/'))
        || desktopId.contains(QLatin1Char('\n')) || desktopId.startsWith(QLatin1Char('.')))
        return QString();
    QStringList relatives{desktopId};
    // "vendor-app.desktop" may live in the sub-folder "vendor".
    const int dash = desktopId.indexOf(QLatin1Char('-'));
    if (dash > 0)
        relatives << desktopId.left(dash) + QLatin1Char('/') + desktopId.mid(dash + 1);
    for (const QString &dir : dataDirectories()) {
        for (const QString &relative : qAsConst(relatives)) {
            const QString candidate = dir + QLatin1String("/applications/") + relative;
            if (QFileInfo(candidate).isFile())
                return QFileInfo(candidate).absoluteFilePath();
        }
    }
    return QString();
}
