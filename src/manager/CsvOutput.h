#pragma once

// CSV output: how one record becomes CSV text, the names of the files in the
// output folder, and the file operations the recorder uses on them. Text is
// written in the locale's character set, every line ended by CR LF.
//
// The file operations keep every record that was written: a line is appended
// with one write and flushed to the disk, a file is moved to a new name only
// when no file of that name exists, and a file rewritten without one of its
// lines replaces the old one in a single step, so that a crash or a full disk
// leaves either the old or the new file, never half of one.

#include <QChar>
#include <QDateTime>
#include <QLatin1String>
#include <QLocale>
#include <QString>
#include <QStringList>

#include <memory>
#include <utility>
#include <vector>

namespace davro {

class TCsvSettings;
class TMeasuredValue;

// The line ending of every CSV line.
inline constexpr QLatin1String kCsvLineEnd("\r\n");

// How one record becomes CSV text.
class TCsvRecordFormat {
public:
    // Numbers carry the locale's decimal separator; fields are delimited by
    // "," where that is ".", by ";" where it is anything else.
    explicit TCsvRecordFormat(const QLocale &userLocale = QLocale::system());

    QChar Delimiter() const { return m_delimiter; }

    // The text written after each value for a display unit code: 0 "mm/M",
    // 1 "deg", 2 "mm"; none for any other code.
    static QString UnitText(int screenUnits);

    // The fields of one record, in order: the device id (batch records
    // only); the value, or the X and then the Y value of a two-axis reading,
    // a number with the locale's decimal separator, each followed by the
    // unit text when csv.Units is on; the date "yyyy-MMdd" and the time
    // "HHmmss" of time when csv.Date is on.
    QStringList Fields(int deviceId, const TMeasuredValue &value, const TCsvSettings &csv, int screenUnits,
                       bool batch, const QDateTime &time) const;

    // The fields joined by the delimiter, each quoted as Quoted does; a
    // record whose only field is empty becomes two double quotes.
    QString Join(const QStringList &fields) const;

    // A field that holds a character up to U+0020, a double quote or the
    // delimiter, enclosed in double quotes with each inner one doubled; any
    // other field as it is.
    QString Quoted(const QString &field) const;

private:
    QChar m_decimalSeparator;
    QChar m_delimiter;
};

// What a file operation did: Ok, or the reason it failed.
struct TCsvFileResult {
    bool Ok = false;
    QString Error;

    static TCsvFileResult Done() { return {true, QString()}; }
    static TCsvFileResult Failed(QString why) { return {false, std::move(why)}; }
};

// The CSV files in the output folder and what is done with them.
class TCsvFiles {
public:
    explicit TCsvFiles(QString outputFolder);

    const QString &Folder() const { return m_folder; }

    // A device's own file: "<id>-yyyy-MMdd-HHmmss.csv" in the folder.
    QString OwnFilePath(int deviceId, const QDateTime &time) const;
    // The file shared by a batch record: "All-yyyy-MMdd-HHmmss.csv".
    QString CommonFilePath(const QDateTime &time) const;

    // Appends text in the locale's character set to the file at path,
    // created when missing, as one write followed by a flush to the disk.
    // When the write fails, what it left of the text is cut off again.
    static TCsvFileResult Append(const QString &path, const QString &text);

    // Gives the file at from the name to, only when no file of that name
    // exists; the file is never lost or doubled on the way.
    static TCsvFileResult MoveWithoutReplacing(const QString &from, const QString &to);

    // Creates an empty file at path unless one exists.
    static TCsvFileResult CreateIfMissing(const QString &path);

    // Rewrites the file at path without its line lineIndex (counted from 0;
    // a line ends at CR LF, LF or CR), every line ended by CR LF and its text
    // left byte for byte. Fails, changing nothing, when the file cannot be
    // read or written or has no such line.
    static TCsvFileResult RemoveLine(const QString &path, int lineIndex);

private:
    QString m_folder;
};

// Lines appended without waiting for the disk, made durable together: a
// burst of records then costs one sync per file instead of one per line.
// A line counts as written only once Sync has reported its file synced.
class TCsvSyncGroup {
public:
    TCsvSyncGroup();
    TCsvSyncGroup(const TCsvSyncGroup &) = delete;
    TCsvSyncGroup &operator=(const TCsvSyncGroup &) = delete;
    ~TCsvSyncGroup(); // syncs what is still open

    // Appends text like TCsvFiles::Append but leaves the sync to Sync(); the
    // file stays open until then, so a later rename does not matter. On
    // success *fileNumber names the file within the group (the same file
    // under any name gets the same number).
    TCsvFileResult AppendUnsynced(const QString &path, const QString &text, int *fileNumber);

    bool IsEmpty() const { return m_files.empty(); }

    // Syncs every file appended to since the last call, once each, and
    // empties the group. A file that cannot be synced is cut back to its size
    // before the group's first line in it, so that no line is left that was
    // reported as failed; the result holds the numbers of those files.
    std::vector<int> Sync();

private:
    struct TOpenFile;
    std::vector<std::unique_ptr<TOpenFile>> m_files;
};

} // namespace davro
