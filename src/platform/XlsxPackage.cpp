#include "platform/XlsxPackage.h"

#include <zip.h>

#include <cstdio>

namespace davro::xlsx {

namespace {

// Parts larger than this are not read into memory.
constexpr zip_uint64_t kMaxPartSize = zip_uint64_t{1} << 30;

QString zipErrorText(zip_error_t *error)
{
    return QString::fromUtf8(zip_error_strerror(error));
}

QString archiveErrorText(zip_t *archive)
{
    return QString::fromUtf8(zip_strerror(archive));
}

// Drops one reference to a source. An archive that takes a source on (opened
// from it, or an entry added from it) takes the caller's reference over,
// which its owner then releases.
struct SourceFree {
    void operator()(zip_source_t *source) const { zip_source_free(source); }
};
using SourcePtr = std::unique_ptr<zip_source_t, SourceFree>;

// An error record that libzip fills in, released at the end of the scope.
class ZipError {
public:
    ZipError() { zip_error_init(&m_error); }
    ~ZipError() { zip_error_fini(&m_error); }
    ZipError(const ZipError &) = delete;
    ZipError &operator=(const ZipError &) = delete;

    zip_error_t *Get() { return &m_error; }
    QString Text() { return zipErrorText(&m_error); }

private:
    zip_error_t m_error;
};

// Adds the bytes as a new entry of out, to be deflated when out is closed.
bool addWrittenPart(zip_t *out, const QString &name, const QByteArray &bytes)
{
    SourcePtr source(zip_source_buffer(out, bytes.constData(), static_cast<zip_uint64_t>(bytes.size()), 0));
    if (!source)
        return false;
    const zip_int64_t index = zip_file_add(out, name.toUtf8().constData(), source.get(), ZIP_FL_ENC_UTF_8);
    if (index < 0)
        return false;
    source.release(); // the archive owns it now
    return zip_set_file_compression(out, static_cast<zip_uint64_t>(index), ZIP_CM_DEFLATE, 0) == 0;
}

// Adds entry index of from to out as it is stored: start 0 and length -1
// copy the compressed data without inflating it.
bool addStoredEntry(zip_t *out, zip_t *from, zip_uint64_t index, const QString &name)
{
    SourcePtr source(zip_source_zip(out, from, index, 0, 0, -1));
    if (!source || zip_file_add(out, name.toUtf8().constData(), source.get(), ZIP_FL_ENC_UTF_8) < 0)
        return false;
    source.release(); // the archive owns it now
    return true;
}

// Adds the entries of from to out in their order: those in written with
// their new bytes, those in removed left out, every other one as stored.
// The names of the entries replaced; nothing when one could not be added.
std::optional<std::set<QString>> carryOverEntries(zip_t *from, zip_t *out,
                                                  const std::map<QString, QByteArray> &written,
                                                  const std::set<QString> &removed)
{
    std::set<QString> replaced;
    const zip_int64_t count = zip_get_num_entries(from, 0);
    for (zip_int64_t i = 0; i < count; ++i) {
        const auto index = static_cast<zip_uint64_t>(i);
        const QString name = QString::fromUtf8(zip_get_name(from, index, ZIP_FL_ENC_GUESS));
        if (removed.contains(name))
            continue;
        const auto replacement = written.find(name);
        if (replacement == written.end()) {
            if (!addStoredEntry(out, from, index, name))
                return std::nullopt;
            continue;
        }
        if (!addWrittenPart(out, name, replacement->second))
            return std::nullopt;
        replaced.insert(name);
    }
    return replaced;
}

// Adds the parts of written that replaced no entry, at the end.
bool addNewParts(zip_t *out, const std::map<QString, QByteArray> &written, const std::set<QString> &replaced)
{
    for (const auto &[name, bytes] : written) {
        if (!replaced.contains(name) && !addWrittenPart(out, name, bytes))
            return false;
    }
    return true;
}

// Reads back what a zip_close wrote into an in-memory source.
std::optional<QByteArray> sourceBytes(zip_source_t *source, QString &error)
{
    if (zip_source_is_deleted(source)) {
        error = QStringLiteral("the archive came out empty");
        return std::nullopt;
    }
    if (zip_source_open(source) < 0) {
        error = zipErrorText(zip_source_error(source));
        return std::nullopt;
    }
    std::optional<QByteArray> result;
    if (zip_source_seek(source, 0, SEEK_END) == 0) {
        const zip_int64_t size = zip_source_tell(source);
        if (size >= 0 && zip_source_seek(source, 0, SEEK_SET) == 0) {
            QByteArray bytes(static_cast<qsizetype>(size), Qt::Uninitialized);
            if (zip_source_read(source, bytes.data(), static_cast<zip_uint64_t>(size)) == size)
                result = std::move(bytes);
        }
    }
    if (!result)
        error = zipErrorText(zip_source_error(source));
    zip_source_close(source);
    return result;
}

} // namespace

void TPackage::ArchiveCloser::operator()(zip *archive) const
{
    zip_discard(archive);
}

TPackage::TPackage(QByteArray bytes, ArchivePtr archive) : m_bytes(std::move(bytes)), m_archive(std::move(archive))
{
}

TPackage::~TPackage() = default;

std::unique_ptr<TPackage> TPackage::Open(QByteArray bytes, XlsxStatus &status)
{
    ZipError error;
    // The source reads the array's storage, which the package keeps
    // unmodified for as long as the archive is open.
    SourcePtr source(zip_source_buffer_create(bytes.constData(), static_cast<zip_uint64_t>(bytes.size()), 0,
                                              error.Get()));
    if (!source) {
        status = XlsxStatus::Failure(XlsxError::Unreadable, error.Text());
        return nullptr;
    }
    ArchivePtr archive(zip_open_from_source(source.get(), ZIP_RDONLY, error.Get()));
    if (!archive) {
        status = XlsxStatus::Failure(XlsxError::Unreadable, QStringLiteral("not a zip package: ") + error.Text());
        return nullptr;
    }
    source.release(); // the archive owns it now
    status = {};
    return std::unique_ptr<TPackage>(new TPackage(std::move(bytes), std::move(archive)));
}

std::optional<QString> TPackage::EntryName(const QString &partName) const
{
    const zip_int64_t index = zip_name_locate(m_archive.get(), partName.toUtf8().constData(), ZIP_FL_NOCASE);
    if (index < 0)
        return std::nullopt;
    return QString::fromUtf8(zip_get_name(m_archive.get(), static_cast<zip_uint64_t>(index), ZIP_FL_ENC_GUESS));
}

std::optional<QByteArray> TPackage::Read(const QString &partName, XlsxStatus &status) const
{
    zip_t *archive = m_archive.get();
    const zip_int64_t index = zip_name_locate(archive, partName.toUtf8().constData(), ZIP_FL_NOCASE);
    if (index < 0) {
        status = XlsxStatus::Failure(XlsxError::Unreadable, QStringLiteral("the part %1 is missing").arg(partName));
        return std::nullopt;
    }
    zip_stat_t stat;
    zip_stat_init(&stat);
    if (zip_stat_index(archive, static_cast<zip_uint64_t>(index), 0, &stat) < 0
        || (stat.valid & ZIP_STAT_SIZE) == 0 || stat.size > kMaxPartSize) {
        status = XlsxStatus::Failure(XlsxError::Unreadable, QStringLiteral("the part %1 cannot be read").arg(partName));
        return std::nullopt;
    }
    zip_file_t *file = zip_fopen_index(archive, static_cast<zip_uint64_t>(index), 0);
    if (!file) {
        status = XlsxStatus::Failure(XlsxError::Unreadable,
                                     QStringLiteral("the part %1: %2").arg(partName, archiveErrorText(archive)));
        return std::nullopt;
    }
    QByteArray bytes(static_cast<qsizetype>(stat.size), Qt::Uninitialized);
    const zip_int64_t read = zip_fread(file, bytes.data(), stat.size);
    zip_fclose(file);
    if (read < 0 || static_cast<zip_uint64_t>(read) != stat.size) {
        status = XlsxStatus::Failure(XlsxError::Unreadable, QStringLiteral("the part %1 is damaged").arg(partName));
        return std::nullopt;
    }
    status = {};
    return bytes;
}

std::optional<QByteArray> TPackage::Rebuilt(const std::map<QString, QByteArray> &written,
                                           const std::set<QString> &removed, XlsxStatus &status) const
{
    const auto fail = [&status](const QString &message) -> std::optional<QByteArray> {
        status = XlsxStatus::Failure(XlsxError::SaveFailed, message);
        return std::nullopt;
    };

    // The new archive is written into memory; the source outlives the
    // archive's close, which writes it, so that its bytes can be read back.
    ZipError error;
    const SourcePtr target(zip_source_buffer_create(nullptr, 0, 0, error.Get()));
    if (!target)
        return fail(error.Text());
    ArchivePtr out(zip_open_from_source(target.get(), ZIP_TRUNCATE, error.Get()));
    if (!out)
        return fail(error.Text());
    zip_source_keep(target.get()); // one reference for the archive, one for us

    const std::optional<std::set<QString>> replaced = carryOverEntries(m_archive.get(), out.get(), written, removed);
    if (!replaced || !addNewParts(out.get(), written, *replaced))
        return fail(archiveErrorText(out.get()));
    if (zip_close(out.get()) < 0)
        return fail(archiveErrorText(out.get()));
    out.release(); // closed and freed

    QString message;
    std::optional<QByteArray> bytes = sourceBytes(target.get(), message);
    if (!bytes)
        return fail(message);
    status = {};
    return bytes;
}

} // namespace davro::xlsx
