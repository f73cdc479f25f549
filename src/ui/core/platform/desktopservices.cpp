#include "ui/core/platform/desktopservices.h"

#include "core/filenametools.h"
#include "core/filewrapper.h"
#include "ui/core/text/texttools.h"

#include <QClipboard>
#include <QDesktopServices>
#include <QDir>
#include <QFileInfo>
#include <QGuiApplication>
#include <QStandardPaths>
#include <QTextDocumentFragment>
#include <QUrl>
#include <QUrlQuery>

#include <X11/Xlib.h>
#include <X11/extensions/XTest.h>
#include <X11/keysym.h>

bool DesktopServices::openUrl(const QUrl &url)
{
    return QDesktopServices::openUrl(url);
}

bool DesktopServices::openLocal(const QString &path)
{
    return !path.isEmpty() && openUrl(QUrl::fromLocalFile(path));
}

bool DesktopServices::openFolder(const QDir &folder)
{
    if (!folder.exists() || folder.absolutePath().isEmpty())
        return false;
    return openUrl(QUrl::fromLocalFile(folder.absolutePath()));
}

bool DesktopServices::openFolder(const QString &path)
{
    return !path.isEmpty() && openFolder(QDir(path));
}

bool DesktopServices::showInFolder(const QString &path)
{
    if (path.isEmpty())
        return false;
    const QFileInfo info(path);
    // The folder that holds the path: for a folder, the one above it (its
    // QFileInfo::dir() already); the root has none.
    if (info.isDir() && QDir(info.absoluteFilePath()).isRoot())
        return false;
    return openFolder(info.dir());
}

bool DesktopServices::showEmail(const QStringList &recipients, const QString &subject, const QString &body)
{
    QUrl url;
    url.setScheme(QStringLiteral("mailto"));
    url.setPath(recipients.join(QStringLiteral("; ")), QUrl::DecodedMode);
    QUrlQuery query;
    if (!subject.isEmpty())
        query.addQueryItem(QStringLiteral("subject"), QString::fromLatin1(QUrl::toPercentEncoding(subject)));
    if (!body.isEmpty())
        query.addQueryItem(QStringLiteral("body"), QString::fromLatin1(QUrl::toPercentEncoding(body)));
    url.setQuery(query);
    return openUrl(url);
}

bool DesktopServices::showEmail(const QString &subject, const Text &body, const QStringList &recipients,
                                const QStringList &attachments, BasicError *)
{
    return EmailSharingService::shareViaEmail(subject, body, recipients, attachments);
}

QPair<bool, QString> DesktopServices::saveToFolder(const QString &folder, const QString &fileName,
                                                   const QByteArray &data)
{
    const QString path = FileNameTools::getSavableName(folder, fileName, data.size());
    if (path.isEmpty())
        return {false, QString()};
    if (!FileWrapper(path).save(data))
        return {false, QString()};
    return {true, path};
}

bool DesktopServices::saveAndOpenInFolder(const QString &folder, const QString &fileName, const QByteArray &data)
{
    const QPair<bool, QString> saved = saveToFolder(folder, fileName, data);
    return saved.first && openLocal(saved.second);
}

QPair<bool, QString> DesktopServices::saveToDownloads(const QString &fileName, const QByteArray &data)
{
    return saveToFolder(QStandardPaths::writableLocation(QStandardPaths::DownloadLocation), fileName, data);
}

bool DesktopServices::saveAndOpenInDownloads(const QString &fileName, const QByteArray &data)
{
    return saveAndOpenInFolder(QStandardPaths::writableLocation(QStandardPaths::DownloadLocation), fileName, data);
}

ClipboardWrapper::ClipboardWrapper()
    : clipboard(QGuiApplication::clipboard())
{
}

QString ClipboardWrapper::text() const
{
    return clipboard ? clipboard->text(QClipboard::Clipboard) : QString();
}

void ClipboardWrapper::setText(const QString &text)
{
    if (clipboard && !text.isEmpty())
        clipboard->setText(text, QClipboard::Clipboard);
}

namespace {

// The X connection of the key emulation, opened on first use; null
// without an X server or without XTest.
Display *xtestDisplay()
{
    static Display *display = [] () -> Display * {
        if (QGuiApplication::platformName() != QLatin1String("xcb"))
            return nullptr;
        Display *opened = XOpenDisplay(nullptr);
        if (!opened)
            return nullptr;
        int event = 0, error = 0, major = 0, minor = 0;
        if (!XTestQueryExtension(opened, &event, &error, &major, &minor)) {
            XCloseDisplay(opened);
            return nullptr;
        }
        return opened;
    }();
    return display;
}

const QPair<Qt::KeyboardModifier, KeySym> cModifierKeys[] = {
    {Qt::ControlModifier, XK_Control_L},
    {Qt::ShiftModifier, XK_Shift_L},
    {Qt::AltModifier, XK_Alt_L},
    {Qt::MetaModifier, XK_Super_L},
};

bool fakeKey(Display *display, KeySym keysym, bool press)
{
    const KeyCode code = XKeysymToKeycode(display, keysym);
    return code != 0 && XTestFakeKeyEvent(display, code, press ? True : False, CurrentTime);
}

} // namespace

bool SystemKeyEventEmulator::sendKey(unsigned short keyCode, unsigned long long flags, bool release)
{
    Display *display = xtestDisplay();
    if (!display)
        return false;
    bool sent = true;
    if (!release) {
        for (const auto &modifier : cModifierKeys) {
            if (flags & modifier.first)
                sent = fakeKey(display, modifier.second, true) && sent;
        }
    }
    sent = fakeKey(display, keyCode, !release) && sent;
    if (release) {
        for (const auto &modifier : cModifierKeys) {
            if (flags & modifier.first)
                sent = fakeKey(display, modifier.second, false) && sent;
        }
    }
    XFlush(display);
    return sent;
}

bool SystemKeyEventEmulator::click(unsigned short keyCode, unsigned long long flags)
{
    const bool down = sendKey(keyCode, flags, false);
    const bool up = sendKey(keyCode, flags, true);
    return down && up;
}

bool EmailSharingService::shareViaEmail(const QString &subject, const Text &body, const QStringList &recipients,
                                        const QStringList &attachments)
{
    QString text = body.format == Qt::RichText ? QTextDocumentFragment::fromHtml(body.value).toPlainText()
                                               : body.value;
    QStringList kept;
    for (const QString &path : attachments) {
        if (QFileInfo::exists(path))
            kept.append(QDir::toNativeSeparators(QFileInfo(path).absoluteFilePath()));
    }
    if (!kept.isEmpty())
        text += QStringLiteral("\n\n") + QCoreApplication::translate("EmailSharingService", "Attachments:")
            + QLatin1Char('\n') + kept.join(QLatin1Char('\n'));
    if (!DesktopServices::showEmail(recipients, subject, text)) {
        qWarning("EmailSharingService::shareViaEmail: can't perform with items");
        return false;
    }
    return true;
}
