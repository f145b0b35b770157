/*
 * Builds a maze from its data file and plays it: a swipe slides the car until a wall stops it,
 * painting the cells it crosses. Pointer events arrive through InputSurface, are projected onto
 * the ground and become a slide direction; UpdateGame then moves the slide on each frame. The
 * state gates this, since a new swipe counts only in IDLE. The level is won when a slide ends with
 * as many fill blocks placed as there are open cells. Build must have run before a slide can
 * start.
 */
#include "games/Amaze/Level.h"

#include <cmath>

#include "games/Amaze/Game.h"
#include "games/Amaze/Pieces.h"
#include "platform/engine/Random.h"
#include "platform/engine/log/Log.h"
#include "platform/engine/object/GameObject.h"
#include "platform/engine/templates/Templates.h"
#include "platform/render/scene/Camera.h"
#include "platform/store/Files.h"
#include "platform/store/Paths.h"
#include "presentation/sound/SoundSystem.h"

namespace Amaze {

using engine::GameObject;
using engine::Vector3;

void Level::Start() {
  GameItem::Start();
  isDragging = false;
  state = State::IDLE;
  newFill = false;
  curFillBlock.Reset();
  if (!dataPath.empty()) LoadLevel();
}

// Some maze is built whatever happens: a file that is unreadable or does not parse is reported and
// replaced by the fallback.
void Level::LoadLevel() {
  const std::string shown = "content/" + dataPath;
  auto report = [this, &shown](const std::string& why) {
    const std::string line = shown + ": " + why + "; a three-cell corridor instead";
    if (onReject)
      onReject(line);
    else
      engine::Log::Error("Amaze: " + line);
  };
  std::optional<std::string> text;
  // A path that does not resolve and a file that cannot be read both leave the text empty, so one
  // check covers them.
  if (auto path = engine::store::AssetPath(dataPath)) text = engine::store::ReadFileText(*path);
  if (!text) {
    report("cannot be read");
    Build(FallbackMaze());
    return;
  }
  MazeParse parsed = ParseMaze(*text);
  if (!parsed.ok) {
    report("line " + std::to_string(parsed.line) + ": " + parsed.error);
    Build(FallbackMaze());
    return;
  }
  Build(parsed.data);
}

bool Level::GetTemplate(const std::string& name, std::string& path) {
  auto it = templateCache.find(name);
  if (it != templateCache.end()) {
    path = it->second;
    return true;
  }
  std::string full = templatePath.empty() ? name : templatePath + "/" + name;
  if (!engine::Templates::IsRegistered(full)) {
    engine::Log::Error("Amaze: no template '" + full + "'");
    return false;
  }
  // Only names that were found are cached; an unknown one is looked up and logged again at each
  // request.
  templateCache[name] = full;
  path = full;
  return true;
}

// Returns null for an unknown template, so callers check before using the result. The position is
// local to the parent.
GameObject* Level::SpawnObject(const std::string& name, Vector3 position, engine::Transform* parent) {
  std::string path;
  if (!GetTemplate(name, path)) return nullptr;
  GameObject* go = engine::Templates::Instantiate(path, parent);
  if (go) go->transform->SetLocalPosition(position);
  return go;
}

void Level::Build(const MazeData& maze) {
  // A border of walls one cell thick surrounds the maze, so file cell (0, 0) becomes grid cell (1,
  // 1). An inner 5 by 4 maze gives a 7 by 6 grid.
  width = maze.innerWidth + 2;
  height = maze.innerHeight + 2;
  if (engine::Camera* cam = gameCamera.Get()) {
    cam->fieldOfView = maze.fieldOfView;
    // Above the middle of the grid, high enough for its width and height to fit the screen.
    const float halfV = std::tan(maze.fieldOfView * 0.5f * 3.14159265f / 180.0f);
    const float halfH = halfV * cam->aspect();
    // At height h the camera sees h * halfH to each side and h * halfV up and down; the larger
    // need wins. For a 7 by 6 grid, a 60 degree view and aspect 0.5, the width needs about 15.2
    // and the height about 8.0, so h is about 15.2.
    const float h = std::fmax((width * 0.5f + 0.9f) / halfH, (height * 0.5f + 1.6f) / halfV);
    cam->transform->SetPosition({width * 0.5f, h, height * 0.5f - 0.4f});
    cam->transform->SetEulerAngles({90, 0, 0});
  }
  const float cornerX[4] = {0, 0, static_cast<float>(width), static_cast<float>(width)};
  const float cornerZ[4] = {0, static_cast<float>(height), static_cast<float>(height), 0};
  for (const MazeCorner& c : maze.corners) {
    // Any corner number outside 0 to 2 falls to the last corner, which keeps the array index in
    // range.
    const int k = c.corner >= 0 && c.corner <= 2 ? c.corner : 3;
    SpawnObject(c.templateName, {cornerX[k], 0, cornerZ[k]}, objectRoot.Get());
  }
  fillColor = colors.empty() ? engine::Color::white() : colors[static_cast<size_t>(engine::Random::Range(0, static_cast<int>(colors.size())))];
  const size_t cells = static_cast<size_t>(width) * static_cast<size_t>(height);
  markers.assign(cells, false);
  fillBlocks.assign(cells, {});
  floorBlocks.assign(cells, {});
  // Starts from every cell, and MarkObstacle takes one off per wall, so this must be set before
  // any marking. In a 7 by 6 grid, 42 less 22 border cells leaves the 20 inner ones, from which
  // inner walls are then taken.
  totalFillBlocks = width * height;
  x = maze.startX + 1;
  y = maze.startY + 1;
  if (!carNames.empty()) {
    const std::string& name = carNames[static_cast<size_t>(engine::Random::Range(0, static_cast<int>(carNames.size())))];
    if (GameObject* go = SpawnObject(name, {}, transform)) {
      go->SetTag("Player");
      car = go->GetComponent<Car>();
      if (Car* c = car.Get()) c->SetGridPosition(x, y, maze.startDir);
    }
  }
  for (int cx = 0; cx < width; ++cx) {
    MarkObstacle(cx, 0);
    MarkObstacle(cx, height - 1);
  }
  for (int cy = 1; cy < height - 1; ++cy) {
    MarkObstacle(0, cy);
    MarkObstacle(width - 1, cy);
  }
  for (int iy = 0; iy < maze.innerHeight; ++iy)
    for (int ix = 0; ix < maze.innerWidth; ++ix)
      if (maze.IsWall(ix, iy)) MarkObstacle(ix + 1, iy + 1);
  // Floor goes down only after all walls are marked, since the markers decide which cells get it.
  for (int cy = 1; cy < height - 1; ++cy)
    for (int cx = 1; cx < width - 1; ++cx) {
      if (markers[static_cast<size_t>(Index(cx, cy))]) continue;
      if (GameObject* go = SpawnObject(floorBlockTemplate, {cx + 0.5f, 0, cy + 0.5f}, blockRoot.Get()))
        floorBlocks[static_cast<size_t>(Index(cx, cy))] = go->GetComponent<FloorBlock>();
    }
  numFillBlocks = 0;
  // The start cell counts as a fill block, as the win test needs, but scores no point.
  SpawnFill(x, y, maze.startDir, false);
  if (FillBlock* f = curFillBlock.Get()) f->SetFillProgress(1);
  curFillBlock.Reset();
  // SpawnFill returns early when the fill template fails; this colours the start floor even then.
  if (FloorBlock* fb = floorBlocks[static_cast<size_t>(Index(x, y))].Get()) fb->OnColorMe();
  // The start cell comes painted: the score counts the cells painted by playing.
  if (Game* g = _game.Get()) g->CompleteScore = totalFillBlocks - 1;
}

void Level::MarkObstacle(int cx, int cy) {
  if (!Inside(cx, cy)) return;
  const size_t i = static_cast<size_t>(Index(cx, cy));
  // A cell marked twice must not lower the total twice, or the win count would no longer match the
  // open cells.
  if (markers[i]) return;
  markers[i] = true;
  --totalFillBlocks;
  SpawnObject(blockTemplate, {cx + 0.5f, 0, cy + 0.5f}, blockRoot.Get());
}

// Outside the grid counts as wall, which also guarantees that the search for a slide's end stops.
bool Level::IsWall(int cx, int cy) const { return !Inside(cx, cy) || markers[static_cast<size_t>(Index(cx, cy))]; }

bool Level::IsPainted(int cx, int cy) const { return Inside(cx, cy) && fillBlocks[static_cast<size_t>(Index(cx, cy))]; }

// Counts the free cells ahead, leaving out the current one. From (1, 1) in a 7-wide grid without
// inner walls, towards larger x, the free cells are 2 to 5 and the result is 4.
int Level::SlideLength(int cx, int cy, int dir) const {
  int n = 0;
  while (!IsWall(cx + dx[dir] * (n + 1), cy + dy[dir] * (n + 1))) ++n;
  return n;
}

void Level::SpawnFill(int cx, int cy, int dir, bool scored) {
  // Cleared first, so that a failed spawn leaves no earlier block to be filled by mistake.
  curFillBlock.Reset();
  GameObject* go = SpawnObject(fillBlockTemplate, {}, itemRoot.Get());
  FillBlock* f = go ? go->GetComponent<FillBlock>() : nullptr;
  if (!f) return;
  f->SetPosition(cx, cy);
  f->SetDirection(dir);
  f->SetColor(fillColor);
  f->SetFillProgress(0);
  // This entry is what IsPainted reads; with it set, later slides over the cell neither spawn nor
  // score again.
  fillBlocks[static_cast<size_t>(Index(cx, cy))] = f;
  curFillBlock = f;
  ++numFillBlocks;
  if (FloorBlock* fb = floorBlocks[static_cast<size_t>(Index(cx, cy))].Get()) fb->OnColorMe();
  if (Game* g = _game.Get(); g && scored) g->OnCellPainted();
}

bool Level::GetGroundPosition(engine::Vector2 screen, Vector3& out) const {
  engine::Camera* cam = gameCamera.Get();
  if (!cam) return false;
  engine::Ray ray = cam->ScreenPointToRay(screen);
  // Solves for the point where the ray meets the plane y = 0. A nearly level ray would divide by
  // almost zero, and a negative t lies behind the camera. From y = 15 with direction y = -0.75, t
  // is 20.
  if (std::fabs(ray.direction.y) < 1e-6f) return false;
  const float t = -ray.origin.y / ray.direction.y;
  if (t < 0) return false;
  out = ray.GetPoint(t);
  return true;
}

void Level::ProcessPointerDown(engine::PointerEventData& data) {
  if (data.pointerId > 0) return;
  Vector3 p;
  if (!GetGroundPosition(data.position, p)) return;
  isDragging = true;
  startDragPosition = p;
}

void Level::ProcessDrag(engine::PointerEventData& data) {
  // Drags during a slide are dropped, not queued. The start point stays where the pointer went
  // down, so a finger still held beyond the limit starts another slide once the state is IDLE
  // again.
  if (data.pointerId > 0 || !isDragging || state != State::IDLE) return;
  Vector3 p;
  if (!GetGroundPosition(data.position, p)) return;
  const float a = p.x - startDragPosition.x, b = p.z - startDragPosition.z;
  if (std::fmax(std::fabs(a), std::fabs(b)) < SWIPE_LIMIT) return;
  // The longer axis decides, and a tie goes to z.
  if (std::fabs(a) > std::fabs(b))
    Slide(a > 0 ? 1 : 3);
  else
    Slide(b > 0 ? 0 : 2);
}

void Level::ProcessPointerUp(engine::PointerEventData& data) {
  if (data.pointerId > 0) return;
  isDragging = false;
}

void Level::Slide(int dir) {
  // A width of zero means that no maze has been built yet.
  if (dir < 0 || dir > 3 || width == 0) return;
  slideDistance = SlideLength(x, y, dir);
  slideBlock = 0;
  slideBlockProgress = 0;
  slideDir = dir;
  // The direction must be set before this call, which turns the car by it. A blocked slide of
  // length 0 also enters SLIDE: the car turns, and the next update returns to IDLE without a
  // sound.
  SetState(State::SLIDE);
  if (slideDistance > 0)
    if (SoundSystem* s = SoundSystem::Instance()) s->PlayRandomSFX(SoundIDs::SFX_COLLECT_ITEM_1, SoundIDs::SFX_COLLECT_ITEM_4);
}

void Level::SetState(State next) {
  if (state == State::SLIDE && next != State::SLIDE)
    if (Car* c = car.Get()) c->SetRunning(false);
  state = next;
  switch (next) {
    case State::SLIDE:
      curFillBlock.Reset();
      newFill = true;
      if (Car* c = car.Get()) {
        c->SetRunning(true);
        c->SetTargetAngle(slideDir * 90.0f);
      }
      break;
    case State::END:
      if (Game* g = _game.Get()) {
        if (SoundSystem* s = SoundSystem::Instance()) s->PlaySFX(SoundIDs::SFX_COMPLETED_CHEER);
        g->SetWin();
      }
      break;
    default:
      break;
  }
}

void Level::UpdateGame(float dt) {
  GameItem::UpdateGame(dt);
  if (state != State::SLIDE) return;
  float left = dt;
  // One long frame may cross several cells, and each must still be painted. At speed 10 and dt
  // 0.25, progress reaches 2.5, then 1.5, then 0.5, with 0.15 s and 0.05 s carried over: two cells
  // complete and the third is half filled.
  while (slideBlock < slideDistance) {
    if (newFill) {
      newFill = false;
      // x and y keep the slide's starting cell until it ends, so the cell being entered is
      // slideBlock + 1 steps away.
      const int cx = x + dx[slideDir] * (slideBlock + 1), cy = y + dy[slideDir] * (slideBlock + 1);
      if (!IsPainted(cx, cy))
        SpawnFill(cx, cy, slideDir, true);
      else
        curFillBlock.Reset();
    }
    slideBlockProgress += left * slideSpeed;
    if (slideBlockProgress < 1) break;
    // The cell is complete; the time left over goes on into the next one.
    ++slideBlock;
    left = (slideBlockProgress - 1) / slideSpeed;
    slideBlockProgress = 0;
    if (FillBlock* f = curFillBlock.Get()) f->SetFillProgress(1);
    curFillBlock.Reset();
    newFill = true;
  }
  const float along = slideBlock + slideBlockProgress;
  if (Car* c = car.Get()) c->SetPosition(x + 0.5f + dx[slideDir] * along, y + 0.5f + dy[slideDir] * along);
  if (slideBlock == slideDistance) {
    // The grid position moves only now, after the car was placed; moving it earlier would count
    // the distance twice.
    x += dx[slideDir] * slideDistance;
    y += dy[slideDir] * slideDistance;
    // The win is tested only at the end of a slide, so painting the last cell midway still lets
    // the car finish.
    SetState(numFillBlocks == totalFillBlocks ? State::END : State::IDLE);
  } else if (FillBlock* f = curFillBlock.Get()) {
    f->SetFillProgress(slideBlockProgress);
  }
}

// These handlers only pass events on; with no level set, input is ignored.
void InputSurface::OnPointerDown(engine::PointerEventData& d) {
  if (Level* l = level.Get()) l->ProcessPointerDown(d);
}
void InputSurface::OnDrag(engine::PointerEventData& d) {
  if (Level* l = level.Get()) l->ProcessDrag(d);
}
void InputSurface::OnPointerUp(engine::PointerEventData& d) {
  if (Level* l = level.Get()) l->ProcessPointerUp(d);
}

}  // namespace Amaze
