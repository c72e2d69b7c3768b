#include "framework/OneOffCall.h"

void OneOffCall::clear() {
    // The request first: going, it ends its transfer without a state change.
    delete m_request;
    delete m_response;
    delete m_action;
}
