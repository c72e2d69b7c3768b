/*
 * Shows one merchant's terms, fetched when the screen loads. setCollaboration() has to come first,
 * because viewDidLoad() takes the title and the merchant's advuid from that copy. The reply
 * becomes a temporary record that showDetail() writes into the labels; fitExample() then enlarges
 * the example and its card if the text needs more room. The web site's address lives in its
 * button's title, where urlClick() reads it back.
 */
#include "goods/CollaborationDetailViewController.h"

#include <QFontMetrics>
#include <QLabel>
#include <QPushButton>

#include "framework/HearReply.h"
#include "goods/Collaboration.h"
#include "goods/CollaborationDetailRequest.h"
#include "platform/image/ImageLoader.h"
#include "platform/system/UrlOpener.h"
#include "platform/ui/Screen.h"
#include "widgets/ButtonTitle.h"
#include "widgets/Looks.h"
#include "widgets/Palette.h"
#include "widgets/PlainLabel.h"

namespace {
constexpr int kRowHeight = 40;
constexpr int kCaptionWidth = 90;
} // namespace

CollaborationDetailViewController::CollaborationDetailViewController(QObject *parent)
    : BaseViewController(parent) {}

void CollaborationDetailViewController::setCollaboration(const Collaboration *collaboration) {
    // Our own copy: the merchants list deletes its records when it reloads.
    Collaboration *kept = Model::copyOf(collaboration, this);
    // The copy is made before the old record goes, so passing in the record already held here
    // still works.
    delete m_collaboration;
    m_collaboration = kept;
}

void CollaborationDetailViewController::viewDidLoad() {
    BaseViewController::viewDidLoad();
    // The views must exist before the call is made, as its reply is written straight into them.
    buildViews();
    setTitle(m_collaboration ? m_collaboration->name() : QString());
    getDetail();
}

void CollaborationDetailViewController::buildViews() {
    const int width = Screen::width();
    QWidget *root = view();

    auto *top = new QWidget(root);
    Looks::fill(top, Qt::white);
    top->setGeometry(0, 10, width, 80);
    m_logoView = new QLabel(top);
    m_logoView->setGeometry(15, 10, 60, 60);
    m_logoView->setScaledContents(true);
    m_nameView = PlainLabel::make(top, 16, Palette::text);
    m_nameView->setGeometry(90, 12, width - 105, 26);
    m_websiteView = new QPushButton(top);
    m_websiteView->setFlat(true);
    m_websiteView->setGeometry(90, 42, width - 105, 26);
    m_websiteView->setStyleSheet(
        QStringLiteral("QPushButton { color: %1; text-align: left; border: none; font-size: 14px; }")
            .arg(Palette::css(Palette::link)));
    m_websiteView->setCursor(Qt::PointingHandCursor);
    QObject::connect(m_websiteView, &QPushButton::clicked, this, [this] { urlClick(m_websiteView); });

    // e1View is the terms card, e2View the line between the captions and the values; both
    // grow with the example, the last row.
    m_e1View = new QWidget(root);
    Looks::fill(m_e1View, Qt::white);
    // Four rows of 40 plus 30 spare pixels for a longer example make 190.
    m_e1View->setGeometry(0, 100, width, 4 * kRowHeight + 30);
    const QStringList captions{QStringLiteral("佣金"), QStringLiteral("数据返回"), QStringLiteral("结算周期"),
                               QStringLiteral("示例")};
    QList<QLabel *> values;
    for (int i = 0; i < captions.size(); ++i) {
        QLabel *caption = PlainLabel::make(m_e1View, 14, Palette::secondaryText);
        caption->setText(captions.at(i));
        caption->setGeometry(15, i * kRowHeight, kCaptionWidth - 20, kRowHeight);
        if (i == captions.size() - 1)
            m_exampleCaption = caption;
        // Only the first three rows get a one-line value and a separator; the example is built on
        // its own below because it wraps and can grow.
        if (i < 3) {
            QLabel *value = PlainLabel::make(m_e1View, 14, Palette::text);
            value->setGeometry(kCaptionWidth + 10, i * kRowHeight, width - kCaptionWidth - 25, kRowHeight);
            values << value;
            Looks::separator(m_e1View, QRect(0, (i + 1) * kRowHeight - 1, width, 1));
        }
    }
    m_commissionView = values.at(0);
    m_dataretmechView = values.at(1);
    m_settlecycleView = values.at(2);
    // The example reads as its caption does: the same font, its first line on the caption's line.
    m_exampleView = PlainLabel::make(m_e1View, 14, Palette::text, Qt::AlignTop | Qt::AlignLeft);
    m_exampleView->setFont(exampleFont());
    m_exampleView->setWordWrap(true);
    // With a font height of 16 the fourth caption, at 120, gives 120 + (40 - 16) / 2 = 132. The
    // label then starts 53 high, 5 pixels short of the card's bottom.
    const int firstLineTop = m_exampleCaption->y() + (kRowHeight - QFontMetrics(exampleFont()).height()) / 2;
    m_exampleView->setGeometry(kCaptionWidth + 10, firstLineTop, width - kCaptionWidth - 25,
                               m_e1View->height() - 5 - firstLineTop);
    // Made last, when the card's height is known; fitExample() later adds the same growth to both.
    m_e2View = Looks::separator(m_e1View, QRect(kCaptionWidth, 0, 1, m_e1View->height()));
}

QFont CollaborationDetailViewController::exampleFont() const {
    return m_exampleCaption ? m_exampleCaption->font() : QFont();
}

void CollaborationDetailViewController::getDetail() {
    auto *request = m_detailCall->renew<CollaborationDetailRequest>();
    request->setAdvuid(m_collaboration ? m_collaboration->advuid() : QString());
    // Code 1 presents the sign-in flow, as every other call refused for want of a signed-in user.
    hearReply(
        request, m_detailCall->response(), this,
        [this](const QJsonObject &reply) {
            // A reply without this object leaves the labels as they are.
            if (!reply.value(QStringLiteral("advObject")).isObject())
                return;
            auto *detail =
                Model::initModelFromDictionary<Collaboration>(reply.value(QStringLiteral("advObject")));
            showDetail(detail);
            // The record was made without an owner and showDetail() keeps only its texts, so it is
            // freed here.
            delete detail;
        },
        ReplySteps().signInOver(this));
    // Sent only after the reply handler is in place.
    m_detailCall->send();
}

void CollaborationDetailViewController::showDetail(const Collaboration *detail) {
    if (!detail)
        return;
    m_nameView->setText(detail->name());
    // This title is also what urlClick() opens, so changing the shown text changes the address.
    ButtonTitle::set(m_websiteView, detail->website());
    m_commissionView->setText(detail->commission());
    m_dataretmechView->setText(detail->dataretmech());
    m_settlecycleView->setText(detail->settlecycle());
    m_exampleView->setText(detail->example());
    fitExample(detail->example());
    ImageLoader::shared()->setImage(m_logoView, detail->logourl());
}

// Measures the wrapped text at the label's width and in the font it is shown in. The views only
// ever grow: a text that fits changes nothing, and a shorter one later does not shrink them.
void CollaborationDetailViewController::fitExample(const QString &example) {
    const QRect f = m_exampleView->geometry();
    const QRect measured =
        QFontMetrics(exampleFont())
            .boundingRect(QRect(0, 0, f.width(), kExampleMaxHeight), Qt::TextWordWrap, example);
    // Text beyond 500 pixels does not enlarge the label further.
    const int h = qMin(measured.height(), kExampleMaxHeight);
    if (h <= f.height())
        return;
    m_exampleView->setGeometry(f.x(), f.y(), f.width(), h);
    // The card and the line grow by the label's gain, which keeps the margin below it: from 53 to
    // 120 is 67 more, so a card of 190 becomes 257.
    const int d = h - f.height();
    for (QWidget *grows : {m_e1View, m_e2View}) {
        const QRect g = grows->geometry();
        grows->setGeometry(g.x(), g.y(), g.width(), g.height() + d);
    }
}

bool CollaborationDetailViewController::urlClick(QPushButton *sender) {
    // Surrounding blanks would spoil the address; a title of nothing but blanks counts as none and
    // opens nothing.
    const QString address = ButtonTitle::of(sender).trimmed();
    if (address.isEmpty())
        return false;
    // The opener hands only http and https addresses to the browser.
    return UrlOpener::openURL(QUrl(address));
}
