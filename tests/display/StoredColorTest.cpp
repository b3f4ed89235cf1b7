// Stored colours keep red in the lowest byte (0x00BBGGRR).
#include "display/StoredColor.h"

#include <gtest/gtest.h>

namespace davro {
namespace {

TEST(StoredColor, ConvertsBothWaysWithRedInTheLowestByte)
{
    // Read from the low end: 0x005E5C5C has red 5C, green 5C and blue 5E. The unequal bytes show a
    // swap of red and blue.
    const struct {
        std::int32_t stored;
        QColor color;
    } cases[] = {
        {0x000000FF, QColor(255, 0, 0)},
        {0x0000FF00, QColor(0, 255, 0)},
        {0x00FF0000, QColor(0, 0, 255)},
        {0x005E5C5C, QColor(0x5C, 0x5C, 0x5E)},
        {0x00E6E6E6, QColor(230, 230, 230)},
    };
    for (const auto &c : cases) {
        EXPECT_EQ(ColorFromStored(c.stored), c.color) << std::hex << c.stored;
        EXPECT_EQ(StoredFromColor(c.color), c.stored) << std::hex << c.stored;
    }
}

TEST(StoredColor, IgnoresTheHighByteAndAlpha)
{
    // The top byte FF is dropped and the low byte FF becomes red 255.
    EXPECT_EQ(ColorFromStored(static_cast<std::int32_t>(0xFF0000FFu)), QColor(255, 0, 0));
    // 1 + (2 << 8) + (3 << 16) gives 0x00030201; the alpha of 10 leaves no trace.
    EXPECT_EQ(StoredFromColor(QColor(1, 2, 3, 10)), 0x00030201);
    EXPECT_EQ(StoredFromColor(QColor::fromHsv(120, 255, 255)), 0x0000FF00);
}

} // namespace
} // namespace davro
