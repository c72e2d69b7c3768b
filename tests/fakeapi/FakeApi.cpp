/*
 * Runs a local HTTP server that parses each request, chooses a scripted or routed reply, and
 * writes raw HTTP/1.1 back to the socket. handleRequest() drives the flow: it builds a
 * FakeRequest, gets a reply from answer(), may pass it through a mutator, logs the request, then
 * holds the reply or sends it through answerNow() and send(). Pages are answered before check()
 * runs, so they need no signature; scripts and routes come after it while checking is on. User
 * records supply the access tokens that check() signs with, so a user must exist before its openid
 * can be accepted.
 */
#include "FakeApi.h"

#include <memory>

#include <QCryptographicHash>
#include <QHostAddress>
#include <QHttpServerRequest>
#include <QJsonDocument>
#include <QPointer>
#include <QTcpSocket>
#include <QTimer>
#include <QUrlQuery>

namespace {
// Computed here on its own, so that the server does not trust the app's signer.
QString md5Upper(const QString &text) {
    // Gives 32 upper-case hex digits of the UTF-8 bytes. check() compares signatures exactly, so a
    // lower-case digest from a client is refused.
    return QString::fromLatin1(
        QCryptographicHash::hash(text.toUtf8(), QCryptographicHash::Md5).toHex().toUpper());
}

// An absent field is signed as the literal text "(null)", while a field that is present but empty
// contributes nothing.
QString orNull(const FakeRequest &r, const QString &name) {
    return r.has(name) ? r.field(name) : QStringLiteral("(null)");
}

QString methodName(QHttpServerRequest::Method m) {
    switch (m) {
    case QHttpServerRequest::Method::Get:
        return "GET";
    case QHttpServerRequest::Method::Post:
        return "POST";
    case QHttpServerRequest::Method::Put:
        return "PUT";
    case QHttpServerRequest::Method::Delete:
        return "DELETE";
    case QHttpServerRequest::Method::Head:
        return "HEAD";
    default:
        return "OTHER";
    }
}

// Other statuses fall back by range: 302 reads "OK" and 414 reads "Error".
QByteArray reason(int status) {
    switch (status) {
    case 200:
        return "OK";
    case 404:
        return "Not Found";
    case 500:
        return "Internal Server Error";
    default:
        return status < 400 ? "OK" : "Error";
    }
}

// A parameter of a header such as: form-data; name="file"; filename="a.jpg"
QString headerParam(const QByteArray &header, const QByteArray &name) {
    for (QByteArray piece : header.split(';')) {
        piece = piece.trimmed();
        // Matching at the start of the trimmed piece keeps "name" from picking up "filename=".
        if (piece.startsWith(name + '=')) {
            // The size test that follows protects a value of one lone quote, which both starts and
            // ends with a quote.
            QByteArray v = piece.mid(name.size() + 1);
            if (v.startsWith('"') && v.endsWith('"') && v.size() >= 2)
                v = v.mid(1, v.size() - 2);
            return QString::fromUtf8(v);
        }
    }
    return {};
}

// Splits r.body on the boundary and sorts the parts into r.files and r.fields. Without a boundary
// parameter the request is left as it is.
void parseMultipart(FakeRequest &r) {
    const QByteArray type = r.header("content-type");
    const QString boundary = headerParam(type, "boundary");
    if (boundary.isEmpty())
        return;
    const QByteArray delim = "--" + boundary.toUtf8();
    const QList<QByteArray> chunks = [&] {
        QList<QByteArray> out;
        qsizetype pos = r.body.indexOf(delim);
        while (pos >= 0) {
            // Each chunk runs from the end of one delimiter to the start of the next. With
            // boundary X, "--X" opens a part and "--X--" ends the loop. A last part with no
            // delimiter after it is dropped.
            const qsizetype start = pos + delim.size();
            if (r.body.mid(start, 2) == "--")
                break;
            const qsizetype next = r.body.indexOf(delim, start);
            if (next < 0)
                break;
            out << r.body.mid(start, next - start);
            pos = next;
        }
        return out;
    }();
    for (QByteArray chunk : chunks) {
        if (chunk.startsWith("\r\n"))
            chunk = chunk.mid(2);
        // This CRLF belongs to the delimiter that follows, not to the data; left in place it would
        // add two bytes to every file and field.
        if (chunk.endsWith("\r\n"))
            chunk.chop(2);
        // The first blank line separates headers from data, so later blank lines stay in the data.
        // A chunk without one is skipped.
        const qsizetype split = chunk.indexOf("\r\n\r\n");
        if (split < 0)
            continue;
        QByteArray disposition, contentType;
        // Splitting on '\n' leaves a '\r' at the end of each line, which trimmed() removes from
        // the value.
        for (const QByteArray &line : chunk.left(split).split('\n')) {
            const qsizetype colon = line.indexOf(':');
            if (colon < 0)
                continue;
            const QByteArray name = line.left(colon).trimmed().toLower();
            const QByteArray value = line.mid(colon + 1).trimmed();
            if (name == "content-disposition")
                disposition = value;
            else if (name == "content-type")
                contentType = value;
        }
        const QByteArray data = chunk.mid(split + 4);
        const QString name = headerParam(disposition, "name");
        // The presence of filename= decides the kind, so a part with an empty file name still
        // counts as a file.
        if (disposition.contains("filename=")) {
            r.files << FakeFilePart{name, headerParam(disposition, "filename"),
                                    QString::fromUtf8(contentType), data};
        } else {
            r.fields.insert(name, QString::fromUtf8(data));
        }
    }
}
} // namespace

FakeApi::FakeApi(QObject *parent) : QAbstractHttpServer(parent) {
    installAllRoutes(*this);
}

// Binds to loopback only. Port 0 lets the system pick a free port, and the return value is the
// port in use, or 0 if listening failed.
quint16 FakeApi::listen(quint16 port) {
    m_port = QAbstractHttpServer::listen(QHostAddress::LocalHost, port);
    return m_port;
}

void FakeApi::route(const QString &path, SignForm form, FakeHandler handler) {
    m_forms.insert(path, form);
    m_routes.insert(path, std::move(handler));
}

// A form registered through route() wins; other paths get the one signFormForPath() derives.
SignForm FakeApi::signForm(const QString &path) const {
    return m_forms.value(path, signFormForPath(path));
}

// Drops scripted replies, script handlers and queued one-time replies. Routes, pages, mutators and
// held replies stay.
void FakeApi::clearScripts() {
    m_scripts.clear();
    m_scriptHandlers.clear();
    m_once.clear();
}

// The returned reference is to the stored record, so edits through it are seen by later lookups,
// unlike edits to the argument.
FakeUser &FakeApi::addUser(const FakeUser &user) {
    m_users.push_back(user);
    return m_users.back();
}

FakeUser *FakeApi::userByOpenid(const QString &openid) {
    for (FakeUser &u : m_users)
        if (u.openid == openid)
            return &u;
    return nullptr;
}

FakeUser *FakeApi::userByMobile(const QString &mobile) {
    for (FakeUser &u : m_users)
        if (u.mobile == mobile)
            return &u;
    return nullptr;
}

// Every identifier comes from one counter, so the same creation order gives the same data. With n
// = 7 the openid is "oid0007", the siteid "5007" and the memberid "9007".
FakeUser &FakeApi::makeUser(const QString &mobile, const QString &password) {
    const int n = m_nextUser++;
    FakeUser u;
    u.openid = QStringLiteral("oid%1").arg(n, 4, 10, QLatin1Char('0'));
    // Depends only on n and the mobile number, so it is repeatable: the first 24 of the 32 hex
    // digits, in lower case.
    u.accesstoken = md5Upper(QStringLiteral("token-%1-%2").arg(n).arg(mobile)).left(24).toLower();
    u.mobile = mobile;
    u.password = password;
    u.site = QJsonObject{{"siteid", QStringLiteral("%1").arg(5000 + n)},
                         {"sitedomain", QStringLiteral("http://%1/shop/%2").arg(host()).arg(5000 + n)},
                         {"shopname", QStringLiteral("小店%1").arg(n)},
                         {"slogan", "好货天天有"},
                         {"bgurl", ""}};
    u.account = QJsonObject{{"memberid", QStringLiteral("%1").arg(9000 + n)},
                            {"mobile", mobile},
                            {"email", ""},
                            {"avatar", ""},
                            {"cardid", ""},
                            {"realname", ""},
                            {"weixin", ""}};
    return addUser(u);
}

// expiresin is a fixed number in the reply; check() applies no expiry to the token.
QJsonObject FakeApi::userReply(const FakeUser &user, const QString &msg) const {
    return QJsonObject{
        {"success", 1},
        {"msg", msg},
        {"openinfo",
         QJsonObject{{"openid", user.openid}, {"accesstoken", user.accesstoken}, {"expiresin", 7200}}},
        {"site", user.site},
        {"account", user.account},
        {"state", user.state}};
}

QList<FakeRequest> FakeApi::requestsTo(const QString &path) const {
    QList<FakeRequest> out;
    for (const FakeRequest &r : m_log)
        if (r.path == path)
            out << r;
    return out;
}

// Searches from the newest entry back. An empty path matches any request, and no match gives a
// default-constructed request.
FakeRequest FakeApi::lastRequest(const QString &path) const {
    for (auto it = m_log.crbegin(); it != m_log.crend(); ++it)
        if (path.isEmpty() || it->path == path)
            return *it;
    return {};
}

// The lookup by mobile number keeps a second call from adding the sample user twice.
void FakeApi::loadSampleData() {
    m_sample = true;
    if (!userByMobile("13800000000")) {
        FakeUser &user = makeUser("13800000000", "123456");
        user.account.insert("avatar", QStringLiteral("http://%1/pic/sample-avatar.png").arg(host()));
        user.site.insert("bgurl", QStringLiteral("http://%1/bg/cover3.png").arg(host()));
    }
}

bool FakeApi::handleRequest(const QHttpServerRequest &request, QTcpSocket *socket) {
    FakeRequest r;
    r.method = methodName(request.method());
    r.path = request.url().path();
    r.body = request.body();
    for (const auto &h : request.headers())
        r.headers.insert(h.first.toLower(), h.second);
    // Query items go into r.query, in order, and also into r.fields, where signature checks and
    // handlers look values up alongside the body's fields.
    for (const auto &item : request.query().queryItems(QUrl::FullyDecoded)) {
        r.query << item;
        r.fields.insert(item.first, item.second);
    }
    if (r.method == "POST") {
        const QByteArray type = r.header("content-type");
        if (type.startsWith("multipart/"))
            parseMultipart(r);
        else if (type.startsWith("application/x-www-form-urlencoded"))
            for (const auto &item : QUrlQuery(QString::fromUtf8(r.body)).queryItems(QUrl::FullyDecoded))
                r.fields.insert(item.first, item.second);
    }
    // Rebuilds the request line to measure it: "GET /a?x=1 HTTP/1.1" is 19 bytes, so a limit of 19
    // lets it through and 18 gives a 414. A limit of 0 or less turns the test off. An over-long
    // request skips answer(), so it uses up no queued reply.
    const QByteArray requestLine = r.method.toLatin1() + ' ' +
                                   request.url().toEncoded(QUrl::RemoveScheme | QUrl::RemoveAuthority) +
                                   " HTTP/1.1";
    const bool tooLong = m_requestLineLimit > 0 && requestLine.size() > m_requestLineLimit;
    FakeReply reply =
        tooLong ? FakeReply::status(414, "<html><center><h1>414 Request-URI Too Large</h1></center></html>")
                : answer(r);
    if (!tooLong && !m_mutators.isEmpty() && !isPage(r.path))
        reply = mutated(r, reply);
    // Logged after answer(), because check() fills in r.openid on the way and the log should carry
    // it.
    m_log << r;
    emit requestReceived(r);

    // The reply is already decided at this point; holding delays only the sending, so script
    // changes made meanwhile do not affect it.
    if (reply.hold || m_holding.contains(r.path)) {
        m_held[r.path].append(Held{socket, r, reply});
        return true;
    }
    answerNow(socket, r, reply);
    return true;
}

void FakeApi::answerNow(QTcpSocket *socket, const FakeRequest &request, const FakeReply &reply) {
    // The socket may be deleted during the delay. The QPointer then turns null and send() does
    // nothing, though replyWritten is still emitted.
    QPointer<QTcpSocket> target(socket);
    if (reply.delayMs > 0) {
        QTimer::singleShot(reply.delayMs, this, [this, target, request, reply] {
            send(target, reply);
            emit replyWritten(request);
        });
    } else {
        send(socket, reply);
        emit replyWritten(request);
    }
}

// A negative count ends holding for the path and sends everything waiting. Otherwise the oldest
// count replies go out and holding continues: with three waiting and count 2, one stays.
void FakeApi::release(const QString &path, int count) {
    if (count < 0)
        m_holding.remove(path);
    QList<Held> waiting = m_held.take(path);
    const qsizetype n = count < 0 ? waiting.size() : qMin<qsizetype>(count, waiting.size());
    // The remainder is stored before anything is sent, so a slot on replyWritten that calls
    // release() again finds the right list.
    if (n < waiting.size())
        m_held.insert(path, waiting.mid(n));
    for (qsizetype i = 0; i < n; ++i)
        answerNow(waiting[i].socket, waiting[i].request, waiting[i].reply);
}

bool FakeApi::isPage(const QString &path) const {
    if (m_pages.contains(path) || m_pictures.contains(path))
        return true;
    for (auto it = m_pagePrefixes.constBegin(); it != m_pagePrefixes.constEnd(); ++it)
        if (path.startsWith(it.key()))
            return true;
    return false;
}

// A mutator for the exact path is preferred over the one stored under the null QString, which
// serves all other paths. Calls are counted per request path even when that shared mutator is
// used, and only when a mutator applies.
FakeReply FakeApi::mutated(const FakeRequest &request, const FakeReply &reply) {
    auto it = m_mutators.constFind(request.path);
    if (it == m_mutators.constEnd())
        it = m_mutators.constFind(QString());
    if (it == m_mutators.constEnd())
        return reply;
    const int call = ++m_mutatedCalls[request.path];
    QString what;
    FakeReply out = it->rewrite(reply, request.path, call, &what);
    m_mutations << QStringLiteral("%1 #%2: %3").arg(request.path).arg(call).arg(what);
    return out;
}

// Qt calls this when handleRequest() returns false. It writes a plain 404 without logging.
void FakeApi::missingHandler(const QHttpServerRequest &, QTcpSocket *socket) {
    send(socket, FakeReply::status(404));
}

// The first source that matches wins: page, page prefix, signature refusal, one-time reply, script
// handler, fixed script, route, then 404.
FakeReply FakeApi::answer(FakeRequest &request) {
    // A picture is produced on its first request, handed to page() and removed here, so its
    // generator runs once.
    if (auto picture = m_pictures.find(request.path); picture != m_pictures.end()) {
        page(request.path, FakeReply::raw((*picture)(), 200, "image/png"));
        m_pictures.erase(picture);
    }
    if (auto page = m_pages.constFind(request.path); page != m_pages.constEnd())
        return *page;
    for (auto it = m_pagePrefixes.constBegin(); it != m_pagePrefixes.constEnd(); ++it)
        if (request.path.startsWith(it.key()))
            return it.value()(request);
    if (m_checking) {
        if (auto refusal = check(request))
            return *refusal;
    }
    // Taken only after check() passes, so a refused request leaves the queue untouched. An emptied
    // queue falls through to the sources below.
    auto once = m_once.find(request.path);
    if (once != m_once.end() && !once->isEmpty())
        return once->takeFirst();
    if (auto it = m_scriptHandlers.constFind(request.path); it != m_scriptHandlers.constEnd())
        return it.value()(request);
    if (auto it = m_scripts.constFind(request.path); it != m_scripts.constEnd())
        return it.value();
    if (auto it = m_routes.constFind(request.path); it != m_routes.constEnd())
        return it.value()(request);
    return FakeReply::status(404, "no such path");
}

// Returns a refusal, or nullopt when the request may proceed. The client header, version and
// numeric timestamp are required even where the form is None. The timestamp's age is not examined.
std::optional<FakeReply> FakeApi::check(FakeRequest &r) {
    if (r.header("x-client-identifier") != "IOS")
        return FakeReply::refuse(1001, "客户端标识错误：需要 x-client-identifier: IOS");
    if (r.field("version") != "v1")
        return FakeReply::refuse(1002, "版本参数错误：需要 version=v1");
    bool numeric = false;
    r.field("timestamp").toLongLong(&numeric);
    if (!numeric)
        return FakeReply::refuse(1003, "缺少时间戳 timestamp");
    const QString ts = r.field("timestamp");
    const QString v = r.field("version");
    const QString k = QString::fromLatin1(FAKEAPI_SIGNING_KEY);
    QString expected;
    switch (signForm(r.path)) {
    case SignForm::None:
        return std::nullopt;
    case SignForm::Login:
        // With timestamp 100 and userid 42 the text hashed is the key,
        // "timestamp100userid42versionv1", then the key again. Names and order must match exactly.
        expected = md5Upper(k + "timestamp" + ts + "userid" + orNull(r, "userid") + "version" + v + k);
        break;
    case SignForm::OutsideLogin:
        expected = md5Upper(k + "timestamp" + ts + "version" + v + k);
        break;
    case SignForm::Mobile:
        expected = md5Upper(k + "mobile" + orNull(r, "mobile") + "timestamp" + ts + "version" + v + k);
        break;
    // Here the user's access token takes the place of the shared key at both ends. Without an
    // openid, "(null)" stands in for the token; an unknown openid is refused before any signature
    // is compared.
    case SignForm::Token: {
        QString token = QStringLiteral("(null)");
        if (r.has("openid")) {
            const FakeUser *user = userByOpenid(r.field("openid"));
            if (!user)
                return FakeReply::refuse(1, "登录已失效，请重新登录");
            token = user->accesstoken;
        }
        expected =
            md5Upper(token + "openid" + orNull(r, "openid") + "timestamp" + ts + "version" + v + token);
        // r.openid is set only once the signature matches, so handlers can tell a verified user
        // from a merely claimed one.
        if (r.field("sign") == expected && r.has("openid"))
            r.openid = r.field("openid");
        break;
    }
    }
    if (!r.has("sign"))
        return FakeReply::refuse(1004, "缺少签名 sign");
    if (r.field("sign") != expected)
        return FakeReply::refuse(1004, "签名错误");
    return std::nullopt;
}

void FakeApi::send(QTcpSocket *socket, const FakeReply &reply) {
    if (!socket)
        return;
    // Closes the connection without writing any part of the reply.
    if (reply.kind == FakeReply::Kind::Drop) {
        socket->abort();
        return;
    }
    QByteArray out =
        "HTTP/1.1 " + QByteArray::number(reply.httpStatus) + ' ' + reason(reply.httpStatus) + "\r\n";
    out += "Content-Type: " + reply.contentType + "\r\n";
    // Gives the full body size even when the body is trickled, so the client knows to keep waiting
    // for the rest.
    out += "Content-Length: " + QByteArray::number(reply.body.size()) + "\r\n";
    if (!reply.location.isEmpty())
        out += "Location: " + reply.location + "\r\n";
    out += "Connection: keep-alive\r\n\r\n";
    if (reply.trickleMs <= 0 || reply.body.isEmpty()) {
        socket->write(out + reply.body);
        return;
    }
    // A slow server: the body goes out a byte at a time while the connection lasts.
    socket->write(out);
    // Parented to the socket, so the timer is destroyed with it and cannot write to a deleted
    // socket.
    auto *drip = new QTimer(socket);
    auto sent = std::make_shared<qsizetype>(0);
    const QByteArray body = reply.body;
    // With body "abc" and trickleMs 50, bytes go out at about 50, 100 and 150 ms, and the fourth
    // tick disposes of the timer. A lost connection ends it the same way.
    connect(drip, &QTimer::timeout, socket, [socket, drip, sent, body] {
        if (socket->state() != QAbstractSocket::ConnectedState || *sent >= body.size()) {
            drip->deleteLater();
            return;
        }
        socket->write(body.mid((*sent)++, 1));
    });
    drip->start(reply.trickleMs);
}
