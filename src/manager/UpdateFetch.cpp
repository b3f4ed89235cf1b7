/*
 * Drives one download as a chain of reply signals. Start sends the HEAD request or goes straight
 * to the GET, onHeadFinished sets the byte limit and starts the GET, onGetReadyRead stores the
 * chunks, and onGetFinished judges the outcome. Each outcome goes through finish, which releases
 * the reply, closes or removes the file and emits Finished. The flags m_cancelled, m_overLimit and
 * m_writeFailed record why this class aborted a reply, so they must be set before the abort.
 */
#include "manager/UpdateFetch.h"

#include <QNetworkAccessManager>
#include <QNetworkReply>
#include <QNetworkRequest>
#include <QSslSocket>

#include <utility>

namespace davro {

namespace {

// Without an HTTP response the attribute is an invalid variant, which toInt turns into 0, so it
// counts as no success.
bool isSuccessStatus(const QNetworkReply &reply)
{
    const int status = reply.attribute(QNetworkRequest::HttpStatusCodeAttribute).toInt();
    return status >= 200 && status < 300;
}

// The Content-Length of the reply; -1 when it gave none.
qint64 contentLength(const QNetworkReply &reply)
{
    // ok tells a missing header from a genuine length of 0, as both convert to 0.
    bool ok = false;
    const qint64 length = reply.header(QNetworkRequest::ContentLengthHeader).toLongLong(&ok);
    return ok && length >= 0 ? length : -1;
}

} // namespace

QNetworkRequest MakeUpdateRequest(const QUrl &url, const QSslConfiguration &tls)
{
    QNetworkRequest request(url);
    // Whatever the configuration, the peer is verified on TLS 1.2 or later.
    QSslConfiguration verified = tls;
    verified.setProtocol(QSsl::TlsV1_2OrLater);
    verified.setPeerVerifyMode(QSslSocket::VerifyPeer);
    request.setSslConfiguration(verified);
    request.setAttribute(QNetworkRequest::RedirectPolicyAttribute, QNetworkRequest::SameOriginRedirectPolicy);
    request.setMaximumRedirectsAllowed(kMaxRedirects);
    // A timeout leaves m_cancelled false, so it is reported as NotReachable or Failed, not as
    // Cancelled.
    request.setTransferTimeout(kTransferTimeoutMs);
    request.setAttribute(QNetworkRequest::CacheLoadControlAttribute, QNetworkRequest::AlwaysNetwork);
    request.setRawHeader("Accept", "text/html,application/xhtml+xml,application/xml;q=0.9,*/*;q=0.8");
    request.setRawHeader("User-Agent", "Mozilla/3.0 (compatible; Indy Library)");
    // Set by hand, so the bytes arrive as stored and can be counted.
    request.setRawHeader("Accept-Encoding", "identity");
    return request;
}

// Deletion waits for the event loop because replies are dropped inside slots that their own
// signals called.
void TUpdateFetch::ReplyDelete::operator()(QNetworkReply *reply) const
{
    reply->deleteLater();
}

// m_receiveLimit reads m_target, which works because m_target is declared before it. This starting
// value holds when no HEAD request is made.
TUpdateFetch::TUpdateFetch(QNetworkAccessManager &network, QSslConfiguration tls, TFetchTarget target)
    : m_network(network), m_tls(std::move(tls)), m_target(std::move(target)), m_receiveLimit(m_target.SizeLimit)
{
}

TUpdateFetch::~TUpdateFetch()
{
    // Disconnected first, since abort emits finished, which would otherwise run the handlers on an
    // object being destroyed.
    if (m_reply) {
        m_reply->disconnect(this);
        m_reply->abort();
    }
    // finish closes the file, so one still open here belongs to an unfinished transfer and is
    // removed.
    if (m_file.isOpen()) {
        m_file.close();
        m_file.remove();
    }
}

void TUpdateFetch::Start()
{
    if (m_target.Url.scheme() != QLatin1String("https")) {
        m_errorText = QStringLiteral("Not an https address: ") + m_target.Url.toString();
        // Queued, so that Finished arrives after Start has returned, as it does for a network
        // failure.
        QMetaObject::invokeMethod(this, [this] { finish(TFetchResult::NotReachable); }, Qt::QueuedConnection);
        return;
    }
    if (!m_target.AskSizeFirst) {
        startGet();
        return;
    }
    m_reply.reset(m_network.head(MakeUpdateRequest(m_target.Url, m_tls)));
    connect(m_reply.get(), &QNetworkReply::finished, this, &TUpdateFetch::onHeadFinished);
}

void TUpdateFetch::Abort()
{
    if (!m_reply) {
        return;
    }
    // Set before the abort, because the finished handler runs inside that call and reads it.
    m_cancelled = true;
    m_reply->abort(); // finished follows at once
}

void TUpdateFetch::onHeadFinished()
{
    const QNetworkReply &reply = *m_reply;
    if (m_cancelled) {
        finish(TFetchResult::Cancelled);
        return;
    }
    if (reply.error() != QNetworkReply::NoError || !isSuccessStatus(reply)) {
        noteReplyError(reply);
        finish(TFetchResult::NotReachable);
        return;
    }
    // The address finally reached must name a file of a known size.
    if (reply.url().fileName().isEmpty()) {
        m_errorText = QStringLiteral("No file name in ") + reply.url().toString();
        finish(TFetchResult::NotAFile);
        return;
    }
    m_announcedSize = contentLength(reply);
    if (m_announcedSize < 0) {
        m_errorText = QStringLiteral("The server announces no size for ") + m_target.Url.toString();
        finish(TFetchResult::NotAFile);
        return;
    }
    if (m_announcedSize > m_target.SizeLimit) {
        m_errorText = QStringLiteral("The server announces %1 bytes for %2, more than the %3 accepted")
                          .arg(QString::number(m_announcedSize), m_target.Url.toString(),
                               QString::number(m_target.SizeLimit));
        finish(TFetchResult::Failed);
        return;
    }
    // From here on the announced size is the limit: with 1000 bytes announced and 5000 accepted,
    // the GET is cut off beyond 1000.
    m_receiveLimit = m_announcedSize;
    // The HEAD reply has to go before startGet, which can fail to open the file and would then
    // leave Running() true.
    dropReply();
    startGet();
}

void TUpdateFetch::startGet()
{
    if (!m_target.FilePath.isEmpty()) {
        m_file.setFileName(m_target.FilePath);
        // NewOnly refuses a path that already exists. m_file then stays closed, so neither finish
        // nor the destructor removes the file that was there.
        if (!m_file.open(QIODevice::WriteOnly | QIODevice::NewOnly)) {
            m_errorText = m_file.errorString();
            QMetaObject::invokeMethod(this, [this] { finish(TFetchResult::Failed); }, Qt::QueuedConnection);
            return;
        }
    }
    m_reply.reset(m_network.get(MakeUpdateRequest(m_target.Url, m_tls)));
    connect(m_reply.get(), &QNetworkReply::readyRead, this, &TUpdateFetch::onGetReadyRead);
    connect(m_reply.get(), &QNetworkReply::downloadProgress, this,
            [this](qint64 received, qint64) { emit Progress(received, m_announcedSize); });
    connect(m_reply.get(), &QNetworkReply::finished, this, &TUpdateFetch::onGetFinished);
    emit TransferBegun(m_announcedSize);
}

void TUpdateFetch::onGetReadyRead()
{
    // A chunk that exactly fills the remainder passes; a larger one is dropped whole. With a limit
    // of 1000 and 900 received, 100 more bytes are stored, while 150 end the transfer.
    const QByteArray chunk = m_reply->readAll();
    // Nothing beyond the limit is kept: the transfer ends at the first excess byte.
    if (chunk.size() > m_receiveLimit - m_received) {
        m_overLimit = true;
        m_reply->abort();
        return;
    }
    m_received += chunk.size();
    if (m_file.isOpen()) {
        if (m_file.write(chunk) != chunk.size()) {
            m_writeFailed = true;
            m_errorText = m_file.errorString();
            // abort runs onGetFinished before it returns, and that releases m_reply, so m_reply
            // must not be used after this call.
            m_reply->abort();
        }
        return;
    }
    m_content += chunk;
}

void TUpdateFetch::onGetFinished()
{
    // Takes in bytes that no readyRead has delivered yet. This may still set m_overLimit or
    // m_writeFailed, so it comes before those checks.
    if (!m_cancelled && !m_overLimit && !m_writeFailed && m_reply->bytesAvailable() > 0) {
        onGetReadyRead();
    }
    const QNetworkReply &reply = *m_reply;
    // The class's own flags are tested before reply.error(), because an abort also leaves an error
    // on the reply and noteReplyError would replace the specific text.
    if (m_cancelled) {
        finish(TFetchResult::Cancelled);
        return;
    }
    if (m_overLimit) {
        m_errorText = m_announcedSize >= 0
            ? QStringLiteral("More than the %1 bytes announced arrived").arg(m_receiveLimit)
            : QStringLiteral("The file is larger than %1 bytes").arg(m_receiveLimit);
        finish(TFetchResult::Failed);
        return;
    }
    if (m_writeFailed) {
        finish(TFetchResult::Failed);
        return;
    }
    if (reply.error() != QNetworkReply::NoError || !isSuccessStatus(reply)) {
        noteReplyError(reply);
        finish(TFetchResult::Failed);
        return;
    }
    m_errorText = checkReceived(reply);
    if (!m_errorText.isEmpty()) {
        finish(TFetchResult::Failed);
        return;
    }
    // Writes are buffered, so a full disk may show only here; without the flush a truncated file
    // could pass as Done.
    if (m_file.isOpen() && !m_file.flush()) {
        m_errorText = m_file.errorString();
        finish(TFetchResult::Failed);
        return;
    }
    finish(TFetchResult::Done);
}

// Compares the count with the GET's own Content-Length, then with the HEAD's size. If 300 bytes
// came of 500, the text is "Received 300 of 500 bytes". A length that was not given is -1 and is
// skipped.
QString TUpdateFetch::checkReceived(const QNetworkReply &reply) const
{
    const auto shortBy = [this](qint64 expected) {
        return QStringLiteral("Received %1 of %2 bytes").arg(QString::number(m_received), QString::number(expected));
    };
    const qint64 length = contentLength(reply);
    if (length >= 0 && length != m_received) {
        return shortBy(length);
    }
    if (m_announcedSize >= 0 && m_announcedSize != m_received) {
        return shortBy(m_announcedSize);
    }
    if (m_target.RequireContent && m_received == 0) {
        return QStringLiteral("The file is empty");
    }
    return {};
}

void TUpdateFetch::noteReplyError(const QNetworkReply &reply)
{
    m_tlsFailed = reply.error() == QNetworkReply::SslHandshakeFailedError;
    // A status such as 304 fails the success test without a network error, so the status itself
    // becomes the text.
    m_errorText = reply.error() != QNetworkReply::NoError
        ? reply.errorString()
        : QStringLiteral("HTTP status %1").arg(reply.attribute(QNetworkRequest::HttpStatusCodeAttribute).toInt());
}

// Finished is emitted last, when the reply is gone, the file closed and partial content discarded,
// so its receivers see the final state.
void TUpdateFetch::finish(TFetchResult result)
{
    dropReply();
    if (m_file.isOpen()) {
        m_file.close();
        if (result != TFetchResult::Done) {
            m_file.remove();
        }
    }
    if (result != TFetchResult::Done) {
        m_content.clear();
    }
    emit Finished(result);
}

void TUpdateFetch::dropReply()
{
    if (m_reply) {
        // Keeps signals from the old reply, which lives on until its deferred deletion, from
        // reaching this object.
        m_reply->disconnect(this);
        m_reply.reset();
    }
}

} // namespace davro
