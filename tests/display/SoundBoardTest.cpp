// The beep and the buzzer are valid clips, each on its own player.
#include "display/SoundBoard.h"

#include <QFile>
#include <QTest>

#include <gtest/gtest.h>

#include <cstring>

namespace davro {
namespace {

// Both limits are in milliseconds and inclusive.
struct ClipCase {
    const char *name;
    QString resource;
    int minMs;
    int maxMs;
};

// Copies the bytes instead of casting the pointer, because the offset need not be aligned for a
// 32-bit read. There is no bounds check: the caller must make sure that at + 4 lies within the
// array.
quint32 Le32(const QByteArray &bytes, int at)
{
    quint32 v = 0;
    std::memcpy(&v, bytes.constData() + at, 4);
    return v;
}

quint16 Le16(const QByteArray &bytes, int at)
{
    quint16 v = 0;
    std::memcpy(&v, bytes.constData() + at, 2);
    return v;
}

class SoundClipTest : public ::testing::TestWithParam<ClipCase> {};

TEST_P(SoundClipTest, IsShortMonoPcmThatStartsAndEndsSilent)
{
    const ClipCase &c = GetParam();
    QFile file(c.resource);
    ASSERT_TRUE(file.open(QIODevice::ReadOnly));
    const QByteArray bytes = file.readAll();
    // The header takes 44 bytes. Stopping here keeps the fixed offsets below inside the array and
    // guarantees at least one byte after the header.
    ASSERT_GT(bytes.size(), 44);
    EXPECT_EQ(bytes.left(4), "RIFF");
    EXPECT_EQ(bytes.mid(8, 8), "WAVEfmt ");
    EXPECT_EQ(Le16(bytes, 20), 1);     // PCM
    EXPECT_EQ(Le16(bytes, 22), 1);     // mono
    EXPECT_EQ(Le32(bytes, 24), 22050u);
    EXPECT_EQ(Le16(bytes, 34), 16);
    // The fixed offsets hold only if the sample data follows a 16-byte format block directly: 20 +
    // 16 = 36. Otherwise the length read at 40 would mean something else.
    ASSERT_EQ(bytes.mid(36, 4), "data");
    const quint32 dataBytes = Le32(bytes, 40);
    ASSERT_EQ(dataBytes + 44, static_cast<quint32>(bytes.size()));
    // Two bytes a sample, one channel, 22050 samples a second: 4410 bytes are 2205 samples, which
    // makes 100 ms.
    const int ms = static_cast<int>(dataBytes / 2 * 1000 / 22050);
    EXPECT_GE(ms, c.minMs);
    EXPECT_LE(ms, c.maxMs);
    // Faded in and out, so it never clicks.
    EXPECT_EQ(Le16(bytes, 44), 0);
    EXPECT_EQ(Le16(bytes, bytes.size() - 2), 0);
}

INSTANTIATE_TEST_SUITE_P(Clips, SoundClipTest,
                         ::testing::Values(ClipCase{"Beep", QStringLiteral(":/sounds/BEEP.wav"), 50, 150},
                                           ClipCase{"Buzzer", QStringLiteral(":/sounds/BUZ.wav"), 300, 1000}),
                         [](const auto &info) { return std::string(info.param.name); });

TEST(SoundBoard, PlaysEachSoundOnItsOwnPlayer)
{
    TSoundBoard board;
    EXPECT_EQ(board.Beep().source(), TSoundBoard::BeepClip);
    EXPECT_EQ(board.Buzzer().source(), TSoundBoard::BuzzerClip);
    EXPECT_NE(&board.Beep(), &board.Buzzer());
    // Both clips decode (with or without a sound device present).
    EXPECT_TRUE(QTest::qWaitFor([&] { return board.Beep().status() != QSoundEffect::Loading; }, 5000));
    // QSoundEffect loads in the background, and qWaitFor keeps the event loop running so that the
    // status can change. Leaving Loading may also mean failure, hence the separate checks for
    // Error.
    EXPECT_TRUE(QTest::qWaitFor([&] { return board.Buzzer().status() != QSoundEffect::Loading; }, 5000));
    EXPECT_NE(board.Beep().status(), QSoundEffect::Error);
    EXPECT_NE(board.Buzzer().status(), QSoundEffect::Error);
    board.MessageBeep();
    board.PlayBuzzer();
    board.PlayBuzzer(); // again while it plays: no crash, starts over
}

} // namespace
} // namespace davro
