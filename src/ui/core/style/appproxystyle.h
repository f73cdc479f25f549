#pragma once

#include <QProxyStyle>

// The application's changes to the platform style: slider clicks jump,
// scroll bars always shown, selected icons not tinted. Wraps Fusion here.
class AppProxyStyle : public QProxyStyle
{
    Q_OBJECT
public:
    explicit AppProxyStyle(QStyle *style = nullptr);

    int pixelMetric(PixelMetric metric, const QStyleOption *option = nullptr,
                    const QWidget *widget = nullptr) const override;
    int styleHint(StyleHint hint, const QStyleOption *option = nullptr, const QWidget *widget = nullptr,
                  QStyleHintReturn *returnData = nullptr) const override;
    QPixmap generatedIconPixmap(QIcon::Mode mode, const QPixmap &pixmap, const QStyleOption *option) const override;
};
