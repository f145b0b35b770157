#include "server/Dashboard.h"

#include <httplib.h>

#include <nlohmann/json.hpp>

#include "server/DashboardPage.h"
#include "server/Endpoints.h"

namespace LooService {
namespace {

using ojson = nlohmann::ordered_json;

std::int64_t Number(const std::optional<std::string>& text) { return text ? std::stoll(*text) : 0; }

ojson Figures(Database& db) {
  ojson out;
  out["engine"] = db.Name();
  out["players"] = Number(db.Query("SELECT COUNT(*) FROM players", {})[0][0]);
  out["sessions"] = Number(
      db.Query("SELECT COUNT(DISTINCT session_id) FROM events WHERE channel = 'main' AND session_id <> ''", {})[0][0]);
  out["events"] = Number(db.Query("SELECT COUNT(*) FROM events", {})[0][0]);
  ojson funnel = ojson::array();
  for (const DbRow& r : db.Query(
           "SELECT level, MIN(value), SUM(CASE WHEN base_name = 'level_attempts' THEN 1 ELSE 0 END),"
           " SUM(CASE WHEN base_name = 'completed_level' THEN 1 ELSE 0 END) FROM events WHERE channel = 'main'"
           " AND level IS NOT NULL AND base_name IN ('level_attempts', 'completed_level') GROUP BY level"
           " ORDER BY level LIMIT 1000",
           {}))
    funnel.push_back(ojson{{"level", Number(r[0])},
                           {"name", r[1].value_or("")},
                           {"attempts", Number(r[2])},
                           {"completions", Number(r[3])}});
  out["funnel"] = funnel;
  ojson counts = ojson::array();
  for (const DbRow& r : db.Query("SELECT base_name, level, COUNT(*) FROM events GROUP BY base_name, level"
                                 " ORDER BY base_name, level LIMIT 5000",
                                 {}))
    counts.push_back(ojson{{"name", *r[0]}, {"level", r[1] ? ojson(Number(r[1])) : ojson(nullptr)}, {"count", Number(r[2])}});
  out["counts"] = counts;
  // Events over time in at most about 60 buckets of whole minutes.
  const DbRow range = db.Query("SELECT MIN(received_ms), MAX(received_ms) FROM events", {})[0];
  std::int64_t bucket = 60000;
  ojson points = ojson::array();
  if (range[0]) {
    const std::int64_t span = Number(range[1]) - Number(range[0]);
    while (span / bucket > 60) bucket *= 2;
    for (const DbRow& r : db.Query("SELECT received_ms / CAST(? AS BIGINT), COUNT(*) FROM events GROUP BY 1"
                                   " ORDER BY 1 LIMIT 1000",
                                   {bucket}))
      points.push_back(ojson{{"t", Number(r[0]) * bucket}, {"count", Number(r[1])}});
  }
  out["timeline"] = ojson{{"bucketMs", bucket}, {"points", points}};
  ojson players = ojson::array();
  for (const DbRow& r : db.Query("SELECT bvuid, country, device, platform, created_ms, last_seen_ms FROM players"
                                 " ORDER BY last_seen_ms DESC, bvuid LIMIT 20",
                                 {}))
    players.push_back(ojson{{"bvuid", *r[0]},
                            {"country", *r[1]},
                            {"device", *r[2]},
                            {"platform", *r[3]},
                            {"created", Number(r[4])},
                            {"lastSeen", Number(r[5])}});
  out["recentPlayers"] = players;
  return out;
}

}  // namespace

void InstallDashboard(httplib::Server& server, const ServiceSettings& settings, Store& store) {
  auto allowed = [&settings](const httplib::Request& req) {
    return !settings.dashboardKey.empty() && SameSecret(req.get_param_value("key"), settings.dashboardKey);
  };
  server.Get("/dashboard", [allowed](const httplib::Request& req, httplib::Response& res) {
    if (!allowed(req)) return Reason(res, 401, "wrong or missing dashboard key");
    res.set_content(DASHBOARD_PAGE, "text/html; charset=utf-8");
  });
  server.Get("/dashboard/api", [allowed, &store](const httplib::Request& req, httplib::Response& res) {
    if (!allowed(req)) return Reason(res, 401, "wrong or missing dashboard key");
    ojson figures;
    const std::string error = store.Do([&](Database& db) { figures = Figures(db); });
    if (!error.empty()) return Reason(res, 500, "storage error");
    res.set_content(figures.dump(), "application/json");
  });
}

}  // namespace LooService
