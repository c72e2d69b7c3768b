/*
 * Keeps the cover list together with the request and response that fetch it; observers watch
 * bgArray for a new list.
 */
#pragma once
#include "framework/BaseViewModel.h"

class BgArray;
class BgListRequest;
class Response;

// The built-in covers for the background picker.
class BgEditViewModel : public BaseViewModel {
    Q_OBJECT
    SF_PROPERTY(BgArray *, bgArray, setBgArray)
public:
    explicit BgEditViewModel(QObject *parent = nullptr) : BaseViewModel(parent) {}

    BgListRequest *bgListRequest() const { return m_bgListRequest; }
    Response *bgListResponse() const { return m_bgListResponse; }

    void initModelFromDictionary();

protected:
    void loadSceneModel() override;

private:
    // Both stay null until loadSceneModel has run.
    BgListRequest *m_bgListRequest = nullptr;
    Response *m_bgListResponse = nullptr;
};
