#include "support/testmain.h"

#include "ui/widgets/filelistcontrol.h"

#include <QMimeData>
#include <QTemporaryDir>
#include <QUrl>

namespace {

QImage picture()
{
    QImage image(8, 8, QImage::Format_ARGB32);
    image.fill(Qt::red);
    return image;
}

} // namespace

class TestFileListControl : public QObject
{
    Q_OBJECT

private slots:
    void init()
    {
        QVERIFY(dir.isValid());
        for (const char *name : {"a.txt", "b.txt"}) {
            QFile file(dir.filePath(QLatin1String(name)));
            QVERIFY(file.open(QIODevice::WriteOnly));
            file.write("x");
        }
    }

    void insertions()
    {
        FileListControl control;
        QSignalSpy inserted(&control, &FileListControl::filesInserted);
        const QString first = control.insertFile(99, dir.filePath("a.txt"));
        QCOMPARE(first.size(), 32);
        QCOMPARE(inserted.last().at(0).value<std::size_t>(), std::size_t(0)); // clamped
        QTest::ignoreMessage(QtWarningMsg, QRegularExpression("makeFromFile: fileName\\(.*missing.txt\\) is not exists"));
        control.insertFiles(0, {dir.filePath("b.txt"), dir.filePath("missing.txt"), dir.filePath("a.txt")});
        QCOMPARE(inserted.count(), 2);
        QCOMPARE(inserted.last().at(1).toStringList().size(), 2);
        QCOMPARE(control.count(), std::size_t(3));
        QCOMPARE(control.fileNames(),
                 (QStringList{dir.filePath("b.txt"), dir.filePath("a.txt"), dir.filePath("a.txt")}));
        QVERIFY(control.fileID(1) != control.fileID(2)); // the same file twice, two entries
        QCOMPARE(control.fileIndex(first), qint64(2));
        QCOMPARE(control.fileIndex(QStringLiteral("nothing")), qint64(-1));

        QTest::ignoreMessage(QtWarningMsg, "FileListRecord::makeFromFile: fileName is empty");
        control.insertFiles(0, {QString()});
        QCOMPARE(inserted.count(), 2);
        QVERIFY(control.insertRecord(0, nullptr).isEmpty());
        QCOMPARE(inserted.count(), 2);
    }

    void removals()
    {
        FileListControl control;
        control.insertFiles(0, {dir.filePath("a.txt"), dir.filePath("b.txt"), dir.filePath("a.txt")});
        const QStringList ids = control.fileIDs();
        QSignalSpy removed(&control, &FileListControl::filesRemoved);
        control.removeFileAt(7);
        control.removeFile(QStringLiteral("nothing"));
        control.removeFiles(QStringList{QStringLiteral("nothing")});
        QCOMPARE(removed.count(), 0);
        control.removeFiles(QStringList{ids.at(2), QStringLiteral("nothing"), ids.at(0)});
        QCOMPARE(removed.last().at(0).toStringList(), (QStringList{ids.at(2), ids.at(0)}));
        QCOMPARE(control.fileIDs(), QStringList{ids.at(1)});
        QVERIFY(QFile::exists(dir.filePath("b.txt")));

        QSignalSpy inserted(&control, &FileListControl::filesInserted);
        control.setFiles({dir.filePath("a.txt")});
        QCOMPARE(removed.last().at(0).toStringList(), QStringList{ids.at(1)});
        QCOMPARE(inserted.last().at(0).value<std::size_t>(), std::size_t(0));
    }

    void imagesAreOwnerOnlyAndRemoved()
    {
        FileListControl control;
        const QString id = control.insertFile(0, picture());
        const QString path = control.fileName(id);
        QVERIFY(path.startsWith(QDir::tempPath()));
        QVERIFY(QFileInfo(path).fileName().startsWith(QStringLiteral("image_")));
        QVERIFY(path.endsWith(QStringLiteral(".png")));
        QVERIFY(QFile::exists(path));
        QCOMPARE(QImage(path).size(), QSize(8, 8));
        const QFile::Permissions permissions = QFile(path).permissions();
        QVERIFY(!(permissions & (QFile::ReadGroup | QFile::ReadOther | QFile::WriteGroup | QFile::WriteOther)));
        QVERIFY(control.getRecord(id)->record->temporary);
        control.removeFile(id);
        QVERIFY(!QFile::exists(path));

        QTest::ignoreMessage(QtWarningMsg, "FileListRecord::makeFromImage: image is null");
        QVERIFY(control.insertFile(0, QImage()).isEmpty());
    }

    void drops()
    {
        FileListControl control;
        QMimeData remote;
        remote.setUrls({QUrl(QStringLiteral("https://example.invalid/a.txt")), QUrl::fromLocalFile(dir.path())});
        QVERIFY(!control.canDropMimeData(&remote, Qt::CopyAction));
        QVERIFY(!control.dropMimeData(&remote, Qt::CopyAction));

        QMimeData files;
        files.setUrls({QUrl::fromLocalFile(dir.filePath("a.txt")), QUrl::fromLocalFile(dir.path())});
        QVERIFY(!control.canDropMimeData(&files, Qt::MoveAction));
        QVERIFY(control.dropMimeData(&files, Qt::CopyAction));
        QCOMPARE(control.fileNames(), QStringList{dir.filePath("a.txt")});

        QMimeData both;
        both.setImageData(picture());
        both.setUrls({QUrl::fromLocalFile(dir.filePath("b.txt"))});
        QVERIFY(control.dropMimeData(&both, Qt::CopyAction));
        QCOMPARE(control.count(), std::size_t(2));
        QVERIFY(control.fileName(std::size_t(1)).endsWith(QStringLiteral(".png")));
    }

    void countTracker()
    {
        auto *control = new FileListControl;
        FileListCountTracker tracker(control);
        QSignalSpy changes(&tracker, &AbstractCountTracker::countChanged);
        control->insertFile(0, dir.filePath("a.txt"));
        QCOMPARE(tracker.count(), std::size_t(1));
        QCOMPARE(changes.count(), 1);
        delete control;
        QCOMPARE(tracker.count(), std::size_t(0));
        QCOMPARE(changes.count(), 1);
    }

private:
    QTemporaryDir dir;
};

VESTO_TEST_MAIN(TestFileListControl)
#include "tst_filelistcontrol.moc"
