#pragma once

// One file fetched from the update server over HTTPS: optionally a HEAD
// request for its size, then a GET into a new local file or into memory.
// Runs on the event loop of the calling thread and reports by signals.
//
// Every request verifies the server's certificate chain and host name
// (TLS errors are never ignored), speaks TLS 1.2 or later, follows at most
// kMaxRedirects redirects and only to the same origin, asks for the content
// as it is stored (no compression, so byte counts compare) and gives up
// after kTransferTimeoutMs without traffic.
//
// A GET never keeps more bytes than the HEAD request announced, nor more
// than the target's size limit: it is cut off as soon as more arrive.

#include <QByteArray>
#include <QFile>
#include <QObject>
#include <QSslConfiguration>
#include <QString>
#include <QUrl>

#include <memory>

class QNetworkAccessManager;
class QNetworkReply;
class QNetworkRequest;

namespace davro {

inline constexpr int kMaxRedirects = 5;
inline constexpr int kTransferTimeoutMs = 60000;

// How a fetch ended.
enum class TFetchResult {
    Done,
    NotReachable, // the HEAD request failed
    NotAFile,     // the address reached names no file, or its size is not announced
    Cancelled,    // Abort was called
    Failed,       // too large, or the GET failed or did not bring the expected bytes
};

// What to fetch and where to put it.
struct TFetchTarget {
    QUrl Url;                   // must be an https address
    bool AskSizeFirst = true;   // HEAD first; its size must then match the GET
    QString FilePath;           // the GET goes into this new file; empty: into memory
    qint64 SizeLimit = 0;       // the most bytes accepted, announced or received
    bool RequireContent = false; // an empty file counts as failed
};

// The request every fetch sends for url.
QNetworkRequest MakeUpdateRequest(const QUrl &url, const QSslConfiguration &tls);

class TUpdateFetch : public QObject {
    Q_OBJECT
public:
    TUpdateFetch(QNetworkAccessManager &network, QSslConfiguration tls, TFetchTarget target);
    ~TUpdateFetch() override;
    TUpdateFetch(const TUpdateFetch &) = delete;
    TUpdateFetch &operator=(const TUpdateFetch &) = delete;

    // Begins the fetch; Finished follows once, also for a failure at once.
    void Start();
    // Ends a running fetch with Cancelled; a partial file is removed.
    void Abort();
    bool Running() const { return m_reply != nullptr; }

    // After Done into memory: the bytes received.
    const QByteArray &Content() const { return m_content; }
    // The size the HEAD request announced; -1 when not asked or not known.
    qint64 AnnouncedSize() const { return m_announcedSize; }
    // Why the fetch failed, as the network or TLS layer put it.
    const QString &ErrorText() const { return m_errorText; }
    // The failure was one of the TLS layer.
    bool TlsFailed() const { return m_tlsFailed; }

signals:
    // The GET begins; size as announced, -1 when unknown.
    void TransferBegun(qint64 size);
    void Progress(qint64 received, qint64 size);
    void Finished(davro::TFetchResult result);

private:
    struct ReplyDelete {
        void operator()(QNetworkReply *reply) const;
    };
    using ReplyPtr = std::unique_ptr<QNetworkReply, ReplyDelete>;

    void startGet();
    void onHeadFinished();
    void onGetReadyRead();
    void onGetFinished();
    // Why the GET's bytes are not the expected ones; empty when they are.
    QString checkReceived(const QNetworkReply &reply) const;
    void noteReplyError(const QNetworkReply &reply);
    void finish(TFetchResult result);
    void dropReply();

    QNetworkAccessManager &m_network;
    const QSslConfiguration m_tls;
    const TFetchTarget m_target;
    ReplyPtr m_reply;
    QFile m_file;
    QByteArray m_content;
    qint64 m_announcedSize = -1;
    qint64 m_receiveLimit = 0; // the most bytes the GET may bring
    qint64 m_received = 0;
    bool m_cancelled = false;
    bool m_overLimit = false;
    bool m_writeFailed = false;
    QString m_errorText;
    bool m_tlsFailed = false;
};

} // namespace davro
