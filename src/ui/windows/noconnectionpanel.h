#pragma once

#include <QWidget>

// A one-line notice that the PBX connection is lost; the main widget shows
// it while the connection is down. GUI thread.
class NoConnectionPanel : public QWidget
{
    Q_OBJECT
public:
    explicit NoConnectionPanel(QWidget *parent = nullptr);
    ~NoConnectionPanel() override;
};
