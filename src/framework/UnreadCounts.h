#pragma once
#include <QObject>
#include <QVariant>

// The counts of the last unread-counts reply ("ordernum", "infonum"), kept for the process.
// The tab frame stores them and shows the badges; a feature screen (the home tab) reads the
// notice count and clears it. Clearing tells whoever listens (the tab frame, which then has the
// "更多" tab hide its notice mark) through `infoNumCleared`.
class UnreadCounts : public QObject {
    Q_OBJECT
public:
    static UnreadCounts *shared();

    static int getOrderNum();
    static int getInfoNum();
    static void setCounts(int orderNum, int infoNum);
    // The counts as a reply gives them, each read the same way: a count that is no whole number
    // ("1e3", "3abc", "+5", "2.9") counts nothing, never a number read out of part of it.
    static void setCounts(const QVariant &ordernum, const QVariant &infonum);
    static int countOf(const QVariant &value);
    static void setOrderNum(int orderNum);
    // Zeroes the notice count and emits `infoNumCleared`.
    static void clearInfoNum();
    // Zeroes the notice count quietly (selecting the "更多" tab does that itself).
    static void resetInfoNum();
    // Back to the counts of a fresh start (tests).
    static void resetCounts();

signals:
    void infoNumCleared();

private:
    using QObject::QObject;

    int m_orderNum = 0;
    int m_infoNum = 0;
};
