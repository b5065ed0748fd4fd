#include "assets/assets.h"

#include <algorithm>
#include <array>
#include <atomic>
#include <functional>
#include <future>
#include <memory>
#include <mutex>
#include <optional>
#include <string>
#include <thread>
#include <vector>

#include "assets/car_mesh.h"
#include "assets/menu_art.h"
#include "assets/menu_sprites.h"
#include "assets/mesh_builder.h"
#include "assets/picture_cache.h"
#include "assets/raster.h"
#include "assets/sprites.h"
#include "assets/textures.h"
#include "assets/vinyls.h"
#include "assets/world.h"
#include "platform/core/cache_file.h"
#include "platform/core/engine.h"
#include "platform/render/render_assets.h"
#include "platform/render/sprite_atlas.h"
#include "content/game_content.h"

namespace zr {
namespace {

// The meshes are immutable and shared by every engine of the process; the pictures are built for
// one registration and moved into its registries, which then own the only copy.
using MeshList = std::vector<std::pair<std::string, std::shared_ptr<const Mesh>>>;

struct Bundle : Pictures {
  std::shared_ptr<const MeshList> meshes;
};

// What the bundle is built from; a different content builds a new one.
struct CarKey {
  std::string name;
  CarShape shape;
  Rgba paint;
  bool police = false;
  int rim = 0;
};

bool Same(const CarShape& a, const CarShape& b) {
  return a.bodyStyle == b.bodyStyle && a.length == b.length && a.width == b.width && a.height == b.height &&
         a.roofLine == b.roofLine && a.cabinPosition == b.cabinPosition && a.nose == b.nose && a.spoiler == b.spoiler &&
         a.wheelSize == b.wheelSize;
}

struct Key {
  StripData strip;
  std::vector<CarKey> cars;

  bool operator==(const Key& o) const {
    if (strip.startZ != o.strip.startZ || strip.finishZ != o.strip.finishZ || strip.runout != o.strip.runout ||
        cars.size() != o.cars.size())
      return false;
    for (size_t i = 0; i < cars.size(); ++i) {
      const CarKey &a = cars[i], &b = o.cars[i];
      if (a.name != b.name || !Same(a.shape, b.shape) || a.paint.r != b.paint.r || a.paint.g != b.paint.g ||
          a.paint.b != b.paint.b || a.police != b.police || a.rim != b.rim)
        return false;
    }
    return true;
  }
};

Key KeyOf(const GameContent& content) {
  Key k;
  k.strip = content.tuning.strip;
  for (const CarData& car : content.catalog.cars)
    k.cars.push_back({"car_" + std::to_string(car.id), car.shape, car.StockColor, false, car.id % 4});
  // Police cars roll on plain steel-look five-spokes.
  for (const PoliceCarData& cop : content.catalog.police)
    k.cars.push_back({"police_" + std::to_string(cop.season), cop.shape, cop.StockColor, true, 1});
  return k;
}

// What the pictures of `key` are painted from, for the picture cache: this program (its painting
// code) and the strip and cars; floats in hex, so the text is exact.
uint64_t PictureKey(const Key& key) {
  std::string text = "zarvek pictures|" + PictureCache::ProgramBuildId();
  char buf[64];
  auto add = [&](float v) {
    std::snprintf(buf, sizeof buf, "|%a", static_cast<double>(v));
    text += buf;
  };
  add(key.strip.startZ);
  add(key.strip.finishZ);
  add(key.strip.runout);
  for (const CarKey& car : key.cars) {
    text += "|" + car.name + "|" + std::to_string(static_cast<int>(car.shape.bodyStyle));
    for (float v : {car.shape.length, car.shape.width, car.shape.height, car.shape.roofLine, car.shape.cabinPosition,
                    car.shape.nose, car.shape.spoiler, car.shape.wheelSize, car.paint.r, car.paint.g, car.paint.b})
      add(v);
    text += car.police ? "|police" : "|street";
    text += "|" + std::to_string(car.rim);
  }
  return Fnv1a64(text);
}

// The biggest pictures, started first, may still split their rows across spare cores; the other
// jobs each keep to their worker.
template <class F>
auto Wide(F draw) {
  return [draw] {
    raster::PaintOnThisThreadOnly(false);
    auto picture = draw();
    raster::PaintOnThisThreadOnly(true);
    return picture;
  };
}

// Runs independent jobs on a few threads; each writes only its own slot, so the result does not
// depend on the order they finish in.
void RunAll(std::vector<std::function<void()>>& jobs) {
  const unsigned threads = std::clamp(std::thread::hardware_concurrency(), 1u, 8u);
  std::atomic<size_t> next{0};
  auto work = [&] {
    raster::PaintOnThisThreadOnly(true);
    for (size_t i = next++; i < jobs.size(); i = next++) jobs[i]();
    raster::PaintOnThisThreadOnly(false);
  };
  std::vector<std::thread> pool;
  for (unsigned t = 1; t < threads && t < jobs.size(); ++t) pool.emplace_back(work);
  work();
  for (std::thread& t : pool) t.join();
}

// `meshes` from an earlier build of the same key, or null to build them too. With a `pictures`
// cache, the pictures come from it when it holds them, and go into it when they had to be painted.
Bundle BuildBundle(const Key& key, std::shared_ptr<const MeshList> meshes, const PictureCache* pictures) {
  Bundle b;
  b.meshes = meshes;
  std::vector<std::function<void()>> jobs;
  // Nothing tells one build's pictures from another's without the program's build id.
  const bool cached = pictures && !PictureCache::ProgramBuildId().empty();
  const uint64_t pictureKey = cached ? PictureKey(key) : 0;
  std::optional<Pictures> stored = cached ? pictures->Load(pictureKey) : std::nullopt;
  const bool paint = !stored;
  if (stored) static_cast<Pictures&>(b) = std::move(*stored);

  // Slots first (so jobs never resize what others write into), heaviest jobs first.
  const std::vector<assetgen::WorldArt> world = assetgen::WorldAssets(key.strip);
  struct TextureJob {
    std::string name;
    std::function<Image()> draw;
    TextureSettings settings;
  };
  std::vector<TextureJob> textureJobs;
  std::vector<assetgen::SpriteArt> sprites;
  if (paint) {
    const TextureSettings clamp{TextureWrap::Clamp, true, true};
    const TextureSettings repeat{};
    for (const assetgen::WorldArt& w : world)
      if (w.texture) textureJobs.push_back({w.name, Wide(w.texture), clamp});
    for (int p = 1; p <= static_cast<int>(VinylPattern::Shards); ++p) {
      const auto pattern = static_cast<VinylPattern>(p);
      textureJobs.push_back({VinylTextureName(pattern),
                             [pattern] { return assetgen::VinylTexture(pattern); }, clamp});
    }
    textureJobs.push_back({"vinyl_none", [] { return assetgen::VinylTexture(VinylPattern::None); }, clamp});
    textureJobs.push_back({"vinyl_police", assetgen::PoliceVinylTexture, clamp});
    textureJobs.push_back({"vinyl_mask", assetgen::VinylMaskTexture, clamp});
    textureJobs.push_back({"car_lights", assetgen::CarLightsTexture, clamp});
    textureJobs.push_back({"wheel", assetgen::WheelTexture, clamp});
    textureJobs.push_back({"light_bar", assetgen::LightBarTexture, clamp});
    textureJobs.push_back({"flame", assetgen::FlameTexture, clamp});
    textureJobs.push_back({"speed_streak", assetgen::StreakTexture, clamp});
    textureJobs.push_back({"env_side", assetgen::EnvSideTexture, repeat});
    textureJobs.push_back({"env_top", assetgen::EnvTopTexture, repeat});
    b.textures.resize(textureJobs.size());
    for (size_t i = 0; i < textureJobs.size(); ++i)
      jobs.push_back([&b, &textureJobs, i] {
        b.textures[i] = {textureJobs[i].name, textureJobs[i].draw(), textureJobs[i].settings};
      });

    b.cubemaps.resize(4);
    jobs.push_back([&b] { b.cubemaps[0] = {"env_sharp", assetgen::NightCityCube(128, false)}; });
    jobs.push_back([&b] { b.cubemaps[1] = {"env_blur", assetgen::NightCityCube(32, true)}; });
    jobs.push_back([&b] { b.cubemaps[2] = {"sky_night", Wide([] { return assetgen::NightSkyCube(256); })()}; });
    jobs.push_back([&b] { b.cubemaps[3] = {"sky_day", Wide([] { return assetgen::DaySkyCube(256); })()}; });

    sprites = assetgen::UiSprites();
    for (assetgen::SpriteArt& art : assetgen::MenuSprites()) sprites.push_back(std::move(art));
    b.sprites.resize(sprites.size() + key.cars.size());
    for (size_t i = 0; i < sprites.size(); ++i)
      jobs.push_back([&b, &sprites, i] { b.sprites[i] = {sprites[i].name, sprites[i].draw(), sprites[i].border}; });
    for (size_t i = 0; i < key.cars.size(); ++i)
      jobs.push_back([&b, &key, &sprites, i] {
        const CarKey& car = key.cars[i];
        b.sprites[sprites.size() + i] = {car.name, assetgen::CarPicture(car.shape, car.paint, car.police), {}};
      });
  }

  // Meshes: four per car, then the shared ones (a cut one takes a slot per piece).
  auto built = std::make_shared<MeshList>();
  if (!meshes) {
    MeshList& list = *built;
    const assetgen::SceneryCut cut = assetgen::SceneryCutOf(key.strip);
    auto slotsOf = [&cut](const assetgen::WorldArt& w) { return w.cut ? static_cast<size_t>(cut.count) : 1; };
    size_t worldMeshes = 0;
    for (const assetgen::WorldArt& w : world) worldMeshes += slotsOf(w);
    list.resize(key.cars.size() * 4 + worldMeshes + 2);
    for (size_t i = 0; i < key.cars.size(); ++i)
      jobs.push_back([&list, &key, i] {
        const CarKey& car = key.cars[i];
        const carmesh::CarMeshes m = carmesh::BuildCar(car.shape, car.rim, car.name);
        list[i * 4 + 0] = {car.name, m.body};
        list[i * 4 + 1] = {car.name + "_glass", m.glass};
        list[i * 4 + 2] = {car.name + "_lights", m.lights};
        list[i * 4 + 3] = {car.name + "_wheel", m.wheel};
      });
    const size_t base = key.cars.size() * 4;
    for (size_t i = 0, slot = base; i < world.size(); slot += slotsOf(world[i]), ++i)
      jobs.push_back([&list, &world, cut, slot, i] {
        std::shared_ptr<const Mesh> mesh = world[i].mesh();
        if (!world[i].cut) {
          list[slot] = {world[i].name, std::move(mesh)};
          return;
        }
        const auto pieces = meshgen::SplitAlongZ(*mesh, cut.z0, cut.length, cut.count);
        for (size_t k = 0; k < pieces.size(); ++k) list[slot + k] = {pieces[k]->name, pieces[k]};
      });
    jobs.push_back([&list, base, worldMeshes] {
      const CarShape standard;
      list[base + worldMeshes] = {"wheel", carmesh::BuildWheel(standard.wheelSize, 0.22f, 0.65f, 0, "wheel")};
      list[base + worldMeshes + 1] = {"light_bar", carmesh::BuildLightBar()};
    });
  }

  RunAll(jobs);
  if (!meshes) b.meshes = std::move(built);
  if (!paint) return b;
  // The vinyl thumbnails read the finished vinyl textures; scaling them down is cheap.
  for (int p = 0; p < static_cast<int>(menusprites::kVinylThumbs.size()); ++p) {
    const std::string texture = VinylTextureName(static_cast<VinylPattern>(p));
    for (const Bundle::Texture& t : b.textures)
      if (t.name == texture)
        b.sprites.push_back({menusprites::kVinylThumbs[static_cast<size_t>(p)], assetgen::VinylThumbnail(t.image), {}});
  }
  if (cached) pictures->Store(pictureKey, b);
  return b;
}

// What the process keeps between registrations: the meshes of the last key built, and a build
// started ahead (PrepareAssets) that the next registration of its key takes.
struct BundleCache {
  std::mutex mutex;
  Key meshKey;
  std::shared_ptr<const MeshList> meshes;
  std::optional<Key> preparedKey;
  std::future<Bundle> prepared;

  static BundleCache& Shared() {
    static BundleCache cache;
    return cache;
  }
};

// Both with the cache locked.
std::shared_ptr<const MeshList> MeshesFor(const BundleCache& cache, const Key& key) {
  return cache.meshes && cache.meshKey == key ? cache.meshes : nullptr;
}

void KeepMeshes(BundleCache& cache, const Key& key, const Bundle& bundle) {
  if (cache.meshes == bundle.meshes) return;
  cache.meshKey = key;
  cache.meshes = bundle.meshes;
}

Bundle TakeBundle(const GameContent& content) {
  BundleCache& cache = BundleCache::Shared();
  const Key key = KeyOf(content);
  std::unique_lock<std::mutex> lock(cache.mutex);
  std::future<Bundle> prepared;
  if (cache.preparedKey && *cache.preparedKey == key) {
    prepared = std::move(cache.prepared);
    cache.preparedKey.reset();
  }
  std::shared_ptr<const MeshList> meshes = MeshesFor(cache, key);
  lock.unlock();
  Bundle bundle = prepared.valid() ? prepared.get() : BuildBundle(key, std::move(meshes), nullptr);
  lock.lock();
  KeepMeshes(cache, key, bundle);
  return bundle;
}

// Marks an engine whose registries already hold the assets.
class AssetsRegistered : public EngineService {
 public:
  explicit AssetsRegistered(Engine&) {}
  bool done = false;
};

}  // namespace

void PrepareAssets(const GameContent& content, std::string pictureCacheDirectory) {
  BundleCache& cache = BundleCache::Shared();
  Key key = KeyOf(content);
  std::lock_guard<std::mutex> lock(cache.mutex);
  // One build ahead at a time.
  if (cache.preparedKey) return;
  std::shared_ptr<const MeshList> meshes = MeshesFor(cache, key);
  cache.prepared = std::async(std::launch::async, [key, meshes, dir = std::move(pictureCacheDirectory)] {
    if (dir.empty()) return BuildBundle(key, meshes, nullptr);
    const PictureCache pictures(dir);
    return BuildBundle(key, meshes, &pictures);
  });
  cache.preparedKey = std::move(key);
}

void RegisterAssets(Engine& engine, const GameContent& content) {
  AssetsRegistered& state = engine.Get<AssetsRegistered>();
  if (state.done) return;
  state.done = true;
  Bundle bundle = TakeBundle(content);
  auto& meshes = engine.Get<MeshRegistry>();
  for (const auto& [name, mesh] : *bundle.meshes) meshes.Add(name, mesh);
  auto& textures = engine.Get<TextureRegistry>();
  for (Bundle::Texture& t : bundle.textures) textures.AddTexture(std::move(t.name), std::move(t.image), t.settings);
  for (auto& [name, faces] : bundle.cubemaps) textures.AddCubemap(std::move(name), std::move(faces));
  auto& atlas = engine.Get<SpriteAtlas>();
  for (Bundle::Sprite& s : bundle.sprites) atlas.Add(std::move(s.name), std::move(s.image), s.border);
  atlas.Pack();
}

glm::vec3 LightBarPosition(const CarShape& shape) { return carmesh::RoofTop(shape); }

}  // namespace zr
