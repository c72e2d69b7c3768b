#pragma once
#include <QJsonObject>
#include <QList>
#include <QObject>

class FakeApi;

// The activities and the partner merchants on the local API server. Both lists are empty
// unless a test fills them; with --sample they hold 25 activities and 5 merchants.
//   FakeActivities::of(fx.api)->activities = FakeActivities::sampleActivities(fx.api, 25);
class FakeActivities : public QObject {
    Q_OBJECT
public:
    static FakeActivities *of(FakeApi &api);
    // Activity n (1 is the first): every third one is over (`status` "0"), wide pictures and
    // pages on the local server.
    static QJsonObject sampleActivity(const FakeApi &api, int n);
    static QList<QJsonObject> sampleActivities(const FakeApi &api, int count);
    // Five merchants with logos, http and https sites and one long example.
    static QList<QJsonObject> sampleMerchants(const FakeApi &api);

    QList<QJsonObject> activities;
    // Each with "id" (the detail call's `advuid`) and the rest of its terms.
    QList<QJsonObject> merchants;

private:
    using QObject::QObject;
    bool m_filled = false;
};
