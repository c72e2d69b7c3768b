/*
 * Shows the channel filter as a caption and a button that opens a drop-down. A choice goes through
 * setSelectKey and so reaches whoever observes selectKey, while showKey changes the display and
 * the stored key quietly.
 */
#include "store/MyShareHeadView.h"

#include <QLabel>

#include "framework/util/CustomBorder.h"
#include "platform/ui/Screen.h"
#include "widgets/DropButton.h"
#include "widgets/Looks.h"
#include "widgets/Pickfold.h"
#include "widgets/SelectItem.h"

MyShareHeadView::MyShareHeadView(QWidget *parent) : QWidget(parent) {
    const int w = Screen::width();
    resize(w, kHeight);
    Looks::fill(this, Qt::white);
    const struct {
        const char *key, *value;
    } choices[] = {{nullptr, "全部"},   {"weixin", "微信"},   {"wxfriends", "朋友圈"}, {"qq", "QQ"},
                   {"qzone", "QQ空间"}, {"sina", "新浪微博"}, {"msm", "短信"}};
    // The entry without a key gets a null string, which stands for all channels; the others keep
    // their code.
    for (const auto &c : choices)
        m_toArray << SelectItem::initSelectItem(c.key ? QString::fromLatin1(c.key) : QString(),
                                                QString::fromUtf8(c.value));

    auto *caption = new QLabel(QStringLiteral("分享渠道"), this);
    caption->setGeometry(15, 0, 80, kHeight);
    QFont font = caption->font();
    font.setPixelSize(14);
    caption->setFont(font);
    btn = new DropButton(this);
    btn->setGeometry(w - 135, 7, 120, 30);
    btn->setTitle(QStringLiteral("全部"), 14);
    CustomBorder::addBorder(btn, 0.5, 2);
    connect(btn, &QAbstractButton::clicked, this, [this] { selectClicked(btn); });
}

MyShareHeadView *MyShareHeadView::instanceMyShareHeadView() {
    return new MyShareHeadView;
}

// Works as a toggle: a press while the drop-down is open hides it and forgets the pointer, so the
// next press opens a new one.
void MyShareHeadView::selectClicked(QWidget *sender) {
    if (m_dropDown) {
        m_dropDown->hideDropDown();
        m_dropDown = nullptr;
        return;
    }
    m_dropDown = Pickfold::initShowDropDown(sender, m_toArray);
    m_dropDown->setDelegate(this);
}

void MyShareHeadView::pickfoldDelegateSelect(Pickfold *sender) {
    setSelectKey(sender->selectKey());
}

void MyShareHeadView::showKey(const QString &key) {
    for (const auto &item : std::as_const(m_toArray))
        if (item->getKey() == key || (item->getKey().isEmpty() && key.isEmpty()))
            btn->setTitle(item->getValue());
    // The member is written directly, because setSelectKey would announce the key and start a new
    // query in the screen that observes it.
    m_selectKey = key;
}

void MyShareHeadView::pickfoldDelegateCancel(Pickfold *) {
    m_dropDown = nullptr;
}
