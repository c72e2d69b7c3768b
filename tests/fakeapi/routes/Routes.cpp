/*
 * Gathers the route groups of the fake server behind one call, which runs each group's install
 * function on the same FakeApi. The functions are declared here by hand instead of through
 * headers.
 */
#include "fakeapi/FakeApi.h"

// One install function per area; add yours here (one declaration, one call).
void installFrameworkRoutes(FakeApi &api);
void installAccountRoutes(FakeApi &api);
void installShellRoutes(FakeApi &api);
void installFormsRoutes(FakeApi &api);
void installMessagesRoutes(FakeApi &api);
void installStoreRoutes(FakeApi &api);
void installOrdersRoutes(FakeApi &api);
void installGoodsRoutes(FakeApi &api);
void installActivitiesRoutes(FakeApi &api);
void installIncomeRoutes(FakeApi &api);
void installHomeRoutes(FakeApi &api);
void installSharingRoutes(FakeApi &api);
void installTaobaoRoutes(FakeApi &api);
void installWebPagesRoutes(FakeApi &api);

// A declaration here has to match its definition exactly; a wrong signature shows up only when
// linking. A group without a call here is simply not served.
void installAllRoutes(FakeApi &api) {
    installFrameworkRoutes(api);
    installAccountRoutes(api);
    installShellRoutes(api);
    installFormsRoutes(api);
    installMessagesRoutes(api);
    installStoreRoutes(api);
    installOrdersRoutes(api);
    installGoodsRoutes(api);
    installActivitiesRoutes(api);
    installIncomeRoutes(api);
    installHomeRoutes(api);
    installSharingRoutes(api);
    installTaobaoRoutes(api);
    installWebPagesRoutes(api);
}
