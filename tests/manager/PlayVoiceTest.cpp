// The spoken read-out: the clips and pauses of a value text, their playing
// against a fake clock, the voice thread's interval and its inputs, its
// shut-down, the players on a machine without audio output, the stream the
// Qt player's output reads, and the clips in the resources.

#include "CaseName.h"
#include "QtPrinters.h"
#include "TraceCapture.h"
#include "manager/PlayVoiceClass.h"
#include "manager/PlayVoiceThread.h"
#include "manager/VoiceClock.h"
#include "manager/VoiceSequence.h"
#include "platform/SoundPlayer.h"

#include <QAudioDevice>
#include <QFile>
#include <QStringList>
#include <QtEndian>

#include <gtest/gtest.h>

#include <algorithm>
#include <condition_variable>
#include <future>
#include <map>
#include <memory>
#include <mutex>
#include <optional>
#include <ostream>
#include <set>
#include <vector>

using namespace std::chrono_literals;
using std::chrono::milliseconds;

namespace davro {

// GoogleTest finds this by argument-dependent lookup, so it has to sit in the namespace of
// TVoiceStep. Without it a failed comparison would print the steps in a form that is hard to read.
void PrintTo(const TVoiceStep &step, std::ostream *out)
{
    *out << step.Clip.toStdString() << " (" << step.Pause.count() << " ms)";
}

} // namespace davro

namespace davro::test {
namespace {

const TNumberFormat kDotFormat{u'.', u','};
const TNumberFormat kCommaFormat{u',', u'.'};

// --- Fakes ------------------------------------------------------------------

// Virtual time. Sleeps end at once while they end at or before the limit;
// a sleep that would end later waits until RunUntil moves the limit past it
// or its stop token is tripped (a stop request, or the voice thread's
// wake-up on a write of its timing). Sleeps are rounded up to whole ticks,
// as a coarse system timer does.
class FakeClock final : public TVoiceClock {
public:
    // With the default limit no sleep is held back, so code under test can run to its end on the
    // test's own thread. A limit of 0 ms holds the first sleep of any length until RunUntil is
    // called.
    explicit FakeClock(milliseconds limit = milliseconds::max(), milliseconds tick = 1ms)
        : m_tick(tick), m_limit(limit)
    {
    }

    milliseconds Now() const override
    {
        const std::lock_guard lock(m_mutex);
        return m_now;
    }

    bool SleepFor(milliseconds duration, std::stop_token stop) override
    {
        std::unique_lock lock(m_mutex);
        ++m_sleeps;
        // Integer division after adding one tick less 1 ms rounds up: with a 16 ms tick a sleep of
        // 20 ms gives 35 / 16 = 2 ticks, so 32 ms. A sleep of 0 ms stays at 0 ticks and ends at
        // once.
        const auto ticks = (duration + m_tick - 1ms) / m_tick;
        const auto wakeAt = m_now + ticks * m_tick;
        if (wakeAt > m_limit) {
            // The stop token is kept beside the wake-up time so that RunUntil can tell a sleeper
            // that is really waiting from one that is about to be woken by its token.
            m_parked = Parked{wakeAt, stop};
            m_changed.notify_all();
            // The wait gives back the value of the condition: true once the limit has reached the
            // wake-up time, false if the token was tripped first. It releases the mutex meanwhile,
            // so RunUntil can move the limit.
            const bool reached = m_changed.wait(lock, stop, [&] { return wakeAt <= m_limit; });
            // Cleared on both ways out, so that RunUntil can't take a finished sleep for one in
            // progress.
            m_parked.reset();
            m_changed.notify_all();
            if (!reached)
                return false;
        }
        // Time moves on only for a sleep that ran its full length. An interrupted one leaves the
        // clock where RunUntil put it, so the sleeper goes on from the moment of the interruption.
        m_now = wakeAt;
        return true;
    }

    // Lets the sleeper run on up to `until` and returns once it waits for a
    // later time; the clock then reads `until`.
    void RunUntil(milliseconds until)
    {
        std::unique_lock lock(m_mutex);
        m_limit = until;
        m_changed.notify_all();
        // All three conditions are needed. A sleeper whose wake-up time is within the new limit
        // just hasn't run yet, and one with a tripped token still has to take in what woke it;
        // returning on either would let the test look too early. If no thread ever sleeps past the
        // limit, this call doesn't return.
        m_changed.wait(
            lock, [&] { return m_parked && m_parked->WakeAt > m_limit && !m_parked->Stop.stop_requested(); });
        // The sleeper moves the clock only to its own wake-up times, so the rest of the way is
        // added here. With a limit of 5999 ms and a sleeper due at 6001 ms the clock reads 5999
        // ms. The maximum keeps it from running backwards when the limit is lowered.
        m_now = std::max(m_now, m_limit);
    }

    // How many sleeps have begun.
    int Sleeps() const
    {
        const std::lock_guard lock(m_mutex);
        return m_sleeps;
    }

private:
    struct Parked {
        milliseconds WakeAt;
        std::stop_token Stop;
    };

    const milliseconds m_tick;
    mutable std::mutex m_mutex;
    // The plain std::condition_variable has no wait that takes a stop token. The sleeper and
    // RunUntil both wait on this one variable, each for the other's change, hence notify_all
    // throughout.
    std::condition_variable_any m_changed;
    milliseconds m_now{0};
    milliseconds m_limit;
    // Set while a sleep is held back at the limit, empty otherwise. There is room for one sleeper,
    // so a clock serves one sleeping thread at a time.
    std::optional<Parked> m_parked;
    int m_sleeps = 0;
};

// The defaulted comparison lets a whole recorded vector be checked against an expected one, times
// included.
struct PlayedClip {
    milliseconds At;
    QString Clip;

    friend bool operator==(const PlayedClip &, const PlayedClip &) = default;
};

void PrintTo(const PlayedClip &played, std::ostream *out)
{
    *out << played.Clip.toStdString() << " at " << played.At.count() << " ms";
}

// Records each clip started, with the clock's time, and each stop.
class RecordingPlayer final : public TSoundPlayer {
public:
    // The clock is held by reference and must outlive the player's last Play.
    explicit RecordingPlayer(const TVoiceClock &clock) : m_clock(clock) {}

    void Play(const QString &clipName) override
    {
        // The time is read before the player's own mutex is taken, so the clock's mutex and this
        // one are never held together.
        const auto at = m_clock.Now();
        const std::lock_guard lock(m_mutex);
        m_played.push_back({at, clipName});
    }

    void Stop() override
    {
        const std::lock_guard lock(m_mutex);
        ++m_stops;
    }

    // Returns a copy made under the lock, so a test can examine it while the voice thread goes on
    // recording.
    std::vector<PlayedClip> Played() const
    {
        const std::lock_guard lock(m_mutex);
        return m_played;
    }

    QStringList Clips() const
    {
        QStringList clips;
        // Played takes the mutex itself. Locking it in this method as well would lock a
        // non-recursive mutex twice on one thread.
        for (const PlayedClip &played : Played())
            clips.append(played.Clip);
        return clips;
    }

    int Stops() const
    {
        const std::lock_guard lock(m_mutex);
        return m_stops;
    }

private:
    const TVoiceClock &m_clock;
    mutable std::mutex m_mutex;
    std::vector<PlayedClip> m_played;
    int m_stops = 0;
};

// Builds the expected sequence from pairs of clip name and pause in milliseconds; an empty list
// stands for a text that is not spoken at all.
TVoiceSequence Steps(std::initializer_list<std::pair<const char *, int>> steps)
{
    TVoiceSequence sequence;
    for (const auto &[clip, pause] : steps)
        sequence.push_back({QString::fromLatin1(clip), milliseconds(pause)});
    return sequence;
}

// --- Clips and pauses of one value text ---------------------------------------

struct SequenceCase {
    const char *name;
    TLanguageEnum language;
    const char *text;
    TVoiceSequence expected;
    // Last in the struct so that a case can leave it out and get the decimal point.
    TNumberFormat format = kDotFormat;
};

void PrintTo(const SequenceCase &c, std::ostream *out)
{
    *out << c.text;
}

class VoiceSequenceTest : public ::testing::TestWithParam<SequenceCase> {};

TEST_P(VoiceSequenceTest, GivesTheClipsAndPausesOfTheValue)
{
    const SequenceCase &c = GetParam();
    EXPECT_EQ(VoiceSequence(QString::fromLatin1(c.text), c.language, c.format), c.expected);
}

// The place of a digit chooses its clip: the digits of 1234 come as S4ONE, S32TWO, S2THREE and
// SFOUR, and tens before a zero unit use the S22 clips. A sign takes up a place of its own. "-50"
// therefore fills three places, while "-1234" needs five and gives an empty sequence, just as
// "12345.6" does.
INSTANTIATE_TEST_SUITE_P(
    Japanese, VoiceSequenceTest,
    ::testing::Values(
        SequenceCase{"Minus12Point3", LanguageJP, "-12.3",
                     Steps({{"SMINUS", 750}, {"S2ONE", 750}, {"STWO", 550}, {"SCOM", 550}, {"STHREE", 550}})},
        SequenceCase{"AllFourPlaces", LanguageJP, "1234.5",
                     Steps({{"S4ONE", 750}, {"S32TWO", 750}, {"S2THREE", 750}, {"SFOUR", 550},
                            {"SCOM", 550}, {"SFIVE", 550}})},
        SequenceCase{"ZerosInsideAreSilent", LanguageJP, "1005", Steps({{"S4ONE", 750}, {"SFIVE", 550}})},
        SequenceCase{"TensBeforeAZeroUnit", LanguageJP, "20.0",
                     Steps({{"S22TWO", 750}, {"SCOM", 550}, {"SZERO", 550}})},
        SequenceCase{"SignInTheHundreds", LanguageJP, "-50", Steps({{"SMINUS", 750}, {"S22FIVE", 750}})},
        SequenceCase{"MinusBelowOne", LanguageJP, "-0.5",
                     Steps({{"SMINUS", 750}, {"SZERO", 550}, {"SCOM", 550}, {"SFIVE", 550}})},
        SequenceCase{"Zero", LanguageJP, "0.0", Steps({{"SZERO", 550}, {"SCOM", 550}, {"SZERO", 550}})},
        SequenceCase{"FivePlacesAreSilent", LanguageJP, "12345.6", {}},
        SequenceCase{"FivePlacesWithTheSignAreSilent", LanguageJP, "-1234", {}},
        SequenceCase{"DecimalCommaIsPassedOver", LanguageJP, "12,5",
                     Steps({{"S2ONE", 750}, {"STWO", 550}, {"SFIVE", 550}}), kCommaFormat},
        SequenceCase{"NotANumber", LanguageJP, "abc", {}}),
    test::CaseName());

// The pause depends on what follows as well as on the clip: S12_E has 750 ms when it ends the
// number and 550 ms before S1000_E. With a leading minus the expected pauses are all 550 ms, as
// "-1234" shows against "1234.5". Five places are spoken here, and the minus counts as one, so
// "-12345" with six gives nothing.
INSTANTIATE_TEST_SUITE_P(
    English, VoiceSequenceTest,
    ::testing::Values(
        SequenceCase{"OneThousandTwoHundredThirtyFourPointFive", LanguageEN, "1234.5",
                     Steps({{"SONE_E", 450}, {"S1000_E", 550}, {"STWO_E", 450}, {"S100_E", 550},
                            {"S31_E", 750}, {"SFOUR_E", 550}, {"SCOM_E", 550}, {"SFIVE_E", 550}})},
        SequenceCase{"Twelve", LanguageEN, "12", Steps({{"S12_E", 750}})},
        SequenceCase{"MinusOneThousand", LanguageEN, "-1234",
                     Steps({{"SMINUS_E", 550}, {"SONE_E", 550}, {"S1000_E", 550}, {"STWO_E", 550},
                            {"S100_E", 550}, {"S31_E", 550}, {"SFOUR_E", 550}})},
        SequenceCase{"MinusTwelve", LanguageEN, "-12", Steps({{"SMINUS_E", 550}, {"S12_E", 550}})},
        SequenceCase{"OneHundred", LanguageEN, "100", Steps({{"SONE_E", 450}, {"S100_E", 550}})},
        SequenceCase{"OneThousandFive", LanguageEN, "1005",
                     Steps({{"SONE_E", 450}, {"S1000_E", 550}, {"SFIVE_E", 550}})},
        SequenceCase{"Ten", LanguageEN, "10", Steps({{"S10_E", 750}})},
        SequenceCase{"Zero", LanguageEN, "0.0", Steps({{"SZERO_E", 550}, {"SCOM_E", 550}, {"SZERO_E", 550}})},
        SequenceCase{"TwelveThousand", LanguageEN, "12345",
                     Steps({{"S12_E", 550}, {"S1000_E", 550}, {"STHREE_E", 450}, {"S100_E", 550},
                            {"S41_E", 750}, {"SFIVE_E", 550}})},
        SequenceCase{"TwentyThousand", LanguageEN, "20345",
                     Steps({{"S21_E", 550}, {"S1000_E", 550}, {"STHREE_E", 450}, {"S100_E", 550},
                            {"S41_E", 750}, {"SFIVE_E", 550}})},
        SequenceCase{"TwentyOneThousand", LanguageEN, "21000",
                     Steps({{"S21_E", 750}, {"SONE_E", 450}, {"S1000_E", 550}})},
        SequenceCase{"NinetyNineThousand", LanguageEN, "99999.9",
                     Steps({{"S91_E", 750}, {"SNINE_E", 450}, {"S1000_E", 550}, {"SNINE_E", 450},
                            {"S100_E", 550}, {"S91_E", 750}, {"SNINE_E", 550}, {"SCOM_E", 550},
                            {"SNINE_E", 550}})},
        SequenceCase{"SixPlacesAreSilent", LanguageEN, "-12345", {}},
        SequenceCase{"PlusIsPassedOver", LanguageEN, "+1234",
                     Steps({{"SONE_E", 450}, {"S1000_E", 550}, {"STWO_E", 450}, {"S100_E", 550},
                            {"S31_E", 750}, {"SFOUR_E", 550}})},
        SequenceCase{"ChineseSpeaksEnglish", LanguageCH, "12", Steps({{"S12_E", 750}})}),
    test::CaseName());

// --- Speaking one value -------------------------------------------------------

TEST(PlayVoiceTest, StartsEachClipWhenThePauseOfThePreviousOneHasPassed)
{
    // No limit is set, so SoundPlayingE runs through all its pauses on this thread without real
    // waiting.
    FakeClock clock;
    RecordingPlayer player(clock);
    TPlayVoice voice(player, clock, kDotFormat);

    EXPECT_TRUE(voice.SoundPlayingE(QStringLiteral("1234.5")));

    // Each time is the sum of the pauses before it: 450 for SONE_E, then 450 + 550 = 1000 for
    // STWO_E, and so on up to 3850 for the last clip. Its own pause of 550 makes the 4400 below.
    const std::vector<PlayedClip> expected{
        {0ms, "SONE_E"},    {450ms, "S1000_E"}, {1000ms, "STWO_E"}, {1450ms, "S100_E"},
        {2000ms, "S31_E"},  {2750ms, "SFOUR_E"}, {3300ms, "SCOM_E"}, {3850ms, "SFIVE_E"}};
    EXPECT_EQ(player.Played(), expected);
    EXPECT_EQ(clock.Now(), 4400ms); // returns once the last pause has passed
}

// --- The voice thread ---------------------------------------------------------

// A voice thread on a fake clock (stopped at 0 ms) and a recording player.
struct VoiceRig {
    // The thread may start running while the rig is still being built. The limit of 0 ms holds it
    // at its first real sleep, so the values and timing that a test sets next are all written at
    // time 0.
    explicit VoiceRig(milliseconds tick = 1ms)
        : clock(std::make_shared<FakeClock>(0ms, tick)),
          player(std::make_shared<RecordingPlayer>(*clock)),
          voice(std::make_unique<TPlayVoiceThread>(player, clock, kDotFormat))
    {
    }

    // What the main window does for the displayed device.
    void StartTiming(TLanguageEnum language, int intervalMs) const
    {
        // The clock can't pass its limit between these four writes, so the thread may wake after
        // any of them without time going by. The timing is thus counted from a single instant.
        voice->set_play_voice_enable(true);
        voice->set_play_voice_language(language);
        voice->set_play_voice_interval(intervalMs);
        voice->set_play_voice_count(0);
    }

    // Members are built in this order: the player needs the clock and the voice thread needs both.
    // They are destroyed in reverse, so the rig gives up the thread before the things it uses.
    std::shared_ptr<FakeClock> clock;
    std::shared_ptr<RecordingPlayer> player;
    std::unique_ptr<TPlayVoiceThread> voice;
};

class VoiceIntervalTest : public ::testing::TestWithParam<milliseconds> {};

// The interval is time really elapsed, whatever the length of a pass.
TEST_P(VoiceIntervalTest, FirstReadOutComesWhenTheIntervalHasPassed)
{
    // With a 16 ms tick a sleep of 6001 ms from 0 is rounded up to 376 ticks, which end at 6016
    // ms, the latest time allowed below.
    const milliseconds tick = GetParam();
    VoiceRig rig(tick);
    rig.voice->set_play_voice_value(QStringLiteral("5"));
    rig.StartTiming(LanguageJP, 6000);

    rig.clock->RunUntil(5999ms);
    EXPECT_TRUE(rig.player->Played().empty());

    // Two ticks leave room for the late wake-up but not for the 550 ms pause after the clip, so
    // the thread is held in that pause and exactly one clip is recorded.
    rig.clock->RunUntil(6000ms + 2 * tick);
    const auto played = rig.player->Played();
    ASSERT_EQ(played.size(), 1u);
    EXPECT_EQ(played[0].Clip, QStringLiteral("SFIVE"));
    // Strictly later than the interval: a read-out at 6000 ms sharp would fail.
    EXPECT_GT(played[0].At, 6000ms);
    EXPECT_LE(played[0].At, 6000ms + tick);
}

INSTANTIATE_TEST_SUITE_P(PassLength, VoiceIntervalTest, ::testing::Values(1ms, 16ms),
                         [](const auto &testInfo) { return std::to_string(testInfo.param.count()) + "ms"; });

TEST(VoiceThreadTest, SpeaksTheValuesInOrderThenWaitsTheIntervalFromTheEnd)
{
    VoiceRig rig;
    rig.voice->set_play_voice_value(QStringLiteral("12"));
    // An empty value is left out without a pause of its own: the clip for "3" has to follow "12"
    // after that clip's normal 750 ms.
    rig.voice->set_play_voice_valueX(QString());
    rig.voice->set_play_voice_valueY(QStringLiteral("3"));
    rig.StartTiming(LanguageEN, 6000);

    // The first read-out starts just after 6000 ms and lasts 750 + 550 ms, so the second starts
    // near 13300 ms. Its "3" would come some 750 ms later, after the limit, which is why three
    // clips are expected and not four.
    rig.clock->RunUntil(14000ms);

    const auto played = rig.player->Played();
    ASSERT_EQ(rig.player->Clips(), (QStringList{"S12_E", "STHREE_E", "S12_E"}));
    EXPECT_EQ(played[1].At - played[0].At, 750ms);
    // A read-out ends when the pause of its last clip has passed, not when that clip starts. The
    // next interval is measured from here.
    const milliseconds firstEnded = played[1].At + 550ms;
    EXPECT_GT(played[2].At - firstEnded, 6000ms);
    EXPECT_LE(played[2].At - firstEnded, 6002ms);
}

struct SilentCase {
    const char *name;
    int count;
    int interval;
    bool enable;
};

void PrintTo(const SilentCase &c, std::ostream *out)
{
    *out << c.name;
}

class VoiceSilenceTest : public ::testing::TestWithParam<SilentCase> {};

// The language is not set, since no clip is expected whatever it is. The 30 seconds would hold
// several read-outs at an interval of 6000 ms if the timing were running.
TEST_P(VoiceSilenceTest, SaysNothing)
{
    const SilentCase &c = GetParam();
    VoiceRig rig;
    rig.voice->set_play_voice_value(QStringLiteral("5"));
    rig.voice->set_play_voice_enable(c.enable);
    rig.voice->set_play_voice_interval(c.interval);
    rig.voice->set_play_voice_count(c.count);

    rig.clock->RunUntil(30000ms);

    EXPECT_TRUE(rig.player->Played().empty());
}

// The first two cases have the voice switched on and a value present, so the stopped timing is
// what keeps them silent. In the third the timing runs and the switch alone does it.
INSTANTIATE_TEST_SUITE_P(
    Inputs, VoiceSilenceTest,
    ::testing::Values(SilentCase{"TimingStopped", -1, 6000, true},
                      SilentCase{"TimingAndIntervalStopped", -1, -1, true},
                      SilentCase{"VoiceOff", 0, 6000, false}),
    test::CaseName());

TEST(VoiceThreadTest, AValueHandedOverDuringAReadOutIsSpokenAtTheNextOne)
{
    VoiceRig rig;
    rig.voice->set_play_voice_value(QStringLiteral("-12.3"));
    rig.StartTiming(LanguageJP, 6000);
    // The read-out starts just after 6000 ms and its second clip 750 ms later; the third would be
    // due near 7500 ms.
    rig.clock->RunUntil(7000ms); // in the middle of "-12.3"
    ASSERT_EQ(rig.player->Clips(), (QStringList{"SMINUS", "S2ONE"}));

    rig.voice->set_play_voice_value(QStringLiteral("4"));
    // The old value goes on to its end near 9150 ms, and one interval later, near 15150 ms, "4" is
    // spoken. The limit falls before a third read-out.
    rig.clock->RunUntil(16000ms);

    EXPECT_EQ(rig.player->Clips(), (QStringList{"SMINUS", "S2ONE", "STWO", "SCOM", "STHREE", "SFOUR"}));
}

// The main window stops the timing (count and interval -1) while a value is
// being read: the read-out ends and no other follows.
TEST(VoiceThreadTest, TimingStoppedDuringAReadOutStaysStopped)
{
    VoiceRig rig;
    rig.voice->set_play_voice_value(QStringLiteral("1234.5"));
    rig.StartTiming(LanguageEN, 6000);
    // The whole value takes 4400 ms from just after 6000 ms, so at this point most of its clips
    // are still to come.
    rig.clock->RunUntil(7000ms);

    rig.voice->set_play_voice_count(-1);
    rig.voice->set_play_voice_interval(-1);
    // Long enough for several more read-outs had the timing gone on.
    rig.clock->RunUntil(40000ms);

    EXPECT_EQ(rig.player->Clips(), (QStringList{"SONE_E", "S1000_E", "STWO_E", "S100_E", "S31_E", "SFOUR_E",
                                                "SCOM_E", "SFIVE_E"}));
    // The end of the read-out must not overwrite the -1 written while it was running, or the
    // timing would start again.
    EXPECT_EQ(rig.voice->play_voice_count(), -1);
}

TEST(VoiceThreadTest, ShutDownDuringAReadOutStopsItAndThePlayingClip)
{
    VoiceRig rig;
    rig.voice->set_play_voice_value(QStringLiteral("1234.5"));
    rig.StartTiming(LanguageEN, 6000);
    rig.clock->RunUntil(7000ms);
    // The thread is held in a pause and the clock stands still, so no clip can start between this
    // count and the shut-down.
    const auto playedBefore = rig.player->Played().size();

    rig.voice.reset(); // the pause in progress ends on the stop request

    // One stop is the least that silences the clip being played; further calls are allowed.
    EXPECT_GE(rig.player->Stops(), 1);
    EXPECT_EQ(rig.player->Played().size(), playedBefore);
}

// The main window writes the timing while the thread waits for its next
// read-out: the wait ends on the write, and the new timing counts from it.
struct TimingWriteCase {
    const char *name;
    int startInterval; // ms; -1: the timing is not started at first
    milliseconds writeAt;
    // A plain function pointer, so the lambdas in the cases can't capture anything and act on the
    // rig they are given.
    void (*write)(VoiceRig &);
    milliseconds due; // the read-out comes just after this
};

void PrintTo(const TimingWriteCase &c, std::ostream *out)
{
    *out << c.name;
}

class VoiceTimingWriteTest : public ::testing::TestWithParam<TimingWriteCase> {};

TEST_P(VoiceTimingWriteTest, TheNextReadOutFollowsTheNewTiming)
{
    const TimingWriteCase &c = GetParam();
    VoiceRig rig;
    rig.voice->set_play_voice_value(QStringLiteral("5"));
    // Without this call the thread keeps the state it was constructed with, and the write under
    // test is the first start of its timing.
    if (c.startInterval != -1)
        rig.StartTiming(LanguageJP, c.startInterval);
    rig.clock->RunUntil(c.writeAt);
    ASSERT_TRUE(rig.player->Played().empty());

    c.write(rig);
    // The write has tripped the token of the sleep in progress, so RunUntil first waits for the
    // thread to take in the new timing and sleep again. Nothing may be spoken up to 1 ms before
    // the due time.
    rig.clock->RunUntil(c.due - 1ms);
    EXPECT_TRUE(rig.player->Played().empty());

    rig.clock->RunUntil(c.due + 2ms);
    const auto played = rig.player->Played();
    ASSERT_EQ(played.size(), 1u);
    EXPECT_GT(played[0].At, c.due);
    EXPECT_LE(played[0].At, c.due + 2ms);
}

// Writing the count starts the interval afresh: 4000 + 6000 = 10000 ms. Writing the interval alone
// keeps the time already counted: after 1000 ms a new interval of 2000 ms is due at 2000 ms, not
// at 3000 ms.
INSTANTIATE_TEST_SUITE_P(
    Writes, VoiceTimingWriteTest,
    ::testing::Values(TimingWriteCase{"StartedAfterALongIdleSpell", -1, 600000ms,
                                      [](VoiceRig &rig) { rig.StartTiming(LanguageJP, 6000); }, 606000ms},
                      TimingWriteCase{"Restarted", 6000, 4000ms,
                                      [](VoiceRig &rig) { rig.voice->set_play_voice_count(0); }, 10000ms},
                      TimingWriteCase{"IntervalShortened", 60000, 1000ms,
                                      [](VoiceRig &rig) { rig.voice->set_play_voice_interval(2000); },
                                      2000ms},
                      TimingWriteCase{"IntervalLengthened", 2000, 1000ms,
                                      [](VoiceRig &rig) { rig.voice->set_play_voice_interval(5000); },
                                      5000ms}),
    test::CaseName());

// Without a read-out due the thread sleeps: it does not wake every
// millisecond to look at its inputs (ten minutes of 1 ms passes would be
// 600000 sleeps).
struct IdleCase {
    const char *name;
    bool enable;
    int count;
    int interval;
    // An upper bound on the sleeps begun in the measured ten minutes. At one pass a minute these
    // are 10, and 11 leaves one for the edge of the span.
    int mostSleeps; // over ten minutes
};

void PrintTo(const IdleCase &c, std::ostream *out)
{
    *out << c.name;
}

class VoiceIdleTest : public ::testing::TestWithParam<IdleCase> {};

TEST_P(VoiceIdleTest, SleepsUntilAReadOutIsDue)
{
    const IdleCase &c = GetParam();
    VoiceRig rig;
    rig.voice->set_play_voice_enable(c.enable);
    rig.voice->set_play_voice_interval(c.interval);
    rig.voice->set_play_voice_count(c.count);
    // The first ten minutes take in the start of the thread and the wake-ups caused by the writes
    // above, so that neither is counted.
    rig.clock->RunUntil(600000ms);
    const int sleepsBefore = rig.clock->Sleeps();

    rig.clock->RunUntil(1200000ms);

    EXPECT_TRUE(rig.player->Played().empty());
    EXPECT_LE(rig.clock->Sleeps() - sleepsBefore, c.mostSleeps);
}

INSTANTIATE_TEST_SUITE_P(Inputs, VoiceIdleTest,
                         ::testing::Values(IdleCase{"TimingStopped", true, -1, -1, 1},
                                           IdleCase{"TimingStoppedIntervalKept", true, -1, 6000, 1},
                                           // One pass per interval of a minute.
                                           IdleCase{"VoiceOff", false, 0, 60000, 11}),
                         test::CaseName());

// A clock whose sleeps ignore stop requests until released.
class StuckClock final : public TVoiceClock {
public:
    milliseconds Now() const override { return 0ms; }

    // The token is left unnamed and the wait looks at the release flag alone, so a stop request
    // has no effect. Once released, later sleeps return at once as if they had run in full.
    bool SleepFor(milliseconds, std::stop_token) override
    {
        std::unique_lock lock(m_mutex);
        m_blocked = true;
        m_changed.notify_all();
        m_changed.wait(lock, [&] { return m_released; });
        return true;
    }

    // Makes sure the thread is inside a sleep before it is told to stop. Otherwise it could see
    // the request between two sleeps and end in time.
    void WaitUntilBlocked()
    {
        std::unique_lock lock(m_mutex);
        m_changed.wait(lock, [&] { return m_blocked; });
    }

    void Release()
    {
        {
            // The flag is changed under the mutex so that the change can't slip in between the
            // sleeper's check and its wait.
            const std::lock_guard lock(m_mutex);
            m_released = true;
        }
        m_changed.notify_all();
    }

private:
    std::mutex m_mutex;
    std::condition_variable m_changed;
    bool m_blocked = false;
    bool m_released = false;
};

// Tells when it is destroyed.
class WatchedPlayer final : public TSoundPlayer {
public:
    explicit WatchedPlayer(std::promise<void> destroyed) : m_destroyed(std::move(destroyed)) {}
    // Runs when the last shared owner lets go, on whichever thread that is, and makes the future
    // held by the test ready.
    ~WatchedPlayer() override { m_destroyed.set_value(); }
    void Play(const QString &) override {}
    void Stop() override {}

private:
    std::promise<void> m_destroyed;
};

TEST(VoiceThreadTest, AThreadThatDoesNotStopInTimeKeepsWhatItUsesUntilItEnds)
{
    TraceCapture trace;
    auto clock = std::make_shared<StuckClock>();
    std::promise<void> playerDestroyed;
    std::future<void> playerGone = playerDestroyed.get_future();
    // The player is handed over without keeping a reference in the test, so its destruction shows
    // that the thread has let go of it. The clock stays shared because the test must still release
    // it.
    auto voice = std::make_unique<TPlayVoiceThread>(std::make_shared<WatchedPlayer>(std::move(playerDestroyed)),
                                                    clock, kDotFormat);
    clock->WaitUntilBlocked();

    voice.reset(); // gives up waiting after the stop limit

    EXPECT_TRUE(trace.Contains(QStringLiteral("[DBG] PlayVoiceThread did not stop within 2000 ms")));
    // Waiting for 0 s only asks for the state: a timeout means that the player has not been
    // destroyed yet.
    EXPECT_EQ(playerGone.wait_for(0s), std::future_status::timeout); // still the thread's
    clock->Release();
    // Has no time limit, so a thread that never ended would hang the test here instead of failing
    // it.
    playerGone.wait(); // the thread ended by itself and let go of it
}

// --- Players without an audio output -------------------------------------------

TEST(SoundPlayerTest, PlayingWithoutAnAudioOutputFailsNothing)
{
    // Set up before the players and kept beyond their blocks, so that messages written during
    // their destruction are caught too.
    TraceCapture trace;
    {
        const auto player = CreateSoundPlayer();
        player->Play(QStringLiteral("SONE"));
        player->Play(QStringLiteral("S4NINE"));
        player->Stop();
    }
    {
        // A default-constructed QAudioDevice is a null device, so this block runs without an
        // output even on a machine that has one.
        TQtSoundPlayer player{QAudioDevice()};
        player.Play(QStringLiteral("SONE"));
        player.Play(QStringLiteral("S4NINE"));
        player.Play(QStringLiteral("NOCLIP"));
        player.Stop();
    } // returns after the queued calls

    // This message proves that the queued calls were carried out and the clips looked up without a
    // device. Only then does the absence of messages about the other two clips mean anything.
    EXPECT_TRUE(trace.Contains(QStringLiteral("[DBG] voice clip not found: NOCLIP")));
    for (const QString &clip : {QStringLiteral("SONE"), QStringLiteral("S4NINE")}) {
        EXPECT_FALSE(trace.Contains(QStringLiteral("[DBG] voice clip not found: ") + clip));
        EXPECT_FALSE(trace.Contains(QStringLiteral("[DBG] voice clip not a PCM WAV file: ") + clip));
    }
}

// --- The stream the Qt player's output reads ------------------------------------

QByteArray readAll(TClipFeed &feed, qint64 total, qint64 chunk)
{
    QByteArray stream;
    // The last read is cut to what is still missing, so the result has exactly the asked length.
    // The feed must deliver something on every read, or the loop would not end.
    while (stream.size() < total)
        stream += feed.read(std::min(chunk, total - stream.size()));
    return stream;
}

TEST(ClipFeedTest, EachClipSoundsFromItsPositionWhateverTheReadSizes)
{
    // "bbbbbb" is due while "aaaa" still plays and cuts it.
    const QByteArray expected = QByteArray(4, '\0') + "aa" + "bbbbbb" + QByteArray(8, '\0') + "cc" + QByteArray(6, '\0');
    // The expected stream is 4 + 2 + 6 + 8 + 2 + 6 = 28 bytes long. Reads of 1 and 3 split the
    // clips, a read of 7 takes in silence, the cut clip and the start of the next one, and 64
    // fetches everything at once.
    for (const qint64 chunk : {1, 3, 7, 64}) {
        SCOPED_TRACE(chunk);
        TClipFeed feed;
        feed.Schedule("aaaa", 4);
        feed.Schedule("bbbbbb", 6);
        feed.Schedule("cc", 20);
        EXPECT_EQ(readAll(feed, expected.size(), chunk), expected);
    }
}

TEST(ClipFeedTest, AClipDueAlreadyStartsWithTheNextRead)
{
    TClipFeed feed;
    EXPECT_EQ(feed.read(10), QByteArray(10, '\0'));
    // The stream already stands at byte 10, past the position asked for. The clip is played whole
    // from there, without dropping the 7 bytes it is late.
    feed.Schedule("xy", 3);
    EXPECT_EQ(feed.read(4), QByteArray("xy") + QByteArray(2, '\0'));
}

TEST(ClipFeedTest, CountsTheSilenceAfterTheLastClip)
{
    TClipFeed feed;
    feed.Schedule("ab", 2);
    // Reads two bytes of silence and the "a". Silence ahead of a clip doesn't count, and the "b"
    // is still to come.
    feed.read(3);
    EXPECT_EQ(feed.SilenceRead(), 0); // the clip is still being read
    // One byte is the "b", which leaves 7 - 1 = 6 bytes of silence.
    feed.read(7);
    EXPECT_EQ(feed.SilenceRead(), 6);
    feed.Schedule("c", 20);
    EXPECT_EQ(feed.SilenceRead(), 0); // a clip is pending

    feed.Restart(); // a new stream: the pending clip is gone, positions count from 0
    EXPECT_EQ(feed.read(4), QByteArray(4, '\0'));
    // Four bytes of the new stream have been read, so position 1 has passed and the clip starts
    // with the next read.
    feed.Schedule("d", 1);
    EXPECT_EQ(feed.read(3), QByteArray("d") + QByteArray(2, '\0'));
}

// --- The clips in the resources ----------------------------------------------

struct WaveHeader {
    quint16 encoding = 0;
    quint16 channels = 0;
    quint32 sampleRate = 0;
    quint16 bitsPerSample = 0;
    quint32 dataBytes = 0;

    // Data bytes divided by bytes per second: 16000 bytes of mono 16-bit sound at 16000 Hz last
    // 500 ms. The divisor is a double, so a zero field gives infinity or NaN instead of an integer
    // division by zero.
    double durationMs() const
    {
        return 1000.0 * dataBytes / (double(sampleRate) * channels * (bitsPerSample / 8));
    }
};

// The "fmt " and "data" chunks of a RIFF WAVE file.
std::optional<WaveHeader> readWaveHeader(const QByteArray &bytes)
{
    // Neither reader checks the size of the buffer; the conditions around their calls have to
    // ensure that the bytes exist.
    const auto u16 = [&](qsizetype at) { return qFromLittleEndian<quint16>(bytes.constData() + at); };
    const auto u32 = [&](qsizetype at) { return qFromLittleEndian<quint32>(bytes.constData() + at); };
    if (bytes.size() < 12 || bytes.left(4) != "RIFF" || bytes.mid(8, 4) != "WAVE")
        return std::nullopt;
    WaveHeader header;
    bool haveFormat = false;
    bool haveData = false;
    // A chunk begins with a 4-byte id and a 4-byte length, and the loop goes on while such a head
    // fits. Chunks of other kinds are stepped over, so "fmt " and "data" needn't be neighbours.
    for (qsizetype at = 12; at + 8 <= bytes.size();) {
        const QByteArray id = bytes.mid(at, 4);
        const quint32 size = u32(at + 4);
        // The fields used reach up to byte 16 of the chunk's body, so both the stated length and
        // the real file must cover them.
        if (id == "fmt " && size >= 16 && at + 8 + 16 <= bytes.size()) {
            header.encoding = u16(at + 8);
            header.channels = u16(at + 10);
            header.sampleRate = u32(at + 12);
            header.bitsPerSample = u16(at + 22);
            haveFormat = true;
        } else if (id == "data") {
            header.dataBytes = size;
            // A length that runs past the end of the file doesn't count as data, so a truncated
            // clip is rejected instead of being given too long a duration.
            haveData = at + 8 + qsizetype(size) <= bytes.size();
        }
        // Chunks are padded to an even length and the padding is not part of the stated size: a
        // body of 5 bytes moves on by 8 + 5 + 1 = 14.
        at += 8 + size + (size % 2);
    }
    if (!haveFormat || !haveData)
        return std::nullopt;
    return header;
}

// A clip missing from the resources and one that can't be parsed both come back empty.
std::optional<WaveHeader> clipHeader(const QString &clip)
{
    QFile file(QStringLiteral(":/voice/%1.wav").arg(clip));
    if (!file.open(QIODevice::ReadOnly))
        return std::nullopt;
    return readWaveHeader(file.readAll());
}

struct NamedClip {
    QString name;
    milliseconds shortestPauseAfter;
};

// Every clip of the read-out, with the shortest pause that can follow it.
std::vector<NamedClip> namedClips()
{
    // The names are put together here independently of VoiceSequence, so the last test can compare
    // the two sets.
    const QStringList digits{"ONE", "TWO", "THREE", "FOUR", "FIVE", "SIX", "SEVEN", "EIGHT", "NINE"};
    const QStringList signs{"PLUS", "MINUS", "COM"};
    std::vector<NamedClip> clips;
    const auto add = [&](const QString &name, milliseconds pause) { clips.push_back({name, pause}); };
    for (const QString &digit : digits) {
        add("S4" + digit, 750ms);  // thousands
        add("S32" + digit, 750ms); // hundreds
        add("S2" + digit, 750ms);  // tens
        add("S22" + digit, 750ms); // tens before a zero unit
        add("S" + digit, 550ms);   // units and decimals
        add("S" + digit + "_E", 450ms); // English digit word
    }
    for (const QString &sign : signs) {
        add("S2" + sign, 750ms);
        add("S" + sign, 550ms);
    }
    add("SZERO", 550ms);
    add("SZERO_E", 450ms);
    add("SMINUS_E", 550ms);
    add("SCOM_E", 450ms);
    // The unit follows the 1 directly, so 0 gives S10_E and 9 gives S19_E.
    for (int unit = 0; unit <= 9; ++unit)
        add(QStringLiteral("S1%1_E").arg(unit), 550ms); // ten .. nineteen
    // The 1 after the tens digit is a fixed part of the name: S21_E is twenty, and twenty-one is
    // S21_E followed by SONE_E.
    for (int tens = 2; tens <= 9; ++tens)
        add(QStringLiteral("S%1").arg(tens) + "1_E", 550ms); // twenty .. ninety
    add("S1000_E", 550ms);
    add("S100_E", 550ms);
    return clips;
}

TEST(VoiceClipsTest, EveryClipIsAShortPcmWavInTheResources)
{
    const auto clips = namedClips();
    // Nine digits with 6 clips each make 54, three signs with 2 make 6, then 4 single clips, 10
    // teens, 8 tens and 2 for hundred and thousand: 84. Adding a clip to the list means changing
    // this number.
    ASSERT_EQ(clips.size(), 84u);
    for (const NamedClip &clip : clips) {
        SCOPED_TRACE(clip.name.toStdString());
        const auto header = clipHeader(clip.name);
        // Fatal, because the checks below read the header through the optional.
        ASSERT_TRUE(header.has_value());
        EXPECT_EQ(header->encoding, 1); // PCM
        EXPECT_EQ(header->bitsPerSample, 16);
        EXPECT_EQ(header->channels, 1);
        EXPECT_LT(header->durationMs(), double(clip.shortestPauseAfter.count()));
    }
}

// Whatever a read-out plays is in the resources and has ended before the
// next clip starts.
TEST(VoiceClipsTest, EveryClipOfAReadOutEndsBeforeItsPause)
{
    // Keeps the header of each clip met, missing ones included, so that the sweep of over 100000
    // texts opens each file just once.
    std::map<QString, std::optional<WaveHeader>> headers;
    std::set<QString> checked;
    const auto check = [&](const QString &text) {
        for (const TLanguageEnum language : {LanguageJP, LanguageEN}) {
            for (const TVoiceStep &step : VoiceSequence(text, language, kDotFormat)) {
                auto it = headers.find(step.Clip);
                if (it == headers.end())
                    it = headers.emplace(step.Clip, clipHeader(step.Clip)).first;
                // A fatal failure leaves only this lambda, so the rest of the text goes unchecked
                // while the sweep carries on with the next one. The macro also requires the lambda
                // to return nothing.
                ASSERT_TRUE(it->second.has_value()) << step.Clip.toStdString() << " in " << text.toStdString();
                if (it->second->durationMs() >= double(step.Pause.count()))
                    ADD_FAILURE() << step.Clip.toStdString() << " outlasts its pause in " << text.toStdString();
                checked.insert(step.Clip);
            }
        }
    };
    // The bounds lie one step past what can be spoken in English: 99999 and -9999 fill five
    // places, 100000 and -10000 need six and give no steps.
    for (int i = -10000; i <= 100000; ++i)
        check(QString::number(i));
    // The step of 7 shares no factor with 10, so the last decimal runs through all ten digits. The
    // first two values of i give "-2000.0" and "-2.0000", then "-1999.3" and "-1.9993".
    for (int i = -20000; i <= 20000; i += 7) {
        check(QString::number(i / 10.0, 'f', 1));
        check(QString::number(i / 10000.0, 'f', 4));
    }
    // The sweep met every clip but those of a "+" and of a point in the
    // Japanese tens, which no formatted number holds.
    std::set<QString> expected;
    for (const NamedClip &clip : namedClips())
        expected.insert(clip.name);
    for (const char *unmet : {"SPLUS", "S2PLUS", "S2COM"})
        expected.erase(QString::fromLatin1(unmet));
    // Equality works both ways: it fails for a spoken clip that the list lacks and for a listed
    // clip that the sweep never met.
    EXPECT_EQ(checked, expected);
}

} // namespace
} // namespace davro::test
