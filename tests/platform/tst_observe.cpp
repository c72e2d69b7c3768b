/*
 * Checks property observation, notifications by name, an embedded image and stored defaults. A
 * change signal runs through observe() into a lambda tied to a receiver object, and posted
 * notifications run through the shared center into another. The lambdas write to local variables,
 * which each test then compares.
 */
#include <QFile>
#include <QTest>

#include "platform/Observe.h"
#include "platform/Property.h"
#include "platform/store/UserDefaults.h"
#include "platform/system/NotificationCenter.h"
#include "support/TestMain.h"

class Counter : public QObject {
    Q_OBJECT
    SF_PROPERTY(int, state, setState)
};

class TestObserve : public QObject {
    Q_OBJECT
private slots:
    void deliversCurrentValueFirstThenEveryAssignment() {
        Counter c;
        c.setState(5);
        QList<int> seen;
        QObject receiver;
        observe(&c, &Counter::stateChanged, &receiver, [&](int v) { seen << v; });
        // Assigning the value already held still reports: observe() itself gives the first 5, this
        // line the second, then comes 2.
        c.setState(5);
        c.setState(2);
        QCOMPARE(seen, (QList<int>{5, 5, 2}));
    }

    void observationEndsWithReceiver() {
        Counter c;
        int calls = 0;
        {
            // The one counted call comes from registering; the receiver dies with this block, so
            // setState(1) adds nothing.
            QObject receiver;
            observe(&c, &Counter::stateChanged, &receiver, [&](int) { ++calls; });
        }
        c.setState(1);
        QCOMPARE(calls, 1);
    }

    void notificationsReachObserversByName() {
        QObject receiver;
        QStringList got;
        NotificationCenter::defaultCenter()->addObserver(
            &receiver, "loginSuccess", [&](const Notification &n) { got << n.object.toString(); });
        NotificationCenter::defaultCenter()->postNotificationName("other", "x");
        NotificationCenter::defaultCenter()->postNotificationName("loginSuccess", "y");
        NotificationCenter::defaultCenter()->removeObserver(&receiver);
        NotificationCenter::defaultCenter()->postNotificationName("loginSuccess", "z");
        QCOMPARE(got, QStringList{"y"});
    }

    void resourcesAreLinkedIntoExecutables() { QVERIFY(QFile::exists(":/images/app/placeholder.svg")); }

    void userDefaultsSurviveReopen() {
        UserDefaults::standardUserDefaults()->setInteger(3, "addNum");
        // The next read asks for the shared instance again, so the 3 has to outlive the reset.
        UserDefaults::reset();
        QCOMPARE(UserDefaults::standardUserDefaults()->integerForKey("addNum"), 3);
        QVERIFY(!UserDefaults::standardUserDefaults()->hasKey("firstLaunch"));
    }
};

SF_TEST_MAIN(TestObserve)
#include "tst_observe.moc"
