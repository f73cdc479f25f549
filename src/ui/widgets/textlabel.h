#pragma once

#include "ui/core/text/texttools.h"
#include "ui/widgets/widget.h"
#include "ui/widgets/widgetbuilder.h"

#include <QTextLayout>
#include <QTextOption>

#include <memory>

using TextFormats = QVector<QTextLayout::FormatRange>;

enum class TextInteractionFlag {
    TextSelectable = 1,
    LinksAccessible = 2,
    MnemonicShortcut = 4,
    TextCopyable = 8,
};
Q_DECLARE_FLAGS(TextInteractionFlags, TextInteractionFlag)
Q_DECLARE_OPERATORS_FOR_FLAGS(TextInteractionFlags)

enum class TextSizeAdjustPolicy {
    AdjustNone = 0,
    AdjustToWidth = 1,
    AdjustToHeight = 2,
    AdjustToSize = 3,
};

class TextLabelPrivate;

// The label that shows nearly every text of the user interface: laid out
// by the toolkit's text layout, wrapped, elided when drawn, its font scaled
// down to a minimum factor when space is short, its mnemonic a shortcut to
// a buddy, its full text the tool tip when cut. Text is plain text. GUI
// thread.
class TextLabel : public DynamicToolTipWidget<DecorationWidget<Widget>>
{
    Q_OBJECT
    Q_PROPERTY(Qt::Alignment alignment READ alignment WRITE setAlignment)
    Q_PROPERTY(QTextOption::WrapMode wrapMode READ wrapMode WRITE setWrapMode)
    Q_PROPERTY(Qt::TextElideMode elideMode READ elideMode WRITE setElideMode)
    Q_PROPERTY(QString text READ text WRITE setText NOTIFY textChanged)
public:
    explicit TextLabel(QWidget *parent = nullptr);
    explicit TextLabel(const QString &text, QWidget *parent = nullptr);
    ~TextLabel() override;

    QString text() const;
    void setText(const QString &text);
    QString displayText() const;
    Qt::Alignment alignment() const;
    void setAlignment(Qt::Alignment alignment);
    QTextOption::WrapMode wrapMode() const;
    void setWrapMode(QTextOption::WrapMode mode);
    Qt::TextElideMode elideMode() const;
    void setElideMode(Qt::TextElideMode mode);
    TextFormats formats() const;
    void setFormats(const TextFormats &formats);
    TextSizeAdjustPolicy sizeAdjustPolicy() const;
    void setSizeAdjustPolicy(TextSizeAdjustPolicy policy);
    double minimumScaleFactor() const;
    void setMinimumScaleFactor(double factor);
    TextInteractionFlags interactionFlags() const;
    void setInteractionFlags(TextInteractionFlags flags);
    TextFlags flags() const;
    void setFlags(const TextFlags &flags);
    void setFlag(TextFlag flag, bool on = true);
    QMargins textMargins() const;
    void setTextMargins(const QMargins &margins);
    bool openExternalLinks() const;
    void setOpenExternalLinks(bool open);
    QWidget *buddy() const;
    void setBuddy(QWidget *buddy);
    QRect contentRect() const;
    // The pixel size of the font the text is laid out with now.
    int layoutFontPixelSize() const;

    QSize sizeHint() const override;
    QSize minimumSizeHint() const override;
    int heightForWidth(int width) const override;
    QString dynamicToolTip() const override;

signals:
    void textChanged(const QString &text);
    void linkActivated(const QString &link);

protected:
    TextLabel(TextLabelPrivate *d, QWidget *parent);
    void mousePressEvent(QMouseEvent *event) override;
    void mouseReleaseEvent(QMouseEvent *event) override;
    void mouseDoubleClickEvent(QMouseEvent *event) override;
    void mouseMoveEvent(QMouseEvent *event) override;
    void keyPressEvent(QKeyEvent *event) override;
    void paintEvent(QPaintEvent *event) override;
    void resizeEvent(QResizeEvent *event) override;
    void contextMenuEvent(QContextMenuEvent *event) override;
    void changeEvent(QEvent *event) override;
    void shortcutEvent(QShortcutEvent *event) override;

    std::unique_ptr<TextLabelPrivate> d;
};

// Builds a TextLabel.
class TextLabelBuilder : public WidgetBuilder<TextLabel>
{
public:
    TextLabelBuilder() { objectType = ObjectType::Label; }
    void configureWidget(QWidget *widget) override;

    TextLabelBuilder &setAlignment(Qt::Alignment value) { alignment = value; return *this; }
    TextLabelBuilder &setWrapMode(QTextOption::WrapMode value) { wrapMode = value; return *this; }
    TextLabelBuilder &setElideMode(Qt::TextElideMode value) { elideMode = value; return *this; }
    TextLabelBuilder &setFormats(const TextFormats &value) { formats = value; return *this; }
    TextLabelBuilder &setSizeAdjustPolicy(TextSizeAdjustPolicy value) { sizeAdjustPolicy = value; return *this; }
    TextLabelBuilder &setMinimumScaleFactor(double value) { minimumScaleFactor = value; return *this; }
    TextLabelBuilder &setInteractionFlags(TextInteractionFlags value) { interactionFlags = value; return *this; }
    TextLabelBuilder &setDynamicToolTip(bool value) { dynamicToolTip = value; return *this; }
    TextLabelBuilder &setText(const QString &value) { text = value; return *this; }
    TextLabelBuilder &setBuddy(QWidget *value) { buddy = value; return *this; }
    TextLabelBuilder &setBackground(const QBrush &value) { background = value; return *this; }
    TextLabelBuilder &setBorder(const Border &value) { border = value; return *this; }

    std::optional<Qt::Alignment> alignment;
    std::optional<QTextOption::WrapMode> wrapMode;
    std::optional<Qt::TextElideMode> elideMode;
    std::optional<TextFormats> formats;
    std::optional<TextSizeAdjustPolicy> sizeAdjustPolicy;
    std::optional<double> minimumScaleFactor;
    std::optional<TextInteractionFlags> interactionFlags;
    bool dynamicToolTip = false;
    QString text;
    QWidget *buddy = nullptr;
    std::optional<QBrush> background;
    std::optional<Border> border;
};

// A one-line label that shows its full text as tool tip when cut.
class ElidedTextLabelBuilder : public TextLabelBuilder
{
public:
    ElidedTextLabelBuilder()
    {
        elideMode = Qt::ElideRight;
        dynamicToolTip = true;
    }
};
