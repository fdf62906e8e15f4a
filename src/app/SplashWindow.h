#pragma once

#include <QWidget>

namespace bedrent {

// The borderless picture shown from start until the first successful login.
class SplashWindow : public QWidget
{
    Q_OBJECT
public:
    SplashWindow();

protected:
    void paintEvent(QPaintEvent *) override;
};

} // namespace bedrent
