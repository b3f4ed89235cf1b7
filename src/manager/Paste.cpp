/*
 * Types records as a chain of timer steps that share one timer, one pending step and one key
 * queue, so a single sequence may run at a time; m_record and m_item mark it. WriteRecord queues a
 * record, StartNextRecord takes the oldest, and TypeNextItem hands its items one by one to
 * StartItem. Two timed steps later FinishItem reports to ItemTyped, which goes on to the next item
 * or to FinishRecord. Keys gather in KeyInputs until SendQueue sends them together.
 */
#include "manager/Paste.h"

#include "manager/RecordOutputs.h"
#include "model/DeviceInfo.h"
#include "model/MeasuredValue.h"
#include "model/MsgBox.h"
#include "platform/DebugOutput.h"

#include <QCoreApplication>
#include <QLocale>

#include <utility>

namespace davro {

namespace {

// A record's item takes three of these waits: before it starts, before its paste is queued, and
// before the keys go out. A record of two items so takes about 1800 ms.
constexpr int kStepWaitMs = 300;

QString UnitText(int screenUnits)
{
    switch (screenUnits) {
    case UnitMmPerM: return QStringLiteral("mm/M");
    case UnitDeg: return QStringLiteral("deg");
    case UnitMm: return QStringLiteral("mm");
    default: return {};
    }
}

bool IsDirection(int direction)
{
    // Relies on the direction values being contiguous from DirectionEnter to DirectionLeft.
    return direction >= DirectionEnter && direction <= DirectionLeft;
}

// An instrument's text as it may be typed: without control characters and
// line breaks, which would move the target's cursor or end its input.
QString Typeable(const QString &text)
{
    QString typeable = text;
    typeable.removeIf([](QChar c) {
        const QChar::Category category = c.category();
        return category == QChar::Other_Control || category == QChar::Separator_Line
               || category == QChar::Separator_Paragraph;
    });
    return typeable;
}

} // namespace

TPaste::TPaste(TDesktopSessionOpener openSession) : m_openSession(std::move(openSession))
{
    m_stepTimer.setSingleShot(true);
    QObject::connect(&m_stepTimer, &QTimer::timeout, [this] {
        // The step is taken out before it runs because it may call After, which stores the
        // following step in the same member; clearing it afterwards would lose that one.
        if (std::function<void()> step = std::exchange(m_nextStep, nullptr))
            step();
    });
}

TPaste::~TPaste() = default;

// ---------------------------------------------------------------------------
// One record

QStringList TPaste::RecordItems(const TMeasuredValue &value, const TOtherSettings &o, int screenUnits,
                                const QDateTime &time, QChar decimalSeparator)
{
    const QString unit = o.Units ? UnitText(screenUnits) : QString();
    // The text is cleaned before the number is converted, and the unit is added last, so the
    // conversion does not see it.
    const auto item = [&](const QString &text) { return UserNumberText(Typeable(text), decimalSeparator) + unit; };
    QStringList items = VisitMeasuredValue(
        value, [&](const TMeasuredValueNormal &normal) { return QStringList{item(normal.Value)}; },
        [&](const TMeasuredValueXY &xy) {
            return QStringList{item(xy.ValueX), item(xy.ValueY)};
        });
    // The time is an item of its own, so a two-axis reading with the date gives three items. The C
    // locale keeps its digits independent of the user's locale.
    if (o.Date)
        items << QLocale::c().toString(time, QStringLiteral("yyyy-MMdd-HHmmss"));
    return items;
}

std::optional<int> TPaste::WriteRecord(const TOtherSettings &o, const QStringList &items, bool restore,
                                       TMsgBox &msgBox, TPasteDone done)
{
    const bool address = o.OutputAddress != 0;
    if (address && o.AppName.isEmpty()) {
        msgBox.Show(QCoreApplication::translate("TPaste", "Please set the application to record."),
                    QCoreApplication::translate("TPaste", "Application Not Set"), DlgWarning, BtnOK, BtnOK);
        return RecordNotPossible;
    }
    // Tested before the display is opened, so these cases succeed without one. TypeNextItem relies
    // on a queued record having at least one item.
    if (!IsDirection(o.Direction) || items.isEmpty())
        return RecordWritten;
    if (!Session()) {
        msgBox.Show(QCoreApplication::translate("TPaste", "Keystroke output needs an X11 display (an X "
                                                          "server or XWayland), and none is available. "
                                                          "Nothing was typed."),
                    QCoreApplication::translate("TPaste", "Keystroke Output Not Possible"), DlgWarning,
                    BtnOK, BtnOK);
        return RecordNotPossible;
    }

    // These records come without a click in this program, so WriteWindowSet must not queue Alt+Tab
    // for them.
    const bool unattended = o.OutputType == OutputOnInterval || o.OutputType == OutputOnInstrumentSend;
    m_waiting.push_back(TRecordJob{items, o.AppName, address, unattended, o.Excel, o.Direction, restore, 0,
                                   kNoWindow, std::move(done)});
    // Does nothing while another sequence runs. Otherwise the first step waits on the timer, so
    // done is not called before this function has returned.
    StartNextRecord();
    return std::nullopt;
}

bool TPaste::InProgress() const
{
    return m_record.has_value() || m_item.has_value() || !m_waiting.empty();
}

int TPaste::WaitingRecords() const
{
    return static_cast<int>(m_waiting.size());
}

void TPaste::StartNextRecord()
{
    // A lone item started by SendApp uses the same timer and key queue, so it holds records back
    // too.
    if (m_record || m_item || m_waiting.empty())
        return;
    m_record = std::move(m_waiting.front());
    m_waiting.pop_front();
    After(kStepWaitMs, [this] { TypeNextItem(); });
}

void TPaste::TypeNextItem()
{
    TRecordJob &job = *m_record;
    // The target is looked up once per record. Repeating it for a later item would queue another
    // Alt+Tab and switch away from the target.
    if (job.Next == 0)
        job.Window = WriteWindowSet(job.AppName, job.Unattended, job.Address);
    const qsizetype count = job.Items.size();
    // Goes past SendApp, which would refuse because this record is itself in progress. When
    // StartItem fails it does not call the function passed to it, so the record is ended below;
    // otherwise ItemTyped ends it.
    const int started = StartItem(job.Items.at(job.Next), job.Window, job.Next == count - 1,
                                  static_cast<int>(count), job.Direction, job.Excel, job.Address,
                                  job.Restore, [this](int result) { ItemTyped(result); });
    if (started == SendAppNoWindow)
        FinishRecord(RecordFailed);
    else if (started != SendAppSent)
        FinishRecord(RecordNotPossible);
}

void TPaste::ItemTyped(int result)
{
    if (result != SendAppSent) {
        FinishRecord(RecordNotPossible);
        return;
    }
    // With two items, Next goes from 0 to 1 and the second item follows after a wait; at 2 the
    // record is complete.
    if (++m_record->Next < m_record->Items.size())
        After(kStepWaitMs, [this] { TypeNextItem(); });
    else
        FinishRecord(RecordWritten);
}

void TPaste::FinishRecord(int result)
{
    // The record is cleared before its function is called, so that function already finds it ended
    // and may call WriteRecord. A record added that way still queues behind those waiting.
    TPasteDone done = std::move(m_record->Done);
    m_record.reset();
    // Nothing stays queued for the next record, such as the Alt+Tab of a
    // record whose target was not found.
    KeyInputs.clear();
    if (done)
        done(result);
    StartNextRecord();
}

// ---------------------------------------------------------------------------
// The steps

TWindowId TPaste::WriteWindowSet(const QString &appName, bool RecMethod, bool Address)
{
    TDesktopSession *const session = Session();
    if (!session)
        return kNoWindow;
    if (Address)
        return FindWindowByTitle(session->Windows().TopLevelWindows(), appName);
    // Read before Alt+Tab is sent, so for the record button this is the window being left.
    // StartItem uses it there for the no-window test and the restoring, but does not activate it.
    const TWindowId foreground = session->Windows().ActiveWindow();
    if (!RecMethod) {
        KeybdInput(TSyntheticKey::Alt, TKeyAction::Press);
        KeybdInput(TSyntheticKey::Tab, TKeyAction::Press);
        KeybdInput(TSyntheticKey::Tab, TKeyAction::Release);
        KeybdInput(TSyntheticKey::Alt, TKeyAction::Release);
    }
    return foreground;
}

int TPaste::SendApp(const QString &sValue, TWindowId RecWnd, bool FinJudge, int NumberofData, int keytype,
                    bool ExcelJudge, bool AddressJudge, bool restoremode, TPasteDone done)
{
    // A second item would replace m_item and the pending step of the running one. The refusal is
    // told by the return value; done is not called.
    if (InProgress()) {
        DebugOutput(QStringLiteral("[DBG] TPaste.SendApp : keys are still being typed, this item is refused"));
        return SendAppFailed;
    }
    return StartItem(sValue, RecWnd, FinJudge, NumberofData, keytype, ExcelJudge, AddressJudge,
                     restoremode, std::move(done));
}

int TPaste::StartItem(const QString &sValue, TWindowId RecWnd, bool FinJudge, int NumberofData,
                      int keytype, bool ExcelJudge, bool AddressJudge, bool restoremode, TPasteDone done)
{
    if (RecWnd == kNoWindow)
        return SendAppNoWindow;
    TDesktopSession *const session = Session();
    if (!session) {
        DebugOutput(QStringLiteral("[DBG] TPaste.SendApp : no X11 display to type into"));
        return SendAppFailed;
    }
    if (!session->Clipboard().SetText(sValue)) {
        DebugOutput(QStringLiteral("[DBG] TPaste.SendApp : the clipboard cannot be set"));
        return SendAppFailed;
    }
    // At most one window is restored: the program's own when minimised, otherwise the target.
    if (frm && frm->IsMinimized())
        frm->Restore();
    else if (!restoremode)
        session->Windows().Restore(RecWnd);
    if (AddressJudge && !session->Windows().Activate(RecWnd)) {
        DebugOutput(QStringLiteral("[DBG] TPaste.SendApp : the target window is gone"));
        return SendAppNoWindow;
    }
    // Set only after the checks have passed, so a failed start leaves no item behind and drops
    // done uncalled.
    m_item = TItemJob{FinJudge, NumberofData, keytype, ExcelJudge, std::move(done)};
    After(kStepWaitMs, [this] { SendQueuedKeysThenPaste(); });
    return SendAppSent;
}

void TPaste::SendQueuedKeysThenPaste()
{
    // Keys queued earlier, such as Alt+Tab, go out alone here, which gives the window switch a
    // full wait before the paste. An empty queue counts as success.
    if (!SendQueue()) {
        FinishItem(SendAppFailed);
        return;
    }
    // This only queues the paste; it is sent in the next step together with the cursor keys.
    KeyInputPaste(m_item->ExcelJudge);
    After(kStepWaitMs, [this] { SendPasteAndFollowingKeys(); });
}

void TPaste::SendPasteAndFollowingKeys()
{
    if (m_item->FinJudge)
        KeyInputAfterKeyTheLast(m_item->keytype, m_item->NumberofData);
    else
        KeyInputAfterKeyEnRoute(m_item->keytype, m_item->NumberofData);
    FinishItem(SendQueue() ? SendAppSent : SendAppFailed);
}

void TPaste::FinishItem(int result)
{
    // Emptied before the call, or a function that starts the next item with SendApp would be
    // refused.
    TPasteDone done = std::move(m_item->Done);
    m_item.reset();
    if (done)
        done(result);
    StartNextRecord(); // records that came while a lone item was typed
}

void TPaste::KeyInputPaste(bool ExcelJudge)
{
    // F2 opens a spreadsheet cell for editing, so the apostrophe and the pasted text end up in the
    // same entry.
    QueueTap(TSyntheticKey::F2);
    if (ExcelJudge)
        QueueTap(TSyntheticKey::Apostrophe);
    QueueWith(TSyntheticKey::Control, TSyntheticKey::V);
}

void TPaste::KeybdInput(TSyntheticKey VKey, TKeyAction Flags)
{
    KeyInputs.push_back(TKeyStroke{VKey, Flags});
}

void TPaste::KeyInputAfterKeyEnRoute(int KeyIndex, [[maybe_unused]] int NumberofData)
{
    // Records that follow each other vertically lay their items side by side with Tab; those that
    // follow sideways stack their items with Enter.
    switch (KeyIndex) {
    case DirectionEnter:
    case DirectionDown:
    case DirectionUp:
        QueueTap(TSyntheticKey::Tab);
        break;
    case DirectionTab:
    case DirectionRight:
    case DirectionLeft:
        QueueTap(TSyntheticKey::Enter);
        break;
    default:
        break;
    }
}

void TPaste::KeyInputAfterKeyTheLast(int KeyIndex, int NumberofData)
{
    // Back up to the row of the record's first item (records run sideways).
    const auto upOverTheItems = [this, NumberofData] {
        // Counts outside 1 to 3 queue no Up keys.
        if (NumberofData >= 1 && NumberofData <= 3) {
            for (int i = 0; i < NumberofData; ++i)
                QueueTap(TSyntheticKey::Up);
        }
    };
    switch (KeyIndex) {
    case DirectionEnter:
    case DirectionDown:
        // After Tab moves, common spreadsheets take Enter to the next row in the column where the
        // Tabs began, which is where the next record starts.
        QueueTap(TSyntheticKey::Enter);
        break;
    case DirectionTab:
    case DirectionRight:
        // With two items from row 1, the Enter between them and this one lead to row 3; two Ups
        // return to row 1, and Right opens the next record's column.
        QueueTap(TSyntheticKey::Enter);
        upOverTheItems();
        QueueTap(TSyntheticKey::Right);
        break;
    case DirectionUp:
        // Enter moves one row down, so two Ups end one row above the record.
        QueueTap(TSyntheticKey::Enter);
        QueueTap(TSyntheticKey::Up);
        QueueTap(TSyntheticKey::Up);
        break;
    case DirectionLeft:
        QueueTap(TSyntheticKey::Enter);
        upOverTheItems();
        QueueTap(TSyntheticKey::Left);
        break;
    default:
        break;
    }
}

int TPaste::KeyInputCount() const
{
    return static_cast<int>(KeyInputs.size());
}

// ---------------------------------------------------------------------------
// Helpers

TDesktopSession *TPaste::Session()
{
    // A failed opening leaves m_session empty, so the next call tries again.
    if (!m_session && m_openSession)
        m_session = m_openSession();
    return m_session.get();
}

bool TPaste::SendQueue()
{
    if (KeyInputs.empty())
        return true;
    const bool sent = m_session && m_session->Keys().Send(KeyInputs);
    // Emptied even when sending failed, so that leftover keys do not go out with a later item.
    KeyInputs.clear();
    if (!sent)
        DebugOutput(QStringLiteral("[DBG] TPaste.SendApp : the key strokes cannot be sent"));
    return sent;
}

void TPaste::QueueTap(TSyntheticKey key)
{
    KeybdInput(key, TKeyAction::Press);
    KeybdInput(key, TKeyAction::Release);
}

// The modifier is held around the whole tap; released earlier, the target would receive a plain V.
void TPaste::QueueWith(TSyntheticKey modifier, TSyntheticKey key)
{
    KeybdInput(modifier, TKeyAction::Press);
    QueueTap(key);
    KeybdInput(modifier, TKeyAction::Release);
}

void TPaste::After(int milliseconds, std::function<void()> step)
{
    // Replaces any pending step and restarts the timer, which is why callers must make sure that
    // no other sequence is waiting.
    m_nextStep = std::move(step);
    m_stepTimer.start(milliseconds);
}

} // namespace davro
