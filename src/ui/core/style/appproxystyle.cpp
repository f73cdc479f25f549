#include "ui/core/style/appproxystyle.h"

AppProxyStyle::AppProxyStyle(QStyle *style)
    : QProxyStyle(style)
{
}

int AppProxyStyle::pixelMetric(PixelMetric metric, const QStyleOption *option, const QWidget *widget) const
{
    if (metric == PM_ScrollView_ScrollBarOverlap)
        return QProxyStyle::pixelMetric(PM_ScrollBarExtent, option, widget);
    return QProxyStyle::pixelMetric(metric, option, widget);
}

int AppProxyStyle::styleHint(StyleHint hint, const QStyleOption *option, const QWidget *widget,
                             QStyleHintReturn *returnData) const
{
    switch (hint) {
    case SH_SpinControls_DisableOnBounds:
    case SH_ItemView_ActivateItemOnSingleClick:
    case SH_ComboBox_AllowWheelScrolling:
        return 1;
    case SH_Slider_AbsoluteSetButtons:
        return Qt::LeftButton | Qt::MiddleButton;
    case SH_Slider_PageSetButtons:
    case SH_ScrollBar_Transient:
        return 0;
    default:
        return QProxyStyle::styleHint(hint, option, widget, returnData);
    }
}

QPixmap AppProxyStyle::generatedIconPixmap(QIcon::Mode mode, const QPixmap &pixmap, const QStyleOption *option) const
{
    if (mode == QIcon::Selected)
        return pixmap;
    return QProxyStyle::generatedIconPixmap(mode, pixmap, option);
}
