#include "framework/Action.h"

#include <QCoreApplication>
#include <QCryptographicHash>
#include <QFuture>
#include <QJsonDocument>
#include <QLoggingCategory>
#include <QNetworkAccessManager>
#include <QNetworkReply>
#include <QNetworkRequest>
#include <QThreadPool>
#include <QThreadStorage>
#include <QUrl>
#include <memory>

#include "framework/AppSettings.h"
#include "framework/BaseViewController.h"
#include "framework/ModelMapper.h"
#include "framework/ReplyBody.h"
#include "framework/Request.h"
#include "framework/Response.h"
#include "framework/SessionChanges.h"
#include "framework/SharedTransfer.h"
#include "framework/UploadFile.h"
#include "framework/UserInfo.h"
#include "platform/net/FormDataBody.h"
#include "platform/net/NetworkAccess.h"

// Refusals by the server are the callers to show; only transport failures reach the log by default.
Q_LOGGING_CATEGORY(lcRequest, "shopfront.request", QtWarningMsg)

namespace {
// The text to show for a transport failure, like the phone's own; it never holds the URL. What
// a front answers for the server says what the person can do: a refused upload's size (413) means
// the picture, a request line too long (414) a typed text, a busy server (429, 503) waiting a
// moment, a gateway that cannot reach it (502, 504) that it cannot be reached now.
QString describe(QNetworkReply::NetworkError code, int status, bool upload) {
    if (status == 413 && upload)
        return QStringLiteral("图片太大，请换一张较小的图片。");
    if (status == 414)
        return QStringLiteral("填写的内容太长，请删减后再试。");
    if (status == 429 || status == 503)
        return QStringLiteral("服务器繁忙，请稍后再试。");
    if (status == 502 || status == 504)
        return QStringLiteral("暂时无法连接到服务器，请稍后再试。");
    if (status >= 400)
        return QStringLiteral("请求失败（HTTP %1）。").arg(status);
    switch (code) {
    case QNetworkReply::OperationCanceledError:
    case QNetworkReply::TimeoutError:
        return QStringLiteral("请求超时。");
    case QNetworkReply::ConnectionRefusedError:
        return QStringLiteral("未能连接到服务器。");
    case QNetworkReply::RemoteHostClosedError:
    // A change whose connection dropped, which the engine would not send again (sendOnce).
    case QNetworkReply::ContentReSendError:
        return QStringLiteral("网络连接已中断。");
    case QNetworkReply::HostNotFoundError:
        return QStringLiteral("未能找到使用指定主机名的服务器。");
    case QNetworkReply::NoError:
    case QNetworkReply::InsecureRedirectError:
        return Request::invalidReplyText();
    default:
        return QStringLiteral("网络连接出错。");
    }
}

QByteArray encodeQuery(const QVariantMap &params) {
    QByteArray query;
    for (auto it = params.constBegin(); it != params.constEnd(); ++it) {
        if (!query.isEmpty())
            query += '&';
        query += QUrl::toPercentEncoding(it.key()) + '=' +
                 QUrl::toPercentEncoding(ModelMapper::paramText(it.value()));
    }
    return query;
}

// What makes two calls the same call: the timestamp and the signature over it differ from second
// to second, the token they sign with and the sign-in it was handed in are the session's; an
// upload's files are part of it.
QString callKey(const QNetworkAccessManager *engine, const QUrl &url, QVariantMap params,
                const QMap<QString, UploadFile *> &files) {
    params.remove(QStringLiteral("timestamp"));
    params.remove(QStringLiteral("sign"));
    QCryptographicHash parts(QCryptographicHash::Sha256);
    for (const UploadFile *file : files) {
        if (!file)
            continue;
        for (const QString &field : {file->key(), file->fileName(), file->mimeType()})
            parts.addData(QByteArray::number(field.size()) + ':' + field.toUtf8());
        parts.addData(QCryptographicHash::hash(file->data(), QCryptographicHash::Sha256));
    }
    return QString::number(quintptr(engine)) + ' ' + url.toString() + '?' +
           QString::fromLatin1(encodeQuery(params)) + ' ' + UserInfo::sessionToken() + ' ' +
           QString::number(UserInfo::sessionSerial()) + ' ' + QString::fromLatin1(parts.result().toHex());
}

// A refusal's reason that shows nothing: spaces, line breaks, zero-width and other format
// characters, controls, the fillers that draw as blank, and private-use characters and
// noncharacters, which draw as a lone box.
bool refusalReasonIsBlank(const QString &text) {
    for (const char32_t c : QStringView(text).toUcs4()) {
        switch (QChar::category(c)) {
        case QChar::Separator_Space:
        case QChar::Separator_Line:
        case QChar::Separator_Paragraph:
        case QChar::Other_Control:
        case QChar::Other_Format:
        case QChar::Other_PrivateUse:
        case QChar::Other_Surrogate:
            continue;
        default:
            break;
        }
        if (c == 0x115F || c == 0x1160 || c == 0x3164 || c == 0xFFA0 || c == 0x2800 ||
            QChar::isNonCharacter(c))
            continue;
        return false;
    }
    return true;
}

QByteArray quoted(const QString &text) {
    QByteArray out = text.toUtf8();
    out.replace('\\', "\\\\").replace('"', "\\\"").replace('\r', ' ').replace('\n', ' ');
    return '"' + out + '"';
}
} // namespace

Action::Action(QObject *parent, QNetworkAccessManager *manager)
    : QObject(parent), m_manager(manager ? manager : NetworkAccess::manager()) {}

QNetworkAccessManager *Action::manager() const {
    return m_manager;
}

Action::~Action() {
    // The view model that owned us is gone: its transfers end without a word, unless another
    // call still waits for one of them.
    for (const QPointer<QNetworkReply> &reply : std::as_const(m_running))
        if (SharedTransfer *transfer = SharedTransfer::of(reply))
            transfer->leave(this);
}

QNetworkReply *Action::Send(Request *request) {
    if (!request)
        return nullptr;
    return request->METHOD() == QLatin1String("GET") ? GET(request) : POST(request);
}

QNetworkReply *Action::GET(Request *request) {
    return request ? start(request, false) : nullptr;
}
QNetworkReply *Action::POST(Request *request) {
    return request ? start(request, true) : nullptr;
}

struct Action::Outcome {
    QNetworkReply *reply = nullptr;
    int status = 0;
    QNetworkReply::NetworkError error = QNetworkReply::NoError;
    NetworkAccess::Limit limit = NetworkAccess::Limit::None;
    QByteArray body;
    // A whole answer of the server (not a transport failure): its body is a reply to read.
    bool answered() const {
        return limit == NetworkAccess::Limit::None && error == QNetworkReply::NoError && status >= 200 &&
               status <= 299;
    }
};

// A change on its way, as it was sent: what it notes once the server took it, and the session
// a refusal with code 1 would end.
struct Action::ChangeAnswer {
    Request::ChangeNote note;
    QString session;
    quint64 sessionSerial = 0;
    bool ofTheSessionNow() const {
        return !session.isEmpty() && UserInfo::sessionToken() == session &&
               UserInfo::sessionSerial() == sessionSerial;
    }
};

bool Action::deliver(const QList<SharedTransfer::Waiter> &waiters, const Outcome &outcome,
                     const std::optional<std::optional<QJsonObject>> &parsed) {
    bool heard = false;
    // Each step may end other waiters (a failure shown can close a screen): checked one by one.
    for (const SharedTransfer::Waiter &waiter : waiters) {
        if (!waiter.action || !waiter.request)
            continue;
        waiter.action->m_running.removeAll(outcome.reply);
        if (waiter.request->m_sendSerial != waiter.serial)
            continue;
        heard = true;
        waiter.action->finished(waiter.request, outcome, waiter.serial, parsed);
    }
    return heard;
}

void Action::settleChange(const ChangeAnswer &answer, const QList<SharedTransfer::Waiter> &waiters,
                          const Outcome &outcome, const std::optional<QJsonObject> &output) {
    const bool took = output && ModelMapper::readsAsOne(output->value(QStringLiteral("success")));
    // Noted before anyone hears it, and only into the session it was sent in.
    if (took && answer.note && answer.ofTheSessionNow())
        answer.note(*output);
    const bool heard = deliver(waiters, outcome, output);
    // Whoever heard a refusal has ended the session already (refuse); one nobody heard ends it
    // here, while it is still the session the change was sent in.
    if (!heard && output && !took && answer.ofTheSessionNow() &&
        Response::endsSession(ModelMapper::toVariant(output->value(QStringLiteral("errorcode")))))
        BaseViewController::signOutOverKeyWindow();
}

void Action::abortRunning(Request *request) {
    QNetworkReply *old = request->op();
    if (!old)
        return;
    request->setOp(nullptr);
    if (SharedTransfer *transfer = SharedTransfer::of(old))
        transfer->leave(request);
}

QNetworkReply *Action::start(Request *request, bool post) {
    QUrl url(QStringLiteral("http://%1%2").arg(AppSettings::apiHost(), request->PATH()));
    const QVariantMap params = request->requestParams();
    // An engine handed in that has gone: back to the app's own.
    QNetworkAccessManager *engine = m_manager ? m_manager.data() : NetworkAccess::manager();
    const bool change = request->changesWhatTheServerHolds();
    // A change asked again while it is on its way waits for that answer: sent again (or called
    // back and sent again) it could be made twice.
    const QString key = callKey(engine, url, params, request->requestFiles());
    SharedTransfer *onItsWay = SharedTransfer::running(key);
    if (onItsWay && request->op() == onItsWay->reply()) {
        // The same call again while it is on its way: it goes on waiting for that answer.
        sending(request);
        return request->op();
    }

    abortRunning(request);
    const quint64 serial = ++request->m_sendSerial;
    request->m_sentSession = UserInfo::sessionToken();
    // A transfer joined below started after the last change was answered (which starts afresh),
    // so this moment holds for it as well.
    request->m_askedAtUserChange = UserInfo::changeMoment();
    request->m_sentSessionSerial = UserInfo::sessionSerial();
    m_running.removeAll(nullptr);
    if (onItsWay) {
        onItsWay->join(this, request, serial);
        request->setOp(onItsWay->reply());
        m_running << onItsWay->reply();
        followProgress(onItsWay->reply(), request, serial);
        sending(request);
        return onItsWay->reply();
    }

    // What was asked before the change may answer from before it.
    if (change)
        SharedTransfer::startAfresh();

    QNetworkRequest http;
    http.setRawHeader("x-client-identifier", "IOS");
    http.setAttribute(QNetworkRequest::CacheLoadControlAttribute, QNetworkRequest::AlwaysNetwork);
    http.setAttribute(QNetworkRequest::CacheSaveControlAttribute, false);
    // Only the API server answers for itself: a redirect elsewhere would hand its header and
    // parameters to another host, and take that host's answer for the server's.
    http.setAttribute(QNetworkRequest::RedirectPolicyAttribute, QNetworkRequest::SameOriginRedirectPolicy);

    QNetworkReply *reply = nullptr;
    if (!post) {
        url.setQuery(QString::fromLatin1(encodeQuery(params)), QUrl::StrictMode);
        http.setUrl(url);
        // The engine sends a GET again by itself when the connection drops before the answer.
        reply = change ? NetworkAccess::sendOnce(engine, http, "GET", {}) : engine->get(http);
    } else {
        http.setUrl(url);
        // Laid out here rather than by QHttpMultiPart, whose body the engine would rewind to
        // send the upload again when the connection drops before the answer.
        FormDataBody body;
        for (auto it = params.constBegin(); it != params.constEnd(); ++it)
            body.append({{"Content-Disposition", "form-data; name=" + quoted(it.key())}},
                        ModelMapper::paramText(it.value()).toUtf8());
        const QMap<QString, UploadFile *> files = request->requestFiles();
        for (const UploadFile *file : files) {
            if (!file)
                continue;
            body.append({{"Content-Disposition", "form-data; name=" + quoted(file->key()) +
                                                     "; filename=" + quoted(file->fileName())},
                         {"Content-Type", file->mimeType().toUtf8()}},
                        file->data());
        }
        http.setHeader(QNetworkRequest::ContentTypeHeader, body.contentType());
        http.setRawHeader("MIME-Version", "1.0");
        reply = NetworkAccess::sendOnce(engine, http, "POST", body.bytes());
        followProgress(reply, request, serial);
    }

    // One deadline for the whole transfer, and no body past the cap is read.
    NetworkAccess::limit(reply, AppSettings::replyCapBytes(), AppSettings::requestTimeoutMs());
    auto *transfer = new SharedTransfer(reply, key, change);
    transfer->join(this, request, serial);
    request->setOp(reply);
    m_running << reply;
    std::shared_ptr<ChangeAnswer> answer;
    if (change)
        answer = std::make_shared<ChangeAnswer>(
            ChangeAnswer{request->noteOfChange(), request->m_sentSession, request->m_sentSessionSerial});
    // Heard through the transfer, which lasts as long as the reply: whoever started it may be
    // gone while others still wait.
    connect(reply, &QNetworkReply::finished, transfer, [transfer, reply, answer] {
        reply->deleteLater();
        // Answered (or given up), the change may have been made meanwhile.
        if (answer) {
            SharedTransfer::startAfresh();
            SessionChanges::shared()->answered();
        }
        const QList<SharedTransfer::Waiter> waiters = transfer->finish();
        if (waiters.isEmpty() && !answer)
            return;
        Outcome outcome;
        outcome.reply = reply;
        outcome.status = reply->attribute(QNetworkRequest::HttpStatusCodeAttribute).toInt();
        outcome.error = reply->error();
        outcome.limit = NetworkAccess::limitHit(reply);
        outcome.body = reply->readAll();
        if (!answer || !outcome.answered()) {
            deliver(waiters, outcome);
            return;
        }
        // A change's reply is read here, once, whoever still waits: what the server took is
        // noted before anyone hears it, and a reply nobody hears still ends its session.
        QThreadPool::globalInstance()->start([answer, waiters, outcome] {
            std::optional<QJsonObject> output = parseBody(outcome.body);
            QMetaObject::invokeMethod(
                QCoreApplication::instance(),
                [answer, waiters, outcome, output = std::move(output)] {
                    settleChange(*answer, waiters, outcome, output);
                },
                Qt::QueuedConnection);
        });
    });
    sending(request);
    return reply;
}

void Action::followProgress(QNetworkReply *reply, Request *request, quint64 serial) {
    QPointer<Request> target(request);
    connect(reply, &QNetworkReply::uploadProgress, this, [target, serial](qint64 sent, qint64 total) {
        if (target && target->m_sendSerial == serial && total > 0)
            target->setProgress(double(sent) / double(total));
    });
}

void Action::finished(Request *request, const Outcome &outcome, quint64 serial,
                      const std::optional<std::optional<QJsonObject>> &parsed) {
    if (request->op() == outcome.reply)
        request->setOp(nullptr);
    const int status = outcome.status;
    const NetworkAccess::Limit limit = outcome.limit;
    if (!outcome.answered()) {
        RequestError error;
        error.code =
            limit == NetworkAccess::Limit::None ? outcome.error : QNetworkReply::OperationCanceledError;
        error.httpStatus = status;
        error.localizedDescription = limit == NetworkAccess::Limit::Size
                                         ? Request::invalidReplyText()
                                         : describe(QNetworkReply::NetworkError(error.code), status,
                                                    !request->requestFiles().isEmpty());
        request->setError(error);
        failed(request);
        return;
    }
    const QByteArray body = outcome.body;
    request->setResponseString(QString::fromUtf8(body));
    if (parsed) {
        request->setOutput(*parsed);
        checkCode(request);
        return;
    }
    // Parse off the main thread and come back through the application object, which outlives
    // every engine: a continuation bound to this engine would trip over an engine that went
    // away while the body was being parsed.
    QPointer<Request> target(request);
    QPointer<Action> self(this);
    QThreadPool::globalInstance()->start([self, target, serial, body] {
        std::optional<QJsonObject> output = parseBody(body);
        QMetaObject::invokeMethod(
            QCoreApplication::instance(),
            [self, target, serial, output = std::move(output)] {
                if (!self || !target || target->m_sendSerial != serial)
                    return;
                target->setOutput(output);
                self->checkCode(target);
            },
            Qt::QueuedConnection);
    });
}

std::optional<QJsonObject> Action::parseBody(const QByteArray &body) {
    return ReplyBody::parse(body);
}

void Action::checkCode(Request *request) {
    if (!request->hasOutput() || !ModelMapper::readsAsOne(request->output().value(QStringLiteral("success"))))
        error(request);
    else if (!request->hasWhatTheCallNeeds(request->output()))
        refuseAsInvalid(request);
    else
        success(request);
}

void Action::sending(Request *request) {
    request->setState(Request::Sending);
}

void Action::success(Request *request) {
    request->setDiscription(Response::reasonOf(request->output()));
    if (request->state() != Request::Success)
        request->setState(Request::Success);
}

void Action::error(Request *request) {
    // A refusal shows its own reason; without one (or for a body that is no reply) the text of an
    // earlier reply would tell the user something untrue.
    const QString msg = request->hasOutput() ? Response::reasonOf(request->output()) : QString();
    if (refusalReasonIsBlank(msg)) {
        refuseAsInvalid(request);
        return;
    }
    request->setDiscription(msg);
    qCInfo(lcRequest).noquote() << QStringLiteral("Error：%1").arg(msg);
    refuse(request);
}

void Action::refuseAsInvalid(Request *request) {
    request->setDiscription(Request::invalidReplyText());
    refuse(request);
}

void Action::refuse(Request *request) {
    // "Signed in no longer" ends the session it was sent in, whoever hears the call: a call
    // heard quietly, by a screen or the app delegate itself, or by nobody, would leave the
    // device signed in with every later call refused. Those who hear it go first (a screen
    // signs out over itself); the session ends here unless one of them has ended it already.
    const QString session = request->m_sentSession;
    const quint64 sessionSerial = request->m_sentSessionSerial;
    const bool endsSession =
        !session.isEmpty() && !request->sentInAnotherSession() &&
        Response::endsSession(ModelMapper::toVariant(request->output().value(QStringLiteral("errorcode"))));
    request->setState(Request::Refused);
    // Those who heard it may have signed out and in again meanwhile, to the same token.
    if (endsSession && UserInfo::sessionToken() == session && UserInfo::sessionSerial() == sessionSerial)
        BaseViewController::signOutOverKeyWindow();
}

void Action::failed(Request *request) {
    const RequestError error = request->error();
    if (!error.localizedDescription.isEmpty())
        request->setDiscription(error.localizedDescription);
    request->setState(Request::TransportFailure);
    qCWarning(lcRequest).noquote()
        << QStringLiteral("Failed：%1 %2").arg(request->PATH(), error.localizedDescription);
}
