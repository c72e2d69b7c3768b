#pragma once
#include "framework/Model.h"

class Push;

// One activity: a promotion page with its pictures, commission rate and links. `status` "1"
// while it runs.
class Huodong : public Model {
    Q_OBJECT
    SF_FIELD(QString, id, setId)
    SF_FIELD(QString, imageurl, setImageurl)
    SF_FIELD(QString, shareimgurl, setShareimgurl)
    SF_FIELD(QString, title, setTitle)
    SF_FIELD(QString, ltitle, setLtitle)
    SF_FIELD(QString, commrate, setCommrate)
    SF_FIELD(QString, linkurl, setLinkurl)
    SF_FIELD(QString, shareurl, setShareurl)
    SF_FIELD(QString, hddate, setHddate)
    SF_FIELD(QString, content, setContent)
    SF_FIELD(QString, status, setStatus)
public:
    using Model::Model;

    // Fills the activity from a push message's activity fields and forms its page and share
    // links with the signed-in user's member id and site id.
    void loadWithPush(const Push *push);
    // The two links for the activity id, as of now.
    void formLinks();
};
