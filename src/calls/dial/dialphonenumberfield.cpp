#include "calls/dial/dialphonenumberfield.h"

#include "calls/dial/dialcontactlookup.h"
#include "calls/dial/diallineedit.h"
#include "ui/core/handlers/objectnametools.h"
#include "ui/widgets/textlabel.h"

#include <QAbstractItemModel>
#include <QStackedWidget>
#include <QVBoxLayout>

namespace {

// The column of a contact row that holds the contact's name.
constexpr int NameColumn = 3;

TextLabel *makeLabel(const QString &name, QWidget *parent)
{
    ElidedTextLabelBuilder builder;
    builder.setAlignment(Qt::AlignCenter);
    builder.setName(name);
    builder.setObjectType(ObjectType::None);
    builder.setParent(parent);
    return builder.build();
}

} // namespace

DialPhoneNumberField::DialPhoneNumberField(QWidget *parent)
    : QWidget(parent)
    , m_lineEdit(new DialLineEdit(this))
    , m_numberLabel(makeLabel(QStringLiteral("Number"), this))
    , m_numberStack(new QStackedWidget(this))
    , m_nameLabel(makeLabel(QStringLiteral("Name"), this))
    , m_descriptionLabel(makeLabel(QStringLiteral("Description"), this))
{
    m_lineEdit->setObjectName(ObjectNameTools::getName(ObjectType::None, QStringLiteral("Number"), this));
    m_descriptionLabel->setProperty("class", QStringLiteral("description"));
    m_descriptionLabel->hide();

    m_numberStack->addWidget(m_lineEdit);
    m_numberStack->addWidget(m_numberLabel);

    auto *layout = new QVBoxLayout(this);
    layout->setSpacing(0);
    layout->setContentsMargins(10, 0, 10, 0);
    layout->addWidget(m_nameLabel);
    layout->addWidget(m_numberStack);
    layout->addWidget(m_descriptionLabel);

    connect(m_lineEdit, &QLineEdit::returnPressed, this, &DialPhoneNumberField::returnPressed);
    connect(m_lineEdit, &QLineEdit::textChanged, this, &DialPhoneNumberField::lookUpName);
}

void DialPhoneNumberField::setMode(Mode mode)
{
    if (mode == m_mode)
        return;
    m_mode = mode;
    if (mode == CallMode) {
        m_lineEdit->clearFocus();
        m_numberStack->setCurrentWidget(m_numberLabel);
        m_descriptionLabel->show();
        m_lineEdit->clear();
    } else {
        m_numberStack->setCurrentWidget(m_lineEdit);
        m_lineEdit->setFocus(Qt::OtherFocusReason);
        m_numberLabel->setText(QString());
        m_nameLabel->setText(QString());
        m_descriptionLabel->hide();
        m_descriptionLabel->setText(QString());
    }
}

QString DialPhoneNumberField::number() const
{
    return m_lineEdit->text();
}

void DialPhoneNumberField::setNumber(const QString &number)
{
    if (m_mode == CallMode)
        m_numberLabel->setText(number);
    else
        m_lineEdit->setText(number);
}

QString DialPhoneNumberField::name() const
{
    return m_nameLabel->text();
}

void DialPhoneNumberField::setName(const QString &name)
{
    m_nameLabel->setText(name);
}

QString DialPhoneNumberField::description() const
{
    return m_descriptionLabel->text();
}

void DialPhoneNumberField::setDescription(const QString &description)
{
    m_descriptionLabel->setText(description);
}

void DialPhoneNumberField::insertText(const QString &text)
{
    m_lineEdit->insert(text);
}

void DialPhoneNumberField::reset()
{
    setMode(EditMode);
    setNumber(QString());
    setName(QString());
    setDescription(QString());
}

void DialPhoneNumberField::setModel(QAbstractItemModel *model)
{
    m_model = dynamic_cast<DialContactLookup *>(model) ? model : nullptr;
}

// Follows every change of the line edit's text: typing, pasting, keypad
// insertion, setNumber, the backspace control and clearing.
void DialPhoneNumberField::lookUpName(const QString &text)
{
    QString name;
    const auto *lookup = dynamic_cast<const DialContactLookup *>(m_model.data());
    if (lookup && !text.isEmpty()) {
        const QModelIndex index = lookup->getIndexByPhoneNumber(text, 0);
        if (index.isValid() && !lookup->isMe(index))
            name = m_model->index(index.row(), NameColumn, index.parent()).data().toString();
    }
    m_nameLabel->setText(name);
}
