#pragma once

#include <QColor>
#include <QIcon>
#include <QPixmap>
#include <functional>

class QApplication;
class QFrame;
class QPainter;
class QTabBar;

namespace bedrent::look {

// The house colours every window takes its grids and header strips from.
inline constexpr QRgb GridSelected = qRgb(50, 255, 50);
inline constexpr QRgb GridSelectedText = qRgb(255, 50, 50);
inline constexpr QRgb GridRule = qRgb(255, 150, 50);
inline constexpr QRgb GridBand = qRgb(211, 232, 207);
inline constexpr QRgb Strip = qRgb(0x2e, 0x8b, 0x3e);
inline constexpr QRgb StripText = qRgb(255, 255, 255);

// The flat, button-like tabs of the rental types.
inline constexpr QRgb Tab = qRgb(0xee, 0xf3, 0xfa);
inline constexpr QRgb TabHover = qRgb(0xdc, 0xe8, 0xf7);
inline constexpr QRgb TabBorder = qRgb(0x8f, 0xa8, 0xc8);
inline constexpr QRgb TabText = qRgb(0x1d, 0x2b, 0x3a);
inline constexpr QRgb TabChosen = qRgb(0x2a, 0x66, 0xc8);
inline constexpr QRgb TabChosenBorder = qRgb(0x1f, 0x4f, 0x9c);
inline constexpr QRgb TabChosenText = qRgb(255, 255, 255);

// Chinese stays readable below this: smaller, the strokes of a character run together.
inline constexpr double MinimumPoints = 10;

// The whole program's look, once at start: one style on every desktop and a Chinese sans
// serif font of a readable size. Pictures are painted for the screen's device-pixel ratio, so
// they stay sharp at 150 % and 200 %.
void apply(QApplication &app);

// A window's header strip: the green bar with a white bold heading and light buttons.
void makeHeaderStrip(QFrame *strip);

// Draws into `box`, in logical pixels, whatever size and pixel ratio it is asked at.
using Painter = std::function<void(QPainter &painter, const QRectF &box)>;
// An icon painted at the size and device-pixel ratio it is shown at, never scaled from a small
// picture.
QIcon paintedIcon(Painter paint);
// A picture of `size` logical pixels painted at the application's device-pixel ratio.
QPixmap paintedPixmap(QSize size, const Painter &paint);

// The preview's commands.
QIcon printIcon();
QIcon saveIcon();
QIcon firstPageIcon();
QIcon previousPageIcon();
QIcon nextPageIcon();
QIcon lastPageIcon();
QIcon closeIcon();
QIcon folderIcon();

} // namespace bedrent::look
