#include "ui/widgets/commontools.h"
#include "ui/widgets/completerlink.h"
#include "ui/widgets/multirecordscrollarea.h"
#include "ui/widgets/multirecordwidget.h"
#include "ui/widgets/recorditem.h"

#include "support/testmain.h"

#include <QAbstractItemModel>
#include <QDir>
#include <QImage>
#include <QLabel>
#include <QRegularExpression>
#include <QScrollBar>
#include <QSignalSpy>
#include <QStandardItemModel>
#include <QToolButton>
#include <QtTest>

namespace {

// Stands in for a completer of the page layer.
class FakeCompleter : public QObject, public CompleterLink
{
    Q_OBJECT
public:
    void setWidget(QWidget *w) override { widget = w; }
    QAbstractItemModel *model() const override { return sourceModel; }
    void setModel(QAbstractItemModel *m) override { sourceModel = m; }
    void setCompletionPrefix(const QString &p) override { prefix = p; }
    void reset() override {}

    QWidget *widget = nullptr;
    QAbstractItemModel *sourceModel = nullptr;
    QString prefix = QStringLiteral("unset");

signals:
    void completedIndex(const QModelIndex &index);
};

// Titles of the shown records in layout order.
QStringList titles(MultiRecordWidget *w)
{
    QStringList result;
    QLayout *layout = w->layout();
    for (int i = 0; i < layout->count(); ++i) {
        if (auto *item = qobject_cast<RecordItem *>(layout->itemAt(i)->widget()))
            result << item->title();
    }
    return result;
}

QLineEdit *editorOf(QWidget *w)
{
    return w->findChild<QLineEdit *>(QStringLiteral("AutoExpandLineEdit"));
}

void type(QWidget *w, const QString &text)
{
    QLineEdit *edit = editorOf(w);
    QTest::keyClicks(edit, text);
    QTest::keyClick(edit, Qt::Key_Return);
}

} // namespace

class TestMultiRecordWidget : public QObject
{
    Q_OBJECT

private:
    std::unique_ptr<QWidget> m_window;
    MultiRecordWidget *m_widget = nullptr;

    // A focused token input in a shown window with the records given.
    MultiRecordWidget *make(const QStringList &records = {})
    {
        m_window.reset(new QWidget);
        m_window->resize(400, 120);
        auto *layout = new QVBoxLayout(m_window.get());
        m_widget = new MultiRecordWidget(MultiRecordColumnData{1, Qt::DisplayRole, 0, Qt::DisplayRole});
        m_widget->setObjectName(QStringLiteral("Recipients"));
        layout->addWidget(m_widget);
        layout->addStretch();
        m_window->show();
        QApplication::setActiveWindow(m_window.get());
        if (!QTest::qWaitForWindowActive(m_window.get()))
            qWarning("the test window did not become active");
        editorOf(m_widget)->setFocus();
        for (const QString &record : records)
            type(m_widget, record);
        return m_widget;
    }

private slots:
    void cleanup() { m_window.reset(); }

    void typingMakesOneRecordPerText_data()
    {
        QTest::addColumn<QString>("expression");
        QTest::addColumn<QStringList>("typed");
        QTest::addColumn<QStringList>("records");
        QTest::addColumn<QString>("leftInEditor");
        QTest::newRow("no validator, whole text kept") << QString() << QStringList{"a, b; c "}
                                                       << QStringList{"a, b; c "} << QString();
        QTest::newRow("duplicate stays in editor") << QString() << QStringList{"201", "201"}
                                                   << QStringList{"201"} << QStringLiteral("201");
        QTest::newRow("invalid expression accepts all") << QStringLiteral("(") << QStringList{"x"}
                                                        << QStringList{"x"} << QString();
        QTest::newRow("only-empty expression takes nothing") << QStringLiteral("^$") << QStringList{"x"}
                                                             << QStringList{} << QStringLiteral("x");
        QTest::newRow("digits") << QStringLiteral("^\\d+$") << QStringList{"12", "ab"}
                                << QStringList{"12"} << QStringLiteral("ab");
    }
    void typingMakesOneRecordPerText()
    {
        QFETCH(QString, expression);
        QFETCH(QStringList, typed);
        QFETCH(QStringList, records);
        QFETCH(QString, leftInEditor);
        MultiRecordWidget *w = make();
        if (!expression.isNull())
            w->setValidRegularExpression(QRegularExpression(expression));
        for (const QString &text : typed)
            type(w, text);
        QCOMPARE(titles(w), records);
        QCOMPARE(w->data().keys().size(), records.size());
        QCOMPARE(editorOf(w)->text(), leftInEditor);
    }

    void returnOnEmptyEditorOnlySignals()
    {
        MultiRecordWidget *w = make();
        QSignalSpy returns(w, &MultiRecordWidget::returnPressed);
        QTest::keyClick(editorOf(w), Qt::Key_Return);
        QCOMPARE(returns.count(), 1);
        QVERIFY(w->isEmpty());
    }

    void backspaceRemovesThePreviousRecord()
    {
        MultiRecordWidget *w = make({"a", "b", "c"});
        QSignalSpy removed(w, &MultiRecordWidget::itemRemoved);
        QLineEdit *edit = editorOf(w);
        QTest::keyClick(edit, Qt::Key_Backspace);
        QCOMPARE(titles(w), (QStringList{"a", "b"}));
        QCOMPARE(removed.takeFirst().at(0).toString(), QStringLiteral("c"));

        // Typed text is edited first; the records stay.
        QTest::keyClicks(edit, "x");
        QTest::keyClick(edit, Qt::Key_Backspace);
        QCOMPARE(titles(w), (QStringList{"a", "b"}));

        // With "b" selected the record before it goes; with the first
        // selected nothing does.
        QTest::keyClick(edit, Qt::Key_Left);
        QCOMPARE(w->currentItem()->title(), QStringLiteral("b"));
        QTest::keyClick(edit, Qt::Key_Backspace);
        QCOMPARE(titles(w), (QStringList{"b"}));
        QCOMPARE(w->currentItem()->title(), QStringLiteral("b"));
        QTest::keyClick(edit, Qt::Key_Backspace);
        QCOMPARE(titles(w), (QStringList{"b"}));
    }

    void arrowsMoveTheSelection()
    {
        MultiRecordWidget *w = make({"a", "b"});
        QLineEdit *edit = editorOf(w);
        QSignalSpy current(w, &MultiRecordWidget::currentChanged);
        QTest::keyClick(edit, Qt::Key_Left);
        QCOMPARE(w->currentItem()->title(), QStringLiteral("b"));
        QVERIFY(edit->isReadOnly());
        QCOMPARE(w->currentItem()->property("active").toBool(), true);
        QTest::keyClick(edit, Qt::Key_Left);
        QCOMPARE(w->currentItem()->title(), QStringLiteral("a"));
        QTest::keyClick(edit, Qt::Key_Left);
        QCOMPARE(w->currentItem()->title(), QStringLiteral("a"));
        // Typing is ignored while a record is selected.
        QTest::keyClicks(edit, "zz");
        QCOMPARE(edit->text(), QString());
        QTest::keyClick(edit, Qt::Key_Right);
        QTest::keyClick(edit, Qt::Key_Right);
        QCOMPARE(w->currentItem(), nullptr);
        QVERIFY(!edit->isReadOnly());
        QCOMPARE(current.count(), 4);
        QCOMPARE(current.last().at(0).value<RecordItem *>(), nullptr);
    }

    void deleteAndEscapeActOnTheSelection()
    {
        MultiRecordWidget *w = make({"a", "b", "c"});
        QLineEdit *edit = editorOf(w);
        QTest::keyClick(edit, Qt::Key_Left);
        QTest::keyClick(edit, Qt::Key_Left);
        QTest::keyClick(edit, Qt::Key_Delete);
        QCOMPARE(titles(w), (QStringList{"a", "c"}));
        QCOMPARE(w->currentItem(), nullptr);
        QVERIFY(!edit->isReadOnly());

        QSignalSpy esc(w, &MultiRecordWidget::escPressed);
        QTest::keyClick(edit, Qt::Key_Escape);
        QTest::keyClick(edit, Qt::Key_Left);
        QVERIFY(w->currentItem());
        QTest::keyClick(edit, Qt::Key_Escape);
        QCOMPARE(esc.count(), 2);
        QCOMPARE(w->currentItem(), nullptr);
        QCOMPARE(edit->text(), QString());
        QCOMPARE(titles(w), (QStringList{"a", "c"}));
    }

    void editingReplacesTheRecordAtTheEnd()
    {
        MultiRecordWidget *w = make({"a", "b", "c"});
        auto *first = w->findChildren<RecordItem *>().first();
        QCOMPARE(first->title(), QStringLiteral("a"));
        QTest::mouseClick(first, Qt::LeftButton);
        QTest::mouseDClick(first, Qt::LeftButton);
        QLineEdit *edit = editorOf(w);
        QCOMPARE(edit->text(), QStringLiteral("a"));
        QCOMPARE(edit->selectedText(), QStringLiteral("a"));
        QVERIFY(!first->isVisible());
        QTest::keyClicks(edit, "z");
        QTest::keyClick(edit, Qt::Key_Return);
        QCOMPARE(titles(w), (QStringList{"b", "c", "z"}));
        QVERIFY(!w->data().contains("a"));
    }

    void removeButtonRemovesItsRecord()
    {
        MultiRecordWidget *w = make({"a", "b"});
        RecordItem *b = w->findChildren<RecordItem *>().last();
        QToolButton *remove = b->findChild<QToolButton *>(QStringLiteral("RecordRemoveButton"));
        QVERIFY(remove->isVisible());
        QCOMPARE(remove->toolTip(), QStringLiteral("Remove"));
        QTest::mouseClick(remove, Qt::LeftButton);
        QCOMPARE(titles(w), QStringList{"a"});
    }

    void completerChoiceAddsNameAndValue()
    {
        MultiRecordWidget *w = make();
        auto *completer = new FakeCompleter;
        w->setCompleter(completer);
        QCOMPARE(completer->parent(), w);
        QCOMPARE(completer->widget, editorOf(w));
        QStandardItemModel model(2, 2);
        model.setData(model.index(0, 0), "201");
        model.setData(model.index(0, 1), "<b>Ann</b> Lee");
        w->setModel(&model);
        QCOMPARE(completer->sourceModel, &model);

        QTest::keyClicks(editorOf(w), "An");
        QCOMPARE(completer->prefix, QStringLiteral("An"));
        emit completer->completedIndex(model.index(0, 0));
        emit completer->completedIndex(model.index(0, 1)); // already a record
        emit completer->completedIndex(model.index(1, 0)); // empty value
        QCOMPARE(w->data(), (QHash<QString, QString>{{"201", "<b>Ann</b> Lee"}}));
        // Names from outside are shown as they are, never as markup.
        auto *title = w->findChild<RecordItem *>()->findChild<QLabel *>(QStringLiteral("RecordTitleLabel"));
        QCOMPARE(title->textFormat(), Qt::PlainText);
    }

    void setDataAndClearSignals()
    {
        MultiRecordWidget *w = make();
        QSignalSpy changed(w, &MultiRecordWidget::dataChanged);
        QSignalSpy removed(w, &MultiRecordWidget::itemRemoved);
        w->setData({});
        QCOMPARE(changed.count(), 0);
        const QHash<QString, QString> map{{"1", "One"}, {"2", "Two"}};
        w->setData(map);
        QCOMPARE(w->data(), map);
        QCOMPARE(changed.count(), 1);
        w->setData(map);
        QCOMPARE(changed.count(), 1);
        w->setData({{"3", "Three"}});
        QCOMPARE(changed.count(), 2);
        QCOMPARE(removed.count(), 0);
        w->clear();
        QCOMPARE(removed.count(), 1);
        QCOMPARE(removed.first().at(0).toString(), QStringLiteral("3"));
        QCOMPARE(changed.count(), 3);
        QVERIFY(w->isEmpty());
    }

    void focusSwitchesTheRecordsLook()
    {
        MultiRecordWidget *w = make({"a", "b"});
        w->setPlaceholderText("Add people");
        QVERIFY(w->isFocused());
        auto *other = new QLineEdit(m_window.get());
        m_window->layout()->addWidget(other);
        other->setFocus();
        QTRY_VERIFY(!w->isFocused());
        const QList<RecordItem *> records = w->findChildren<RecordItem *>();
        auto separator = [](RecordItem *r) {
            return r->findChild<QLabel *>(QStringLiteral("RecordSeparatorLabel"))->isVisible();
        };
        QVERIFY(separator(records.at(0)));
        QVERIFY(!separator(records.at(1)));
        QVERIFY(!records.at(0)->removeButton()->isVisible());
        QCOMPARE(editorOf(w)->maximumWidth(), 0);

        editorOf(w)->setFocus();
        QTRY_VERIFY(w->isFocused());
        QVERIFY(records.at(0)->removeButton()->isVisible());
        QVERIFY(editorOf(w)->maximumWidth() > 1000);
        QCOMPARE(editorOf(w)->placeholderText(), QString());
        w->clear();
        QCOMPARE(editorOf(w)->placeholderText(), QStringLiteral("Add people"));
    }

    void wrapsAndShows()
    {
        MultiRecordWidget *w = make();
        m_window->resize(400, 300);
        for (int i = 0; i < 12; ++i)
            type(w, QStringLiteral("Person %1").arg(i));
        QCoreApplication::processEvents();
        const QList<RecordItem *> records = w->findChildren<RecordItem *>();
        QVERIFY(records.last()->geometry().top() > records.first()->geometry().top());
        QTRY_VERIFY2(w->height() >= records.last()->geometry().bottom(),
                      qPrintable(QStringLiteral("%1 %2").arg(w->height()).arg(records.last()->geometry().bottom())));
        const QImage shot = m_window->grab().toImage();
        const QString output = QDir(QCoreApplication::applicationDirPath()).filePath(QStringLiteral("gallery"));
        QDir().mkpath(output);
        QVERIFY(shot.save(QDir(output).filePath(QStringLiteral("multirecordwidget.png"))));
        QVERIFY(shot.width() >= 300 && shot.height() >= 60);
        QSet<QRgb> colours;
        for (int y = 0; y < shot.height(); y += 3)
            for (int x = 0; x < shot.width(); x += 3)
                colours.insert(shot.pixel(x, y));
        QVERIFY(colours.size() > 2);
    }

    void scrollAreaShowsAFewRowsAndFollowsTheSelection()
    {
        m_window.reset(new QWidget);
        m_window->resize(300, 260);
        auto *layout = new QVBoxLayout(m_window.get());
        auto *w = new MultiRecordWidget(MultiRecordColumnData{});
        auto *area = new MultiRecordScrollArea(w);
        area->setVisibleRowCount(3);
        // The page decides that the area never grows past its hint.
        area->setSizePolicy(QSizePolicy::Preferred, QSizePolicy::Maximum);
        auto *other = new QLineEdit;
        layout->addWidget(area);
        layout->addWidget(other);
        layout->addStretch();
        m_window->show();
        QApplication::setActiveWindow(m_window.get());
        QVERIFY(QTest::qWaitForWindowActive(m_window.get()));
        editorOf(w)->setFocus();
        for (int i = 0; i < 20; ++i)
            type(w, QStringLiteral("Colleague %1").arg(i));
        QCoreApplication::processEvents();
        const int rowHeight = editorOf(w)->sizeHint().height();
        QVERIFY2(area->height() <= area->heightForRowCount(3), qPrintable(QStringLiteral("%1 %2").arg(area->height()).arg(area->heightForRowCount(3))));
        QTRY_VERIFY2(area->height() >= 2 * rowHeight,
                     qPrintable(QStringLiteral("%1 %2 %3 %4").arg(area->height()).arg(area->sizeHint().height())
                                    .arg(w->sizeHint().height()).arg(rowHeight)));
        QScrollBar *bar = area->verticalScrollBar();
        QTRY_VERIFY(bar->maximum() > 0);
        // The line edit (after the last record) is in view while typing.
        QTRY_COMPARE(bar->value(), bar->maximum());

        // Walking back to the first record keeps the selection in view.
        for (int i = 0; i < 20; ++i)
            QTest::keyClick(editorOf(w), Qt::Key_Left);
        QCOMPARE(w->currentItem()->title(), QStringLiteral("Colleague 0"));
        QTRY_COMPARE(bar->value(), 0);
        QTest::keyClick(editorOf(w), Qt::Key_Escape);
        QTRY_COMPARE(bar->value(), bar->maximum());

        // Leaving scrolls back to the top.
        other->setFocus();
        QTRY_COMPARE(bar->value(), 0);
        QCOMPARE(area->property("focused").toBool(), false);
    }

    void shortNames_data()
    {
        QTest::addColumn<QString>("full");
        QTest::addColumn<QString>("shortName");
        QTest::newRow("two words") << "Aaa Bbbb" << "Aaa B.";
        QTest::newRow("three words") << "Aaa Bbb Ccc" << "Aaa B.";
        QTest::newRow("short last") << "Aaa Bb" << "Aaa Bb";
        QTest::newRow("one word") << "Aaa" << "Aaa";
        QTest::newRow("blanks") << "  Aaa   Bbb " << "Aaa B.";
    }
    void shortNames()
    {
        QFETCH(QString, full);
        QFETCH(QString, shortName);
        QCOMPARE(CommonTools::makeShortName(full), shortName);
    }
};

VESTO_TEST_MAIN(TestMultiRecordWidget)
#include "tst_multirecordwidget.moc"
