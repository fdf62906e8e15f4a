/*
 * Checks the application-wide look and the widgets and icons styled to match it. look::apply
 * changes the font and style of qApp, which all tests in the process share, so the fixture saves
 * both beforehand and restores them afterwards. The strip and icon tests render to images and
 * compare pixels.
 */
#include "ui/Look.h"

#include <QApplication>
#include <QFontInfo>
#include <QFontMetrics>
#include <QFrame>
#include <QHBoxLayout>
#include <QLabel>
#include <QStyle>
#include <QStyleFactory>
#include <gtest/gtest.h>

using namespace bedrent;

namespace {

// The application's style and font put back after each test.
class LookTest : public ::testing::Test
{
protected:
    void SetUp() override
    {
        m_font = qApp->font();
        // The style is kept by name because setStyle may delete the one it replaces, leaving a
        // saved pointer dangling.
        m_style = qApp->style()->name();
    }
    void TearDown() override
    {
        qApp->setFont(m_font);
        qApp->setStyle(QStyleFactory::create(m_style));
    }

private:
    QFont m_font;
    QString m_style;
};

} // namespace

TEST_F(LookTest, ChineseIsWrittenInASansSerifFontOfAReadableSize)
{
    QFont tiny = qApp->font();
    // A small starting size keeps the desktop's own font from deciding the size check.
    tiny.setPointSizeF(7);
    qApp->setFont(tiny);
    look::apply(*qApp);
    const QFont f = qApp->font();
    EXPECT_GE(f.pointSizeF(), look::MinimumPoints);
    // QFontInfo reports the font actually matched, which can differ from the family requested.
    const QString family = QFontInfo(f).family();
    EXPECT_FALSE(family.contains("Serif")) << family.toStdString();
    const QFontMetrics metrics(f);
    for (const QChar c : QStringLiteral("岚舟医院租床管理系统顾客结帐押金续退挂帐交班"))
        EXPECT_TRUE(metrics.inFontUcs4(c.unicode())) << family.toStdString() << " lacks " << QString(c).toStdString();
    EXPECT_EQ(qApp->style()->name().toLower(), "fusion") << "one style on every desktop";
}

TEST_F(LookTest, AHeaderStripIsTheHouseGreenWithAWhiteHeading)
{
    QFrame strip;
    auto *heading = new QLabel(QStringLiteral("A301出租  消费清单"), &strip);
    (new QHBoxLayout(&strip))->addWidget(heading);
    look::makeHeaderStrip(&strip);
    strip.resize(300, 30);
    // The strip is never shown, so polishing is forced here before the heading's palette and font
    // are read.
    strip.ensurePolished();
    heading->ensurePolished();
    const QImage shot = strip.grab().toImage();
    EXPECT_EQ(shot.pixelColor(1, 1), QColor(look::Strip));
    EXPECT_EQ(heading->palette().color(QPalette::WindowText), QColor(look::StripText));
    EXPECT_TRUE(heading->font().bold());
}

TEST_F(LookTest, PaintedIconsAreDrawnAtThePixelsTheyAreShownAt)
{
    for (const qreal ratio : {1.0, 1.5, 2.0}) {
        const QPixmap pm = look::printIcon().pixmap(QSize(24, 24), ratio);
        // At ratio 1.5 a 24 pixel icon must be 36 pixels wide, not a 24 pixel one stretched.
        EXPECT_EQ(pm.width(), qRound(24 * ratio)) << ratio;
        EXPECT_EQ(pm.devicePixelRatio(), ratio);
    }
    // A disabled command is painted paler, not left out.
    const QImage normal = look::nextPageIcon().pixmap(32, QIcon::Normal).toImage();
    const QImage disabled = look::nextPageIcon().pixmap(32, QIcon::Disabled).toImage();
    // Compares opacity at the middle of the 32 pixel icon: disabled must be lower than normal but
    // above zero.
    EXPECT_GT(qAlpha(normal.pixel(16, 16)), qAlpha(disabled.pixel(16, 16)));
    EXPECT_GT(qAlpha(disabled.pixel(16, 16)), 0);
}
