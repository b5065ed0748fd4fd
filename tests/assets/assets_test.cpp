// The procedural assets: every name the built scenes use is registered, meshes are sound and
// shaped like their cars, the atlas packs cleanly, art lands where the shaders and widgets read
// it, and registering is done once.
#include "assets/assets.h"

#include <gtest/gtest.h>
#include <unistd.h>
#include <filesystem>

#include <cmath>
#include <memory>
#include <set>
#include <string>
#include <vector>

#include "assets/car_mesh.h"
#include "assets/mesh_builder.h"
#include "assets/picture_cache.h"
#include "assets/sprites.h"
#include "assets/textures.h"
#include "assets/vinyls.h"
#include "content/game_content.h"
#include "platform/core/engine.h"
#include "platform/render/material.h"
#include "platform/render/mesh_renderer.h"
#include "platform/render/render_assets.h"
#include "platform/render/render_settings.h"
#include "platform/render/sprite_atlas.h"
#include "platform/ui/ui_sprite.h"
#include "presentation/scroll_car_env.h"
#include "race/finish/first_run.h"
#include "support/harness.h"

namespace zr::test {
namespace {

const GameContent& Content() { return GameContent::Shared(); }

// What the scenes name, by kind.
struct UsedNames {
  std::set<std::string> meshes, textures, cubemaps, sprites;
};

void AddMaterial(const Material& m, UsedNames& used) {
  for (const MaterialProperty& p : m.properties()) {
    if (p.texture.empty()) continue;
    if (p.type == MaterialPropertyType::Texture) used.textures.insert(p.texture);
    if (p.type == MaterialPropertyType::Cubemap) used.cubemaps.insert(p.texture);
  }
}

void AddObject(const GameObject& o, UsedNames& used) {
  for (const MeshRenderer* r : o.GetComponents<MeshRenderer>()) {
    if (!r->meshName.empty()) used.meshes.insert(r->meshName);
    for (const auto& m : r->materials)
      if (m) AddMaterial(*m, used);
  }
  for (const UISprite* s : o.GetComponents<UISprite>())
    if (!s->spriteName.empty()) used.sprites.insert(s->spriteName);
  for (const RenderSettings* r : o.GetComponents<RenderSettings>())
    if (r->skybox) AddMaterial(*r->skybox, used);
  // Names kept to go on the paint later in a race: the moving look, the tutorial car's vinyl.
  for (const ScrollCarEnv* env : o.GetComponents<ScrollCarEnv>()) {
    for (const std::string* t : {&env->SideTex, &env->TopTex})
      if (!t->empty()) used.textures.insert(*t);
    for (const std::string* c : {&env->Miami_Cube, &env->Miami_Blur})
      if (!c->empty()) used.cubemaps.insert(*c);
  }
  for (const FirstRun* f : o.GetComponents<FirstRun>())
    if (!f->Vinyl.empty()) used.textures.insert(f->Vinyl);
}

// Every registered scene, built by the real builders headless and run for a frame (what starts
// with a scene is in place), walked over all its objects, shown or not.
const UsedNames& Used() {
  static const UsedNames used = [] {
    UsedNames u;
    test::Harness h;
    const std::vector<std::string> scenes = h.engine().RegisteredScenes();
    EXPECT_GE(scenes.size(), 5u);
    for (const std::string& scene : scenes) {
      SCOPED_TRACE(scene);
      h.Load(scene);
      h.RunFrames(1);
      h.engine().ForEachObject([&](GameObject& o) { AddObject(o, u); });
    }
    return u;
  }();
  return used;
}

// One engine for the suite: building everything is the slow part and is shared anyway.
class Assets : public ::testing::Test {
 protected:
  static void SetUpTestSuite() {
    engine_ = new Engine();
    RegisterAssets(*engine_, Content());
  }
  static void TearDownTestSuite() {
    delete engine_;
    engine_ = nullptr;
  }
  static Engine& engine() { return *engine_; }
  static const MeshRegistry& meshes() { return engine_->Get<MeshRegistry>(); }
  static const TextureRegistry& textures() { return engine_->Get<TextureRegistry>(); }
  static const SpriteAtlas& atlas() { return engine_->Get<SpriteAtlas>(); }

  // Body mesh names of every car the race can show; also the names of their pictures.
  static std::vector<std::string> CarNames() {
    std::vector<std::string> names;
    for (const CarData& car : Content().catalog.cars) names.push_back("car_" + std::to_string(car.id));
    for (const PoliceCarData& cop : Content().catalog.police) names.push_back("police_" + std::to_string(cop.season));
    return names;
  }
  static const CarShape& ShapeOf(size_t index) {
    const auto& cars = Content().catalog.cars;
    return index < cars.size() ? cars[index].shape : Content().catalog.police[index - cars.size()].shape;
  }
  // The scenes' meshes and every part of every car.
  static std::set<std::string> MeshNames() {
    std::set<std::string> names = Used().meshes;
    // Registered for the garage before any scene draws it.
    names.insert("turntable");
    for (const std::string& car : CarNames())
      for (const char* part : {"", "_glass", "_lights", "_wheel"}) names.insert(car + part);
    return names;
  }

 private:
  static Engine* engine_;
};
Engine* Assets::engine_ = nullptr;

TEST_F(Assets, EveryNameTheBuiltScenesUseIsRegistered) {
  const UsedNames& used = Used();
  // The walk itself works: each kind turns up.
  ASSERT_FALSE(used.meshes.empty());
  ASSERT_FALSE(used.textures.empty());
  ASSERT_FALSE(used.cubemaps.empty());
  ASSERT_FALSE(used.sprites.empty());
  for (const std::string& n : used.meshes) EXPECT_TRUE(meshes().Find(n)) << "mesh " << n;
  for (const std::string& n : used.textures) EXPECT_TRUE(textures().FindTexture(n)) << "texture " << n;
  for (const std::string& n : used.cubemaps) EXPECT_TRUE(textures().FindCubemap(n)) << "cubemap " << n;
  for (const std::string& n : used.sprites) EXPECT_TRUE(atlas().Find(n)) << "sprite " << n;

  // Named by the catalogue rather than by a scene object: each car and its picture, each vinyl.
  ASSERT_EQ(CarNames().size(), 30u);
  for (const std::string& car : CarNames()) {
    for (const char* part : {"", "_glass", "_lights", "_wheel"})
      EXPECT_TRUE(meshes().Find(car + part)) << "mesh " << car << part;
    EXPECT_TRUE(atlas().Find(car)) << "picture " << car;
  }
  for (int p = 0; p <= static_cast<int>(VinylPattern::Shards); ++p) {
    const std::string n = std::string("vinyl_") + VinylPatternName(static_cast<VinylPattern>(p));
    EXPECT_TRUE(textures().FindTexture(n)) << "texture " << n;
  }
}

TEST_F(Assets, MeshesAreWellFormed) {
  for (const std::string& name : MeshNames()) {
    SCOPED_TRACE(name);
    const std::shared_ptr<const Mesh> m = meshes().Find(name);
    ASSERT_TRUE(m);
    ASSERT_FALSE(m->indices.empty());
    ASSERT_EQ(m->indices.size() % 3, 0u);
    ASSERT_EQ(m->normals.size(), m->positions.size());
    ASSERT_EQ(m->uvs.size(), m->positions.size());
    for (uint32_t i : m->indices) ASSERT_LT(i, m->positions.size());
    for (const glm::vec3& n : m->normals) ASSERT_NEAR(glm::length(n), 1.0f, 1e-3f);
    for (const glm::vec2& uv : m->uvs)
      ASSERT_TRUE(uv.x >= 0.0f && uv.x <= 1.0f && uv.y >= 0.0f && uv.y <= 1.0f) << uv.x << "," << uv.y;
    glm::vec3 lo(1e9f), hi(-1e9f);
    for (const glm::vec3& p : m->positions) {
      lo = glm::min(lo, p);
      hi = glm::max(hi, p);
    }
    const glm::vec3 size = hi - lo;
    EXPECT_GT(std::min({size.x, size.y, size.z}), 0.0f) << "flat bounds";
    // Faces are wound the way their normals point (a flipped patch shades inside out).
    size_t against = 0, degenerate = 0;
    for (size_t t = 0; t < m->indices.size(); t += 3) {
      const uint32_t a = m->indices[t], b = m->indices[t + 1], c = m->indices[t + 2];
      const glm::vec3 face = glm::cross(m->positions[b] - m->positions[a], m->positions[c] - m->positions[a]);
      if (glm::length(face) < 1e-9f) {
        ++degenerate;
        continue;
      }
      if (glm::dot(face, m->normals[a] + m->normals[b] + m->normals[c]) < 0.0f) ++against;
    }
    EXPECT_EQ(degenerate, 0u);
    EXPECT_EQ(against, 0u);
  }
}

TEST_F(Assets, CarBodiesHaveTheirShapesSizeAndDiffer) {
  const std::vector<std::string> names = CarNames();
  std::vector<std::shared_ptr<const Mesh>> bodies;
  for (size_t i = 0; i < names.size(); ++i) {
    SCOPED_TRACE(names[i]);
    const CarShape& s = ShapeOf(i);
    const std::shared_ptr<const Mesh> m = meshes().Find(names[i]);
    ASSERT_TRUE(m);
    glm::vec3 lo(1e9f), hi(-1e9f);
    for (const glm::vec3& p : m->positions) {
      lo = glm::min(lo, p);
      hi = glm::max(hi, p);
    }
    EXPECT_NEAR(hi.x - lo.x, s.width, 0.02f);
    EXPECT_NEAR(lo.x + hi.x, 0.0f, 1e-3f);
    EXPECT_NEAR(hi.z - lo.z, s.length, 0.02f);
    EXPECT_NEAR(lo.z + hi.z, 0.0f, 1e-3f);
    // The roof is the top unless a tall wing stands over it.
    const carmesh::CarProfile profile(s);
    const float top = std::max(s.height, profile.wingChord() > 0.0f ? profile.wingY() : 0.0f);
    EXPECT_NEAR(hi.y, top, 0.03f);
    EXPECT_GT(lo.y, 0.05f);
    EXPECT_LT(lo.y, s.wheelSize);
    // Normals face out of the body (a patch built inside out would shade dark and wrong); the
    // wheel wells face in, so they are left out, and small parts (mirrors, wing) turn every way.
    size_t outward = 0, counted = 0;
    for (size_t v = 0; v < m->positions.size(); ++v) {
      const glm::vec3 p = m->positions[v];
      const float well = s.wheelSize + 0.06f;
      if (std::fabs(p.z - profile.frontWheelZ()) < well || std::fabs(p.z - profile.rearWheelZ()) < well) continue;
      ++counted;
      outward += glm::dot(m->normals[v], p - glm::vec3(0.0f, s.height * 0.5f, 0.0f)) > 0.0f;
    }
    EXPECT_GT(static_cast<double>(outward) / static_cast<double>(counted), 0.85);
    // Wheels are their car's size; the light bar sits on the roof.
    const std::shared_ptr<const Mesh> wheel = meshes().Find(names[i] + "_wheel");
    float radius = 0.0f;
    for (const glm::vec3& p : wheel->positions) radius = std::max(radius, std::hypot(p.y, p.z));
    EXPECT_NEAR(radius, s.wheelSize, 1e-3f);
    const glm::vec3 bar = LightBarPosition(s);
    EXPECT_NEAR(bar.y, s.height, 0.03f);
    EXPECT_LT(std::fabs(bar.z), s.length * 0.5f);
    bodies.push_back(m);
  }
  for (size_t i = 0; i < bodies.size(); ++i)
    for (size_t j = i + 1; j < bodies.size(); ++j)
      EXPECT_FALSE(bodies[i]->positions == bodies[j]->positions) << names[i] << " looks like " << names[j];
}

TEST_F(Assets, AtlasPacksWithoutOverlap) {
  struct Placed {
    std::string name;
    glm::vec2 lo, hi;  // atlas pixels
  };
  const glm::vec2 size(static_cast<float>(atlas().image().width), static_cast<float>(atlas().image().height));
  std::vector<Placed> placed;
  std::set<std::string> names = Used().sprites;
  for (const std::string& car : CarNames()) names.insert(car);
  for (const std::string& n : names) {
    const SpriteFrame* f = atlas().Find(n);
    ASSERT_TRUE(f) << n;
    const glm::vec2 lo = f->uvMin * size, hi = f->uvMax * size;
    EXPECT_NEAR(hi.x - lo.x, f->size.x, 0.01f) << n;
    EXPECT_NEAR(hi.y - lo.y, f->size.y, 0.01f) << n;
    EXPECT_TRUE(lo.x >= 0 && lo.y >= 0 && hi.x <= size.x && hi.y <= size.y) << n;
    EXPECT_LT(f->border.left + f->border.right, f->size.x) << n;
    EXPECT_LT(f->border.bottom + f->border.top, f->size.y) << n;
    placed.push_back({n, lo, hi});
  }
  for (size_t i = 0; i < placed.size(); ++i)
    for (size_t j = i + 1; j < placed.size(); ++j) {
      const Placed &a = placed[i], &b = placed[j];
      const bool apart = a.hi.x <= b.lo.x || b.hi.x <= a.lo.x || a.hi.y <= b.lo.y || b.hi.y <= a.lo.y;
      EXPECT_TRUE(apart) << a.name << " overlaps " << b.name;
    }
}

// Alpha of an image at texture coordinates (v up).
float AlphaAt(const Image& img, glm::vec2 uv) {
  const int x = std::clamp(static_cast<int>(uv.x * static_cast<float>(img.width)), 0, img.width - 1);
  const int y = std::clamp(static_cast<int>((1.0f - uv.y) * static_cast<float>(img.height)), 0, img.height - 1);
  return static_cast<float>(img.At(x, y).a) / 255.0f;
}

TEST_F(Assets, VinylArtIsInTheAlphaAndClearOfTheCaps) {
  for (int p = 1; p <= static_cast<int>(VinylPattern::Shards); ++p) {
    const std::string name = std::string("vinyl_") + VinylPatternName(static_cast<VinylPattern>(p));
    SCOPED_TRACE(name);
    const RegisteredTexture* t = textures().FindTexture(name);
    ASSERT_TRUE(t);
    const Image& img = t->image;
    size_t covered = 0, unmasked = 0;
    for (size_t i = 0; i < img.pixels.size(); i += 4)
      if (img.pixels[i + 3] > 0) {
        ++covered;
        if (img.pixels[i] != 255) ++unmasked;
      }
    const double share = static_cast<double>(covered) / static_cast<double>(img.width * img.height);
    EXPECT_GT(share, 0.01);
    EXPECT_LT(share, 0.9);
    EXPECT_EQ(unmasked, 0u) << "red must let the art through when the vinyl is its own mask";
    // Both flanks and the top carry art; the caps' spot stays bare.
    auto bandCoverage = [&](float v0, float v1) {
      size_t n = 0;
      for (int y = static_cast<int>((1.0f - v1) * img.height); y < static_cast<int>((1.0f - v0) * img.height); ++y)
        for (int x = 0; x < img.width; ++x) n += img.At(x, y).a > 0;
      return n;
    };
    EXPECT_GT(bandCoverage(carmesh::kRightBand, carmesh::kRightBand + carmesh::kBandHeight), 0u);
    EXPECT_GT(bandCoverage(carmesh::kLeftBand, carmesh::kLeftBand + carmesh::kBandHeight), 0u);
    EXPECT_GT(bandCoverage(carmesh::kTopBand, 1.0f), 0u);
    EXPECT_EQ(AlphaAt(img, carmesh::kPlainUv), 0.0f);
  }
}

TEST_F(Assets, MeterArtLinesUpWithTheWidgets) {
  const Image dial = assetgen::UiSprites()[2].draw();
  ASSERT_EQ(assetgen::UiSprites()[2].name, "dial");
  const Image fill = assetgen::UiSprites()[3].draw();
  ASSERT_EQ(assetgen::UiSprites()[3].name, "dial_fill");
  // The fill's ring (inset 28 of the 360 dial) covers the dial's track and nothing inside it.
  const float toFill = 360.0f / 304.0f;
  const float mid = (assetgen::dial::kTrackInner + assetgen::dial::kTrackOuter) * 0.5f;
  EXPECT_GT(AlphaAt(fill, {0.5f + 0.5f * mid * toFill, 0.5f}), 0.9f);
  EXPECT_EQ(AlphaAt(fill, {0.5f + 0.5f * (assetgen::dial::kTrackInner - 0.05f) * toFill, 0.5f}), 0.0f);
  EXPECT_GT(AlphaAt(dial, {0.5f, 0.5f}), 0.9f);

  // Zones: colour by fill amount at the outer band, by the meter's own bounds.
  struct Case {
    const char* sprite;
    float fill;
    int channel;  // 0 red (late), 1 green (perfect), -1 amber (early), -2 nothing
  };
  const Case cases[] = {{"zone_race", 0.68f, -1},  {"zone_race", 0.72f, 1},    {"zone_race", 0.76f, 0},
                        {"zone_race", 0.5f, -2},   {"zone_launch", 0.52f, -1}, {"zone_launch", 0.55f, 1},
                        {"zone_launch", 0.65f, 0}, {"zone_launch", 0.72f, -2}};
  for (const Case& c : cases) {
    SCOPED_TRACE(std::string(c.sprite) + " at " + std::to_string(c.fill));
    Image img;
    for (const auto& art : assetgen::UiSprites())
      if (art.name == c.sprite) img = art.draw();
    ASSERT_TRUE(img.valid());
    const float a = glm::radians(assetgen::dial::FillAngle(c.fill));
    const glm::vec2 uv = glm::vec2(0.5f) + 0.5f * 0.85f * glm::vec2(std::cos(a), std::sin(a));
    const int x = static_cast<int>(uv.x * static_cast<float>(img.width));
    const int y = static_cast<int>((1.0f - uv.y) * static_cast<float>(img.height));
    const glm::u8vec4 px = img.At(x, y);
    if (c.channel == -2) {
      EXPECT_EQ(px.a, 0);
      continue;
    }
    EXPECT_GT(px.a, 200);
    if (c.channel == -1) {
      EXPECT_GT(px.r, 200);
      EXPECT_GT(px.g, 120);
      EXPECT_LT(px.b, 80);
    } else {
      EXPECT_GT(c.channel == 0 ? px.r : px.g, 200);
      EXPECT_LT(c.channel == 0 ? px.g : px.r, 80);
    }
  }

  // The needle hangs left of its pivot: hub at the right end, tip at the left.
  Image needle;
  for (const auto& art : assetgen::UiSprites())
    if (art.name == "needle") needle = art.draw();
  auto column = [&](int x) {
    int n = 0;
    for (int y = 0; y < needle.height; ++y) n += needle.At(x, y).a > 128;
    return n;
  };
  EXPECT_GT(column(needle.width - 8), 2 * column(8));
  EXPECT_GT(column(8), 0);
}

TEST_F(Assets, RegisteringAgainChangesNothingAndSharesTheBuild) {
  const uint64_t texture = textures().FindTexture("env_side")->revision;
  const uint64_t sprites = atlas().revision();
  const std::shared_ptr<const Mesh> body = meshes().Find("car_0");
  RegisterAssets(engine(), Content());
  EXPECT_EQ(textures().FindTexture("env_side")->revision, texture);
  EXPECT_EQ(atlas().revision(), sprites);
  EXPECT_EQ(meshes().Find("car_0"), body);

  // Another engine gets the same meshes, not a second build.
  Engine other;
  RegisterAssets(other, Content());
  EXPECT_EQ(other.Get<MeshRegistry>().Find("car_0"), body);
  EXPECT_TRUE(other.Get<SpriteAtlas>().Find("dial"));
}

// Built ahead on worker threads while the window opens, then taken by the registration.
TEST_F(Assets, APreparedBuildRegistersTheSameAssets) {
  PrepareAssets(Content());
  Engine other;
  RegisterAssets(other, Content());
  EXPECT_EQ(other.Get<MeshRegistry>().Find("car_0"), meshes().Find("car_0")) << "the meshes stay shared";
  const TextureRegistry& theirs = other.Get<TextureRegistry>();
  for (const char* name : {"env_side", "vinyl_mask", "wheel", "flame"}) {
    SCOPED_TRACE(name);
    ASSERT_NE(theirs.FindTexture(name), nullptr);
    EXPECT_TRUE(theirs.FindTexture(name)->image.pixels == textures().FindTexture(name)->image.pixels);
  }
  ASSERT_NE(theirs.FindCubemap("sky_night"), nullptr);
  for (size_t f = 0; f < 6; ++f)
    EXPECT_TRUE(theirs.FindCubemap("sky_night")->faces[f].pixels == textures().FindCubemap("sky_night")->faces[f].pixels);
  EXPECT_TRUE(other.Get<SpriteAtlas>().image().pixels == atlas().image().pixels);
}

// With a picture cache the first prepared build paints and stores; the next reads what is stored
// (a pixel changed in the stored file shows it is read, not painted again).
TEST_F(Assets, APreparedBuildWithAPictureCacheStoresThenReadsThePictures) {
  const std::filesystem::path dir =
      std::filesystem::temp_directory_path() / ("zr_asset_pictures_" + std::to_string(::getpid()));
  std::filesystem::remove_all(dir);
  auto registerPrepared = [&](Engine& e) {
    PrepareAssets(Content(), dir.string());
    RegisterAssets(e, Content());
  };
  Engine painted;
  registerPrepared(painted);
  const TextureRegistry& theirs = painted.Get<TextureRegistry>();
  ASSERT_EQ(theirs.textures().size(), textures().textures().size());
  for (const auto& [name, t] : textures().textures()) {
    SCOPED_TRACE(name);
    ASSERT_NE(theirs.FindTexture(name), nullptr);
    EXPECT_TRUE(theirs.FindTexture(name)->image.pixels == t.image.pixels);
  }
  EXPECT_TRUE(painted.Get<SpriteAtlas>().image().pixels == atlas().image().pixels);

  std::vector<std::filesystem::path> files(std::filesystem::directory_iterator(dir), {});
  ASSERT_EQ(files.size(), 1u);
  const uint64_t key = std::stoull(files[0].stem().string(), nullptr, 16);
  const PictureCache cache(dir.string());
  std::optional<Pictures> stored = cache.Load(key);
  ASSERT_TRUE(stored);
  for (Pictures::Texture& t : stored->textures)
    if (t.name == "flame") t.image.pixels[0] ^= 0xff;
  ASSERT_TRUE(cache.Store(key, *stored));

  Engine read;
  registerPrepared(read);
  const RegisteredTexture* flame = read.Get<TextureRegistry>().FindTexture("flame");
  ASSERT_NE(flame, nullptr);
  EXPECT_EQ(flame->image.pixels[0], textures().FindTexture("flame")->image.pixels[0] ^ 0xff);
  EXPECT_TRUE(read.Get<TextureRegistry>().FindTexture("env_side")->image.pixels ==
              textures().FindTexture("env_side")->image.pixels);
  EXPECT_TRUE(read.Get<SpriteAtlas>().image().pixels == atlas().image().pixels);
  std::filesystem::remove_all(dir);
}

TEST(AssetArt, IsTheSameEveryTime) {
  // Painting runs on several threads; the pixels must not depend on it.
  const Image a = assetgen::VinylTexture(VinylPattern::Flames), b = assetgen::VinylTexture(VinylPattern::Flames);
  EXPECT_TRUE(a.pixels == b.pixels);
  const auto c = assetgen::NightCityCube(16, true), d = assetgen::NightCityCube(16, true);
  for (int f = 0; f < 6; ++f) EXPECT_TRUE(c[static_cast<size_t>(f)].pixels == d[static_cast<size_t>(f)].pixels);
  const CarShape& s = Content().catalog.cars[3].shape;
  EXPECT_TRUE(carmesh::BuildCar(s, 1, "x").body->positions == carmesh::BuildCar(s, 1, "x").body->positions);
}

TEST(SceneryPieces, SplitKeepsEveryTriangleOnceWithItsCorners) {
  // Four quads along z: before the first length, inside the first, inside the second, past the end.
  meshgen::MeshBuilder b;
  for (float z : {-30.0f, 5.0f, 15.0f, 90.0f})
    b.FlatQuad({0, 0, z}, {1, 0, z}, {1, 0, z + 2}, {0, 0, z + 2}, {{0.1f, 0.2f}, {0.3f, 0.4f}}, {0, 1, 0});
  const std::shared_ptr<const Mesh> whole = b.Build("street");
  const auto pieces = meshgen::SplitAlongZ(*whole, 0.0f, 10.0f, 3);
  ASSERT_EQ(pieces.size(), 3u);
  EXPECT_EQ(pieces[0]->name, "street_0");
  EXPECT_EQ(pieces[2]->name, "street_2");
  // The first and the last piece take what lies beyond them.
  const size_t expected[] = {12, 6, 6};
  for (size_t i = 0; i < 3; ++i) {
    SCOPED_TRACE(i);
    const Mesh& m = *pieces[i];
    EXPECT_EQ(m.indices.size(), expected[i]);
    ASSERT_EQ(m.normals.size(), m.positions.size());
    ASSERT_EQ(m.uvs.size(), m.positions.size());
    EXPECT_EQ(m.positions.size(), expected[i] / 6 * 4);  // shared corners stay shared
    for (uint32_t k : m.indices) ASSERT_LT(k, m.positions.size());
  }
  EXPECT_FLOAT_EQ(pieces[1]->positions[0].z, 15.0f);
  EXPECT_EQ(pieces[2]->positions.back().z, 92.0f);
  EXPECT_EQ(pieces[0]->uvs[0], whole->uvs[0]);
}

}  // namespace
}  // namespace zr::test
