// Pictures drawn once are handed out again from the cache: the same request
// gives the same pixmap whatever the case of the name, every size and
// device pixel ratio gets its own drawing, a caller painting on its copy
// leaves the cached one alone, and a cleared cache draws the same again.
#include "display/Pictures.h"

#include <QColor>
#include <QImage>
#include <QPainter>
#include <QPixmap>
#include <QPixmapCache>

#include <gtest/gtest.h>

#include "CaseName.h"
#include "QtPrinters.h"

#include <future>
#include <ostream>

namespace davro {
namespace {

const QString kButton = QStringLiteral("3-hold");
const QString kTile = QStringLiteral("PngImage_20");

TEST(PictureCacheTest, TheSameRequestGivesTheDrawnPixmapAgain)
{
    const QPixmap first = TPictures::Pixmap(kButton, QSize(70, 56));
    ASSERT_FALSE(first.isNull());
    const QPixmap again = TPictures::Pixmap(kButton, QSize(70, 56));
    EXPECT_EQ(again.cacheKey(), first.cacheKey());
    // The lookup ignores the case of the name, and so does the cache.
    EXPECT_EQ(TPictures::Pixmap(kButton.toUpper(), QSize(70, 56)).cacheKey(), first.cacheKey());
}

struct RequestCase {
    const char *name;
    QSize size;
    qreal ratio;
    QSize pixels;
};

void PrintTo(const RequestCase &c, std::ostream *out)
{
    *out << c.name;
}

class PictureCacheRequestTest : public ::testing::TestWithParam<RequestCase> {};

// Each box and ratio is drawn for itself, not scaled from another entry.
TEST_P(PictureCacheRequestTest, EachSizeAndRatioHasItsOwnDrawing)
{
    const RequestCase &c = GetParam();
    const QPixmap reference = TPictures::Pixmap(kTile, QSize(44, 44), 1.0);
    const QPixmap asked = TPictures::Pixmap(kTile, c.size, c.ratio);
    ASSERT_FALSE(asked.isNull());
    EXPECT_NE(asked.cacheKey(), reference.cacheKey());
    EXPECT_EQ(asked.size(), c.pixels);
    EXPECT_EQ(asked.devicePixelRatio(), c.ratio);

    QPixmapCache::clear();
    EXPECT_EQ(TPictures::Pixmap(kTile, c.size, c.ratio).toImage(), asked.toImage());
}

INSTANTIATE_TEST_SUITE_P(Requests, PictureCacheRequestTest,
                         ::testing::Values(RequestCase{"Smaller", QSize(16, 16), 1.0, QSize(16, 16)},
                                           RequestCase{"Wider", QSize(70, 44), 1.0, QSize(44, 44)},
                                           RequestCase{"Sharper", QSize(44, 44), 2.0, QSize(88, 88)},
                                           RequestCase{"FractionalRatio", QSize(44, 44), 1.25,
                                                       QSize(55, 55)}),
                         test::CaseName());

TEST(PictureCacheTest, PaintingOnAHandedOutPixmapLeavesTheCachedOneAlone)
{
    QPixmap mine = TPictures::Pixmap(kTile, QSize(32, 32));
    ASSERT_FALSE(mine.isNull());
    const QImage drawn = mine.toImage();
    {
        QPainter painter(&mine);
        painter.fillRect(mine.rect(), Qt::red);
    }
    const QPixmap next = TPictures::Pixmap(kTile, QSize(32, 32));
    EXPECT_EQ(next.toImage(), drawn);
    EXPECT_NE(mine.toImage(), drawn);
}

TEST(PictureCacheTest, AClearedCacheDrawsTheSamePictureAgain)
{
    const QImage before = TPictures::Pixmap(kButton, QSize(70, 56)).toImage();
    QPixmapCache::clear();
    const QImage after = TPictures::Pixmap(kButton, QSize(70, 56)).toImage();
    EXPECT_EQ(after, before);
}

// Away from the GUI thread the picture is drawn afresh, the same as in it.
TEST(PictureCacheTest, AnotherThreadGetsTheSameDrawing)
{
    const QImage inGui = TPictures::Pixmap(kTile, QSize(40, 40)).toImage();
    const QImage inWorker = std::async(std::launch::async, [] {
                                return TPictures::Pixmap(kTile, QSize(40, 40)).toImage();
                            }).get();
    EXPECT_EQ(inWorker, inGui);
}

} // namespace
} // namespace davro
