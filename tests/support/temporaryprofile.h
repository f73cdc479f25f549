#pragma once

#include <QByteArray>
#include <QList>
#include <QPair>
#include <QString>
#include <QTemporaryDir>

namespace VestoTest {

// Points the home folder and the XDG data, config, cache and runtime folders
// at a fresh temporary folder and turns on QStandardPaths' test mode, so a
// test never reads or writes the user's real data. The environment is
// restored and the folder removed on destruction.
class TemporaryProfile
{
public:
    TemporaryProfile();
    ~TemporaryProfile();

    TemporaryProfile(const TemporaryProfile &) = delete;
    TemporaryProfile &operator=(const TemporaryProfile &) = delete;

    bool isValid() const;
    // The root of the temporary folder.
    QString path() const;
    // The folder that stands as $HOME.
    QString homePath() const;
    // A sub-folder of the root, created on first use.
    QString subFolder(const QString &name) const;

private:
    void setVariable(const char *name, const QString &value);

    QTemporaryDir m_dir;
    bool m_oldTestMode = false;
    QList<QPair<QByteArray, QByteArray>> m_saved; // name, old value ("" with a leading '\0' = unset)
};

} // namespace VestoTest
