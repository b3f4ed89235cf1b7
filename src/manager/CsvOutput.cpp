/*
 * Turns one reading into a line of delimited text and gets that text onto the disk. A record
 * passes through Fields and then Join, and the result goes to Append or AppendUnsynced, which
 * encode it just before writing. None of these steps adds a line ending, so the text handed to an
 * append must already carry it. Append is a sync group used for a single line, so both ways of
 * writing share one path for opening, undoing and syncing. A group keeps its files open between
 * AppendUnsynced and Sync, and Sync settles which of them kept their lines.
 */
#include "manager/CsvOutput.h"

#include "manager/RecordOutputs.h"
#include "model/DeviceInfo.h"
#include "model/FloatSetting.h"
#include "model/MeasuredValue.h"
#include "platform/AtomicFile.h"
#include "platform/DebugOutput.h"
#include "platform/FileMove.h"

#include <QByteArray>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QList>
#include <QStringEncoder>

#include <algorithm>
#include <cerrno>
#include <cstdio>
#include <cstring>
#include <fcntl.h>
#include <optional>
#include <sys/stat.h>
#include <unistd.h>

namespace davro {

namespace {

// The time as the file names carry it.
QString FileStamp(const QDateTime &time)
{
    // The C locale keeps digits and layout the same for every user. The stamp stops at whole
    // seconds, so two calls within one second give the same name.
    return QLocale::c().toString(time, QStringLiteral("yyyy-MMdd-HHmmss"));
}

// Takes the number as an argument because errno can be overwritten by the next system call;
// callers must read it first.
QString SystemError(int errorNumber)
{
    return QString::fromLocal8Bit(std::strerror(errorNumber));
}

const QString kUnwritableText = QStringLiteral("the text has characters the locale cannot write");

// A line in the locale's character set; nothing when it has characters that
// the character set cannot write.
std::optional<QByteArray> EncodedLine(const QString &text)
{
    // A fresh encoder for each line keeps an error in one line from marking the next. The error
    // flag is only meaningful after encode has run.
    QStringEncoder encoder(QStringConverter::System);
    QByteArray bytes = encoder.encode(text);
    if (encoder.hasError())
        return std::nullopt;
    return bytes;
}

// The lines of a file's bytes, without their endings. A line ends at CR LF,
// LF or CR; text after the last ending is a line of its own.
QList<QByteArray> SplitLines(const QByteArray &bytes)
{
    QList<QByteArray> lines;
    qsizetype start = 0;
    const qsizetype size = bytes.size();
    for (qsizetype i = 0; i < size; ++i) {
        const char c = bytes[i];
        if (c != '\r' && c != '\n')
            continue;
        lines.append(bytes.mid(start, i - start));
        // Skips the LF of a CR LF pair, which would otherwise count as an extra empty line. For
        // "a\r\nb" the CR is at 1, i moves to 2 and the next line starts at 3.
        if (c == '\r' && i + 1 < size && bytes[i + 1] == '\n')
            ++i;
        start = i + 1;
    }
    // When the bytes end with a line ending, start equals size and no empty last line is added;
    // empty input gives an empty list.
    if (start < size)
        lines.append(bytes.mid(start));
    return lines;
}

} // namespace

// ---------------------------------------------------------------------------
// TCsvRecordFormat

TCsvRecordFormat::TCsvRecordFormat(const QLocale &userLocale)
    : m_decimalSeparator(TFloatSetting::GetDecJudge(userLocale)),
      m_delimiter(m_decimalSeparator == u'.' ? u',' : u';')
{
}

QString TCsvRecordFormat::UnitText(int screenUnits)
{
    switch (screenUnits) {
    case UnitMmPerM: return QStringLiteral("mm/M");
    case UnitDeg: return QStringLiteral("deg");
    case UnitMm: return QStringLiteral("mm");
    default: return QString();
    }
}

QStringList TCsvRecordFormat::Fields(int deviceId, const TMeasuredValue &value, const TCsvSettings &csv,
                                     int screenUnits, bool batch, const QDateTime &time) const
{
    // Left empty when units are off, so valueField can append it without a test.
    const QString unit = csv.Units ? UnitText(screenUnits) : QString();
    const auto valueField = [&](const QString &text) { return UserNumberText(text, m_decimalSeparator) + unit; };
    QStringList fields;
    if (batch)
        fields.append(QString::number(deviceId));
    const QStringList values = VisitMeasuredValue(
        value, [&](const TMeasuredValueNormal &normal) { return QStringList{valueField(normal.Value)}; },
        [&](const TMeasuredValueXY &xy) {
            return QStringList{valueField(xy.ValueX), valueField(xy.ValueY)};
        });
    // A value of neither kind leaves the unit alone in its place.
    fields.append(values.isEmpty() ? QStringList{unit} : values);
    if (csv.Date) {
        fields.append(QLocale::c().toString(time, QStringLiteral("yyyy-MMdd")));
        fields.append(QLocale::c().toString(time, QStringLiteral("HHmmss")));
    }
    return fields;
}

QString TCsvRecordFormat::Join(const QStringList &fields) const
{
    // Without this the record would be an empty line, which looks the same as no record.
    if (fields.size() == 1 && fields.front().isEmpty())
        return QStringLiteral("\"\"");
    QString line;
    for (qsizetype i = 0; i < fields.size(); ++i) {
        if (i > 0)
            line += m_delimiter;
        line += Quoted(fields[i]);
    }
    return line;
}

QString TCsvRecordFormat::Quoted(const QString &field) const
{
    // The limit 0x20 takes in space, tab, CR and LF. The delimiter depends on the locale: "1,5"
    // stays bare where ";" delimits but would be quoted where "," does.
    const bool needsQuotes = std::any_of(field.cbegin(), field.cend(), [this](QChar c) {
        return c.unicode() <= 0x20 || c == u'"' || c == m_delimiter;
    });
    if (!needsQuotes)
        return field;
    QString quoted = field;
    // Inner quotes are doubled before the outer pair is added, or the outer pair would be doubled
    // too: a"b becomes "a""b".
    quoted.replace(u'"', QStringLiteral("\"\""));
    return u'"' + quoted + u'"';
}

// ---------------------------------------------------------------------------
// TCsvFiles

TCsvFiles::TCsvFiles(QString outputFolder) : m_folder(std::move(outputFolder)) {}

QString TCsvFiles::OwnFilePath(int deviceId, const QDateTime &time) const
{
    return QDir(m_folder).filePath(QString::number(deviceId) + u'-' + FileStamp(time) +
                                   QStringLiteral(".csv"));
}

QString TCsvFiles::CommonFilePath(const QDateTime &time) const
{
    return QDir(m_folder).filePath(QStringLiteral("All-") + FileStamp(time) + QStringLiteral(".csv"));
}

TCsvFileResult TCsvFiles::Append(const QString &path, const QString &text)
{
    // A group of one line: written, synced, and cut back when either fails.
    TCsvSyncGroup group;
    int fileNumber = 0;
    const TCsvFileResult appended = group.AppendUnsynced(path, text, &fileNumber);
    // After a failed write the group may still hold the opened file; its destructor syncs and
    // closes it.
    if (!appended.Ok)
        return appended;
    if (!group.Sync().empty())
        return TCsvFileResult::Failed(QStringLiteral("the line did not reach the disk"));
    return TCsvFileResult::Done();
}

TCsvFileResult TCsvFiles::MoveWithoutReplacing(const QString &from, const QString &to)
{
    QString why;
    if (MoveFileWithoutReplacing(from, to, &why))
        return TCsvFileResult::Done();
    return TCsvFileResult::Failed(why);
}

TCsvFileResult TCsvFiles::CreateIfMissing(const QString &path)
{
    QFile file(path);
    // NewOnly makes the open fail on an existing file, so creation is one step and existing
    // content is never truncated. The check below then tells a file already there, which is
    // success, from a real failure such as a directory of that name.
    if (file.open(QIODevice::WriteOnly | QIODevice::NewOnly))
        return TCsvFileResult::Done();
    if (QFileInfo(path).isFile())
        return TCsvFileResult::Done();
    return TCsvFileResult::Failed(file.errorString());
}

TCsvFileResult TCsvFiles::RemoveLine(const QString &path, int lineIndex)
{
    QFile source(path);
    if (!source.open(QIODevice::ReadOnly))
        return TCsvFileResult::Failed(source.errorString());
    const QByteArray bytes = source.readAll();
    // readAll returns whatever it got before an error, so without this check a partly read file
    // would replace the whole one.
    if (source.error() != QFileDevice::NoError)
        return TCsvFileResult::Failed(source.errorString());
    source.close();

    QList<QByteArray> lines = SplitLines(bytes);
    if (lineIndex < 0 || lineIndex >= lines.size())
        return TCsvFileResult::Failed(QStringLiteral("the file has no line %1").arg(lineIndex + 1));
    lines.removeAt(lineIndex);

    QByteArray rewritten;
    rewritten.reserve(bytes.size());
    for (const QByteArray &line : lines) {
        rewritten += line;
        rewritten += kCsvLineEnd.data();
    }

    // Written beside the file, synced and put in its place in one step; on a
    // full disk the old file stays as it was.
    QString why;
    if (!WriteFileAtomically(path, rewritten, TFileAccess::Default, &why))
        return TCsvFileResult::Failed(why);
    return TCsvFileResult::Done();
}

// ---------------------------------------------------------------------------
// TCsvSyncGroup

struct TCsvSyncGroup::TOpenFile {
    TOpenFile(int openFd, dev_t openDevice, ino_t openInode, off_t size)
        : fd(openFd), device(openDevice), inode(openInode), sizeBefore(size)
    {
    }
    // The object owns its descriptor; a copy would close the same number twice.
    TOpenFile(const TOpenFile &) = delete;
    TOpenFile &operator=(const TOpenFile &) = delete;
    ~TOpenFile() { ::close(fd); }

    const int fd;
    const dev_t device;
    const ino_t inode;
    const off_t sizeBefore; // the size before the group's first line
};

// Defined here because the vector of unique_ptr needs TOpenFile to be a complete type.
TCsvSyncGroup::TCsvSyncGroup() = default;

TCsvSyncGroup::~TCsvSyncGroup()
{
    // The list of failed files is dropped here, so callers who need it must call Sync themselves.
    Sync();
}

TCsvFileResult TCsvSyncGroup::AppendUnsynced(const QString &path, const QString &text, int *fileNumber)
{
    // Encoding comes before the open, so text that cannot be written creates no file.
    const std::optional<QByteArray> bytes = EncodedLine(text);
    if (!bytes)
        return TCsvFileResult::Failed(kUnwritableText);

    const int fd = ::open(QFile::encodeName(path).constData(), O_WRONLY | O_APPEND | O_CREAT | O_CLOEXEC, 0666);
    if (fd < 0)
        return TCsvFileResult::Failed(SystemError(errno));
    struct stat status {};
    if (::fstat(fd, &status) != 0) {
        // Saved because close may change errno.
        const int statError = errno;
        ::close(fd);
        return TCsvFileResult::Failed(SystemError(statError));
    }

    // One descriptor per file: a file met again under a new name is the same.
    auto same = std::find_if(m_files.begin(), m_files.end(), [&](const std::unique_ptr<TOpenFile> &file) {
        return file->device == status.st_dev && file->inode == status.st_ino;
    });
    int groupFd = fd;
    // Keeping the first descriptor also keeps the first sizeBefore, which Sync needs. Lines for
    // files A, A and B get the numbers 0, 0 and 1.
    if (same != m_files.end()) {
        ::close(fd);
        groupFd = (*same)->fd;
    } else {
        m_files.push_back(std::make_unique<TOpenFile>(fd, status.st_dev, status.st_ino, status.st_size));
        same = std::prev(m_files.end());
    }

    // The size before this line, not before the group. If a file of 100 bytes has taken two lines
    // of 20, a failed third write cuts it to 140, while a failed sync cuts it to 100.
    const off_t sizeBefore = ::lseek(groupFd, 0, SEEK_END);
    if (!WriteAllBytes(groupFd, *bytes)) {
        const QString why = SystemError(errno);
        if (sizeBefore >= 0 && ::ftruncate(groupFd, sizeBefore) != 0)
            DebugOutput(QStringLiteral("[DBG] CSV : part of a failed line stays in %1").arg(path));
        return TCsvFileResult::Failed(why);
    }
    *fileNumber = static_cast<int>(std::distance(m_files.begin(), same));
    return TCsvFileResult::Done();
}

std::vector<int> TCsvSyncGroup::Sync()
{
    std::vector<int> failed;
    for (std::size_t number = 0; number < m_files.size(); ++number) {
        const TOpenFile &file = *m_files[number];
        // A failure does not end the loop; the remaining files are still synced.
        if (::fsync(file.fd) == 0)
            continue;
        failed.push_back(static_cast<int>(number));
        if (::ftruncate(file.fd, file.sizeBefore) != 0)
            DebugOutput(QStringLiteral("[DBG] CSV : lines that failed to sync stay in a file"));
    }
    // Closes the descriptors. File numbers start again at 0, so earlier ones no longer apply.
    m_files.clear();
    return failed;
}

} // namespace davro
