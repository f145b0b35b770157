#pragma once
// The dashboard page: plain HTML and script drawing SVG charts from /dashboard/api.

namespace LooService {

inline constexpr const char* DASHBOARD_PAGE = R"PAGE(<!doctype html>
<html lang="en"><head><meta charset="utf-8"><title>Loo Levels service</title>
<style>
body{font-family:sans-serif;margin:24px;color:#223;background:#f6f8fb}
h1{font-size:22px} h2{font-size:17px;margin-top:28px}
.tiles{display:flex;gap:16px} .tile{background:#fff;border-radius:8px;padding:12px 18px;box-shadow:0 1px 3px #0002}
.tile b{display:block;font-size:26px} table{border-collapse:collapse;background:#fff}
td,th{padding:4px 10px;border-bottom:1px solid #e3e6ec;text-align:left;font-size:13px}
svg{background:#fff;border-radius:8px;box-shadow:0 1px 3px #0002} .legend span{margin-right:14px}
#error{color:#b00}
</style></head><body>
<h1>Loo Levels service</h1>
<div id="error"></div>
<div class="tiles">
 <div class="tile">players<b id="players">-</b></div>
 <div class="tile">sessions<b id="sessions">-</b></div>
 <div class="tile">events<b id="events">-</b></div>
 <div class="tile">storage<b id="engine">-</b></div>
</div>
<h2>Level funnel: attempts and completions per level of the play order</h2>
<div class="legend"><span style="color:#4a7fd4">&#9632; attempts</span><span style="color:#3aa66a">&#9632; completions</span></div>
<svg id="funnel" width="900" height="320"></svg>
<h2>Events over time</h2>
<svg id="timeline" width="900" height="200"></svg>
<h2>Recent players</h2>
<table id="players-table"><tr><th>player id</th><th>country</th><th>device</th><th>first seen</th><th>last seen</th></tr></table>
<h2>Event counts per name and level</h2>
<table id="counts"><tr><th>name</th><th>level</th><th>count</th></tr></table>
<script>
const NS = "http://www.w3.org/2000/svg";
function el(name, attrs, parent, text) {
  const e = document.createElementNS(NS, name);
  for (const k in attrs) e.setAttribute(k, attrs[k]);
  if (text !== undefined) e.textContent = text;
  parent.appendChild(e);
  return e;
}
function row(table, cells) {
  const tr = document.createElement("tr");
  for (const c of cells) { const td = document.createElement("td"); td.textContent = c; tr.appendChild(td); }
  table.appendChild(tr);
}
function funnel(levels) {
  const svg = document.getElementById("funnel");
  const width = Math.max(900, 60 + levels.length * 34), height = 320, top = 16, bottom = 110;
  svg.setAttribute("width", width);
  const max = Math.max(1, ...levels.map(l => Math.max(l.attempts, l.completions)));
  const scale = (height - top - bottom) / max;
  el("line", {x1: 40, y1: height - bottom, x2: width - 10, y2: height - bottom, stroke: "#889"}, svg);
  el("text", {x: 4, y: top + 10, "font-size": 11}, svg, String(max));
  levels.forEach((l, i) => {
    const x = 46 + i * 34, g = el("g", {class: "level", "data-level": l.level, "data-name": l.name,
                                        "data-attempts": l.attempts, "data-completions": l.completions}, svg);
    el("title", {}, g, l.level + " " + l.name + ": " + l.attempts + " attempts, " + l.completions + " completions");
    el("rect", {class: "attempts", x: x, y: height - bottom - l.attempts * scale, width: 14,
                height: l.attempts * scale, fill: "#4a7fd4"}, g);
    el("rect", {class: "completions", x: x + 15, y: height - bottom - l.completions * scale, width: 14,
                height: l.completions * scale, fill: "#3aa66a"}, g);
    el("text", {x: x + 14, y: height - bottom + 8, "font-size": 11,
                transform: "rotate(60 " + (x + 14) + " " + (height - bottom + 8) + ")"}, g, l.level + " " + l.name);
  });
}
function timeline(t) {
  const svg = document.getElementById("timeline"), width = 900, height = 200, bottom = 30;
  const points = t.points;
  if (!points.length) return;
  const max = Math.max(1, ...points.map(p => p.count)), t0 = points[0].t;
  const slots = Math.max(1, (points[points.length - 1].t - t0) / t.bucketMs + 1);
  const w = Math.min(40, Math.max(2, Math.floor((width - 60) / slots) - 2));
  el("text", {x: 4, y: 14, "font-size": 11}, svg, String(max));
  points.forEach(p => {
    const x = 44 + ((p.t - t0) / t.bucketMs) * (w + 2), h = p.count * (height - bottom - 20) / max;
    const g = el("g", {class: "bucket", "data-time": p.t, "data-count": p.count}, svg);
    el("title", {}, g, new Date(p.t).toISOString() + ": " + p.count + " events");
    el("rect", {x: x, y: height - bottom - h, width: w, height: h, fill: "#d4834a"}, g);
  });
  el("text", {x: 44, y: height - 10, "font-size": 11}, svg, new Date(t0).toISOString().slice(0, 16).replace("T", " "));
}
fetch("dashboard/api" + location.search).then(r => {
  if (!r.ok) throw new Error("the service answered " + r.status);
  return r.json();
}).then(d => {
  for (const k of ["players", "sessions", "events", "engine"]) document.getElementById(k).textContent = d[k];
  funnel(d.funnel);
  timeline(d.timeline);
  const pt = document.getElementById("players-table");
  for (const p of d.recentPlayers)
    row(pt, [p.bvuid, p.country, p.device, new Date(p.created).toISOString(), new Date(p.lastSeen).toISOString()]);
  const ct = document.getElementById("counts");
  for (const c of d.counts) row(ct, [c.name, c.level === null ? "" : c.level, c.count]);
  document.body.setAttribute("data-loaded", "yes");
}).catch(e => { document.getElementById("error").textContent = String(e); });
</script></body></html>
)PAGE";

}  // namespace LooService
