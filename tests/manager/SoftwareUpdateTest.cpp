// The software update against an HTTPS server on 127.0.0.1 in this process:
// the version check and its results, reachability and TLS refusals, the
// update's downloads, signature and archive checks, cancelling, the start
// of a signed test updater, and the way through an HTTP proxy that asks for
// an account and then tunnels, also when the desktop's settings name it.
//
// The certificate authority and the server certificates are made for each
// run with the openssl command line; the client trusts that authority
// through the update part's own TLS configuration only.

#include "manager/SoftwareUpdateClass.h"

#include "CaseName.h"
#include "RecordingMsgBox.h"
#include "TraceCapture.h"
#include "manager/UpdateArchive.h"
#include "manager/UpdateSignature.h"
#include "model/ProxySettingClass.h"
#include "platform/SystemProxy.h"

#include <QCoreApplication>
#include <QDeadlineTimer>
#include <QDir>
#include <QDirIterator>
#include <QFile>
#include <QFileInfo>
#include <QProcess>
#include <QSslCertificate>
#include <QSslKey>
#include <QSslSocket>
#include <QTcpServer>
#include <QTcpSocket>
#include <QTemporaryDir>
#include <QThread>
#include <QTimer>

#include <gtest/gtest.h>

#include <openssl/evp.h>
#include <openssl/pem.h>
#include <zip.h>

#include <sys/stat.h>

#include <algorithm>
#include <functional>
#include <map>
#include <memory>
#include <optional>
#include <ostream>
#include <string>
#include <utility>
#include <vector>

namespace davro {
namespace {

using test::CaseName;
using test::RecordingMsgBox;
using test::TraceCapture;

// Starts and ends with a slash, so it can stand right behind Origin() and take a file name right
// after it: origin + "/product/davro/update/" + "Version.txt".
const QString kUpdatePath = QStringLiteral("/product/davro/update/");

// GoogleTest finds PrintTo by argument-dependent lookup, so it has to stay in the namespace of the
// case structs. The constraint limits it to types whose name member has c_str(); a failing
// parameterised test then prints the case's name instead of a dump of its bytes.
template <typename Case>
    requires requires(const Case &c) { c.name.c_str(); }
void PrintTo(const Case &c, std::ostream *os)
{
    *os << c.name;
}

// ---------------------------------------------------------------------------
// Certificates and signing keys

struct ServerIdentity {
    // The certificate and the key must come from the same req() call. The server presents one and
    // proves possession of the other in the handshake.
    QSslCertificate Certificate;
    QSslKey Key;
};

// A certificate authority and three server identities, made once per run.
class TestPki {
public:
    // An absolute path, so PATH plays no part in which program runs. Where it does not exist,
    // SetUp() skips the tests of the fixture.
    static constexpr char kOpenssl[] = "/usr/bin/openssl";

    static bool Available() { return QFileInfo::exists(QString::fromLatin1(kOpenssl)); }

    // Nothing when a certificate could not be made.
    static std::unique_ptr<TestPki> Make()
    {
        // The constructor is private, which std::make_unique cannot reach, hence the plain new.
        auto pki = std::unique_ptr<TestPki>(new TestPki);
        // The authority comes first because the two certificates issued below are signed with its
        // ca.pem and ca.key. The folder is checked before any command runs, as each output path
        // lies in it. CA:TRUE and keyCertSign are what allow a client to accept this certificate
        // as an issuer.
        if (!pki->m_folder.isValid() || !pki->req({"-x509", "-subj", "/CN=Update Test Authority", "-addext",
                                                   "basicConstraints=critical,CA:TRUE", "-addext",
                                                   "keyUsage=critical,keyCertSign,cRLSign"},
                                                  "ca")) {
            return nullptr;
        }
        // With -CA and -CAkey, "req -x509" issues a certificate signed by that authority instead
        // of a self-signed one. The "selfsigned" call leaves these arguments out and so signs
        // itself.
        const QStringList signedByCa = {"-x509", "-CA", pki->path("ca.pem"), "-CAkey", pki->path("ca.key")};
        // Clients compare the address they connect to with the subjectAltName, and a literal
        // address needs the IP type, not DNS. "server" and "selfsigned" carry the same address, so
        // they differ for a client in their issuer alone; "otherhost" differs from "server" in its
        // name alone.
        if (!pki->req(signedByCa + QStringList{"-subj", "/CN=127.0.0.1", "-addext", "subjectAltName=IP:127.0.0.1"},
                      "server")
            || !pki->req(signedByCa + QStringList{"-subj", "/CN=other.invalid", "-addext",
                                                  "subjectAltName=DNS:other.invalid"},
                         "otherhost")
            || !pki->req({"-x509", "-subj", "/CN=127.0.0.1", "-addext", "subjectAltName=IP:127.0.0.1"},
                         "selfsigned")) {
            return nullptr;
        }
        // The files are read back only after all four commands have succeeded.
        pki->Authority = pki->certificate("ca");
        pki->Server = pki->identity("server");
        pki->OtherHost = pki->identity("otherhost");
        pki->SelfSigned = pki->identity("selfsigned");
        // certificate() and QSslKey report unreadable files as null objects rather than errors, so
        // this is where such a failure turns into the null result. The authority is judged by its
        // certificate because its private key is never loaded.
        if (pki->Authority.isNull() || pki->Server.Key.isNull() || pki->OtherHost.Key.isNull()
            || pki->SelfSigned.Key.isNull()) {
            return nullptr;
        }
        return pki;
    }

    // Site() adds this to the client's accepted authorities; no server in these tests presents it.
    QSslCertificate Authority;
    ServerIdentity Server;     // for 127.0.0.1, issued by the authority
    ServerIdentity OtherHost;  // for another host name, issued by the authority
    ServerIdentity SelfSigned; // for 127.0.0.1, issued by nobody trusted

private:
    TestPki() = default;

    QString path(const QString &name) const { return m_folder.filePath(name); }

    // Makes a fresh P-256 key in name.key and a certificate valid for two days in name.pem. The
    // caller's arguments go behind the common ones and decide subject, extensions and issuer. True
    // means the process started, ended by itself within 30 seconds and returned 0.
    bool req(QStringList arguments, const QString &name) const
    {
        // -nodes leaves the key file unencrypted; identity() passes no passphrase when it reads
        // the file.
        arguments = QStringList{"req", "-newkey", "ec", "-pkeyopt", "ec_paramgen_curve:prime256v1", "-nodes",
                                "-days", "2", "-keyout", path(name + ".key"), "-out", path(name + ".pem")}
            + arguments;
        QProcess openssl;
        openssl.start(QString::fromLatin1(kOpenssl), arguments);
        // Waiting comes first, since exitStatus() and exitCode() describe the run only once it has
        // ended. waitForFinished() is also false for a program that could not be started.
        return openssl.waitForFinished(30000) && openssl.exitStatus() == QProcess::NormalExit
            && openssl.exitCode() == 0;
    }

    // A missing or unreadable file gives an empty list, which becomes a null certificate here.
    QSslCertificate certificate(const QString &name) const
    {
        const auto certificates = QSslCertificate::fromPath(path(name + ".pem"));
        return certificates.isEmpty() ? QSslCertificate() : certificates.first();
    }

    // QSslKey has to be told the algorithm, and Ec matches the "-newkey ec" in req(). A change of
    // the key type there needs a change here as well.
    ServerIdentity identity(const QString &name) const
    {
        QFile key(path(name + ".key"));
        key.open(QIODevice::ReadOnly);
        return {certificate(name), QSslKey(key.readAll(), QSsl::Ec)};
    }

    // Deleted together with this object. The certificates and keys are held in memory by then, so
    // the servers do not need the files.
    QTemporaryDir m_folder;
};

// An Ed25519 key pair that signs like the project's release signing.
class TestSigner {
public:
    // Each object generates a key pair of its own, so two signers never stand for the same key.
    // That is what the tests with a second signer build on.
    TestSigner() : m_key(EVP_PKEY_Q_keygen(nullptr, nullptr, "ED25519"), &EVP_PKEY_free) {}
    TestSigner(const TestSigner &) = delete;
    TestSigner &operator=(const TestSigner &) = delete;

    // Writes the key as PEM text into a memory BIO and returns a copy of that text.
    QByteArray PublicKeyPem() const
    {
        const std::unique_ptr<BIO, decltype(&BIO_free)> bio(BIO_new(BIO_s_mem()), &BIO_free);
        PEM_write_bio_PUBKEY(bio.get(), m_key.get());
        char *data = nullptr;
        // Gives a pointer into the BIO's own buffer, not a new allocation. It is valid only as
        // long as bio lives, so the QByteArray below has to copy the bytes before the function
        // returns.
        const long size = BIO_get_mem_data(bio.get(), &data);
        return QByteArray(data, static_cast<qsizetype>(size));
    }

    // Returns the raw detached signature over the whole message, the form published beside a file
    // as "<name>.sig".
    QByteArray Sign(const QByteArray &message) const
    {
        const std::unique_ptr<EVP_MD_CTX, decltype(&EVP_MD_CTX_free)> context(EVP_MD_CTX_new(), &EVP_MD_CTX_free);
        // An Ed25519 signature is 64 bytes long. The length variable tells EVP_DigestSign the room
        // in the buffer and comes back as the number of bytes written.
        QByteArray signature(64, '\0');
        std::size_t length = static_cast<std::size_t>(signature.size());
        // The digest argument is null because Ed25519 does its own hashing. For the same reason
        // the message is signed in one EVP_DigestSign call; there is no update and final sequence
        // for this key type.
        EVP_DigestSignInit(context.get(), nullptr, nullptr, nullptr, m_key.get());
        EVP_DigestSign(context.get(), reinterpret_cast<unsigned char *>(signature.data()), &length,
                       reinterpret_cast<const unsigned char *>(message.constData()),
                       static_cast<std::size_t>(message.size()));
        signature.resize(static_cast<qsizetype>(length));
        return signature;
    }

private:
    const std::unique_ptr<EVP_PKEY, decltype(&EVP_PKEY_free)> m_key;
};

// ---------------------------------------------------------------------------
// Zip archives

struct ArchiveEntry {
    QString Name;
    QByteArray Content;
    // When set, Content is the path the link points to, not file data.
    bool SymbolicLink = false;
};

// Builds the archive in memory: an empty buffer source is opened as an archive, filled, written by
// zip_close(), and then read back through the same source.
QByteArray MakeZip(const std::vector<ArchiveEntry> &entries)
{
    zip_error_t error;
    zip_error_init(&error);
    // Starts without data; libzip allocates the buffer when the archive is written into it.
    zip_source_t *buffer = zip_source_buffer_create(nullptr, 0, 0, &error);
    zip_t *archive = zip_open_from_source(buffer, ZIP_TRUNCATE, &error);
    // The archive owns the source after opening and drops its reference on closing. This extra
    // reference keeps the buffer alive past zip_close(), without which the finished bytes could
    // not be read; zip_source_free() at the end gives it back.
    zip_source_keep(buffer);
    for (const ArchiveEntry &entry : entries) {
        // The last argument, 0, means libzip neither owns nor frees the data. It reads the bytes
        // as late as zip_close(), so the entries have to stay alive and unchanged until then; the
        // caller's vector outlives this call.
        zip_source_t *content = zip_source_buffer(archive, entry.Content.constData(),
                                                  static_cast<zip_uint64_t>(entry.Content.size()), 0);
        const zip_int64_t index = zip_file_add(archive, entry.Name.toUtf8().constData(), content, ZIP_FL_ENC_UTF_8);
        // Stored as they are, so that a test can find and damage the bytes.
        zip_set_file_compression(archive, static_cast<zip_uint64_t>(index), ZIP_CM_STORE, 0);
        if (entry.SymbolicLink) {
            // Archives made on Unix keep the file mode in the upper 16 bits of the external
            // attributes. S_IFLNK | 0777 is 0xA1FF, so the value stored is 0xA1FF0000.
            zip_file_set_external_attributes(archive, static_cast<zip_uint64_t>(index), 0, ZIP_OPSYS_UNIX,
                                             static_cast<zip_uint32_t>(S_IFLNK | 0777) << 16);
        }
    }
    // Only here are the entries written out. Reading the buffer any earlier would find no archive
    // in it.
    zip_close(archive);
    QByteArray bytes;
    zip_source_open(buffer);
    // The size is found by seeking to the end and asking for the position; the second seek goes
    // back so that the read starts at byte 0.
    zip_source_seek(buffer, 0, SEEK_END);
    bytes.resize(static_cast<qsizetype>(zip_source_tell(buffer)));
    zip_source_seek(buffer, 0, SEEK_SET);
    zip_source_read(buffer, bytes.data(), static_cast<zip_uint64_t>(bytes.size()));
    zip_source_close(buffer);
    zip_source_free(buffer);
    return bytes;
}

// ---------------------------------------------------------------------------
// The HTTPS server

// How a path is answered.
struct Route {
    enum Mode {
        Whole,    // status, headers and the whole body
        NoLength, // no Content-Length; the end of the connection ends the body
        Truncate, // the full Content-Length, half of the body, then the end
        Stall,    // the full Content-Length, half of the body, then a byte now and then
        Short,    // HEAD: the full Content-Length; GET: none, half of the body, then the end
        Flood,    // HEAD: the full Content-Length; GET: none, the body over and over until
                  // the client hangs up or kFloodBytes went out
    };
    // The defaults describe a plain successful answer with an empty body and no redirect.
    int Status = 200;
    QByteArray Body;
    Mode Kind = Whole;
    // Empty means that no Location header is sent.
    QByteArray Location;    // for a redirect
    // Any value from 0 up is sent, and GET is not affected. A test can so announce a size without
    // having to provide a body that large.
    qint64 HeadLength = -1; // HEAD: this Content-Length instead of the body's
};

// The most a flooding answer sends.
constexpr qint64 kFloodBytes = 64 * 1024 * 1024;

// HeadLength is not named in the initialiser and keeps its default of -1, so HEAD announces the
// body's real size.
Route Answer(int status, QByteArray body, Route::Mode kind = Route::Whole)
{
    return Route{status, std::move(body), kind, {}};
}

// The location is sent as it is given. The tests pass whole addresses with scheme and port, which
// lets a redirect also name another scheme.
Route RedirectTo(const QString &location)
{
    return Route{302, {}, Route::Whole, location.toLatin1()};
}

// One request per connection, answered by the route of its path; 404 for
// any other path.
class TestHttpsServer : public QTcpServer {
public:
    // No port is given, so the system picks a free one and Origin() reports it; parallel runs do
    // not collide. The server lives in the test's thread and answers only while that thread runs
    // an event loop, so code that blocks the thread also silences the server.
    explicit TestHttpsServer(ServerIdentity identity) : m_identity(std::move(identity))
    {
        listen(QHostAddress::LocalHost);
    }

    // Takes effect for connections accepted afterwards, as incomingConnection() puts the identity
    // into each new socket's configuration.
    void SetIdentity(ServerIdentity identity) { m_identity = std::move(identity); }
    // Replaces an earlier route of the same path. Tests use this to publish a complete update and
    // then spoil one file of it.
    void SetRoute(const QString &path, Route route) { m_routes[path] = std::move(route); }
    // The path is answered with 404 from then on; removing an unknown path does nothing.
    void RemoveRoute(const QString &path) { m_routes.erase(path); }
    QString Origin() const { return QStringLiteral("https://127.0.0.1:%1").arg(serverPort()); }

    // "METHOD path" of every request received, in order.
    const QStringList &Requests() const { return m_requests; }
    // The body bytes that flooding answers handed to their connections.
    qint64 FloodSent() const { return m_floodSent; }
    // Counts HEAD and GET together. The space in front anchors the path at its start, so
    // "/Version.txt" does not match "GET /moved/Version.txt", and the match at the end keeps
    // "DAVRO_Updater.exe.sig" out of the count for "DAVRO_Updater.exe".
    int RequestsFor(const QString &path) const
    {
        int count = 0;
        for (const QString &request : m_requests) {
            count += request.endsWith(u' ' + path) ? 1 : 0;
        }
        return count;
    }

protected:
    // Takes the place of QTcpServer's own handling, which would create a plain QTcpSocket. The
    // QSslSocket is a child of the server, so one still open at the end of a test goes with it.
    void incomingConnection(qintptr descriptor) override
    {
        auto *socket = new QSslSocket(this);
        QSslConfiguration tls = QSslConfiguration::defaultConfiguration();
        tls.setLocalCertificate(m_identity.Certificate);
        tls.setPrivateKey(m_identity.Key);
        // The client presents no certificate, so the server must not ask for one.
        tls.setPeerVerifyMode(QSslSocket::VerifyNone);
        tls.setProtocol(QSsl::TlsV1_2OrLater);
        socket->setSslConfiguration(tls);
        if (!socket->setSocketDescriptor(descriptor)) {
            socket->deleteLater();
            return;
        }
        // The buffer entry has to go with the socket: the map is keyed by address, and a later
        // socket at the same address would otherwise inherit old bytes. deleteLater() is needed
        // because the signal comes from within the socket's own code.
        connect(socket, &QSslSocket::disconnected, this, [this, socket] {
            m_pending.erase(socket);
            socket->deleteLater();
        });
        connect(socket, &QSslSocket::sslErrors, socket, [socket] { socket->abort(); });
        connect(socket, &QSslSocket::readyRead, this, [this, socket] { onReadyRead(*socket); });
        // Started last, when the handlers for the decrypted data are already connected.
        socket->startServerEncryption();
    }

private:
    // Collects data until the empty line that ends the headers, as a request may arrive in several
    // pieces. Just the request line is used: it is recorded and handed to answer().
    void onReadyRead(QSslSocket &socket)
    {
        // The first data of a connection creates its empty buffer here.
        QByteArray &pending = m_pending[&socket];
        pending += socket.readAll();
        const qsizetype end = pending.indexOf("\r\n\r\n");
        if (end < 0) {
            return;
        }
        // "HEAD /a HTTP/1.1" gives three parts, with the method at 0 and the path at 1. The parts
        // are copies and stay usable after the erase that follows, while the reference named
        // pending does not.
        const QList<QByteArray> requestLine = pending.left(pending.indexOf("\r\n")).split(' ');
        m_pending.erase(&socket);
        if (requestLine.size() < 2) {
            socket.disconnectFromHost();
            return;
        }
        const QString method = QString::fromLatin1(requestLine.at(0));
        const QString path = QString::fromLatin1(requestLine.at(1));
        // Recorded before the route is looked up, so requests that end in 404 are listed too. A
        // connection that fails in the TLS handshake never gets this far and leaves no entry.
        m_requests.append(method + u' ' + path);
        answer(socket, method == QLatin1String("HEAD"), path);
    }

    // Builds the header from the route, adds as much of the body as its kind allows, and then
    // closes the connection or hands it to trickle() or flood(), which keep it open.
    void answer(QSslSocket &socket, bool head, const QString &path)
    {
        const auto found = m_routes.find(path);
        const Route route = found != m_routes.end() ? found->second : Answer(404, "not here");
        // The close header matches what the server does. The client has to open a new connection
        // for the GET after its HEAD, which a proxy sees as a second CONNECT.
        QByteArray response = "HTTP/1.1 " + QByteArray::number(route.Status) + " Status\r\nConnection: close\r\n";
        if (!route.Location.isEmpty()) {
            response += "Location: " + route.Location + "\r\n";
        }
        // Short and Flood give their size in the HEAD answer alone. On GET the HTTP layer then
        // cannot tell that the body is too short or too long; only a comparison with the size
        // announced before can.
        const bool lengthOnGet = route.Kind != Route::Short && route.Kind != Route::Flood;
        // A set HeadLength wins over the kind of the route, so even a NoLength route would
        // announce it.
        if (head && route.HeadLength >= 0) {
            response += "Content-Length: " + QByteArray::number(route.HeadLength) + "\r\n";
        } else if (route.Kind != Route::NoLength && (head || lengthOnGet)) {
            response += "Content-Length: " + QByteArray::number(route.Body.size()) + "\r\n";
        }
        response += "\r\n";
        if (!head && route.Kind != Route::Flood) { // a flood's body follows in flood()
            const bool half = route.Kind == Route::Truncate || route.Kind == Route::Stall || route.Kind == Route::Short;
            response += half ? route.Body.left(route.Body.size() / 2) : route.Body;
        }
        socket.write(response);
        if (!head && route.Kind == Route::Stall) {
            // Goes on at the offset where the half sent above ended, so the client sees one
            // continuous body.
            trickle(socket, route.Body, route.Body.size() / 2);
            return;
        }
        if (!head && route.Kind == Route::Flood) {
            flood(socket, route.Body);
            return;
        }
        // Closes after the queued bytes have been written, so the response is not cut short here.
        socket.disconnectFromHost();
    }

    // About 64 KiB of copies of the body each millisecond, until the client
    // hangs up or kFloodBytes went out. The steady pace leaves the client
    // time to react, so what went out tells when it hung up.
    void flood(QSslSocket &socket, const QByteArray &body)
    {
        // The number of copies is rounded up by the + 1. A body of 300 bytes gives 65536 / 300 + 1
        // = 219 copies, or 65700 bytes per chunk. The max() keeps an empty body from dividing by
        // zero.
        const QByteArray chunk = body.repeated(64 * 1024 / std::max<qsizetype>(body.size(), 1) + 1);
        // A child of the socket, so the timer stops existing with it and the socket reference in
        // the lambda does not outlive its target.
        auto *timer = new QTimer(&socket);
        QObject::connect(timer, &QTimer::timeout, &socket, [this, &socket, timer, chunk] {
            // The counter belongs to the server, not to the connection: several flooding answers
            // share one allowance of kFloodBytes.
            if (m_floodSent >= kFloodBytes) {
                timer->stop();
                socket.disconnectFromHost();
                return;
            }
            // Skips this tick while 256 KiB or more are still waiting to go out. Without the limit
            // a slow client would let the buffer grow, and the counter would run far ahead of what
            // was really sent.
            if (socket.bytesToWrite() < 256 * 1024 && socket.state() == QAbstractSocket::ConnectedState) {
                socket.write(chunk);
                m_floodSent += chunk.size();
            }
        });
        timer->start(1);
    }

    // One more byte now and then, never the last one: the transfer goes on
    // slowly (a quiet connection would report no progress) and never ends.
    static void trickle(QSslSocket &socket, const QByteArray &body, qsizetype from)
    {
        auto *timer = new QTimer(&socket);
        // next is the lambda's own copy and moves on with each byte, hence mutable. With a body of
        // 10 bytes and from = 5 the bytes 5 to 8 are sent and byte 9 is held back for good.
        QObject::connect(timer, &QTimer::timeout, &socket, [&socket, body, next = from]() mutable {
            if (next + 1 < body.size()) {
                socket.write(body.mid(next++, 1));
            }
        });
        // One byte each 50 ms is about 20 bytes a second, frequent enough for regular progress
        // reports and far too slow to finish a large body during a test.
        timer->start(50);
    }

    ServerIdentity m_identity;
    // Keyed by the path exactly as it stands in the request line, without origin.
    std::map<QString, Route> m_routes;
    // Header bytes of requests that are not complete yet, one entry per connection.
    std::map<QSslSocket *, QByteArray> m_pending;
    QStringList m_requests;
    qint64 m_floodSent = 0;
};

// ---------------------------------------------------------------------------
// The HTTP proxy

// Answers CONNECT with 407 until the request carries the expected account,
// then tunnels to the target.
class TestProxy : public QTcpServer {
public:
    // The value is compared as a whole, scheme included, for instance "Basic ...". An empty value
    // is what a CONNECT without an account yields, so a proxy made with QByteArray() lets it
    // through at once.
    explicit TestProxy(QByteArray expectedAuthorization) : m_expected(std::move(expectedAuthorization))
    {
        listen(QHostAddress::LocalHost);
    }

    // The Proxy-Authorization value of each CONNECT, empty when it had none.
    const QList<QByteArray> &Authorizations() const { return m_authorizations; }
    // The "host:port" of each CONNECT, also of those answered with 407.
    const QStringList &Targets() const { return m_targets; }

protected:
    // Plain sockets are enough: the TLS session runs between client and server inside the tunnel,
    // and the proxy just passes its bytes on.
    void incomingConnection(qintptr descriptor) override
    {
        auto *client = new QTcpSocket(this);
        client->setSocketDescriptor(descriptor);
        connect(client, &QTcpSocket::disconnected, client, &QObject::deleteLater);
        // The server is the receiver of this connection, which is how tunnel() later names it to
        // cut it.
        connect(client, &QTcpSocket::readyRead, this, [this, client] { onRequest(*client); });
    }

private:
    // Reads one request header, notes its account and target, and either refuses it, asks for an
    // account or opens the tunnel. After a 407 it starts over with an empty buffer when the client
    // asks again.
    void onRequest(QTcpSocket &client)
    {
        QByteArray &pending = m_pending[&client];
        pending += client.readAll();
        const qsizetype end = pending.indexOf("\r\n\r\n");
        if (end < 0) {
            return;
        }
        // Copied before the erase, which ends the life of the buffer that pending refers to.
        const QByteArray head = pending.left(end);
        m_pending.erase(&client);
        // Splitting at the line feed leaves the carriage return at the end of each line; trimmed()
        // takes it off where a line is used.
        const QList<QByteArray> lines = head.split('\n');
        const QList<QByteArray> requestLine = lines.first().trimmed().split(' ');
        QByteArray authorization;
        for (const QByteArray &line : lines) {
            // Header names are matched without regard to case, but the value is cut from the
            // original line, since Base64 text depends on case.
            if (line.toLower().startsWith("proxy-authorization:")) {
                authorization = line.mid(line.indexOf(':') + 1).trimmed();
            }
        }
        // Noted before the decision, so the list also shows the first attempt without an account
        // and the ones that were refused.
        m_authorizations.append(authorization);
        // A client that sends its request to the proxy directly, without a tunnel, is turned away.
        // An HTTPS address must be reached by CONNECT.
        if (requestLine.size() < 2 || requestLine.first() != "CONNECT") {
            client.write("HTTP/1.1 405 Not Allowed\r\nContent-Length: 0\r\n\r\n");
            client.disconnectFromHost();
            return;
        }
        m_targets.append(QString::fromLatin1(requestLine.at(1)));
        if (authorization != m_expected) {
            client.write("HTTP/1.1 407 Proxy Authentication Required\r\n"
                         "Proxy-Authenticate: Basic realm=\"update\"\r\n"
                         "Content-Length: 0\r\n\r\n");
            return; // the client may ask again on this connection
        }
        tunnel(client, requestLine.at(1));
    }

    // Connects to the target and then copies bytes both ways until one side closes.
    void tunnel(QTcpSocket &client, const QByteArray &target)
    {
        // Without this, onRequest() would go on reading the socket and swallow the client's
        // handshake bytes as if they were a new request header.
        disconnect(&client, &QTcpSocket::readyRead, this, nullptr);
        // Owned by the client socket, so both ends of the tunnel go together.
        auto *upstream = new QTcpSocket(&client);
        const QList<QByteArray> hostPort = target.split(':');
        // The 200 goes out only when the target is connected, because the client takes it as the
        // sign to start TLS. The two copying handlers are connected in the same step, before any
        // tunnelled bytes can be read.
        connect(upstream, &QTcpSocket::connected, &client, [&client, upstream] {
            client.write("HTTP/1.1 200 Connection established\r\n\r\n");
            connect(&client, &QTcpSocket::readyRead, upstream,
                    [&client, upstream] { upstream->write(client.readAll()); });
            connect(upstream, &QTcpSocket::readyRead, &client,
                    [&client, upstream] { client.write(upstream->readAll()); });
        });
        // Either side's end is passed on to the other. The client relies on it, since the test
        // server ends each normal answer by closing the connection.
        connect(upstream, &QTcpSocket::disconnected, &client, [&client] { client.disconnectFromHost(); });
        connect(&client, &QTcpSocket::disconnected, upstream, [upstream] { upstream->disconnectFromHost(); });
        upstream->connectToHost(QString::fromLatin1(hostPort.value(0)), hostPort.value(1).toUShort());
    }

    const QByteArray m_expected;
    std::map<QTcpSocket *, QByteArray> m_pending;
    QList<QByteArray> m_authorizations;
    QStringList m_targets;
};

// ---------------------------------------------------------------------------
// Fixture

// Everything public: the case tables reach into it.
class SoftwareUpdateTest : public ::testing::Test {
public:
    // GoogleTest calls this once for each suite, and the derived fixtures inherit it, so the
    // costly openssl runs are not repeated for each test. A failed Make() leaves s_pki null, which
    // SetUp() reports.
    static void SetUpTestSuite()
    {
        if (TestPki::Available()) {
            s_pki = TestPki::Make();
        }
        // Needs just the crypto library, not the command line program.
        s_signer = std::make_unique<TestSigner>();
    }
    static void TearDownTestSuite()
    {
        s_pki.reset();
        s_signer.reset();
    }

    // A skip or a fatal failure in here keeps the test body from running, so the bodies can use
    // s_pki and m_server without checking them.
    void SetUp() override
    {
        if (!TestPki::Available()) {
            GTEST_SKIP() << "no openssl command line at " << TestPki::kOpenssl;
        }
        ASSERT_NE(s_pki, nullptr) << "the test certificates could not be made";
        ASSERT_TRUE(m_temp.isValid());
        // A new server for each test, so routes, recorded requests and a changed identity do not
        // carry over.
        m_server = std::make_unique<TestHttpsServer>(s_pki->Server);
        ASSERT_TRUE(m_server->isListening());
        // Lies in m_work, not in m_temp; otherwise Leftovers() would report the marker as
        // something the update left behind.
        m_marker = QDir(m_work.path()).filePath(QStringLiteral("updater-arguments.txt"));
    }

    // Describes this test's server to the update code. It starts from the product's own TLS
    // settings and just adds the test authority, so protocol and certificate checks are tested as
    // they are delivered.
    TUpdateSite Site() const
    {
        TUpdateSite site;
        site.BaseUrl = m_server->Origin() + kUpdatePath;
        site.Tls = TUpdateSite::DefaultTls();
        site.Tls->addCaCertificates({s_pki->Authority});
        // Replaces the built-in key, since nothing here can sign for that one.
        site.SigningPublicKey = s_signer->PublicKeyPem();
        return site;
    }

    std::unique_ptr<TSoftwareUpdate> MakeUpdate() const
    {
        return std::make_unique<TSoftwareUpdate>(m_msgBox, m_temp.path(), Site());
    }

    // Publishes at the update path and overwrites what was there. A signature published earlier
    // stays in place, so changing a file this way makes its signature stale.
    void Publish(const QString &name, const QByteArray &content, Route::Mode kind = Route::Whole)
    {
        m_server->SetRoute(kUpdatePath + name, Answer(200, content, kind));
    }
    // Puts the file and its matching signature side by side, the second under the same name with
    // ".sig" added.
    void PublishSigned(const QString &name, const QByteArray &content)
    {
        Publish(name, content);
        Publish(name + QStringLiteral(".sig"), s_signer->Sign(content));
    }

    QByteArray ProgramBytes() const { return QByteArrayLiteral("the new program\n"); }
    // The second entry lets a test see that nothing but the program is unpacked.
    QByteArray GoodArchive() const { return MakeZip({{"DAVRO.exe", ProgramBytes()}, {"readme.txt", "notes"}}); }

    // A script that writes its working folder and arguments to the marker.
    QByteArray UpdaterScript() const
    {
        // The script handles the path as raw bytes, so it is encoded the way file names are on
        // this system.
        const QByteArray marker = QFile::encodeName(m_marker);
        // The output goes to a ".part" file that is then renamed within the same folder. The
        // marker therefore appears with its full content, and WaitForMarker() cannot read half of
        // it. Each value gets a line: first the working folder, then the arguments.
        return "#!/bin/sh\nprintf '%s\\n' \"$PWD\" \"$@\" > '" + marker + ".part'\nmv '" + marker + ".part' '"
            + marker + "'\n";
    }

    // The starting point of the update tests: both files complete and signed. A failure case
    // changes one thing afterwards, so the result can be traced to that change.
    void PublishGoodUpdate()
    {
        PublishSigned(QStringLiteral("DAVRO.zip"), GoodArchive());
        PublishSigned(QStringLiteral("DAVRO_Updater.exe"), UpdaterScript());
    }

    // Every update file and folder left in the temporary folder.
    QStringList Leftovers() const
    {
        QStringList found;
        // Hidden and System are included so that dot files and dangling links count as leftovers
        // too.
        QDirIterator it(m_temp.path(), QDir::AllEntries | QDir::NoDotAndDotDot | QDir::Hidden | QDir::System,
                        QDirIterator::Subdirectories);
        while (it.hasNext()) {
            found.append(QDir(m_temp.path()).relativeFilePath(it.next()));
        }
        return found;
    }

    // The marker's lines once the updater has written it; nothing when it
    // never appears.
    std::optional<QStringList> WaitForMarker() const
    {
        // The updater is a process of its own and may still be starting when StartUpdate() has
        // returned, so its result is polled for up to 20 seconds. Sleeping blocks the event loop,
        // which does no harm here because the script does not need the server.
        const QDeadlineTimer deadline(20000);
        while (!QFileInfo::exists(m_marker) && !deadline.hasExpired()) {
            QThread::msleep(20);
        }
        QFile marker(m_marker);
        if (!marker.open(QIODevice::ReadOnly)) {
            return std::nullopt;
        }
        // The script ends its output with a line feed, which would otherwise add an empty last
        // item. An empty argument would be dropped as well.
        return QString::fromLocal8Bit(marker.readAll()).split(u'\n', Qt::SkipEmptyParts);
    }

    // The updater did not run: no marker after the script would long have written one.
    bool UpdaterRan() const
    {
        // Absence cannot be waited for, so a fixed pause gives a wrongly started script time to
        // show itself.
        QThread::msleep(200);
        return QFileInfo::exists(m_marker);
    }

    // Shared by the tests of a suite and not changed by them.
    static std::unique_ptr<TestPki> s_pki;
    static std::unique_ptr<TestSigner> s_signer;

    // Mutable so that the const MakeUpdate() can hand it over for recording.
    mutable RecordingMsgBox m_msgBox;
    QTemporaryDir m_temp; // the update part's temporary folder
    QTemporaryDir m_work; // the test's own files
    QString m_marker;
    std::unique_ptr<TestHttpsServer> m_server;
};

std::unique_ptr<TestPki> SoftwareUpdateTest::s_pki;
std::unique_ptr<TestSigner> SoftwareUpdateTest::s_signer;

// ---------------------------------------------------------------------------
// Version check: the server's version text

struct VersionCase {
    std::string name;
    // The bytes as served, line ends included.
    QByteArray versionFile;
    // The code from CheckVersion(): 0 for a newer version, 7 for the same or an older one, 5 for a
    // text that is no version of four parts.
    int expected;
    QString versionNumber; // the text kept as the server's version
};

const VersionCase kVersionCases[] = {
    {"NewerLastPart", "1.8.3.3", 0, "1.8.3.3"},
    {"NewerFirstPart", "2.0.0.0", 0, "2.0.0.0"},
    {"NewerDespiteSmallerLaterParts", "1.9.0.0\r\n", 0, "1.9.0.0"},
    {"Same", "1.8.3.2\r\n", 7, "1.8.3.2"},
    {"Older", "1.7.9.9", 7, "1.7.9.9"},
    {"ThreeParts", "1.8.3", 5, "1.8.3"},
    {"FiveParts", "1.8.3.2.1", 5, "1.8.3.2.1"},
    {"EmptyFile", "", 5, ""},
    {"LastLineEmpty", "1.8.3.3\r\n\r\n", 5, ""},
    {"LastLineCounts", "9.9.9.9\r\n1.0.0.0\r\n", 7, "1.0.0.0"},
    {"LastLineCountsWithBareLineFeeds", "1.0.0.0\n1.8.4.0\n", 0, "1.8.4.0"},
    {"NonNumberPartCountsAsZero", "1.8.x.2", 7, "1.8.x.2"},
    {"NonNumberPartBeforeAHigherOne", "1.8.x.9", 7, "1.8.x.9"},
    {"NonNumberLaterPartAfterAHigherOne", "1.9.x.0", 0, "1.9.x.0"},
};

class VersionCheckTest : public SoftwareUpdateTest, public ::testing::WithParamInterface<VersionCase> {};

TEST_P(VersionCheckTest, TheLastLineOfTheVersionFileDecides)
{
    const VersionCase &c = GetParam();
    Publish(QStringLiteral("Version.txt"), c.versionFile);
    const auto update = MakeUpdate();

    EXPECT_EQ(update->CheckVersion(nullptr), c.expected);
    // The text is kept even when it gives 5, as in "1.8.3"; users of VersionNumber() cannot take a
    // non-empty text for a valid version.
    EXPECT_EQ(update->VersionNumber(), c.versionNumber);
    // HEAD learns the size first, then a single GET fetches the file. No ".sig" is asked for, so
    // the version file is used unsigned.
    EXPECT_EQ(m_server->Requests(),
              QStringList({"HEAD " + kUpdatePath + "Version.txt", "GET " + kUpdatePath + "Version.txt"}));
    // The check leaves no file behind in the temporary folder.
    EXPECT_TRUE(Leftovers().isEmpty()) << Leftovers().join(u' ').toStdString();
}

INSTANTIATE_TEST_SUITE_P(Versions, VersionCheckTest, ::testing::ValuesIn(kVersionCases), CaseName());

// ---------------------------------------------------------------------------
// Version check: reaching the file

struct ReachCase {
    std::string name;
    // Runs in the test body on a listening server that has no routes yet, before the update object
    // exists.
    std::function<void(SoftwareUpdateTest &, TestHttpsServer &)> arrange;
    // 0 when the version was read, 2 when the file could not be reached, 5 when it was reached but
    // gave no usable version.
    int expected;
};

class VersionReachTest : public SoftwareUpdateTest, public ::testing::WithParamInterface<ReachCase> {
public:
    void PublishVersion(const QByteArray &text, Route::Mode kind = Route::Whole) { Publish("Version.txt", text, kind); }
};

const ReachCase kReachCases[] = {
    {"MissingFile", [](SoftwareUpdateTest &, TestHttpsServer &) {}, 2},
    {"NoAnnouncedSize",
     [](SoftwareUpdateTest &t, TestHttpsServer &) {
         // The cast holds because VersionReachTest is the one fixture that runs this table.
         static_cast<VersionReachTest &>(t).PublishVersion("1.8.3.3", Route::NoLength);
     },
     2},
    {"ServerError",
     [](SoftwareUpdateTest &, TestHttpsServer &server) {
         server.SetRoute(kUpdatePath + "Version.txt", Answer(500, "broken"));
     },
     2},
    {"RedirectWithinTheSiteIsFollowed",
     [](SoftwareUpdateTest &, TestHttpsServer &server) {
         server.SetRoute(kUpdatePath + "Version.txt",
                         RedirectTo(server.Origin() + "/moved/Version.txt"));
         // The version is found at the new address alone, so a result of 0 proves that the
         // redirect was followed.
         server.SetRoute("/moved/Version.txt", Answer(200, "1.8.3.3"));
     },
     0},
    {"RedirectToAFolderAddressNamesNoFile",
     [](SoftwareUpdateTest &, TestHttpsServer &server) {
         server.SetRoute(kUpdatePath + "Version.txt", RedirectTo(server.Origin() + "/moved/"));
         // The address would even answer with a good version. The check still fails, because an
         // address ending in a slash leaves no file name.
         server.SetRoute("/moved/", Answer(200, "1.8.3.3"));
     },
     2},
    {"RedirectToPlainHttpIsRefused",
     [](SoftwareUpdateTest &, TestHttpsServer &server) {
         server.SetRoute(kUpdatePath + "Version.txt",
                         RedirectTo(QStringLiteral("http://127.0.0.1:%1/moved/Version.txt").arg(server.serverPort())));
         server.SetRoute("/moved/Version.txt", Answer(200, "1.8.3.3"));
     },
     2},
    {"EndlessRedirectsStop",
     [](SoftwareUpdateTest &, TestHttpsServer &server) {
         // Points back to itself, so the request ends only through the client's limit on
         // redirects.
         server.SetRoute(kUpdatePath + "Version.txt",
                         RedirectTo(server.Origin() + kUpdatePath + "Version.txt"));
     },
     2},
    {"UntrustedCertificate",
     [](SoftwareUpdateTest &t, TestHttpsServer &server) {
         static_cast<VersionReachTest &>(t).PublishVersion("1.8.3.3");
         // Has the right address but no issuer the client knows; the next case is the reverse, a
         // known issuer and the wrong name.
         server.SetIdentity(SoftwareUpdateTest::s_pki->SelfSigned);
     },
     2},
    {"WrongHostName",
     [](SoftwareUpdateTest &t, TestHttpsServer &server) {
         static_cast<VersionReachTest &>(t).PublishVersion("1.8.3.3");
         server.SetIdentity(SoftwareUpdateTest::s_pki->OtherHost);
     },
     2},
    {"TruncatedVersionFileIsNoVersion",
     [](SoftwareUpdateTest &t, TestHttpsServer &) {
         // HEAD announces 7 bytes and the GET ends after 3. The piece "1.8" must not be read as a
         // version.
         static_cast<VersionReachTest &>(t).PublishVersion("1.8.3.3", Route::Truncate);
     },
     5},
    {"OversizedVersionFileIsNotRead",
     [](SoftwareUpdateTest &t, TestHttpsServer &) {
         // The file is 7 bytes above the limit, and its last line would count as newer if it were
         // read.
         static_cast<VersionReachTest &>(t).PublishVersion(QByteArray(kMaxVersionFileSize, '\n') + "1.8.3.3");
     },
     5},
};

TEST_P(VersionReachTest, UnreachableOrRefusedServersGiveTheirCode)
{
    const ReachCase &c = GetParam();
    c.arrange(*this, *m_server);
    const auto update = MakeUpdate();

    EXPECT_EQ(update->CheckVersion(nullptr), c.expected);
    EXPECT_TRUE(m_msgBox.Calls.empty()) << "the check shows no message";
    // In this table a 5 also leaves the version text empty, unlike a complete file with a
    // malformed version, whose text is kept.
    if (c.expected != 0) {
        EXPECT_TRUE(update->VersionNumber().isEmpty());
    }
}

INSTANTIATE_TEST_SUITE_P(Reach, VersionReachTest, ::testing::ValuesIn(kReachCases), CaseName());

TEST_F(SoftwareUpdateTest, ANonHttpsServerAddressIsNotAsked)
{
    TUpdateSite site = Site();
    // Only the scheme differs from the usual site; host, port, path, TLS settings and key stay as
    // they are.
    site.BaseUrl = QStringLiteral("http://127.0.0.1:%1").arg(m_server->serverPort()) + kUpdatePath;
    Publish("Version.txt", "1.8.3.3");
    TSoftwareUpdate update(m_msgBox, m_temp.path(), site);

    EXPECT_EQ(update.CheckVersion(nullptr), 2);
    EXPECT_TRUE(m_server->Requests().isEmpty());
}

// ---------------------------------------------------------------------------
// Proxy

class ProxyTest : public SoftwareUpdateTest {
protected:
    // Settings as they look after a proxy was found. User and password are filled in either way,
    // so AuthEnable alone tells whether they are to be used.
    static TProxyAppSettings ProxyAt(const TestProxy &proxy, bool withAccount)
    {
        TProxyAppSettings settings;
        settings.IpAddr = QStringLiteral("127.0.0.1");
        settings.PortNum = proxy.serverPort();
        settings.AuthEnable = withAccount;
        settings.AuthUser = kUser;
        settings.AuthPass = kPassword;
        settings.ProxyRet = ProxyFound;
        return settings;
    }
    static QByteArray BasicOf(const QString &user, const QString &password)
    {
        // The account as a Basic header carries it: user, colon and password in UTF-8, then
        // Base64. The receiver splits at the first colon, which is why the password may contain
        // one and the user name may not.
        return "Basic " + (user + u':' + password).toUtf8().toBase64();
    }

    // Characters a URL would escape: the account must arrive as typed.
    static inline const QString kUser = QStringLiteral("field@lab");
    static inline const QString kPassword = QStringLiteral("p:ss/w%rd;#1");
};

TEST_F(ProxyTest, TheCheckPassesAProxyThatAsksForTheTypedAccount)
{
    TestProxy proxy(BasicOf(kUser, kPassword));
    ASSERT_TRUE(proxy.isListening());
    Publish("Version.txt", "1.8.3.3");
    const auto update = MakeUpdate();
    update->ProxyDataSetting(ProxyAt(proxy, true));
    // Created before the check so that the lines written during it are captured and can be
    // searched for the password below.
    const TraceCapture trace;

    EXPECT_EQ(update->CheckVersion(nullptr), 0);
    // At least two: one CONNECT without an account and one with it. The number is not fixed, as
    // HEAD and GET need separate connections to the server.
    ASSERT_GE(proxy.Authorizations().size(), 2);
    EXPECT_TRUE(proxy.Authorizations().first().isEmpty()) << "the first CONNECT is answered with 407";
    EXPECT_EQ(proxy.Authorizations().last(), BasicOf(kUser, kPassword));
    EXPECT_TRUE(proxy.Targets().contains(QStringLiteral("127.0.0.1:%1").arg(m_server->serverPort())));
    // One HEAD and one GET. The attempts answered with 407 never reach the server.
    EXPECT_EQ(m_server->RequestsFor(kUpdatePath + "Version.txt"), 2);
    EXPECT_EQ(update->Get_Proxyflag(), ProxyFound);
    for (const QString &line : trace.Lines()) {
        EXPECT_FALSE(line.contains(kPassword)) << line.toStdString();
    }
}

TEST_F(ProxyTest, ARefusedAccountIsNotOfferedAgainAndAgain)
{
    // Expects an account other than the typed one, so each offer is answered with 407 again.
    TestProxy proxy(BasicOf(QStringLiteral("someone"), QStringLiteral("else")));
    Publish("Version.txt", "1.8.3.3");
    const auto update = MakeUpdate();
    update->ProxyDataSetting(ProxyAt(proxy, true));

    EXPECT_EQ(update->CheckVersion(nullptr), 2);
    // A client that kept repeating the refused account would exceed this bound or never return.
    EXPECT_LE(proxy.Authorizations().count(BasicOf(kUser, kPassword)), 2);
    EXPECT_TRUE(m_server->Requests().isEmpty());
}

TEST_F(ProxyTest, WithoutAProxyHostTheCheckGoesDirectEvenWithAnAccount)
{
    TestProxy proxy(BasicOf(kUser, kPassword));
    Publish("Version.txt", "1.8.3.3");
    const auto update = MakeUpdate();
    TProxyAppSettings settings = ProxyAt(proxy, true);
    // Port, account and the ProxyFound result stay set, so the empty host is the one thing that
    // makes the check go direct.
    settings.IpAddr.clear();
    update->ProxyDataSetting(settings);

    EXPECT_EQ(update->CheckVersion(nullptr), 0);
    EXPECT_TRUE(proxy.Authorizations().isEmpty());
}

TEST_F(ProxyTest, ProxyDataSettingKeepsTheOwnMethod)
{
    const auto update = MakeUpdate();
    TProxyAppSettings settings;
    // Differs from the settings' other values in what is expected: address, port and result are
    // taken over, while the method must still have its default afterwards. No check is run, so the
    // host name is never looked up.
    settings.Method = ProxyExplicit;
    settings.IpAddr = QStringLiteral("proxy.invalid");
    settings.PortNum = 3128;
    settings.ProxyRet = ProxyUnusable;
    update->ProxyDataSetting(settings);

    EXPECT_EQ(update->AppProxy().Method, TProxyAppSettings{}.Method);
    EXPECT_EQ(update->AppProxy().IpAddr, settings.IpAddr);
    EXPECT_EQ(update->AppProxy().PortNum, 3128);
    EXPECT_EQ(update->Get_Proxyflag(), ProxyUnusable);
}

// ---------------------------------------------------------------------------
// Proxy named by the desktop's settings

// The desktop's answer for every address.
class DesktopProxy final : public TSystemProxy {
public:
    explicit DesktopProxy(QStringList proxies) : m_proxies(std::move(proxies)) {}
    bool IsOnline() const override { return true; }
    // Ignores the address asked for and leaves the second part of the answer empty.
    TSystemProxyAnswer ProxiesFor(const QString &) override { return {m_proxies, {}}; }

private:
    const QStringList m_proxies;
};

struct DesktopProxyCase {
    std::string name;
    QStringList proxies; // SOCKSPORT and HTTPPORT stand for the two listeners' ports
    // Whether the HTTP listener must have seen a CONNECT.
    bool throughHttpProxy;
    // What detection reports and the update object passes on through Get_Proxyflag().
    int proxyFlag;
};

// SOCKS entries are passed over, not tried. A list without an HTTP proxy gives ProxyUnusable and
// the check goes direct; an HTTP entry is used even when it stands behind a SOCKS one.
const DesktopProxyCase kDesktopProxyCases[] = {
    {"SocksOnlyGoesDirect", {"socks5://127.0.0.1:SOCKSPORT"}, false, ProxyUnusable},
    {"SocksThenDirectGoesDirect", {"socks://127.0.0.1:SOCKSPORT", "direct://"}, false, ProxyUnusable},
    {"HttpAfterSocksIsUsed", {"socks5://127.0.0.1:SOCKSPORT", "http://127.0.0.1:HTTPPORT"}, true, ProxyFound},
    {"HttpIsUsed", {"http://127.0.0.1:HTTPPORT", "direct://"}, true, ProxyFound},
};

class DesktopProxyTest : public SoftwareUpdateTest, public ::testing::WithParamInterface<DesktopProxyCase> {};

TEST_P(DesktopProxyTest, OnlyAnHttpProxyCarriesTheCheck)
{
    const DesktopProxyCase &c = GetParam();
    // Stands for a SOCKS proxy: any connection is counted and closed.
    QTcpServer socks;
    ASSERT_TRUE(socks.listen(QHostAddress::LocalHost));
    int socksConnections = 0;
    // One signal can stand for several waiting connections, so the loop empties the queue to keep
    // the count right.
    QObject::connect(&socks, &QTcpServer::newConnection, [&socks, &socksConnections] {
        while (QTcpSocket *connection = socks.nextPendingConnection()) {
            ++socksConnections;
            connection->abort();
            connection->deleteLater();
        }
    });
    TestProxy http{QByteArray()}; // asks for no account
    ASSERT_TRUE(http.isListening());
    QStringList proxies;
    // Taken by value because replace() changes the text in place and the table is const. The ports
    // can be filled in only now that both listeners run.
    for (QString proxy : c.proxies) {
        proxies.append(proxy.replace(QStringLiteral("SOCKSPORT"), QString::number(socks.serverPort()))
                           .replace(QStringLiteral("HTTPPORT"), QString::number(http.serverPort())));
    }
    // The list goes through the real detection, and its result is handed to the update object just
    // as the detector returned it.
    TProxySetting detector(std::make_unique<DesktopProxy>(proxies), m_work.path(),
                           Site().FileUrl("Version.txt").toString());
    const std::shared_ptr<TProxyAppSettings> detected = detector.GetIEProxySetting();
    Publish("Version.txt", "1.8.3.3");
    const auto update = MakeUpdate();
    update->ProxyDataSetting(*detected);

    // Each row expects success, with or without a proxy; the checks below tell which way was
    // taken.
    EXPECT_EQ(update->CheckVersion(nullptr), 0);
    EXPECT_EQ(socksConnections, 0);
    EXPECT_EQ(!http.Targets().isEmpty(), c.throughHttpProxy);
    EXPECT_EQ(update->Get_Proxyflag(), c.proxyFlag);
}

INSTANTIATE_TEST_SUITE_P(Desktop, DesktopProxyTest, ::testing::ValuesIn(kDesktopProxyCases), CaseName());

// ---------------------------------------------------------------------------
// Update

TEST_F(SoftwareUpdateTest, TheUpdateStartsTheSignedUpdaterWithThePathInformation)
{
    PublishGoodUpdate();
    const auto update = MakeUpdate();
    QStringList info1;
    qint64 progressMaximum = -1;
    QString lastInfo2;
    // The form becomes reachable through this signal while StartUpdate() is running, so the
    // handlers have to be connected from inside it. They write to locals of the test, which
    // outlive the call.
    QObject::connect(update.get(), &TSoftwareUpdate::UpdateFormShown, [&](TForm_SoftUpdate *form) {
        QObject::connect(form, &TForm_SoftUpdate::Info1Changed, [&](const QString &text) { info1.append(text); });
        QObject::connect(form, &TForm_SoftUpdate::Info2Changed, [&](const QString &text) { lastInfo2 = text; });
        QObject::connect(form, &TForm_SoftUpdate::ProgressRangeChanged,
                         [&](qint64, qint64 maximum) { progressMaximum = maximum; });
    });

    // Returns once the updater has been started. On a failure the first recorded message is
    // printed as a hint.
    ASSERT_EQ(update->StartUpdate(nullptr), 0)
        << (m_msgBox.Calls.empty() ? "" : m_msgBox.Calls[0].Text.toStdString());

    const std::optional<QStringList> arguments = WaitForMarker();
    ASSERT_TRUE(arguments.has_value()) << "the updater did not run";
    // One line for the working folder and one for the single argument.
    ASSERT_EQ(arguments->size(), 2) << arguments->join(u'|').toStdString();
    const QString folder = arguments->at(0);
    // Both sides are made canonical, because the shell may report its folder with links resolved
    // when the temporary path contains some.
    EXPECT_EQ(QFileInfo(QFileInfo(folder).path()).canonicalFilePath(), QFileInfo(m_temp.path()).canonicalFilePath());
    EXPECT_TRUE(QFileInfo(folder).fileName().startsWith(QLatin1String(kUpdateFolderPrefix)));
    struct stat folderStat {};
    ASSERT_EQ(::stat(QFile::encodeName(folder).constData(), &folderStat), 0);
    // The mask leaves the permission bits alone in the comparison. 0700 means no other user can
    // read or exchange the files before the updater uses them.
    EXPECT_EQ(folderStat.st_mode & 0777, 0700u);
    EXPECT_EQ(arguments->at(1), QDir(folder).filePath("DAVRO_PATH_INFO.txt"));

    QFile pathInfo(arguments->at(1));
    ASSERT_TRUE(pathInfo.open(QIODevice::ReadOnly));
    // Two lines in the local 8-bit encoding, each ended by CR LF: the new program's path, then the
    // running program's folder with a slash at its end.
    EXPECT_EQ(pathInfo.readAll(), QDir(folder).filePath("DAVRO.exe").toLocal8Bit() + "\r\n"
                                      + (QCoreApplication::applicationDirPath() + "/").toLocal8Bit() + "\r\n");
    QFile program(QDir(folder).filePath("DAVRO.exe"));
    ASSERT_TRUE(program.open(QIODevice::ReadOnly));
    EXPECT_EQ(program.readAll(), ProgramBytes());
    // The archive has served its purpose after unpacking and must not stay beside the program.
    EXPECT_FALSE(QFileInfo::exists(QDir(folder).filePath("DAVRO.zip")));
    EXPECT_FALSE(QFileInfo::exists(QDir(folder).filePath("readme.txt"))) << "only the program is extracted";
    EXPECT_TRUE(QFileInfo(QDir(folder).filePath("DAVRO_Updater.exe")).permissions() & QFileDevice::ExeOwner);

    EXPECT_EQ(info1, QStringList({"1/2 Downloading ...", "2/2 Downloading ..."}));
    const qint64 updaterSize = UpdaterScript().size();
    // The range is set anew for each download, so the last value is the updater's size and not the
    // archive's. QString::arg() fills both places of "%1/%1", which for 150 bytes gives "150/150
    // byte".
    EXPECT_EQ(progressMaximum, updaterSize);
    EXPECT_EQ(lastInfo2, QStringLiteral("%1/%1 byte").arg(updaterSize));
    EXPECT_TRUE(m_msgBox.Calls.empty());

    // The next start removes what the updater worked with.
    update->DeleteUpdater();
    // The folder had to survive StartUpdate(), as the running updater needs it; only
    // DeleteUpdater() empties the temporary folder.
    EXPECT_TRUE(Leftovers().isEmpty()) << Leftovers().join(u' ').toStdString();
}

struct FailureCase {
    std::string name;
    std::function<void(SoftwareUpdateTest &, TestHttpsServer &)> arrange;
    // From StartUpdate(): 2 when a file cannot be reached, 4 when a download fails, 6 when a
    // signature, the archive or the start of the updater is refused.
    int expected;
    // Whether a message box with the caption "DownLoad Error" must have appeared.
    bool downloadErrorShown;
};

class UpdateFailureTest : public SoftwareUpdateTest, public ::testing::WithParamInterface<FailureCase> {
public:
    // A well-formed signature over the right content, made with a key that exists just for this
    // call.
    QByteArray SignedByAnother(const QByteArray &content) const { return TestSigner().Sign(content); }
};

// The arrange functions get the base class; the cast holds because UpdateFailureTest is the one
// fixture that runs this table.
UpdateFailureTest &As(SoftwareUpdateTest &t)
{
    return static_cast<UpdateFailureTest &>(t);
}

// The archive is signed correctly, so the signature check passes and the refusal has to come from
// the archive's entries.
void PublishArchive(SoftwareUpdateTest &t, const std::vector<ArchiveEntry> &entries)
{
    As(t).PublishGoodUpdate();
    As(t).PublishSigned("DAVRO.zip", MakeZip(entries));
}

// A message belongs to failed requests and downloads. Result 2 comes without one when the server
// did answer but gave no size or no file name, and result 6 comes without one in each row here.
const FailureCase kFailureCases[] = {
    {"ArchiveMissing",
     [](SoftwareUpdateTest &t, TestHttpsServer &server) {
         As(t).PublishGoodUpdate();
         server.RemoveRoute(kUpdatePath + "DAVRO.zip");
     },
     2, true},
    {"UpdaterSizeNotAnnounced",
     [](SoftwareUpdateTest &t, TestHttpsServer &) {
         As(t).PublishGoodUpdate();
         // Only the updater is spoiled, so the archive has already been downloaded when the
         // failure is noticed and has to be removed as well.
         As(t).Publish("DAVRO_Updater.exe", As(t).UpdaterScript(), Route::NoLength);
     },
     2, false},
    {"ArchiveRedirectedToAFolderAddress",
     [](SoftwareUpdateTest &t, TestHttpsServer &server) {
         As(t).PublishGoodUpdate();
         server.SetRoute(kUpdatePath + "DAVRO.zip", RedirectTo(server.Origin() + "/moved/"));
         server.SetRoute("/moved/", Answer(200, As(t).GoodArchive()));
     },
     2, false},
    {"ArchiveRedirectedToPlainHttp",
     [](SoftwareUpdateTest &t, TestHttpsServer &server) {
         As(t).PublishGoodUpdate();
         server.SetRoute(kUpdatePath + "DAVRO.zip",
                         RedirectTo(QStringLiteral("http://127.0.0.1:%1/DAVRO.zip").arg(server.serverPort())));
     },
     2, true},
    {"UntrustedCertificate",
     [](SoftwareUpdateTest &t, TestHttpsServer &server) {
         As(t).PublishGoodUpdate();
         server.SetIdentity(SoftwareUpdateTest::s_pki->SelfSigned);
     },
     2, true},
    {"TruncatedUpdater",
     [](SoftwareUpdateTest &t, TestHttpsServer &) {
         As(t).PublishGoodUpdate();
         // Half the bytes arrive under the full Content-Length, so the transfer itself ends with
         // an error.
         As(t).Publish("DAVRO_Updater.exe", As(t).UpdaterScript(), Route::Truncate);
     },
     4, true},
    {"UpdaterShorterThanAnnounced",
     [](SoftwareUpdateTest &t, TestHttpsServer &) {
         As(t).PublishGoodUpdate();
         // Here the GET carries no length and looks complete to the HTTP layer. Only the
         // comparison with the size from HEAD shows that half is missing.
         As(t).Publish("DAVRO_Updater.exe", As(t).UpdaterScript(), Route::Short);
     },
     4, true},
    {"EmptyArchive",
     [](SoftwareUpdateTest &t, TestHttpsServer &) {
         As(t).PublishGoodUpdate();
         // The signature over the empty content is valid. The result is therefore 4, a failed
         // download, and not 6.
         As(t).PublishSigned("DAVRO.zip", {});
     },
     4, true},
    {"ArchiveSignedByAnotherKey",
     [](SoftwareUpdateTest &t, TestHttpsServer &) {
         As(t).PublishGoodUpdate();
         // The archive itself is untouched; the signature was just made by the wrong key.
         As(t).Publish("DAVRO.zip.sig", As(t).SignedByAnother(As(t).GoodArchive()));
     },
     6, false},
    {"UpdaterSignatureMissing",
     [](SoftwareUpdateTest &t, TestHttpsServer &server) {
         As(t).PublishGoodUpdate();
         server.RemoveRoute(kUpdatePath + "DAVRO_Updater.exe.sig");
     },
     6, false},
    {"UpdaterSignatureOfOtherContent",
     [](SoftwareUpdateTest &t, TestHttpsServer &) {
         As(t).PublishGoodUpdate();
         // Published without signing, so the server still offers the signature of the original
         // script.
         As(t).Publish("DAVRO_Updater.exe", As(t).UpdaterScript() + "echo tampered\n");
     },
     6, false},
    {"ArchiveWithParentEntry",
     [](SoftwareUpdateTest &t, TestHttpsServer &) {
         // The wanted program is present and in order, yet one entry leading out of the folder
         // makes the whole archive be refused, although that entry would not be unpacked.
         PublishArchive(t, {{"DAVRO.exe", "program"}, {"../escaped.txt", "outside"}});
     },
     6, false},
    {"ArchiveWithAbsoluteEntry",
     [](SoftwareUpdateTest &t, TestHttpsServer &) {
         PublishArchive(t, {{"DAVRO.exe", "program"}, {"/tmp/absolute.txt", "outside"}});
     },
     6, false},
    {"ArchiveWithSymbolicLink",
     [](SoftwareUpdateTest &t, TestHttpsServer &) {
         // The entry has the expected name, but it is a link to a file outside the folder.
         PublishArchive(t, {{"DAVRO.exe", "/etc/passwd", true}});
     },
     6, false},
    {"ArchiveWithoutTheProgram",
     [](SoftwareUpdateTest &t, TestHttpsServer &) { PublishArchive(t, {{"davro.exe", "program"}}); }, 6, false},
    {"UpdaterCannotBeStarted",
     [](SoftwareUpdateTest &t, TestHttpsServer &) {
         As(t).PublishGoodUpdate();
         // The literal is split because "\x7fE" would be read as one hex escape. The length is 1 +
         // 10 = 11 bytes. The file is signed correctly and passes the checks, so the failure comes
         // from the attempt to start it.
         As(t).PublishSigned("DAVRO_Updater.exe", QByteArray("\x7f" "ELF broken", 11));
     },
     6, false},
};

TEST_P(UpdateFailureTest, NothingIsLeftAndTheUpdaterDoesNotRun)
{
    const FailureCase &c = GetParam();
    c.arrange(*this, *m_server);
    const auto update = MakeUpdate();

    EXPECT_EQ(update->StartUpdate(nullptr), c.expected);
    EXPECT_TRUE(Leftovers().isEmpty()) << Leftovers().join(u' ').toStdString();
    // Update folders lie inside the temporary folder, so "../escaped.txt" resolved from one of
    // them would turn up in Leftovers(). This line covers the case where it is resolved from the
    // temporary folder itself.
    EXPECT_FALSE(QFileInfo::exists(QDir(m_temp.path()).filePath("../escaped.txt")));
    EXPECT_FALSE(UpdaterRan());
    const bool shown = !m_msgBox.Calls.empty();
    EXPECT_EQ(shown, c.downloadErrorShown);
    if (shown) {
        EXPECT_EQ(m_msgBox.Calls.front().Caption, QStringLiteral("DownLoad Error"));
        EXPECT_FALSE(m_msgBox.Calls.front().Text.isEmpty());
    }
}

INSTANTIATE_TEST_SUITE_P(Failures, UpdateFailureTest, ::testing::ValuesIn(kFailureCases), CaseName());

TEST_F(SoftwareUpdateTest, AnUnreachableArchiveStartsNoFurtherDownload)
{
    PublishGoodUpdate();
    m_server->RemoveRoute(kUpdatePath + "DAVRO.zip");
    const auto update = MakeUpdate();

    EXPECT_EQ(update->StartUpdate(nullptr), 2);
    // The list is compared as a whole: after the failed HEAD there is no GET, no signature request
    // and nothing for the updater.
    EXPECT_EQ(m_server->Requests(), QStringList({"HEAD " + kUpdatePath + "DAVRO.zip"}));
}

TEST_F(SoftwareUpdateTest, ADownloadIsCutOffOnceMoreThanTheAnnouncedSizeArrives)
{
    PublishGoodUpdate();
    const QByteArray archive = GoodArchive();
    // HEAD announces the archive's true size, then the GET sends copies of it without a length and
    // without an end. The stop has to come from counting bytes against the announced size.
    Publish("DAVRO.zip", archive, Route::Flood);
    const auto update = MakeUpdate();
    // The largest the downloaded file grew while bytes kept coming.
    qint64 largestFile = 0;
    QObject::connect(update.get(), &TSoftwareUpdate::UpdateFormShown, [&](TForm_SoftUpdate *form) {
        QObject::connect(form, &TForm_SoftUpdate::ProgressChanged, form, [&](qint64) {
            // Looked up anew at each progress signal, since the update folder's name is not known
            // to the test.
            QDirIterator it(m_temp.path(), {"DAVRO.zip"}, QDir::Files, QDirIterator::Subdirectories);
            while (it.hasNext()) {
                largestFile = std::max(largestFile, QFileInfo(it.next()).size());
            }
        });
    });

    EXPECT_EQ(update->StartUpdate(nullptr), 4);
    EXPECT_LE(largestFile, archive.size());
    // A client that read until the server gave up would bring the counter to the full 64 MiB.
    // Staying under 32 MiB leaves room for data already on its way when the connection was closed.
    EXPECT_LT(m_server->FloodSent(), kFloodBytes / 2) << "the client hung up early";
    EXPECT_TRUE(Leftovers().isEmpty()) << Leftovers().join(u' ').toStdString();
    EXPECT_EQ(m_server->RequestsFor(kUpdatePath + "DAVRO_Updater.exe"), 0);
    ASSERT_EQ(m_msgBox.Calls.size(), 1u);
    EXPECT_EQ(m_msgBox.Calls.front().Caption, QStringLiteral("DownLoad Error"));
}

TEST_F(SoftwareUpdateTest, AnAnnouncedSizeAboveTheCeilingIsNotFetched)
{
    PublishGoodUpdate();
    Route huge = Answer(200, GoodArchive());
    // One byte above the limit, while the body behind it is the ordinary archive. The refusal can
    // thus rest on nothing but the announced size.
    huge.HeadLength = kMaxProgramFileSize + 1;
    m_server->SetRoute(kUpdatePath + "DAVRO.zip", huge);
    const auto update = MakeUpdate();

    EXPECT_EQ(update->StartUpdate(nullptr), 4);
    // No GET follows; the size is judged before any content is asked for.
    EXPECT_EQ(m_server->Requests(), QStringList({"HEAD " + kUpdatePath + "DAVRO.zip"}));
    EXPECT_TRUE(Leftovers().isEmpty()) << Leftovers().join(u' ').toStdString();
    ASSERT_EQ(m_msgBox.Calls.size(), 1u);
    EXPECT_TRUE(m_msgBox.Calls.front().Text.contains(QString::number(kMaxProgramFileSize + 1)))
        << m_msgBox.Calls.front().Text.toStdString();
}

TEST_F(SoftwareUpdateTest, CancellingDuringTheSecondDownloadLeavesNothing)
{
    PublishGoodUpdate();
    // 128 KiB arrive at once and then about 20 bytes a second, so the download is certain to be
    // still running when the cancel comes.
    Publish("DAVRO_Updater.exe", QByteArray(256 * 1024, 'u'), Route::Stall);
    // Leftovers of an earlier update go as well.
    ASSERT_TRUE(QDir(m_temp.path()).mkpath(QStringLiteral("DAVRO_update-earlier")));
    const auto update = MakeUpdate();
    bool cancelled = false;
    QObject::connect(update.get(), &TSoftwareUpdate::UpdateFormShown, [&](TForm_SoftUpdate *form) {
        QObject::connect(form, &TForm_SoftUpdate::ProgressChanged, form, [&, form](qint64 position) {
            // The text "2/2" makes sure the archive is already complete, and a position above 0
            // that the second transfer has begun. The flag keeps later progress signals from
            // clicking again.
            if (!cancelled && position > 0 && form->InfoText1().startsWith(QLatin1String("2/2"))) {
                cancelled = true;
                // Called from within the progress signal, so cancelling has to work while the
                // download code is still on the call stack.
                form->Button_CancelClick();
            }
        });
    });

    EXPECT_EQ(update->StartUpdate(nullptr), 3);
    EXPECT_TRUE(cancelled);
    // Covers the finished archive, the partial updater and the earlier folder alike.
    EXPECT_TRUE(Leftovers().isEmpty()) << Leftovers().join(u' ').toStdString();
    EXPECT_FALSE(UpdaterRan());
    EXPECT_TRUE(m_msgBox.Calls.empty()) << "a cancel is no error";
}

TEST_F(SoftwareUpdateTest, ClosingTheFormDuringADownloadCancels)
{
    PublishGoodUpdate();
    Publish("DAVRO.zip", QByteArray(256 * 1024, 'z'), Route::Stall);
    const auto update = MakeUpdate();
    // Stays empty if the form was never asked, so the comparison below fails both for a refusal
    // and for a query that never took place.
    std::optional<bool> mayClose;
    QObject::connect(update.get(), &TSoftwareUpdate::UpdateFormShown, [&](TForm_SoftUpdate *form) {
        QObject::connect(form, &TForm_SoftUpdate::ProgressChanged, form, [&, form](qint64 position) {
            if (!mayClose && position > 0) {
                // Asking whether the form may close is what cancels the download; the answer must
                // be yes.
                mayClose = form->FormCloseQuery();
            }
        });
    });

    EXPECT_EQ(update->StartUpdate(nullptr), 3);
    EXPECT_EQ(mayClose, std::optional<bool>(true));
    EXPECT_TRUE(Leftovers().isEmpty()) << Leftovers().join(u' ').toStdString();
}

// ---------------------------------------------------------------------------
// Leftovers and the building blocks

TEST_F(SoftwareUpdateTest, DeleteUpdaterRemovesOnlyOwnUpdateFolders)
{
    const QDir temp(m_temp.path());
    ASSERT_TRUE(temp.mkpath("DAVRO_update-abc123/inner"));
    // The temporary QFile creates an empty file and closes it at the end of the statement.
    QFile(temp.filePath("DAVRO_update-abc123/inner/DAVRO.exe")).open(QIODevice::WriteOnly);
    ASSERT_TRUE(QDir(m_work.path()).mkpath("elsewhere"));
    const QString precious = QDir(m_work.path()).filePath("elsewhere/keep.txt");
    QFile(precious).open(QIODevice::WriteOnly);
    // The link's own name has the prefix of an update folder, so it is a candidate for removal,
    // but its target lies outside the temporary folder. Following it would delete keep.txt.
    ASSERT_TRUE(QFile::link(QDir(m_work.path()).filePath("elsewhere"), temp.filePath("DAVRO_update-link")));
    ASSERT_TRUE(temp.mkpath("unrelated"));

    MakeUpdate()->DeleteUpdater();

    EXPECT_FALSE(temp.exists("DAVRO_update-abc123"));
    EXPECT_TRUE(QFileInfo::exists(precious)) << "a link is not followed";
    EXPECT_TRUE(temp.exists("unrelated"));
}

TEST(UpdateSignatureTest, OnlyTheSignersKeyVerifiesTheUntouchedContent)
{
    const TestSigner signer;
    const TestSigner other;
    const QByteArray content = "program bytes";
    // Each check below changes one thing against this valid combination: the key, the content, the
    // signature's length of 64 bytes, or the form of the key.
    const QByteArray signature = signer.Sign(content);

    EXPECT_TRUE(VerifySignature(signer.PublicKeyPem(), content, signature));
    EXPECT_FALSE(VerifySignature(other.PublicKeyPem(), content, signature));
    EXPECT_FALSE(VerifySignature(signer.PublicKeyPem(), content + "!", signature));
    EXPECT_FALSE(VerifySignature(signer.PublicKeyPem(), content, signature.left(63)));
    // A key that cannot be parsed has to count as a failed check, not as an absent one.
    EXPECT_FALSE(VerifySignature("not a key", content, signature));
}

TEST(UpdateSignatureTest, TheProjectKeyIsBuiltIn)
{
    const QByteArray key = TUpdateSite::DefaultSigningPublicKey();
    EXPECT_TRUE(key.startsWith("-----BEGIN PUBLIC KEY-----"));
    EXPECT_FALSE(VerifySignature(key, "anything", QByteArray(64, '\0')));
    EXPECT_EQ(TUpdateSite::DefaultTls().protocol(), QSsl::TlsV1_2OrLater);
    // Checked on the settings that Site() builds on, so an accidental switch to no verification
    // would show here.
    EXPECT_EQ(TUpdateSite::DefaultTls().peerVerifyMode(), QSslSocket::VerifyPeer);
}

struct EntryNameCase {
    std::string name;
    QString entry;
    bool unsafe;
};

// Two dots matter only as a whole path part, so "DAVRO..exe" is accepted and "bin/../../DAVRO.exe"
// is not. Backslashes count as separators although this system does not use them, and
// "C:DAVRO.exe" is refused even without a slash, because of its drive letter.
const EntryNameCase kEntryNameCases[] = {
    {"Plain", "DAVRO.exe", false},
    {"InFolder", "bin/DAVRO.exe", false},
    {"DotsInName", "DAVRO..exe", false},
    {"Parent", "../DAVRO.exe", true},
    {"InnerParent", "bin/../../DAVRO.exe", true},
    {"BackslashParent", "bin\\..\\..\\DAVRO.exe", true},
    {"Absolute", "/usr/bin/DAVRO.exe", true},
    {"BackslashAbsolute", "\\DAVRO.exe", true},
    {"DriveLetter", "C:DAVRO.exe", true},
};

class EntryNameTest : public ::testing::TestWithParam<EntryNameCase> {};

TEST_P(EntryNameTest, AbsoluteAndParentNamesAreUnsafe)
{
    EXPECT_EQ(IsUnsafeEntryName(GetParam().entry), GetParam().unsafe);
}

INSTANTIATE_TEST_SUITE_P(Names, EntryNameTest, ::testing::ValuesIn(kEntryNameCases), CaseName());

TEST(UpdateArchiveTest, AnExistingTargetIsNotReplaced)
{
    QTemporaryDir folder;
    const QString archive = folder.filePath("a.zip");
    QFile file(archive);
    ASSERT_TRUE(file.open(QIODevice::WriteOnly));
    file.write(MakeZip({{"DAVRO.exe", "new"}}));
    // Closed before the extraction so that the buffered bytes are on disk when the archive is
    // opened by its path.
    file.close();
    const QString target = folder.filePath("DAVRO.exe");
    QFile existing(target);
    ASSERT_TRUE(existing.open(QIODevice::WriteOnly));
    existing.write("old");
    existing.close();

    // Nothing is wrong with the archive; the existing file alone causes the failure, and its
    // content has to survive.
    EXPECT_EQ(ExtractArchiveEntry(archive, "DAVRO.exe", target, kMaxProgramFileSize), TArchiveResult::WriteFailed);
    ASSERT_TRUE(existing.open(QIODevice::ReadOnly));
    EXPECT_EQ(existing.readAll(), "old");
}

TEST(UpdateArchiveTest, AnEntryAboveTheLimitIsNotExtracted)
{
    QTemporaryDir folder;
    const QByteArray program(4096, 'p');
    const QString archive = folder.filePath("a.zip");
    QFile file(archive);
    ASSERT_TRUE(file.open(QIODevice::WriteOnly));
    file.write(MakeZip({{"DAVRO.exe", program}}));
    file.close();
    const QString target = folder.filePath("DAVRO.exe");

    // The limit is inclusive: 4096 bytes are refused at 4095 and accepted at 4096.
    EXPECT_EQ(ExtractArchiveEntry(archive, "DAVRO.exe", target, program.size() - 1), TArchiveResult::TooLarge);
    // Also a precondition of the next step, as an existing target would make the second extraction
    // fail with WriteFailed.
    EXPECT_FALSE(QFileInfo::exists(target));
    ASSERT_EQ(ExtractArchiveEntry(archive, "DAVRO.exe", target, program.size()), TArchiveResult::Extracted);
    QFile extracted(target);
    ASSERT_TRUE(extracted.open(QIODevice::ReadOnly));
    EXPECT_EQ(extracted.readAll(), program);
}

TEST(UpdateArchiveTest, ADamagedEntryLeavesNoFile)
{
    QTemporaryDir folder;
    QByteArray bytes = MakeZip({{"DAVRO.exe", QByteArray(4096, 'p')}});
    // MakeZip() stores content uncompressed, so the run of 'p' can be found as it is. It marks the
    // start of the entry's data.
    const qsizetype data = bytes.indexOf(QByteArray(64, 'p'));
    ASSERT_GE(data, 0) << "stored uncompressed? then the damage goes elsewhere";
    // Changes the eleventh content byte and keeps the length, so only the checksum kept in the
    // archive can reveal the damage.
    bytes[data + 10] = 'q';
    const QString archive = folder.filePath("a.zip");
    QFile file(archive);
    ASSERT_TRUE(file.open(QIODevice::WriteOnly));
    file.write(bytes);
    file.close();

    // The kind of failure is left open; what counts is that the damaged entry is not reported as
    // extracted.
    EXPECT_NE(ExtractArchiveEntry(archive, "DAVRO.exe", folder.filePath("DAVRO.exe"), kMaxProgramFileSize),
              TArchiveResult::Extracted);
    // The damage may show only after content has been written, so a partly written target has to
    // be removed again.
    EXPECT_FALSE(QFileInfo::exists(folder.filePath("DAVRO.exe")));
}

} // namespace
} // namespace davro
