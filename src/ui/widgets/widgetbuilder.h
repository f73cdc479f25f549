#pragma once

#include "ui/core/handlers/objectnametools.h"

#include <QCursor>
#include <QHash>
#include <QLayout>
#include <QMargins>
#include <QPalette>
#include <QSizePolicy>
#include <QVariant>
#include <QWidget>

#include <optional>
#include <type_traits>

inline uint qHash(QPalette::ColorRole role, uint seed = 0)
{
    return ::qHash(int(role), seed);
}

// Collects the settings of one widget, creates it and applies them in a
// fixed order. A plain value: declared, filled, built, dropped; it never
// owns what it builds. GUI thread.
template<typename T>
class WidgetBuilder
{
public:
    WidgetBuilder() = default;
    WidgetBuilder(const WidgetBuilder &) = default;
    WidgetBuilder &operator=(const WidgetBuilder &) = default;
    virtual ~WidgetBuilder() = default;

    T *build()
    {
        QWidget *widget = createWidget();
        if (!widget)
            return nullptr;
        configureWidget(widget);
        return static_cast<T *>(widget);
    }

    virtual QWidget *createWidget()
    {
        if constexpr (std::is_abstract_v<T>)
            return nullptr;
        else
            return new T();
    }

    virtual void configureWidget(QWidget *widget)
    {
        widget->setParent(parent);
        if (flags & VisibleSet)
            widget->setVisible(flags & Visible);
        if (flags & EnabledSet)
            widget->setEnabled(flags & Enabled);
        if (flags & AutoFillSet)
            widget->setAutoFillBackground(flags & AutoFill);
        if (!toolTip.isEmpty())
            widget->setToolTip(toolTip);
        if (contextMenuPolicy)
            widget->setContextMenuPolicy(*contextMenuPolicy);
        if (focusPolicy)
            widget->setFocusPolicy(*focusPolicy);
        if (sizePolicy)
            widget->setSizePolicy(*sizePolicy);
        if (contentsMargins)
            widget->setContentsMargins(*contentsMargins);
        if (cursor)
            widget->setCursor(*cursor);
        if (minimumSize)
            widget->setMinimumSize(*minimumSize);
        if (maximumSize)
            widget->setMaximumSize(*maximumSize);
        if (!paletteBrushes.isEmpty()) {
            QPalette palette = widget->palette();
            for (auto it = paletteBrushes.cbegin(); it != paletteBrushes.cend(); ++it)
                palette.setBrush(QPalette::All, it.key(), it.value());
            widget->setPalette(palette);
        }
        for (auto it = properties.cbegin(); it != properties.cend(); ++it)
            widget->setProperty(it.key().constData(), it.value());
        QString finalName = objectName;
        if (finalName.isEmpty() && !name.isEmpty())
            finalName = ObjectNameTools::getName(objectType, name, parent);
        if (!finalName.isEmpty())
            widget->setObjectName(finalName);
    }

    WidgetBuilder &setParent(QWidget *value) { parent = value; return *this; }
    WidgetBuilder &setVisible(bool value) { setFlag(Visible, VisibleSet, value); return *this; }
    WidgetBuilder &setEnabled(bool value) { setFlag(Enabled, EnabledSet, value); return *this; }
    WidgetBuilder &setAutoFillBackground(bool value) { setFlag(AutoFill, AutoFillSet, value); return *this; }
    WidgetBuilder &setToolTip(const QString &value) { toolTip = value; return *this; }
    WidgetBuilder &setContextMenuPolicy(Qt::ContextMenuPolicy value) { contextMenuPolicy = value; return *this; }
    WidgetBuilder &setFocusPolicy(Qt::FocusPolicy value) { focusPolicy = value; return *this; }
    WidgetBuilder &setSizePolicy(const QSizePolicy &value) { sizePolicy = value; return *this; }
    WidgetBuilder &setContentsMargins(const QMargins &value) { contentsMargins = value; return *this; }
    WidgetBuilder &setCursor(const QCursor &value) { cursor = value; return *this; }
    WidgetBuilder &setMinimumSize(const QSize &value) { minimumSize = value; return *this; }
    WidgetBuilder &setMaximumSize(const QSize &value) { maximumSize = value; return *this; }
    WidgetBuilder &setPaletteBrush(QPalette::ColorRole role, const QBrush &brush)
    {
        paletteBrushes.insert(role, brush);
        return *this;
    }
    WidgetBuilder &setProperty(const QByteArray &key, const QVariant &value)
    {
        properties.insert(key, value);
        return *this;
    }
    WidgetBuilder &setClassName(const QString &className) { return setProperty("class", className); }
    WidgetBuilder &setObjectType(ObjectType value) { objectType = value; return *this; }
    WidgetBuilder &setObjectName(const QString &value) { objectName = value; return *this; }
    WidgetBuilder &setName(const QString &value) { name = value; return *this; }

    QWidget *parent = nullptr; // Not owned.
    QString toolTip;
    std::optional<Qt::ContextMenuPolicy> contextMenuPolicy;
    std::optional<Qt::FocusPolicy> focusPolicy;
    std::optional<QSizePolicy> sizePolicy;
    std::optional<QMargins> contentsMargins;
    std::optional<QCursor> cursor;
    std::optional<QSize> minimumSize;
    std::optional<QSize> maximumSize;
    QHash<QPalette::ColorRole, QBrush> paletteBrushes;
    QHash<QByteArray, QVariant> properties;
    ObjectType objectType = ObjectType::Widget;
    QString objectName;
    QString name;

private:
    enum : quint8 {
        Visible = 0x1,
        VisibleSet = 0x2,
        Enabled = 0x4,
        EnabledSet = 0x8,
        AutoFill = 0x10,
        AutoFillSet = 0x20,
    };
    void setFlag(quint8 value, quint8 set, bool on)
    {
        flags = quint8((flags & ~value) | (on ? value : 0) | set);
    }
    quint8 flags = 0;
};


// Builder settings of widgets that make their own layout: spacing and
// contents margins of that layout, ignored when there is none.
template<typename T>
class LayoutedWidgetBuilder : public WidgetBuilder<T>
{
public:
    void configureWidget(QWidget *widget) override
    {
        WidgetBuilder<T>::configureWidget(widget);
        QLayout *layout = widget->layout();
        if (!layout)
            return;
        if (layoutSpacing)
            layout->setSpacing(*layoutSpacing);
        if (layoutContentsMargins)
            layout->setContentsMargins(*layoutContentsMargins);
    }
    LayoutedWidgetBuilder &setLayoutSpacing(int value)
    {
        layoutSpacing = value;
        return *this;
    }
    LayoutedWidgetBuilder &setLayoutContentsMargins(const QMargins &value)
    {
        layoutContentsMargins = value;
        return *this;
    }

    std::optional<int> layoutSpacing;
    std::optional<QMargins> layoutContentsMargins;
};
