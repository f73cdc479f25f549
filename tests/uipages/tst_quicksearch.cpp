#include "support/testmain.h"

#include "core/coretypesregistration.h"
#include "models/flat/extrarowproxymodel.h"
#include "models/modeltypesregistration.h"
#include "ui/pages/quicksearch/quicksearchheaderwidget.h"

#include <QLineEdit>
#include <QStandardItemModel>

namespace {

// The contact list's columns: id 0, name 3, party type 7, number 15.
QStandardItemModel *contacts(QObject *parent)
{
    auto *model = new QStandardItemModel(0, 18, parent);
    const struct
    {
        const char *id;
        const char *name;
        PartyType type;
        const char *number;
    } rows[] = {{"u1", "Ada Lovelace", PartyType::User, "+49 30 100"},
                {"p1", "Adam Smith", PartyType::PersonalContact, "+49 30 200"}};
    for (const auto &r : rows) {
        QList<QStandardItem *> row;
        for (int column = 0; column < 18; ++column)
            row.append(new QStandardItem);
        row[0]->setData(QString::fromLatin1(r.id), Qt::UserRole);
        row[3]->setText(QString::fromLatin1(r.name));
        row[3]->setData(QString::fromLatin1(r.name), Qt::UserRole);
        row[7]->setData(QVariant::fromValue(r.type), Qt::UserRole);
        row[15]->setText(QString::fromLatin1(r.number));
        row[15]->setData(QString::fromLatin1(r.number), Qt::UserRole);
        model->appendRow(row);
    }
    return model;
}

QWidget *popup()
{
    for (QWidget *widget : QApplication::topLevelWidgets()) {
        if (widget->objectName() == QLatin1String("CompleterItemView"))
            return widget;
    }
    return nullptr;
}

} // namespace

class TestQuickSearch : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase()
    {
        CoreTypesRegistration core;
        ModelTypesRegistration models;
        registerPageTypes();
    }
    void choiceReachesBridges();
};

void TestQuickSearch::choiceReachesBridges()
{
    QWidget window;
    auto *strip = new QuickSearchHeaderWidget(&window);
    window.resize(500, 50);
    QStandardItemModel *source = contacts(&window);
    // One suggestion row per phone number, as the number fields use.
    ExtraRowProxyModel extra;
    extra.setVisibleColumns({15});
    extra.setSourceModel(source);
    strip->setContactModel(&extra);
    QStringList calls;
    QList<PageData> pages;
    QStringList analytics;
    QuickSearchServices services;
    services.makeCall = [&calls](const QString &number) { calls << number; };
    services.showPage = [&pages](const PageData &page) { pages << page; };
    services.sendAnalytics = [&analytics](const QString &event, const QString &action) {
        analytics << event + QLatin1Char(':') + action;
    };
    strip->setServices(services);
    window.show();
    window.activateWindow();
    QVERIFY(QTest::qWaitForWindowActive(&window));

    auto *edit = window.findChild<QLineEdit *>(QStringLiteral("SearchEdit"));
    QVERIFY(edit);
    QVERIFY(!edit->isVisible());
    QSignalSpy hidden(strip, &QuickSearchHeaderWidget::searchHidden);

    // Call mode: a typed number is dialled on Return.
    strip->setActionType(QuickSearchHeaderWidget::Call);
    QCOMPARE(hidden.last().first().toBool(), false);
    QVERIFY(edit->isVisible());
    QTest::keyClicks(edit, QStringLiteral(" 200 "));
    QTest::keyClick(edit, Qt::Key_Return);
    QCOMPARE(calls, QStringList{"200"});
    QCOMPARE(analytics, QStringList{"quick_search:Call"});

    // Choosing a suggestion dials its number.
    edit->clear();
    QTest::keyClicks(edit, QStringLiteral("adam"));
    QTRY_VERIFY(popup() && popup()->isVisible());
    QTest::keyClick(edit, Qt::Key_Down);
    QTest::keyClick(edit, Qt::Key_Return);
    QCOMPARE(calls.last(), QStringLiteral("+49 30 200"));

    // Message mode offers users only and opens the user's chat.
    strip->setActionType(QuickSearchHeaderWidget::Sms);
    QTest::keyClicks(edit, QStringLiteral("ad"));
    QTRY_VERIFY(popup() && popup()->isVisible());
    QTest::keyClick(edit, Qt::Key_Down);
    QTest::keyClick(edit, Qt::Key_Return);
    QCOMPARE(pages.size(), 1);
    QCOMPARE(pages.first(), PageData(PageType::UserChat, QStringLiteral("u1")));
    QCOMPARE(analytics.last(), QStringLiteral("quick_search:Sms"));

    // Close returns to the two buttons.
    auto *close = window.findChild<QWidget *>(QStringLiteral("Close"));
    QVERIFY(close);
    strip->restore();
    QCOMPARE(hidden.last().first().toBool(), true);
    QVERIFY(!edit->isVisible());
    QCOMPARE(strip->actionType(), QuickSearchHeaderWidget::None);
}

VESTO_TEST_MAIN(TestQuickSearch)
#include "tst_quicksearch.moc"
