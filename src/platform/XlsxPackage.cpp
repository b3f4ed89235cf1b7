#include "XlsxPackage.h"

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

void Package::ArchiveCloser::operator()(zip *archive) const
{
    zip_discard(archive);
}

Package::Package(QByteArray bytes, std::unique_ptr<zip, ArchiveCloser> archive)
    : m_bytes(std::move(bytes)), m_archive(std::move(archive))
{
}

Package::~Package() = default;

std::unique_ptr<Package> Package::Open(QByteArray bytes, XlsxStatus &status)
{
    zip_error_t error;
    zip_error_init(&error);
    // The source reads the array's storage, which the package keeps
    // unmodified for as long as the archive is open.
    zip_source_t *source = zip_source_buffer_create(bytes.constData(),
                                                    static_cast<zip_uint64_t>(bytes.size()), 0, &error);
    if (!source) {
        status = XlsxStatus::Failure(XlsxError::Unreadable, zipErrorText(&error));
        zip_error_fini(&error);
        return nullptr;
    }
    zip_t *archive = zip_open_from_source(source, ZIP_RDONLY, &error);
    if (!archive) {
        status = XlsxStatus::Failure(XlsxError::Unreadable,
                                     QStringLiteral("not a zip package: ") + zipErrorText(&error));
        zip_source_free(source);
        zip_error_fini(&error);
        return nullptr;
    }
    zip_error_fini(&error);
    status = {};
    return std::unique_ptr<Package>(
        new Package(std::move(bytes), std::unique_ptr<zip, ArchiveCloser>(archive)));
}

std::optional<QString> Package::EntryName(const QString &partName) const
{
    const zip_int64_t index = zip_name_locate(m_archive.get(), partName.toUtf8().constData(), ZIP_FL_NOCASE);
    if (index < 0)
        return std::nullopt;
    return QString::fromUtf8(zip_get_name(m_archive.get(), static_cast<zip_uint64_t>(index), ZIP_FL_ENC_GUESS));
}

std::optional<QByteArray> Package::Read(const QString &partName, XlsxStatus &status) const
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

std::optional<QByteArray> Package::Rebuilt(const std::map<QString, QByteArray> &written,
                                           const std::set<QString> &removed, XlsxStatus &status) const
{
    const auto fail = [&status](const QString &message) -> std::optional<QByteArray> {
        status = XlsxStatus::Failure(XlsxError::SaveFailed, message);
        return std::nullopt;
    };

    zip_error_t error;
    zip_error_init(&error);
    zip_source_t *target = zip_source_buffer_create(nullptr, 0, 0, &error);
    if (!target) {
        const QString message = zipErrorText(&error);
        zip_error_fini(&error);
        return fail(message);
    }
    zip_source_keep(target); // still needed after the archive is closed
    zip_t *out = zip_open_from_source(target, ZIP_TRUNCATE, &error);
    if (!out) {
        const QString message = zipErrorText(&error);
        zip_error_fini(&error);
        zip_source_free(target);
        return fail(message);
    }
    zip_error_fini(&error);

    const auto addWritten = [out](const QString &name, const QByteArray &bytes) {
        zip_source_t *source = zip_source_buffer(out, bytes.constData(), static_cast<zip_uint64_t>(bytes.size()), 0);
        if (!source)
            return false;
        const zip_int64_t index = zip_file_add(out, name.toUtf8().constData(), source, ZIP_FL_ENC_UTF_8);
        if (index < 0) {
            zip_source_free(source);
            return false;
        }
        return zip_set_file_compression(out, static_cast<zip_uint64_t>(index), ZIP_CM_DEFLATE, 0) == 0;
    };

    bool ok = true;
    std::set<QString> placed;
    const zip_int64_t count = zip_get_num_entries(m_archive.get(), 0);
    for (zip_int64_t i = 0; ok && i < count; ++i) {
        const auto index = static_cast<zip_uint64_t>(i);
        const QString name = QString::fromUtf8(zip_get_name(m_archive.get(), index, ZIP_FL_ENC_GUESS));
        if (removed.contains(name))
            continue;
        if (const auto replacement = written.find(name); replacement != written.end()) {
            ok = addWritten(name, replacement->second);
            placed.insert(name);
            continue;
        }
        // Start 0 and length -1: the stored data is copied without inflating it.
        zip_source_t *source = zip_source_zip(out, m_archive.get(), index, 0, 0, -1);
        if (!source) {
            ok = false;
            break;
        }
        if (zip_file_add(out, name.toUtf8().constData(), source, ZIP_FL_ENC_UTF_8) < 0) {
            zip_source_free(source);
            ok = false;
        }
    }
    for (const auto &[name, bytes] : written) {
        if (ok && !placed.contains(name))
            ok = addWritten(name, bytes);
    }
    if (!ok) {
        const QString message = archiveErrorText(out);
        zip_discard(out);
        zip_source_free(target);
        return fail(message);
    }
    if (zip_close(out) < 0) {
        const QString message = archiveErrorText(out);
        zip_discard(out);
        zip_source_free(target);
        return fail(message);
    }
    QString message;
    std::optional<QByteArray> bytes = sourceBytes(target, message);
    zip_source_free(target);
    if (!bytes)
        return fail(message);
    status = {};
    return bytes;
}

} // namespace davro::xlsx
