#pragma once

// Keystroke output: types each record into another program's window as if
// the user pasted it. Every item of a record goes to the clipboard and is
// pasted with Ctrl+V; cursor keys after each item move the target (typically
// a spreadsheet's cell cursor) to where the next item or record belongs.
//
// The waits between the steps run on a timer and never block the main
// thread: on X11 this program hands the clipboard text to the target from its
// event loop while the target pastes. One record is typed at a time; records
// that come meanwhile wait and are typed after it, in the order they came.

#include "platform/DesktopSession.h"

#include <QChar>
#include <QDateTime>
#include <QString>
#include <QStringList>
#include <QTimer>

#include <deque>
#include <functional>
#include <memory>
#include <optional>
#include <vector>

namespace davro {

class TMeasuredValue;
class TMsgBox;
class TOtherSettings;

// The program's own main window, as keystroke output restores it.
class TPasteMainWindow {
public:
    virtual ~TPasteMainWindow() = default;

    virtual bool IsMinimized() const = 0;
    // Shows the minimised window again.
    virtual void Restore() = 0;
};

// Where the next value goes (TOtherSettings::Direction).
enum TPasteDirection : int {
    DirectionEnter = 0,
    DirectionTab = 1,
    DirectionDown = 2,
    DirectionUp = 3,
    DirectionRight = 4,
    DirectionLeft = 5,
};

// Result of SendApp.
enum TSendAppResult : int {
    SendAppSent = 0,     // under way; the caller's function receives how it ended
    SendAppNoWindow = 1, // no target window; nothing was done
    SendAppFailed = 3,   // failed before anything was typed; a trace line says why
};

// Receives how a record (TRecordWriteResult) or an item (TSendAppResult) ended.
using TPasteDone = std::function<void(int result)>;
using TDesktopSessionOpener = std::function<std::unique_ptr<TDesktopSession>()>;

class TPaste {
public:
    // An empty queue. The desktop session is opened when it is first needed
    // and then kept; while none can be opened, every record tries again.
    explicit TPaste(TDesktopSessionOpener openSession = OpenX11DesktopSession);
    // Stops the record under way and drops those waiting; their functions
    // are not called.
    ~TPaste();
    TPaste(const TPaste &) = delete;
    TPaste &operator=(const TPaste &) = delete;

    // --- One record

    // The texts typed for a reading, in order: the value, or the X and then
    // the Y value of a two-axis reading, each followed by the unit text when
    // o.Units is on (screenUnits 0 "mm/M", 1 "deg", 2 "mm"); then, when
    // o.Date is on, time as "yyyy-MMdd-HHmmss". A number gets the user's
    // decimalSeparator; the control characters and line breaks an
    // instrument's text may hold are left out, so that they are never typed.
    static QStringList RecordItems(const TMeasuredValue &value, const TOtherSettings &o, int screenUnits,
                                   const QDateTime &time, QChar decimalSeparator);

    // Types the items with the keystroke settings o, after the records that
    // are being typed or wait; restore is set for the instrument's SET
    // button. Returns the TRecordWriteResult when it is decided at once: 3
    // for a designated application without a name (after a warning) and
    // without an X11 display (after a message); 0 for a direction outside
    // 0..5 or no items, typing nothing.
    // Otherwise returns nothing, and done receives the result when the record
    // ends: 0 typed, 2 the target window was not found (later items are not
    // typed), 3 the keys or the clipboard failed (a trace line says why).
    std::optional<int> WriteRecord(const TOtherSettings &o, const QStringList &items, bool restore,
                                   TMsgBox &msgBox, TPasteDone done);

    // True while a record or an item is being typed or records wait.
    bool InProgress() const;
    // Records waiting for the one being typed.
    int WaitingRecords() const;

    // --- The steps of a record

    // The target: with Address the selectable window titled appName; else,
    // with RecMethod (interval or SET button), the active window; else (the
    // record button, the user is in this program) the active window, with
    // Alt+Tab queued to switch back to the program used before. kNoWindow
    // when there is none.
    TWindowId WriteWindowSet(const QString &appName, bool RecMethod, bool Address);

    // Pastes one item into RecWnd and queues the keys after it (keytype is
    // the direction, NumberofData the number of items of the record, FinJudge
    // set for the last one): the clipboard takes sValue, the program's own
    // window (when minimised) or else, unless restoremode, RecWnd is
    // restored, RecWnd is activated for AddressJudge; 300 ms later the queued
    // keys go out, then the paste is queued; 300 ms later the keys after the
    // item are queued and everything goes out. Refused with SendAppFailed
    // while another sequence runs. For SendAppSent, done receives
    // SendAppSent or SendAppFailed when the keys went out or failed.
    int SendApp(const QString &sValue, TWindowId RecWnd, bool FinJudge, int NumberofData, int keytype,
                bool ExcelJudge, bool AddressJudge, bool restoremode, TPasteDone done);

    // Queues F2, for ExcelJudge the apostrophe that makes a spreadsheet take
    // the text as it is, and Ctrl+V.
    void KeyInputPaste(bool ExcelJudge);
    void KeybdInput(TSyntheticKey VKey, TKeyAction Flags);
    // The keys after an item that is not the last of its record.
    void KeyInputAfterKeyEnRoute(int KeyIndex, int NumberofData);
    // The keys after the last item of a record.
    void KeyInputAfterKeyTheLast(int KeyIndex, int NumberofData);
    int KeyInputCount() const;

    // The main window, set by the recorder before each record; not owned.
    // Without one nothing of the program's own is restored.
    TPasteMainWindow *frm = nullptr;

private:
    struct TItemJob {
        bool FinJudge = false;
        int NumberofData = 0;
        int keytype = 0;
        bool ExcelJudge = false;
        TPasteDone Done;
    };
    struct TRecordJob {
        QStringList Items;
        QString AppName;
        bool Address = false;
        bool Unattended = false;
        bool Excel = false;
        int Direction = DirectionEnter;
        bool Restore = false;
        qsizetype Next = 0;
        TWindowId Window = kNoWindow;
        TPasteDone Done;
    };

    TDesktopSession *Session();

    // Starts the first waiting record unless one is being typed.
    void StartNextRecord();
    void TypeNextItem();
    void ItemTyped(int result);
    void FinishRecord(int result);

    int StartItem(const QString &sValue, TWindowId RecWnd, bool FinJudge, int NumberofData,
                  int keytype, bool ExcelJudge, bool AddressJudge, bool restoremode, TPasteDone done);
    void SendQueuedKeysThenPaste();
    void SendPasteAndFollowingKeys();
    void FinishItem(int result);

    bool SendQueue();
    void QueueTap(TSyntheticKey key);
    void QueueWith(TSyntheticKey modifier, TSyntheticKey key);
    void After(int milliseconds, std::function<void()> step);

    const TDesktopSessionOpener m_openSession;
    std::unique_ptr<TDesktopSession> m_session;
    std::vector<TKeyStroke> KeyInputs; // the queue, sent and emptied at once
    std::optional<TRecordJob> m_record; // the record being typed
    std::deque<TRecordJob> m_waiting;   // the records after it, in order
    std::optional<TItemJob> m_item;
    std::function<void()> m_nextStep;
    QTimer m_stepTimer; // last: stops before the rest goes
};

} // namespace davro
