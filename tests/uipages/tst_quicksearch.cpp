#include "support/testmain.h"

#include "app/base/api/apiinfo.h"
#include "app/base/api/apiinfohandler.h"
#include "core/coretypesregistration.h"
#include "models/flat/extrarowproxymodel.h"
#include "models/modeltypesregistration.h"
#include "ui/pages/page/partypages.h"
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
    void messageToNumber_data();
    void messageToNumber();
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

void TestQuickSearch::messageToNumber_data()
{
    QTest::addColumn<bool>("agentSms");     // API features for agent SMS on
    QTest::addColumn<bool>("roleReady");    // the active role may send SMS
    QTest::addColumn<QString>("role");      // the active role
    QTest::addColumn<int>("popupRoles");    // roles the chooser offers
    QTest::addColumn<QString>("expected");  // what opens

    QTest::newRow("no agent SMS: the number's own page") << false << true << "r1" << 0 << "page";
    QTest::newRow("active role") << true << true << "r1" << 0 << "role r1";
    QTest::newRow("active role is the user") << true << true << "me" << 0 << "page";
    QTest::newRow("no active role, one to choose") << true << false << "" << 1 << "page";
    QTest::newRow("no active role, chosen") << true << false << "" << 2 << "role r2";
}

void TestQuickSearch::messageToNumber()
{
    QFETCH(bool, agentSms);
    QFETCH(bool, roleReady);
    QFETCH(QString, role);
    QFETCH(int, popupRoles);
    QFETCH(QString, expected);
    ApiInfoHandler::instance()->setFeature(ApiFeature::AgentSms, agentSms);
    ApiInfoHandler::instance()->setFeature(ApiFeature::AgentChats, agentSms);
    PartyPageServices::setCurrentUserId([] { return QStringLiteral("me"); });

    QWidget window;
    auto *strip = new QuickSearchHeaderWidget(&window);
    strip->setContactModel(contacts(&window));
    QStringList opened;
    QStringList resolving;
    QuickSearchServices services;
    services.showPage = [&opened](const PageData &page) { opened << QStringLiteral("page"); Q_UNUSED(page) };
    services.smsAvailable = [] { return true; };
    services.isSmsToNumberEnabled = [](const QString &text) { return text.startsWith(QLatin1Char('+')); };
    services.resolvedNumber = [](const QString &) { return QString(); };
    services.resolveNumber = [&resolving](const QString &number) { resolving << number; };
    services.activeSmsRoleAvailable = [roleReady] { return roleReady; };
    services.activeRole = [role] { return qMakePair(role, QStringLiteral("Sales")); };
    services.openRoleConversation = [&opened](const QString &number, const QString &, const QString &roleId,
                                              const QString &) {
        QCOMPARE(number, QStringLiteral("+4930555"));
        opened << QStringLiteral("role ") + roleId;
    };
    services.chooseSmsRole = [popupRoles](QWidget *, std::function<void(const QString &, const QString &)> chosen) {
        if (popupRoles < 2)
            return false;
        chosen(QStringLiteral("r2"), QStringLiteral("Support"));
        return true;
    };
    strip->setServices(services);
    window.show();
    strip->setActionType(QuickSearchHeaderWidget::Sms);
    auto *edit = window.findChild<QLineEdit *>(QStringLiteral("SearchEdit"));
    QTest::keyClicks(edit, QStringLiteral("+4930555"));
    QTest::keyClick(edit, Qt::Key_Return);
    // Not resolved yet: nothing opens until the resolver answers.
    QCOMPARE(resolving, QStringList{"+4930555"});
    QVERIFY(opened.isEmpty());
    strip->setResolvedNumber(QStringLiteral("+4930999"), QStringLiteral("+4930999"));
    QVERIFY(opened.isEmpty()); // An answer for another number.
    strip->setResolvedNumber(QStringLiteral("+4930555"), QStringLiteral("+4930555"));
    QCOMPARE(opened, QStringList{expected});
    PartyPageServices::setCurrentUserId({});
}

VESTO_TEST_MAIN(TestQuickSearch)
#include "tst_quicksearch.moc"
