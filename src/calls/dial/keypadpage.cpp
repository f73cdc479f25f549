#include "calls/dial/keypadpage.h"

#include "calls/callactiontype.h"
#include "calls/dial/dialkeypad.h"
#include "data/calls/callbridge.h"
#include "data/calls/callmodel.h"
#include "data/hub/globalaccess.h"
#include "models/modelitemidentity.h"
#include "ui/core/handlers/activationhandlers.h"
#include "ui/core/handlers/mouseeventhandler.h"
#include "ui/pages/page/pageheader.h"
#include "ui/widgets/textlabel.h"

#include <QCoreApplication>
#include <QGridLayout>
#include <QVBoxLayout>

KeypadPage::KeypadPage(QWidget *parent)
    : Page(new PagePrivate(PageType::Keypad), parent)
    , m_identity(new ModelItemIdentity(this))
{
    m_identity->setColumn(CallModel::IdColumn);
    m_identity->setModel(ModelGlobalAccess::model(ModelType::Call));

    auto *header = new PageHeader(this);
    header->setName(QCoreApplication::translate("QObject", "Keypad"));
    setHeader(header);

    auto *content = new QWidget(this);
    ElidedTextLabelBuilder builder;
    builder.setElideMode(Qt::ElideLeft);
    builder.setClassName(QStringLiteral("large"));
    builder.setObjectType(ObjectType::None);
    builder.setName(QStringLiteral("Description"));
    builder.setParent(content);
    m_digits = builder.build();
    m_keypad = new DialKeypad(content);
    if (auto *grid = qobject_cast<QGridLayout *>(m_keypad->layout()))
        grid->setHorizontalSpacing(40);
    new FocusOnShowHandler(m_keypad);
    auto *click = new MouseClickHandler(m_digits);
    connect(click, &MouseClickHandler::clicked, m_keypad, [this] { m_keypad->setFocus(Qt::OtherFocusReason); });

    auto *layout = new QVBoxLayout(content);
    layout->setSpacing(0);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->addWidget(m_digits, 0, Qt::AlignHCenter);
    layout->addWidget(m_keypad, 0, Qt::AlignHCenter);
    layout->addStretch();
    setContentWidget(content);

    connect(m_keypad, &DialKeypad::triggered, this, &KeypadPage::keyTriggered);
}

QVariant KeypadPage::data() const
{
    return m_identity->identifier().toString();
}

void KeypadPage::setData(const QVariant &data)
{
    m_identity->setIdentifier(data);
}

void KeypadPage::reset()
{
    Page::reset();
    m_identity->setIdentifier(QVariant());
    m_digits->setText(QString());
}

void KeypadPage::setDataManager(DataManager *manager)
{
    Page::setDataManager(manager);
    if (!m_identity->model())
        m_identity->setModel(ModelGlobalAccess::model(ModelType::Call));
}

QString KeypadPage::digits() const
{
    return m_digits->text();
}

void KeypadPage::keyTriggered(Qt::Key key)
{
    m_digits->setText(m_digits->text() + callKeyToString(key));
    CallBridge::instance()->sendDtmf(data().toString(), callKeyToDtmf(key));
}
