#include "temporaryprofile.h"

#include <QDir>
#include <QStandardPaths>

namespace VestoTest {

namespace {
const QByteArray unsetMarker("\0unset", 6);
}

TemporaryProfile::TemporaryProfile()
    : m_dir(QDir::tempPath() + QStringLiteral("/vesto-test-XXXXXX"))
{
    if (!m_dir.isValid())
        return;
    QDir root(m_dir.path());
    for (const char *sub : {"home", "data", "config", "cache", "runtime"})
        root.mkpath(QString::fromLatin1(sub));
    QFile::setPermissions(root.filePath(QStringLiteral("runtime")),
                          QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner);

    setVariable("HOME", root.filePath(QStringLiteral("home")));
    setVariable("XDG_DATA_HOME", root.filePath(QStringLiteral("data")));
    setVariable("XDG_CONFIG_HOME", root.filePath(QStringLiteral("config")));
    setVariable("XDG_CACHE_HOME", root.filePath(QStringLiteral("cache")));
    setVariable("XDG_RUNTIME_DIR", root.filePath(QStringLiteral("runtime")));
    m_oldTestMode = QStandardPaths::isTestModeEnabled();
    QStandardPaths::setTestModeEnabled(true);
}

TemporaryProfile::~TemporaryProfile()
{
    if (!m_dir.isValid())
        return;
    QStandardPaths::setTestModeEnabled(m_oldTestMode);
    for (auto it = m_saved.crbegin(); it != m_saved.crend(); ++it) {
        if (it->second == unsetMarker)
            qunsetenv(it->first.constData());
        else
            qputenv(it->first.constData(), it->second);
    }
}

bool TemporaryProfile::isValid() const
{
    return m_dir.isValid();
}

QString TemporaryProfile::path() const
{
    return m_dir.path();
}

QString TemporaryProfile::homePath() const
{
    return QDir(m_dir.path()).filePath(QStringLiteral("home"));
}

QString TemporaryProfile::subFolder(const QString &name) const
{
    QDir root(m_dir.path());
    root.mkpath(name);
    return root.filePath(name);
}

void TemporaryProfile::setVariable(const char *name, const QString &value)
{
    m_saved.append({QByteArray(name), qEnvironmentVariableIsSet(name) ? qgetenv(name) : unsetMarker});
    qputenv(name, QFile::encodeName(value));
}

} // namespace VestoTest
