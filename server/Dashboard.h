#pragma once
// The designers' dashboard: a page at /dashboard and its figures at /dashboard/api (players,
// sessions, the level funnel, event counts per name and level, events over time). Both need the
// settings' dashboard key as ?key=.
#include "server/ServiceSettings.h"
#include "server/Store.h"

namespace httplib {
class Server;
}

namespace LooService {

void InstallDashboard(httplib::Server& server, const ServiceSettings& settings, Store& store);

}  // namespace LooService
