#include "core/readyobject.h"
#include "data/messages/extendedmessagemodel.h"
#include "data/messages/messagemodel.h"
#include "ui/core/images/pixmaptools.h"
#include "ui/core/paint/devicepixelratio.h"
#include "ui/core/uiresources.h"

#include "support/testmain.h"

#include <QAbstractItemModelTester>
#include <QPainter>
#include <QSignalSpy>
#include <QtTest>

#include <boost/multi_index/member.hpp>

namespace {

// A directory user as the user model shows it: id (0), name (7), avatar
// (15, a picture for the decoration role and its name for others) and
// party type (22, user role).
struct TestUser
{
    QString id;
    QString name;
    QColor avatar;
    PartyType type = PartyType::User;

    friend bool operator==(const TestUser &a, const TestUser &b)
    {
        return a.id == b.id && a.name == b.name && a.avatar == b.avatar && a.type == b.type;
    }
};

} // namespace

template<>
struct ItemColumnsDifference<TestUser>
{
    QList<int> operator()(const TestUser &old, const TestUser &now) const
    {
        QList<int> columns;
        if (old.name != now.name)
            columns.append(7);
        if (old.avatar != now.avatar)
            columns.append(15);
        if (old.type != now.type)
            columns.append(22);
        return columns;
    }
};

namespace {

QPixmap filled(const QColor &color)
{
    QPixmap pixmap(36, 36);
    pixmap.fill(color);
    return pixmap;
}

class TestUserModel
    : public ExtendedItemModel<TestUser, boost::multi_index::member<TestUser, QString, &TestUser::id>>
{
public:
    int columnCount(const QModelIndex &parent = QModelIndex()) const override { return parent.isValid() ? 0 : 23; }
    QVariant getItemData(const TestUser &user, int column, int role) const override
    {
        switch (column) {
        case 0:
            return role == Qt::DisplayRole ? QVariant(user.id) : QVariant();
        case 7:
            return role == Qt::DisplayRole ? QVariant(user.name) : QVariant();
        case 15:
            if (role == Qt::DecorationRole)
                return filled(user.avatar);
            return role == Qt::DisplayRole ? QVariant(user.avatar.name()) : QVariant();
        case 22:
            return role == Qt::UserRole ? QVariant::fromValue(user.type) : QVariant();
        default:
            return {};
        }
    }
};

class TestReady : public ReadyObject
{
public:
    using ReadyObject::setReady;
};

class TestMembers : public GroupChatMemberLookup
{
public:
    ReadyObject *readyObject() override { return &ready; }
    std::optional<PartyId> memberParty(const QString &memberId) const override
    {
        if (memberId == "member-user")
            return PartyId(memberId, PartyType::User);
        if (memberId == "member-web")
            return PartyId(memberId, PartyType::WebUser);
        return std::nullopt;
    }
    QPixmap memberPixmap(const QString &memberId) const override
    {
        return memberId == "member-user" ? filled(Qt::green) : QPixmap();
    }
    TestReady ready;
};

MessageEntry message(const QString &id, const QString &chatId, PartyType chatType, const QString &senderId)
{
    MessageEntry entry;
    entry.id = id;
    entry.chatId = chatId;
    entry.chatName = "old name";
    entry.partyType = chatType;
    entry.senderId = senderId;
    entry.activity.type = ActivityType::Message;
    return entry;
}

QImage image(const QVariant &value)
{
    return value.value<QPixmap>().toImage();
}

QImage fixedIcon(const QString &path)
{
    const double ratio = DevicePixelRatio::getValue(static_cast<const QScreen *>(nullptr));
    const int pixels = qRound(36 * ratio);
    QPixmap pixmap;
    PixmapTools::loadPermanentPixmap(&pixmap, path,
                                     RenderSizeScaling(RenderSize(QSize(pixels, pixels), ratio),
                                                       AspectRatioMode::KeepAspectRatio, UsagePolicy::Always));
    return pixmap.toImage();
}

} // namespace

class tst_ExtendedMessageModel : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase();
    void init();
    void cleanup();

    void invalidUntilEverySourceIsReady();
    void passesMessageColumns();
    void senderType_data();
    void senderType();
    void senderPicture_data();
    void senderPicture();
    void userChangesSignalAddedColumns_data();
    void userChangesSignalAddedColumns();
    void renamedUserRenamesHisChat();

private:
    void makeReady();

    std::unique_ptr<MessageModel> m_messages;
    std::unique_ptr<TestUserModel> m_users;
    std::unique_ptr<TestMembers> m_members;
    std::unique_ptr<ExtendedMessageModel> m_model;
    std::unique_ptr<QAbstractItemModelTester> m_tester;
};

void tst_ExtendedMessageModel::initTestCase()
{
    initToolkitResources();
    registerMessageTypes();
    const int pixels = qRound(36 * DevicePixelRatio::getValue(static_cast<const QScreen *>(nullptr)));
    for (const QString path : {":/Chat/kiv.svg", ":/View/user.svg", ":/View/web_chat_icon.svg"})
        QCOMPARE(fixedIcon(path).size(), QSize(pixels, pixels));
}

void tst_ExtendedMessageModel::init()
{
    m_messages = std::make_unique<MessageModel>();
    m_users = std::make_unique<TestUserModel>();
    m_members = std::make_unique<TestMembers>();
    m_model = std::make_unique<ExtendedMessageModel>();
    m_tester = std::make_unique<QAbstractItemModelTester>(m_model.get(), QAbstractItemModelTester::FailureReportingMode::QtTest);
    ExtendedMessageModel::setAvatarLoader([](const PartyId &party, const RenderSize &size) {
        // The loader has finished only for web users.
        if (party.type != PartyType::WebUser)
            return QPixmap();
        QPixmap pixmap(size.size);
        pixmap.fill(Qt::blue);
        return pixmap;
    });
}

void tst_ExtendedMessageModel::cleanup()
{
    m_tester.reset();
    m_model.reset();
    m_members.reset();
    m_users.reset();
    m_messages.reset();
    ExtendedMessageModel::setAvatarLoader({});
}

void tst_ExtendedMessageModel::makeReady()
{
    m_users->setItemsAndReady(QList<TestUser>{{"ann", "Ann", Qt::red, PartyType::User},
                                              {"lou", "Lou", Qt::yellow, PartyType::LocalUser}},
                              true);
    m_model->setUserModel(m_users.get());
    m_model->setGroupChatMembers(m_members.get());
    m_model->setSourceModel(m_messages.get());
    m_members->ready.setReady(true);
    m_messages->setItemsAndReady(
        QList<MessageEntry>{message("m0", "ann", PartyType::User, "ann"),
                            message("m1", "ann", PartyType::User, "stranger"),
                            message("m2", "web-7", PartyType::WebUser, "visitor"),
                            message("m3", "grp", PartyType::ChatGroup, "member-user"),
                            message("m4", "grp", PartyType::ChatGroup, "member-web"),
                            message("m5", "grp", PartyType::ChatGroup, "nobody"),
                            message("m6", "kiv", PartyType::Kiv, "system"),
                            message("m7", "agent", PartyType::Agent, "lou"),
                            message("m8", "pc", PartyType::PersonalContact, "pc"),
                            message("m9", "conf", PartyType::Conference, "ann"),
                            message("m10", "lou", PartyType::User, "lou")},
        true);
    QVERIFY(m_model->isReady());
}

void tst_ExtendedMessageModel::invalidUntilEverySourceIsReady()
{
    QSignalSpy ready(m_model.get(), &ExtendedMessageModel::readyDidChange);
    m_model->setSourceModel(m_messages.get());
    m_messages->addItem(message("m0", "ann", PartyType::User, "ann"));
    m_users->setItemsAndReady(QList<TestUser>{{"ann", "Ann", Qt::red, PartyType::User}}, true);
    m_model->setUserModel(m_users.get());
    QCOMPARE(m_model->rowCount(), 1);
    QCOMPARE(m_model->columnCount(), 31);
    QVERIFY(!m_model->isReady());
    QVERIFY(!m_model->index(0, 0).data().isValid());
    QVERIFY(!m_model->index(0, 29).data().isValid());
    m_model->setGroupChatMembers(m_members.get());
    QVERIFY(!m_model->isReady());
    m_members->ready.setReady(true);
    QVERIFY(m_model->isReady());
    QCOMPARE(ready.count(), 1);
    QCOMPARE(m_model->index(0, 0).data().toString(), QStringLiteral("m0"));
    // Not a message model: ignored.
    TestUserModel other;
    m_model->setSourceModel(&other);
    QCOMPARE(m_model->index(0, 0).data().toString(), QStringLiteral("m0"));
}

void tst_ExtendedMessageModel::passesMessageColumns()
{
    makeReady();
    for (int column = 0; column < 29; ++column) {
        for (int role : {int(Qt::DisplayRole), int(Qt::UserRole)})
            QCOMPARE(m_model->index(2, column).data(role), m_messages->index(2, column).data(role));
    }
}

void tst_ExtendedMessageModel::senderType_data()
{
    QTest::addColumn<int>("row");
    QTest::addColumn<PartyType>("type");
    QTest::newRow("directory user, one-to-one") << 0 << PartyType::User;
    QTest::newRow("unknown sender, user chat") << 1 << PartyType::Unknown;
    QTest::newRow("unknown sender, web user chat") << 2 << PartyType::WebUser;
    QTest::newRow("group member user") << 3 << PartyType::User;
    QTest::newRow("group member web user") << 4 << PartyType::WebUser;
    QTest::newRow("not a member") << 5 << PartyType::Unknown;
    QTest::newRow("system") << 6 << PartyType::Kiv;
    QTest::newRow("agent chat, directory user") << 7 << PartyType::LocalUser;
    QTest::newRow("personal contact") << 8 << PartyType::PersonalContact;
    QTest::newRow("conference") << 9 << PartyType::Unknown;
}

void tst_ExtendedMessageModel::senderType()
{
    QFETCH(int, row);
    QFETCH(PartyType, type);
    makeReady();
    for (int role : {int(Qt::DisplayRole), int(Qt::UserRole), int(Qt::DecorationRole)})
        QCOMPARE(m_model->index(row, 29).data(role).value<PartyType>(), type);
}

void tst_ExtendedMessageModel::senderPicture_data()
{
    QTest::addColumn<int>("row");
    QTest::addColumn<QImage>("picture");
    QTest::newRow("directory user") << 0 << filled(Qt::red).toImage();
    QTest::newRow("unknown sender, user chat") << 1 << fixedIcon(":/Chat/kiv.svg");
    const int pixels = qRound(36 * DevicePixelRatio::getValue(static_cast<const QScreen *>(nullptr)));
    QPixmap loaded(pixels, pixels);
    loaded.fill(Qt::blue);
    QTest::newRow("web user from the avatar loader") << 2 << loaded.toImage();
    QTest::newRow("group member picture") << 3 << filled(Qt::green).toImage();
    QTest::newRow("group member without picture") << 4 << fixedIcon(":/View/user.svg");
    QTest::newRow("system") << 6 << fixedIcon(":/Chat/kiv.svg");
    QTest::newRow("agent chat") << 7 << fixedIcon(":/View/web_chat_icon.svg");
    QTest::newRow("avatar not loaded yet") << 8 << QImage();
    QTest::newRow("other chat type") << 9 << fixedIcon(":/View/user.svg");
}

void tst_ExtendedMessageModel::senderPicture()
{
    QFETCH(int, row);
    QFETCH(QImage, picture);
    makeReady();
    QCOMPARE(image(m_model->index(row, 30).data(Qt::DecorationRole)), picture);
    // Other roles read the user's avatar column; nothing without a user row.
    const QVariant shown = m_model->index(row, 30).data(Qt::DisplayRole);
    if (row == 0)
        QCOMPARE(shown.toString(), QColor(Qt::red).name());
    if (row == 1)
        QVERIFY(!shown.isValid());
}

void tst_ExtendedMessageModel::userChangesSignalAddedColumns_data()
{
    QTest::addColumn<int>("change"); // 0 avatar, 1 type, 2 name
    QTest::addColumn<QList<int>>("columns");
    QTest::newRow("avatar") << 0 << QList<int>{30};
    QTest::newRow("party type") << 1 << QList<int>{29};
    QTest::newRow("name") << 2 << QList<int>{11};
}

void tst_ExtendedMessageModel::userChangesSignalAddedColumns()
{
    QFETCH(int, change);
    QFETCH(QList<int>, columns);
    makeReady();
    QSignalSpy spy(m_model.get(), &QAbstractItemModel::dataChanged);
    TestUser lou = m_users->itemAt(1);
    if (change == 0)
        lou.avatar = Qt::black;
    else if (change == 1)
        lou.type = PartyType::User;
    else
        lou.name = "Louise";
    m_users->changeItem(lou);
    // Lou sent messages 7 and 10; only their rows are signalled.
    std::set<std::pair<int, int>> cells;
    for (const QList<QVariant> &signal : spy) {
        const QModelIndex topLeft = signal.at(0).toModelIndex();
        const QModelIndex bottomRight = signal.at(1).toModelIndex();
        for (int row = topLeft.row(); row <= bottomRight.row(); ++row) {
            for (int column = topLeft.column(); column <= bottomRight.column(); ++column)
                cells.insert({row, column});
        }
    }
    std::set<std::pair<int, int>> expected;
    for (int column : columns) {
        if (column == 11) {
            expected.insert({10, 11}); // the chat with Lou, by chat id
        } else {
            expected.insert({7, column});
            expected.insert({10, column});
        }
    }
    QCOMPARE(cells, expected);
    if (change == 0)
        QCOMPARE(image(m_model->index(10, 30).data(Qt::DecorationRole)), filled(Qt::black).toImage());
}

void tst_ExtendedMessageModel::renamedUserRenamesHisChat()
{
    makeReady();
    TestUser ann = m_users->itemAt(0);
    ann.name = "Annie";
    m_users->changeItem(ann);
    QCOMPARE(m_messages->itemAt(0).chatName, QStringLiteral("Annie"));
    QCOMPARE(m_messages->itemAt(1).chatName, QStringLiteral("Annie"));
    QCOMPARE(m_messages->itemAt(9).chatName, QStringLiteral("old name")); // conference chat "conf"
    QCOMPARE(m_model->index(0, 11).data().toString(), QStringLiteral("Annie"));

    // A change outside the name renames nothing.
    ann.avatar = Qt::white;
    ann.name = "Annie";
    m_messages->changeChatName("ann", "Kept");
    m_users->changeItem(ann);
    QCOMPARE(m_messages->itemAt(0).chatName, QStringLiteral("Kept"));
}

VESTO_TEST_MAIN(tst_ExtendedMessageModel)
#include "tst_extendedmessagemodel.moc"
