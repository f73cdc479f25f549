#pragma once

#include <QBoxLayout>
#include <QSplitter>
#include <QWidget>

#include <chrono>

// Showing and hiding the tool tip with an explicit display time.
namespace ToolTipTools {
QPoint toolTipOffset(Qt::CursorShape shape);
QPoint toolTipOffset(const QWidget *widget);
void showToolTip(const QPoint &position, const QString &text, QWidget *widget, const QRect &rect,
                 std::chrono::milliseconds duration);
void showToolTip(const QString &text, QWidget *widget, const QRect &rect, std::chrono::milliseconds duration);
void hideToolTip();
} // namespace ToolTipTools

// A container whose empty area lets the mouse and the painting below pass
// through: its mask covers only its children. GUI thread.
class TransparentWidget : public QWidget
{
    Q_OBJECT
public:
    explicit TransparentWidget(QWidget *parent = nullptr, Qt::WindowFlags flags = {});

    bool isTransparent() const { return transparent; }
    void setTransparent(bool transparent);
    QRegion getTransparentMask() const;
    void setTransparentMask();

protected:
    bool event(QEvent *event) override;
    void resizeEvent(QResizeEvent *event) override;

private:
    bool transparent = true;
};

// A transparent container laid out by a box layout.
class TransparentBoxWidget : public TransparentWidget
{
    Q_OBJECT
public:
    explicit TransparentBoxWidget(QWidget *parent = nullptr);
    TransparentBoxWidget(QBoxLayout *layout, QWidget *parent = nullptr);
    QBoxLayout *layout() const;
};

// The vertical splitter between stacked panes: nothing collapses, the first
// pane takes the extra space, handles get hover events.
class VerticalSplitter : public QSplitter
{
    Q_OBJECT
public:
    explicit VerticalSplitter(QWidget *parent = nullptr);

protected:
    QSplitterHandle *createHandle() override;
};
