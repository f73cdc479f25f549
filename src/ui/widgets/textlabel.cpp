#include "ui/widgets/textlabel.h"

#include "ui/core/text/textlayout.h"
#include "ui/widgets/widgetwrapper.h"

#include "core/geometrytools.h"

#include <QFontInfo>
#include <QHash>
#include <QPainter>
#include <QPointer>
#include <QResizeEvent>
#include <QShortcutEvent>

#include <cmath>
#include <optional>

namespace {

constexpr int NoLimit = 536870911;

QSize ceilSize(const QSizeF &size)
{
    return QSize(int(std::ceil(size.width())), int(std::ceil(size.height())));
}

bool sameFormats(const TextFormats &a, const TextFormats &b)
{
    if (a.size() != b.size())
        return false;
    for (int i = 0; i < a.size(); ++i) {
        if (a.at(i).start != b.at(i).start || a.at(i).length != b.at(i).length || a.at(i).format != b.at(i).format)
            return false;
    }
    return true;
}

} // namespace

class TextLabelPrivate
{
public:
    virtual ~TextLabelPrivate() = default;

    virtual void invalidate()
    {
        displayTextCache.reset();
        invalidateLayout();
        sizeHints.clear();
        mnemonicIndexCache.reset();
    }

    void invalidateLayout()
    {
        layoutSizeKey.reset();
        layout.setCacheEnabled(false);
    }

    QString displayText() const
    {
        if (!displayTextCache)
            displayTextCache = TextTools::displayText(text, flags);
        return *displayTextCache;
    }

    bool scaling() const
    {
        return sizeAdjustPolicy != TextSizeAdjustPolicy::AdjustNone && !qFuzzyCompare(minimumScaleFactor, 1.0);
    }

    void setupLayout(const QFont &font, int width)
    {
        QTextOption option;
        option.setAlignment(Qt::Alignment(int(alignment) & 0xff));
        option.setWrapMode(wrapMode);
        option.setTextDirection(label->layoutDirection());
        if (flags.testFlag(TextFlag::IncludeTrailingSpaces))
            option.setFlags(QTextOption::IncludeTrailingSpaces);
        layout.setFont(font);
        layout.setText(displayText());
        layout.setTextOption(option);
        layout.setFormats(formats);
        layout.setup(width);
    }

    QSize layoutSize() const { return ceilSize(layout.size()); }

    void setupLayout(const QSize &size)
    {
        const bool scale = scaling();
        const int policy = int(sizeAdjustPolicy);
        const bool widthLimited = scale && (policy & 1) && size.width() != -1;
        const bool heightLimited = scale && (policy & 2) && size.height() != -1;
        const QSize key(size.width(), heightLimited ? size.height() : -1);
        if (layoutSizeKey && *layoutSizeKey == key)
            return;
        layoutSizeKey = key;
        savedLayoutSize.reset();

        QFont font = label->font();
        if (!widthLimited && !heightLimited) {
            setupLayout(font, size.width());
            return;
        }
        const int base = QFontInfo(font).pixelSize();
        const int lowest = qRound(base * minimumScaleFactor);
        if (base <= lowest) {
            setupLayout(font, size.width());
            return;
        }
        int low = lowest;
        int high = base - 1;
        int candidate = high;
        for (;;) {
            font.setPixelSize(candidate);
            setupLayout(font, size.width());
            const QSize laid = layoutSize();
            const bool tooBig = (widthLimited && size.width() < laid.width())
                                || (heightLimited && size.height() < laid.height());
            if (tooBig) {
                if (low >= candidate)
                    break;
                high = candidate - 1;
                candidate = (low + high) / 2;
            } else {
                if (candidate == high)
                    break;
                low = candidate;
                candidate = (low + high + 1) / 2;
            }
        }
    }

    QSize margins() const
    {
        const QMargins contents = label->contentsMargins();
        return QSize(contents.left() + contents.right() + textMargins.left() + textMargins.right(),
                     contents.top() + contents.bottom() + textMargins.top() + textMargins.bottom());
    }

    QSize setupSize(const QSize &outer)
    {
        const QSize m = margins();
        int w = outer.width() - m.width();
        int h = outer.height() - m.height();
        if (outer.width() < 0 || w < 0)
            w = -1;
        if (outer.height() < 0 || h < 0)
            h = -1;
        setupLayout(QSize(w, h));
        return layoutSize() + m;
    }

    void ensureSizeHint()
    {
        if (!sizeHints.isEmpty())
            return;
        label->ensurePolished();
        int minW = -1;
        int minH = -1;
        if (scaling()) {
            setupLayout(QSize(0, 0));
            const QSize laid = layoutSize();
            minW = (int(sizeAdjustPolicy) & 1) ? laid.width() : NoLimit;
            minH = (int(sizeAdjustPolicy) & 2) ? laid.height() : NoLimit;
        }
        setupLayout(QSize(-1, -1));
        QSize laid = layoutSize();
        const QSize m = margins();
        sizeHints.insert(Qt::PreferredSize, laid + m);
        if (minW >= 0 && minH >= 0)
            laid = QSize(qMin(laid.width(), minW), qMin(laid.height(), minH));
        sizeHints.insert(Qt::MinimumSize, QSize(qMin(laid.width(), 25) + m.width(), laid.height() + m.height()));
    }

    void adjustLayoutSize()
    {
        const QSize s = label->size();
        ensureSizeHint();
        const QSize hint = sizeHints.value(Qt::PreferredSize);
        if (s.width() >= hint.width() && s.height() >= hint.height())
            setupLayout(QSize(-1, -1));
        else if (s.width() >= hint.width())
            setupSize(QSize(-1, s.height()));
        else
            setupSize(s);
    }

    void ensureLayout()
    {
        if (layoutSizeKey && (!savedLayoutSize || *savedLayoutSize == *layoutSizeKey))
            return;
        adjustLayoutSize();
    }

    int mnemonicIndex() const
    {
        if (!mnemonicIndexCache)
            mnemonicIndexCache = TextTools::mnemonicIndex(text, flags);
        return *mnemonicIndexCache;
    }

    void changed()
    {
        invalidate();
        label->updateGeometry();
        label->update();
    }

    void setTextFlags(TextFlags value)
    {
        if (value == flags)
            return;
        flags = value;
        changed();
    }

    Qt::Alignment alignment = Qt::AlignLeft | Qt::AlignVCenter;
    QTextOption::WrapMode wrapMode = QTextOption::NoWrap;
    Qt::TextElideMode elideMode = Qt::ElideNone;
    TextFormats formats;
    TextFlags flags;
    TextSizeAdjustPolicy sizeAdjustPolicy = TextSizeAdjustPolicy::AdjustNone;
    double minimumScaleFactor = 1.0;
    TextInteractionFlags interactionFlags;
    QString text;
    QMargins textMargins;
    mutable std::optional<QString> displayTextCache;
    TextLayout layout;
    std::optional<QSize> layoutSizeKey;
    std::optional<QSize> savedLayoutSize;
    QHash<Qt::SizeHint, QSize> sizeHints;
    bool openExternalLinks = false;
    mutable std::optional<int> mnemonicIndexCache;
    QPointer<QWidget> buddy;
    QMetaObject::Connection buddyConnection;
    TextLabel *label = nullptr;
};

TextLabel::TextLabel(QWidget *parent)
    : TextLabel(new TextLabelPrivate, parent)
{
}

TextLabel::TextLabel(const QString &text, QWidget *parent)
    : TextLabel(parent)
{
    setText(text);
}

TextLabel::TextLabel(TextLabelPrivate *dd, QWidget *parent)
    : DynamicToolTipWidget<DecorationWidget<Widget>>(parent)
    , d(dd)
{
    d->label = this;
}

TextLabel::~TextLabel() = default;

QString TextLabel::text() const
{
    return d->text;
}

void TextLabel::setText(const QString &text)
{
    if (text == d->text)
        return;
    d->text = text;
    d->invalidate();
    if (d->interactionFlags.testFlag(TextInteractionFlag::MnemonicShortcut))
        setShortcut(QKeySequence::mnemonic(text));
    updateGeometry();
    update();
    emit textChanged(text);
}

QString TextLabel::displayText() const
{
    return d->displayText();
}

Qt::Alignment TextLabel::alignment() const
{
    return d->alignment;
}

void TextLabel::setAlignment(Qt::Alignment alignment)
{
    if (alignment == d->alignment)
        return;
    d->alignment = alignment;
    d->invalidateLayout();
    update();
}

QTextOption::WrapMode TextLabel::wrapMode() const
{
    return d->wrapMode;
}

void TextLabel::setWrapMode(QTextOption::WrapMode mode)
{
    if (mode == d->wrapMode)
        return;
    d->wrapMode = mode;
    d->invalidateLayout();
    if (!testAttribute(Qt::WA_WState_OwnSizePolicy)) {
        QSizePolicy policy = sizePolicy();
        policy.setHeightForWidth(mode != QTextOption::NoWrap && mode != QTextOption::ManualWrap);
        setSizePolicy(policy);
        setAttribute(Qt::WA_WState_OwnSizePolicy, false);
    }
    update();
}

Qt::TextElideMode TextLabel::elideMode() const
{
    return d->elideMode;
}

void TextLabel::setElideMode(Qt::TextElideMode mode)
{
    if (mode == d->elideMode)
        return;
    d->elideMode = mode;
    update();
}

TextFormats TextLabel::formats() const
{
    return d->formats;
}

void TextLabel::setFormats(const TextFormats &formats)
{
    if (sameFormats(formats, d->formats))
        return;
    d->formats = formats;
    d->changed();
}

TextSizeAdjustPolicy TextLabel::sizeAdjustPolicy() const
{
    return d->sizeAdjustPolicy;
}

void TextLabel::setSizeAdjustPolicy(TextSizeAdjustPolicy policy)
{
    if (policy == d->sizeAdjustPolicy)
        return;
    d->sizeAdjustPolicy = policy;
    if (!qFuzzyCompare(d->minimumScaleFactor, 1.0)) {
        d->invalidateLayout();
        update();
    }
}

double TextLabel::minimumScaleFactor() const
{
    return d->minimumScaleFactor;
}

void TextLabel::setMinimumScaleFactor(double factor)
{
    factor = qBound(0.0, factor, 1.0);
    if (qFuzzyCompare(1.0 + factor, 1.0 + d->minimumScaleFactor))
        return;
    d->minimumScaleFactor = factor;
    if (d->sizeAdjustPolicy != TextSizeAdjustPolicy::AdjustNone) {
        d->invalidateLayout();
        update();
    }
}

TextInteractionFlags TextLabel::interactionFlags() const
{
    return d->interactionFlags;
}

void TextLabel::setInteractionFlags(TextInteractionFlags flags)
{
    if (flags == d->interactionFlags)
        return;
    const TextInteractionFlags old = d->interactionFlags;
    d->interactionFlags = flags;
    const bool mnemonic = flags.testFlag(TextInteractionFlag::MnemonicShortcut);
    if (mnemonic != old.testFlag(TextInteractionFlag::MnemonicShortcut)) {
        setShortcut(mnemonic ? QKeySequence::mnemonic(d->text) : QKeySequence());
        TextFlags textFlags = d->flags;
        textFlags.setFlag(TextFlag::Mnemonic, mnemonic);
        d->setTextFlags(textFlags);
    }
    // Link and selection handling live in a companion object of the label
    // that this toolkit does not have yet; the flags still give the label the
    // focus and mouse behaviour they stand for.
    const bool selectable = flags.testFlag(TextInteractionFlag::TextSelectable);
    const bool links = flags.testFlag(TextInteractionFlag::LinksAccessible);
    TextFlags textFlags = d->flags;
    textFlags.setFlag(TextFlag::IncludeTrailingSpaces, selectable);
    d->setTextFlags(textFlags);
    setAttribute(Qt::WA_MouseTracking, selectable || links);
    setFocusPolicy(links ? Qt::StrongFocus : selectable ? Qt::ClickFocus : Qt::NoFocus);
    update();
}

TextFlags TextLabel::flags() const
{
    return d->flags;
}

void TextLabel::setFlags(const TextFlags &flags)
{
    d->setTextFlags(flags);
}

void TextLabel::setFlag(TextFlag flag, bool on)
{
    TextFlags flags = d->flags;
    flags.setFlag(flag, on);
    d->setTextFlags(flags);
}

QMargins TextLabel::textMargins() const
{
    return d->textMargins;
}

void TextLabel::setTextMargins(const QMargins &margins)
{
    if (margins == d->textMargins)
        return;
    d->textMargins = margins;
    d->changed();
}

bool TextLabel::openExternalLinks() const
{
    return d->openExternalLinks;
}

void TextLabel::setOpenExternalLinks(bool open)
{
    d->openExternalLinks = open;
}

QWidget *TextLabel::buddy() const
{
    return d->buddy;
}

void TextLabel::setBuddy(QWidget *buddy)
{
    if (buddy == d->buddy)
        return;
    disconnect(d->buddyConnection);
    d->buddy = buddy;
    if (buddy)
        d->buddyConnection = connect(buddy, &QObject::destroyed, this, [this] { d->buddy = nullptr; });
}

QRect TextLabel::contentRect() const
{
    const QRect inner = contentsRect().marginsRemoved(d->textMargins);
    if (inner.left() > inner.right() || inner.top() > inner.bottom())
        return inner;
    d->ensureLayout();
    const Direction direction = layoutDirection() == Qt::RightToLeft ? Direction::RightToLeft : Direction::LeftToRight;
    return GeometryTools::alignedRect(direction, d->alignment, d->layoutSize(), inner,
                                      GeometryTools::AlignCenterHint::RoundUp)
        .intersected(inner);
}

int TextLabel::layoutFontPixelSize() const
{
    return QFontInfo(d->layout.font()).pixelSize();
}

QSize TextLabel::sizeHint() const
{
    d->ensureSizeHint();
    return d->sizeHints.value(Qt::PreferredSize);
}

QSize TextLabel::minimumSizeHint() const
{
    d->ensureSizeHint();
    return d->sizeHints.value(Qt::MinimumSize);
}

int TextLabel::heightForWidth(int width) const
{
    if (!hasHeightForWidth())
        return -1;
    d->ensureSizeHint();
    const std::optional<QSize> remembered = d->savedLayoutSize ? d->savedLayoutSize : d->layoutSizeKey;
    const int height = d->setupSize(QSize(width, -1)).height();
    d->savedLayoutSize = remembered;
    if (!remembered)
        d->layoutSizeKey.reset();
    return height;
}

QString TextLabel::dynamicToolTip() const
{
    const QSize laid = d->layoutSize();
    const QRect inner = contentsRect().marginsRemoved(d->textMargins);
    const bool fits = !(laid.width() > 0 && laid.height() > 0
                        && (inner.isEmpty() || inner.width() < laid.width() || inner.height() < laid.height()));
    if (!fits)
        return displayText();
    return isDynamicToolTipEnabled() ? originalToolTipText() : toolTip();
}

void TextLabel::mousePressEvent(QMouseEvent *event)
{
    event->ignore();
}

void TextLabel::mouseReleaseEvent(QMouseEvent *event)
{
    event->ignore();
}

void TextLabel::mouseDoubleClickEvent(QMouseEvent *event)
{
    event->ignore();
}

void TextLabel::mouseMoveEvent(QMouseEvent *event)
{
    event->ignore();
}

void TextLabel::keyPressEvent(QKeyEvent *event)
{
    event->ignore();
}

void TextLabel::contextMenuEvent(QContextMenuEvent *event)
{
    event->ignore();
}

void TextLabel::resizeEvent(QResizeEvent *event)
{
    d->adjustLayoutSize();
    DynamicToolTipWidget<DecorationWidget<Widget>>::resizeEvent(event);
}

void TextLabel::changeEvent(QEvent *event)
{
    if (event->type() == QEvent::FontChange || event->type() == QEvent::StyleChange
        || event->type() == QEvent::ContentsRectChange)
        d->invalidate();
    DynamicToolTipWidget<DecorationWidget<Widget>>::changeEvent(event);
}

void TextLabel::paintEvent(QPaintEvent *event)
{
    DynamicToolTipWidget<DecorationWidget<Widget>>::paintEvent(event);
    const QRect r = contentRect();
    if (r.isEmpty())
        return;
    TextFormats formats;
    if (d->flags.testFlag(TextFlag::Mnemonic) && !shortcut().isEmpty()
        && WidgetStyle(this).availableStyle()->styleHint(QStyle::SH_UnderlineShortcut, nullptr, this)) {
        const int index = d->mnemonicIndex();
        if (index >= 0) {
            QTextLayout::FormatRange underline;
            underline.start = index;
            underline.length = 1;
            underline.format.setUnderlineStyle(QTextCharFormat::SingleUnderline);
            TextTools::uniteFormats(formats, {underline});
        }
    }
    QPainter painter(this);
    painter.setFont(font());
    painter.setPen(QPen(palette().brush(QPalette::Current, QPalette::WindowText), 1.0, Qt::SolidLine, Qt::SquareCap,
                        Qt::BevelJoin));
    painter.setBrush(Qt::NoBrush);
    painter.setClipRect(r, Qt::ReplaceClip);
    d->layout.draw(&painter, QRectF(r), d->alignment, d->elideMode, formats);
}

void TextLabel::shortcutEvent(QShortcutEvent *event)
{
    if (!d->buddy) {
        DynamicToolTipWidget<DecorationWidget<Widget>>::shortcutEvent(event);
        return;
    }
    if (!d->buddy->isEnabled() || !d->buddy->isVisible())
        return;
    if (d->buddy->focusPolicy() != Qt::NoFocus)
        d->buddy->setFocus(Qt::ShortcutFocusReason);
    window()->setAttribute(Qt::WA_KeyboardFocusChange);
}

void TextLabelBuilder::configureWidget(QWidget *widget)
{
    WidgetBuilder<TextLabel>::configureWidget(widget);
    auto *label = static_cast<TextLabel *>(widget);
    if (alignment)
        label->setAlignment(*alignment);
    if (wrapMode)
        label->setWrapMode(*wrapMode);
    if (elideMode)
        label->setElideMode(*elideMode);
    if (formats)
        label->setFormats(*formats);
    if (sizeAdjustPolicy)
        label->setSizeAdjustPolicy(*sizeAdjustPolicy);
    if (minimumScaleFactor)
        label->setMinimumScaleFactor(*minimumScaleFactor);
    if (interactionFlags)
        label->setInteractionFlags(*interactionFlags);
    label->setDynamicToolTipEnabled(dynamicToolTip);
    if (!text.isEmpty())
        label->setText(text);
    if (buddy)
        label->setBuddy(buddy);
    if (background)
        label->setBackground(*background);
    if (border)
        label->setBorder(*border);
}
