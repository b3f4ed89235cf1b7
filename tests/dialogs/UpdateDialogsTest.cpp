// The update dialogs: the notice answers Yes or No and opens the release
// notes; the progress form shows both texts and the bar, and its Cancel
// (or closing it) ends the download; the offer after the first show is made
// once and reports a cancelled or failed update.

#include "dialogs/DownloadBar.h"
#include "dialogs/SoftUpdateFrm.h"
#include "dialogs/UpdateFrm.h"
#include "dialogs/UpdateOffer.h"
#include "manager/SoftwareUpdateClass.h"

#include "CaseName.h"
#include "RecordingMsgBox.h"

#include <QApplication>
#include <QImage>
#include <QLabel>
#include <QPushButton>
#include <QSignalSpy>
#include <QTcpServer>
#include <QTcpSocket>
#include <QTemporaryDir>
#include <QTest>
#include <QTimer>

#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <vector>

using namespace davro;

namespace {

// Upper limit for each wait on a dialog or signal. A passing test goes on as soon as the event
// arrives.
constexpr int kWaitMs = 5000;

// Runs act on the next modal dialog once it is on the screen; gives up
// after kWaitMs.
void OnNextModalDialog(std::function<void(QWidget *dialog)> act)
{
    constexpr int kPollMs = 10;
    // Call this before the blocking call that opens the dialog: the timer fires only inside an
    // event loop, and here that is the dialog's own. It has no parent and disposes of itself
    // below.
    auto *poll = new QTimer;
    poll->setInterval(kPollMs);
    QObject::connect(poll, &QTimer::timeout, poll, [poll, act = std::move(act), rounds = 0]() mutable {
        QWidget *dialog = QApplication::activeModalWidget();
        // 5000 / 10 allows 500 rounds, and the 501st tick gives up. The timer then stops without
        // act having run, so a test that must know whether act ran has to count it.
        const bool giveUp = ++rounds > kWaitMs / kPollMs;
        if ((!dialog || !dialog->isVisible()) && !giveUp)
            return;
        // Stopping comes before act, because act may itself run an event loop, in which a live
        // timer would fire again and act twice. The timer goes through deleteLater because its own
        // signal is still being delivered.
        poll->stop();
        poll->deleteLater();
        if (dialog && dialog->isVisible())
            act(dialog);
    });
    poll->start();
}

QPushButton *Button(QWidget *dialog, const char *name)
{
    // Looks up the object name, not the caption, so a new caption does not disturb the tests but a
    // renamed button does. Gives null when there is no such button.
    return dialog->findChild<QPushButton *>(QString::fromLatin1(name));
}

// ---------------------------------------------------------------------------
// The notice

struct NoticeAnswerCase {
    const char *name;
    std::function<void(QWidget *dialog)> answer;
    int expected;
};

class UpdateNoticeAnswerTest : public ::testing::TestWithParam<NoticeAnswerCase> {};

TEST_P(UpdateNoticeAnswerTest, GivesTheAnswer)
{
    // The stub opener keeps the test from starting a browser.
    TUpdateFrm notice(nullptr, QUrl(), [](const QUrl &) { return true; });
    // Has to be set up first, as Ask() returns only when the dialog has been answered.
    OnNextModalDialog(GetParam().answer);
    EXPECT_EQ(notice.Ask(), GetParam().expected);
    EXPECT_FALSE(notice.isVisible());
}

// Six ways to answer: both buttons by mouse, both by their Alt keys, Esc, and closing the window.
// The last two give no explicit answer and count as No, so an update never starts by dismissing
// the notice.
INSTANTIATE_TEST_SUITE_P(
    Answers, UpdateNoticeAnswerTest,
    ::testing::Values(
        NoticeAnswerCase{"Yes", [](QWidget *d) { QTest::mouseClick(Button(d, "Button_OK"), Qt::LeftButton); },
                         ResultOK},
        NoticeAnswerCase{"No",
                         [](QWidget *d) { QTest::mouseClick(Button(d, "Button_Cancel"), Qt::LeftButton); },
                         ResultCancel},
        NoticeAnswerCase{"AltY", [](QWidget *d) { QTest::keyClick(d, Qt::Key_Y, Qt::AltModifier); },
                         ResultOK},
        NoticeAnswerCase{"AltN", [](QWidget *d) { QTest::keyClick(d, Qt::Key_N, Qt::AltModifier); },
                         ResultCancel},
        NoticeAnswerCase{"Escape", [](QWidget *d) { QTest::keyClick(d, Qt::Key_Escape); }, ResultCancel},
        NoticeAnswerCase{"Closed", [](QWidget *d) { d->close(); }, ResultCancel}),
    test::CaseName());

TEST(UpdateNoticeTest, AsksWithTheQuestionAndItsTwoButtons)
{
    TUpdateFrm notice;
    EXPECT_EQ(notice.windowTitle(), "Software update");
    const auto *info = notice.findChild<QLabel *>(QStringLiteral("Label_Info"));
    ASSERT_NE(info, nullptr);
    EXPECT_EQ(info->text(), "New version found. Do you want to update?");
    const auto *link = notice.findChild<QLabel *>(QStringLiteral("LinkLabel_Update"));
    ASSERT_NE(link, nullptr);
    EXPECT_TRUE(link->text().contains(QStringLiteral("Click here for updates")));
    // The ampersand makes the letter after it the Alt key of the button, which the AltY and AltN
    // cases above rely on.
    EXPECT_EQ(Button(&notice, "Button_OK")->text(), "Yes(&Y)");
    EXPECT_EQ(Button(&notice, "Button_Cancel")->text(), "No(&N)");
    // The default button is the one Enter presses in a dialog, so Enter means Yes.
    EXPECT_TRUE(Button(&notice, "Button_OK")->isDefault());

    notice.show();
    EXPECT_EQ(notice.minimumSize(), notice.maximumSize()) << "the notice is of fixed size";
}

TEST(UpdateNoticeTest, TheLinkOpensTheReleaseNotesWhateverItsOwnAddress)
{
    const QUrl notes(QStringLiteral("https://example.invalid/product/davro/update/ReleaseNotes.html"));
    std::vector<QUrl> opened;
    TUpdateFrm notice(nullptr, notes, [&](const QUrl &url) {
        opened.push_back(url);
        return true;
    });
    notice.show();
    auto *link = notice.findChild<QLabel *>(QStringLiteral("LinkLabel_Update"));
    ASSERT_NE(link, nullptr);
    // The signal is emitted by hand with a foreign address. The notice has to open the address it
    // was constructed with and ignore the one the label passes along.
    emit link->linkActivated(QStringLiteral("https://somewhere.else/"));
    ASSERT_EQ(opened.size(), 1u);
    EXPECT_EQ(opened[0], notes);
    EXPECT_TRUE(notice.isVisible()) << "following the link does not answer the question";
}

TEST(UpdateNoticeTest, TheReleaseNotesLieOnTheUpdateServer)
{
    const QUrl notes = TUpdateFrm::ReleaseNotesUrl();
    EXPECT_EQ(notes.scheme(), "https");
    // Ties the notes to the update site's base address, so moving one without the other fails
    // here.
    EXPECT_TRUE(notes.toString().startsWith(TUpdateSite::DefaultBaseUrl())) << notes.toString().toStdString();
    EXPECT_EQ(notes.fileName(), "ReleaseNotes.html");
}

// ---------------------------------------------------------------------------
// The bar

struct FractionCase {
    const char *name;
    // The three numbers are the lower end, the upper end and the position.
    TDownloadProgress progress;
    double fraction;
};

class DownloadFractionTest : public ::testing::TestWithParam<FractionCase> {};

TEST_P(DownloadFractionTest, IsTheShareReceived)
{
    EXPECT_DOUBLE_EQ(GetParam().progress.Fraction(), GetParam().fraction);
}

// The share is (position - lower) / (upper - lower): for Offset, (150 - 100) / (300 - 100) = 0.25.
// A position past the end is held at 1, as with 250 of 100. An upper end of -1 or an empty range
// gives 0, so an unknown size leaves the bar empty and nothing is divided by zero.
INSTANTIATE_TEST_SUITE_P(Progress, DownloadFractionTest,
                         ::testing::Values(FractionCase{"Start", {0, 524288, 0}, 0.0},
                                           FractionCase{"Part", {0, 524288, 131072}, 0.25},
                                           FractionCase{"Done", {0, 524288, 524288}, 1.0},
                                           FractionCase{"BeyondTheEnd", {0, 100, 250}, 1.0},
                                           FractionCase{"UnknownSize", {0, -1, 1024}, 0.0},
                                           FractionCase{"EmptyRange", {0, 0, 0}, 0.0},
                                           FractionCase{"Offset", {100, 300, 150}, 0.25}),
                         test::CaseName());

// The columns of the bar's middle row in the fill colour.
int FilledColumns(QWidget &bar)
{
    // grab() paints the widget into a pixmap without needing it on the screen, so the bar can be
    // measured while hidden.
    const QImage image = bar.grab().toImage();
    const QColor fill = bar.palette().color(QPalette::Highlight);
    int filled = 0;
    // Counts matching columns wherever they lie. It says how much is filled but not from which
    // side, so the bar test checks the left edge separately.
    for (int x = 0; x < image.width(); ++x) {
        if (image.pixelColor(x, image.height() / 2) == fill)
            ++filled;
    }
    return filled;
}

TEST(DownloadBarTest, FillsTheShareReceivedFromTheLeft)
{
    TDownloadBar bar;
    bar.resize(202, 17); // 200 columns inside the frame
    bar.SetRange(0, 1000);
    EXPECT_EQ(FilledColumns(bar), 0);
    bar.SetPosition(800);
    // 800 of 1000 is 0.8, and 0.8 of the 200 inner columns is 160.
    EXPECT_EQ(FilledColumns(bar), 160);
    const QImage image = bar.grab().toImage();
    // Column 0 belongs to the frame, so column 1 is the first that can be filled. Row 8 is the
    // middle of 17.
    EXPECT_EQ(image.pixelColor(1, 8), bar.palette().color(QPalette::Highlight)) << "filled from the left";
    // Setting a range also takes the position back. Were 800 kept, the bar would show 800 of 2000,
    // which is 80 columns.
    bar.SetRange(0, 2000); // a new transfer starts empty
    EXPECT_EQ(FilledColumns(bar), 0);
}

// ---------------------------------------------------------------------------
// The progress form

// An address that accepts connections and never answers: a transfer from it
// runs until it is cancelled.
class SilentServer {
public:
    SilentServer()
    {
        // One signal may stand for several waiting connections, so the loop takes them until none
        // is left. The sockets are kept but never read or written.
        QObject::connect(&m_server, &QTcpServer::newConnection, &m_server, [this] {
            while (QTcpSocket *socket = m_server.nextPendingConnection())
                m_held.push_back(socket);
        });
        // No port is given, so the system picks a free one and parallel runs do not collide.
        // Site() builds its address from that port.
        m_listening = m_server.listen(QHostAddress::LocalHost);
    }

    bool Listening() const { return m_listening; }
    TUpdateSite Site() const
    {
        TUpdateSite site;
        // The address is https but the server speaks plain TCP, so the client's TLS handshake
        // stays unanswered and the transfer hangs at that point, without reaching an error by
        // itself.
        site.BaseUrl =
            QStringLiteral("https://127.0.0.1:%1/product/davro/update/").arg(m_server.serverPort());
        return site;
    }
    // Waits until a transfer has connected.
    bool WaitForTransfer()
    {
        // A connection that has already arrived sends no further signal, so waiting for one would
        // run into the timeout.
        if (!m_held.empty())
            return true;
        QSignalSpy connected(&m_server, &QTcpServer::newConnection);
        return connected.wait(kWaitMs);
    }

private:
    QTcpServer m_server;
    std::vector<QTcpSocket *> m_held; // owned by the server
    bool m_listening = false;
};

class SoftUpdateFrmTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        // A fatal failure in SetUp makes the framework skip the test body, so no test runs against
        // a server that is not listening.
        ASSERT_TRUE(server.Listening());
        ASSERT_TRUE(temp.isValid());
    }

    // Starts the update of form with its progress form shown, and waits
    // until the first download has connected.
    void StartDownload(TForm_SoftUpdate &form, TSoftUpdateFrm &progress)
    {
        // The folder is set and the progress form is on show before FormShow() starts the
        // download, so the form sees the update from its beginning.
        form.SetSaveFolder(temp.path());
        progress.show();
        form.FormShow();
        // This ASSERT leaves only the helper, not the test. Callers wrap the call in
        // ASSERT_NO_FATAL_FAILURE so that they stop too.
        ASSERT_TRUE(server.WaitForTransfer());
    }

    test::RecordingMsgBox msgBox;
    SilentServer server;
    QTemporaryDir temp;
};

TEST_F(SoftUpdateFrmTest, ShowsBothTextsAndTheBar)
{
    TForm_SoftUpdate form(msgBox, server.Site());
    TSoftUpdateFrm progress(form);
    ASSERT_NO_FATAL_FAILURE(StartDownload(form, progress));

    const auto *info1 = progress.findChild<QLabel *>(QStringLiteral("Label_Info1"));
    const auto *info2 = progress.findChild<QLabel *>(QStringLiteral("Label_Info2"));
    auto *bar = progress.findChild<TDownloadBar *>(QStringLiteral("ProgressBar1"));
    ASSERT_TRUE(info1 && info2 && bar);
    EXPECT_EQ(info1->text(), "1/2 Downloading ...");

    // What the transfer reports as the bytes arrive.
    emit form.ProgressRangeChanged(0, 524288);
    // The silent server never sends a byte, so the test emits the progress signals itself. The
    // range comes first, because the position is read against it.
    emit form.ProgressChanged(0);
    emit form.ProgressChanged(419430);
    emit form.Info2Changed(QStringLiteral("419430/524288 byte"));
    EXPECT_EQ(info2->text(), "419430/524288 byte");
    EXPECT_TRUE(info2->alignment() & Qt::AlignRight);
    // 419430 / 524288 is about 0.7999992, less than 0.000001 away from 0.8 and well within the
    // tolerance.
    EXPECT_NEAR(bar->Progress().Fraction(), 0.8, 1e-5);
    const int inside = bar->width() - 2;
    // The bar loses one column to the frame on either side. The fill can only end on a whole
    // column, hence the tolerance of one.
    EXPECT_NEAR(FilledColumns(*bar), 0.8 * inside, 1.0);

    // Ends the hanging transfer before form and progress go out of scope.
    form.Button_CancelClick();
}

TEST_F(SoftUpdateFrmTest, CancelEndsTheDownload)
{
    TForm_SoftUpdate form(msgBox, server.Site());
    TSoftUpdateFrm progress(form);
    // The spy is attached before anything starts, so a Closed that arrives early is still
    // recorded.
    QSignalSpy closed(&form, &TForm_SoftUpdate::Closed);
    ASSERT_NO_FATAL_FAILURE(StartDownload(form, progress));
    ASSERT_TRUE(progress.isVisible());

    QTest::mouseClick(progress.findChild<QPushButton *>(QStringLiteral("Button_Cancel")), Qt::LeftButton);
    // Closed may already have been emitted inside the click. Waiting then would be for a second
    // signal that does not come, so the wait is skipped.
    if (closed.isEmpty()) {
        ASSERT_TRUE(closed.wait(kWaitMs));
    }
    EXPECT_EQ(form.DownloadResult(), UpdateCancelled);
    EXPECT_EQ(closed.at(0).at(0).toInt(), ResultCancel);
    EXPECT_FALSE(progress.isVisible()) << "the form closes once the update has ended";
    EXPECT_TRUE(msgBox.Calls.empty()) << "a cancelled download shows no error";
}

TEST_F(SoftUpdateFrmTest, ClosingTheWindowCancelsTheDownload)
{
    TForm_SoftUpdate form(msgBox, server.Site());
    TSoftUpdateFrm progress(form);
    QSignalSpy closed(&form, &TForm_SoftUpdate::Closed);
    ASSERT_NO_FATAL_FAILURE(StartDownload(form, progress));

    progress.close();
    if (closed.isEmpty()) {
        ASSERT_TRUE(closed.wait(kWaitMs));
    }
    // Closing the window gives the same result as the Cancel button. It must not leave a download
    // running without a form.
    EXPECT_EQ(form.DownloadResult(), UpdateCancelled);
    EXPECT_FALSE(progress.isVisible());
}

TEST_F(SoftUpdateFrmTest, EveryUpdateOfTheManagerPartIsShownAndCancelEndsIt)
{
    TSoftwareUpdate update(msgBox, temp.path(), server.Site());
    QWidget window;
    window.show();
    TSoftUpdateFrm::ShowUpdatesOf(update, &window);

    int shown = 0;
    // StartUpdate() below blocks until the update ends, so the cancelling has to be arranged
    // beforehand and runs inside the dialog's event loop.
    OnNextModalDialog([&](QWidget *dialog) {
        ++shown;
        EXPECT_NE(qobject_cast<TSoftUpdateFrm *>(dialog), nullptr);
        ASSERT_TRUE(server.WaitForTransfer());
        QTest::mouseClick(Button(dialog, "Button_Cancel"), Qt::LeftButton);
    });
    EXPECT_EQ(update.StartUpdate(&window), UpdateCancelled);
    // Without this count the test could not tell a form that was shown and cancelled from one that
    // never appeared.
    EXPECT_EQ(shown, 1);

    // The form ended with the update and is gone.
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    // The forms are children of the window, so one that survived would be found here. The deferred
    // deletions are sent by hand above because no event loop is running at this point to carry
    // them out.
    EXPECT_TRUE(window.findChildren<TSoftUpdateFrm *>().isEmpty());
}

// ---------------------------------------------------------------------------
// The offer after the first show

struct OfferScript {
    // By default everything goes well: a newer version is found, the user says yes and the updater
    // starts. Tests change only the step they are about.
    int check = UpdateNewer;
    bool yes = true;
    int update = UpdateNewer;
};

// Not derived from testing::Test, so that it can be combined with TestWithParam in one suite and
// with plain Test in the other without a doubled base.
class UpdateOfferFixture {
protected:
    TUpdateOffer::TActions Actions()
    {
        // The order is check, question, update. The lambdas read script when they are called, so
        // it may still be changed after Actions() has been called.
        return {[this] {
                    ++checks;
                    return script.check;
                },
                [this] {
                    ++asked;
                    return script.yes;
                },
                [this] {
                    ++updates;
                    return script.update;
                }};
    }

    test::RecordingMsgBox msgBox;
    OfferScript script;
    int checks = 0;
    int asked = 0;
    int updates = 0;
};

struct OfferCase {
    const char *name;
    OfferScript script;
    bool asked;
    bool updated;
    const char *message; // nullptr: none
};

class UpdateOfferTest : public UpdateOfferFixture, public ::testing::TestWithParam<OfferCase> {};

TEST_P(UpdateOfferTest, FollowsTheCheckTheAnswerAndTheUpdate)
{
    script = GetParam().script;
    TUpdateOffer offer(msgBox, Actions());
    offer.AfterShow(true);

    EXPECT_EQ(checks, 1);
    EXPECT_EQ(asked, GetParam().asked ? 1 : 0);
    EXPECT_EQ(updates, GetParam().updated ? 1 : 0);
    EXPECT_TRUE(offer.Handled());
    // The stored result is that of the check, not of the update: in the UpdateCancelled case it is
    // still UpdateNewer.
    EXPECT_EQ(offer.SoftUpdateResult(), GetParam().script.check);
    if (!GetParam().message) {
        EXPECT_TRUE(msgBox.Calls.empty());
        return;
    }
    ASSERT_EQ(msgBox.Calls.size(), 1u);
    const auto &call = msgBox.Calls[0];
    EXPECT_EQ(call.Text, QString::fromLatin1(GetParam().message));
    EXPECT_TRUE(call.Caption.isEmpty());
    EXPECT_EQ(call.Type, DlgConfirmation) << "the question icon";
    EXPECT_EQ(call.Buttons, TMsgDlgButtons{BtnOK});
}

// Each step is reached only if the one before it allows: no newer version means no question, and
// No means no update. Failures of the check stay silent, since the user asked for nothing. Once
// the user has said yes, a cancelled update and a failed one are reported, each with its own text.
INSTANTIATE_TEST_SUITE_P(
    Outcomes, UpdateOfferTest,
    ::testing::Values(
        OfferCase{"UpdaterStarted", {UpdateNewer, true, UpdateNewer}, true, true, nullptr},
        OfferCase{"UpdateCancelled", {UpdateNewer, true, UpdateCancelled}, true, true, "Download aborted"},
        OfferCase{"TransferFailed", {UpdateNewer, true, UpdateTransferFailed}, true, true, "Download failed"},
        OfferCase{
            "ArchiveNotReachable", {UpdateNewer, true, UpdateNotReachable}, true, true, "Download failed"},
        OfferCase{"UpdaterNotStarted", {UpdateNewer, true, UpdateNotStarted}, true, true, "Download failed"},
        OfferCase{"AnsweredNo", {UpdateNewer, false, UpdateNewer}, true, false, nullptr},
        OfferCase{"NoNewerVersion", {UpdateNoNewerVersion, true, UpdateNewer}, false, false, nullptr},
        OfferCase{"ServerNotReachable", {UpdateNotReachable, true, UpdateNewer}, false, false, nullptr},
        OfferCase{"MalformedVersion", {UpdateMalformedVersion, true, UpdateNewer}, false, false, nullptr}),
    test::CaseName());

class UpdateOfferOnceTest : public UpdateOfferFixture, public ::testing::Test {};

TEST_F(UpdateOfferOnceTest, IsMadeOncePerRunWhateverTheAnswer)
{
    script.yes = false;
    TUpdateOffer offer(msgBox, Actions());
    offer.AfterShow(true);
    offer.AfterShow(true);
    EXPECT_EQ(checks, 1);
    EXPECT_EQ(asked, 1);
    EXPECT_EQ(updates, 0);
}

TEST_F(UpdateOfferOnceTest, WithAutomaticUpdateOffNothingIsAskedThisRun)
{
    TUpdateOffer offer(msgBox, Actions());
    offer.AfterShow(false);
    EXPECT_TRUE(offer.Handled());
    // With no check made there is no result, and -1 stands in its place.
    EXPECT_EQ(offer.SoftUpdateResult(), -1);
    // The first call already used up the offer, so switching automatic update on later in the run
    // does not bring it back.
    offer.AfterShow(true);
    EXPECT_EQ(checks, 0);
    EXPECT_EQ(asked, 0);
}

TEST_F(UpdateOfferOnceTest, AShowDuringTheCheckAddsNoSecondOffer)
{
    // Declared before it is filled because the lambda needs a reference to it. By the time
    // AfterShow() runs the check, the pointer is set.
    std::unique_ptr<TUpdateOffer> offer;
    TUpdateOffer::TActions actions = Actions();
    actions.CheckVersion = [&] {
        ++checks;
        offer->AfterShow(true); // as when the window shows again in the check's event loop
        return UpdateNewer;
    };
    offer = std::make_unique<TUpdateOffer>(msgBox, actions);
    offer->AfterShow(true);
    // The inner AfterShow() must find the offer already taken. If it were marked only after the
    // check had returned, the check would call itself without end.
    EXPECT_EQ(checks, 1);
    EXPECT_EQ(asked, 1);
    EXPECT_EQ(updates, 1);
}

TEST_F(UpdateOfferOnceTest, AWindowClosingMeanwhileGetsNoQuestionAndNoReport)
{
    std::unique_ptr<TUpdateOffer> offer;
    TUpdateOffer::TActions actions = Actions();
    actions.CheckVersion = [&] {
        offer->Abandon();
        return UpdateNewer;
    };
    offer = std::make_unique<TUpdateOffer>(msgBox, actions);
    offer->AfterShow(true);
    // A newer version was found, but the offer was abandoned during the check, so the question is
    // dropped.
    EXPECT_EQ(asked, 0);

    script.update = UpdateTransferFailed;
    TUpdateOffer::TActions later = Actions();
    later.StartUpdate = [&] {
        offer->Abandon();
        return UpdateTransferFailed;
    };
    // Replaces the first offer. The lambda refers to the variable, not to the old object, so its
    // Abandon() reaches the new offer.
    offer = std::make_unique<TUpdateOffer>(msgBox, later);
    offer->AfterShow(true);
    // This time the window closes only during the update, so the question was asked, but the
    // "Download failed" that would normally follow is held back.
    EXPECT_EQ(asked, 1);
    EXPECT_TRUE(msgBox.Calls.empty());
}

TEST_F(UpdateOfferOnceTest, TheNoticeAppearsOnceAndItsAnswerCounts)
{
    int shown = 0;
    TUpdateOffer::TActions actions = Actions();
    actions.AskToUpdate = [&] {
        TUpdateFrm notice(nullptr, QUrl(), [](const QUrl &) { return true; });
        // Set up inside the action so that it waits for the notice of this very question. A second
        // question would add a second count to shown.
        OnNextModalDialog([&](QWidget *dialog) {
            ++shown;
            QTest::mouseClick(Button(dialog, "Button_Cancel"), Qt::LeftButton);
        });
        return notice.Ask() == ResultOK;
    };
    TUpdateOffer offer(msgBox, actions);
    offer.AfterShow(true);
    offer.AfterShow(true);
    EXPECT_EQ(shown, 1);
    EXPECT_EQ(updates, 0) << "No starts no update";
}

} // namespace
