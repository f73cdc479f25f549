#pragma once

#include <QByteArray>
#include <QPair>
#include <QString>
#include <QStringList>

class BasicError;
class QDir;
class QUrl;
class Text;

// Hands files, folders, links and e-mail to the desktop. Stateless; GUI
// thread. Revealing a file opens its folder (no file manager here selects a
// file on request), and e-mail is a "mailto:" URL opened by the default mail
// program.
class DesktopServices
{
public:
    static bool openUrl(const QUrl &url);
    // False for an empty path.
    static bool openLocal(const QString &path);
    // False when the folder does not exist or has no absolute path.
    static bool openFolder(const QDir &folder);
    static bool openFolder(const QString &path);
    // Opens the folder that holds the path (the parent of a folder); false
    // when there is none.
    static bool showInFolder(const QString &path);
    // A "mailto:" URL: the recipients joined by "; ", then "subject" and
    // "body" when not empty.
    static bool showEmail(const QStringList &recipients, const QString &subject, const QString &body);
    // Through the e-mail sharing service; the error is left untouched.
    static bool showEmail(const QString &subject, const Text &body, const QStringList &recipients,
                          const QStringList &attachments, BasicError *error);
    // Saves under a free name in the folder (an existing file of the same
    // size is reused); the name from outside never leaves the folder.
    // (saved, path); (false, "") on failure.
    static QPair<bool, QString> saveToFolder(const QString &folder, const QString &fileName, const QByteArray &data);
    static bool saveAndOpenInFolder(const QString &folder, const QString &fileName, const QByteArray &data);
    static QPair<bool, QString> saveToDownloads(const QString &fileName, const QByteArray &data);
    static bool saveAndOpenInDownloads(const QString &fileName, const QByteArray &data);
};

// The application's clipboard (QClipboard::Clipboard mode). GUI thread.
class ClipboardWrapper
{
public:
    ClipboardWrapper();

    QString text() const;
    // An empty text is ignored: the clipboard keeps what it has.
    void setText(const QString &text);

private:
    class QClipboard *clipboard; // Not owned.
};

// Types keys into the window that has the keyboard focus, through the XTest
// extension of the X server (the Linux stand-in for the system's synthetic
// key events). keyCode is an X keysym (XK_c, XK_Return...); flags are
// Qt::KeyboardModifiers bits, whose modifier keys are pressed around the
// key. False where there is no X server with XTest (Wayland, off-screen).
// GUI thread.
class SystemKeyEventEmulator
{
public:
    static bool sendKey(unsigned short keyCode, unsigned long long flags, bool release);
    static bool click(unsigned short keyCode, unsigned long long flags);
};

// The system permissions the features ask for: this desktop has no
// accessibility or screen-recording permission to grant, so every question
// answers granted.
class PermissionService
{
public:
    static bool checkAccessibilityPermission() { return true; }
    static bool acquireAccessibilityPermission() { return true; }
    static bool checkScreenRecordingPermission() { return true; }
    static bool requestScreenRecordingPermission() { return true; }
};

// Composing an e-mail in the user's mail program: a "mailto:" URL with the
// subject, the recipients and the body as plain text (a rich body is turned
// into plain text). Attachments cannot travel in a "mailto:" URL: the ones
// that exist are named at the end of the body so the user can attach them.
// GUI thread.
class EmailSharingService
{
public:
    static bool shareViaEmail(const QString &subject, const Text &body, const QStringList &recipients,
                              const QStringList &attachments);
};
