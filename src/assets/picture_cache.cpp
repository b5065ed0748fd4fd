/*
 * Saves a set of textures, cubemaps and sprites to one binary file per key and reads it back.
 * Store sends the fields through a Writer and Load takes them through a Reader in the same order;
 * both feed the bytes to a Check, whose sum closes the file. Numbers are stored in the machine's
 * own byte order with no field tags, so a change to one side needs the same change to the other
 * and a new kFormatVersion. Load gives either a complete set or nothing. A successful Store also
 * thins out the files of other keys.
 */
#include "assets/picture_cache.h"

#include <elf.h>
#include <link.h>
#include <algorithm>
#include <cstdio>
#include <cstring>
#include <filesystem>
#include <memory>

#include "platform/core/cache_file.h"
#include "platform/core/log.h"

namespace zr {
namespace {

constexpr char kMagic[4] = {'Z', 'R', 'P', 'C'};
constexpr char kExtension[] = ".pictures";
constexpr uint32_t kMaxSide = 16384;
// Longest name, in bytes, that Reader accepts; a longer one turns the whole file into a miss.
constexpr uint32_t kMaxName = 256;

struct FileCloser {
  void operator()(std::FILE* f) const { std::fclose(f); }
};
using File = std::unique_ptr<std::FILE, FileCloser>;

// A running check over everything written, eight bytes a step: the pictures are tens of
// megabytes, too many for a byte-wise hash at start-up.
class Check {
 public:
  // The result depends on how the data is split into calls, not just on the bytes: two calls of 4
  // bytes differ from one of 8, and even an empty call mixes once. Writer and Reader must
  // therefore make the same calls with the same sizes.
  void Add(const void* data, size_t size) {
    const auto* p = static_cast<const uint8_t*>(data);
    for (; size >= 8; p += 8, size -= 8) {
      uint64_t w;
      std::memcpy(&w, p, 8);
      Mix(w);
    }
    uint64_t tail = 0;
    std::memcpy(&tail, p, size);
    // At most 7 bytes remain here, so on a little-endian machine the top byte is free to carry
    // their count. That keeps a tail of one zero byte distinct from an empty tail.
    Mix(tail ^ (static_cast<uint64_t>(size) << 56));
  }
  uint64_t value() const { return h_; }

 private:
  void Mix(uint64_t w) {
    h_ ^= w;
    h_ *= 0x100000001b3ull;
    h_ ^= h_ >> 29;
  }
  uint64_t h_ = 0xcbf29ce484222325ull;
};

class Writer {
 public:
  explicit Writer(std::FILE* f) : f_(f) {}
  // After the first failed write nothing more goes to the file, and Finish reports the failure, so
  // callers need not test each field.
  void Bytes(const void* data, size_t size) {
    if (ok_ && size > 0) ok_ = std::fwrite(data, 1, size, f_) == size;
    check_.Add(data, size);
  }
  void U32(uint32_t v) { Bytes(&v, sizeof v); }
  void F32(float v) { Bytes(&v, sizeof v); }
  void Name(const std::string& s) {
    U32(static_cast<uint32_t>(s.size()));
    Bytes(s.data(), s.size());
  }
  void Picture(const Image& image) {
    U32(static_cast<uint32_t>(image.width));
    U32(static_cast<uint32_t>(image.height));
    Bytes(image.pixels.data(), image.pixels.size());
  }
  // The sum goes straight to fwrite because it must not become part of itself.
  bool Finish() {
    const uint64_t sum = check_.value();
    if (ok_) ok_ = std::fwrite(&sum, sizeof sum, 1, f_) == 1;
    return ok_;
  }

 private:
  std::FILE* f_;
  bool ok_ = true;
  Check check_;
};

class Reader {
 public:
  // `size`: the file's, so no count read from it can ask for more memory than the file holds.
  Reader(std::FILE* f, uint64_t size) : f_(f), left_(size) {}
  // A failure is permanent: later calls return at once and leave `data` alone, so U32 and F32 then
  // give zero. Empty reads still reach the check, as they do in Writer.
  bool Bytes(void* data, size_t size) {
    if (!ok_ || size > left_ || (size > 0 && std::fread(data, 1, size, f_) != size)) return ok_ = false;
    left_ -= size;
    check_.Add(data, size);
    return true;
  }
  uint32_t U32() {
    uint32_t v = 0;
    Bytes(&v, sizeof v);
    return v;
  }
  float F32() {
    float v = 0.0f;
    Bytes(&v, sizeof v);
    return v;
  }
  std::string Name() {
    const uint32_t n = U32();
    // Tested before the string is allocated, so a damaged length cannot cause a huge allocation.
    if (n > kMaxName || n > left_) ok_ = false;
    std::string s(ok_ ? n : 0, '\0');
    Bytes(s.data(), s.size());
    return s;
  }
  Image Picture() {
    const uint32_t w = U32(), h = U32();
    // The product is taken in 64 bits because it can pass 32: 65536 x 65536 would wrap to 0, and
    // even with the sides limited to 16384 the bytes reach 2^30. Comparing with what is left of
    // the file comes before the resize for the same reason as in Name.
    if (w == 0 || h == 0 || w > kMaxSide || h > kMaxSide || static_cast<uint64_t>(w) * h * 4 > left_) ok_ = false;
    if (!ok_) return {};
    Image image;
    image.width = static_cast<int>(w);
    image.height = static_cast<int>(h);
    image.pixels.resize(static_cast<size_t>(w) * h * 4);
    Bytes(image.pixels.data(), image.pixels.size());
    return image;
  }
  // The stored check matches and nothing follows it.
  bool Finish() {
    // Taken before the stored sum is read, and that sum is read past Bytes, so it covers exactly
    // what Writer had added by its own Finish.
    const uint64_t expected = check_.value();
    uint64_t stored = 0;
    if (!ok_ || std::fread(&stored, sizeof stored, 1, f_) != 1) return false;
    return stored == expected && std::fgetc(f_) == EOF;
  }
  bool ok() const { return ok_; }

 private:
  std::FILE* f_;
  uint64_t left_;
  bool ok_ = true;
  Check check_;
};

// Walks the ELF notes of one loaded object and appends its build id to the string behind `out`,
// two hex digits a byte. Both returns are 1, which makes dl_iterate_phdr stop after this first
// object, so a library's id is never taken for the program's.
int FindBuildId(dl_phdr_info* info, size_t, void* out) {
  // The first object listed is the program itself.
  auto& id = *static_cast<std::string*>(out);
  for (ElfW(Half) i = 0; i < info->dlpi_phnum; ++i) {
    const ElfW(Phdr)& ph = info->dlpi_phdr[i];
    if (ph.p_type != PT_NOTE) continue;
    // Segment addresses are relative to where the object was loaded, so the load base has to be
    // added.
    const auto* p = reinterpret_cast<const uint8_t*>(info->dlpi_addr + ph.p_vaddr);
    const uint8_t* end = p + ph.p_memsz;
    while (p + sizeof(ElfW(Nhdr)) <= end) {
      const auto* note = reinterpret_cast<const ElfW(Nhdr)*>(p);
      const uint8_t* name = p + sizeof(ElfW(Nhdr));
      // Name and descriptor are each padded to 4 bytes: a size of 5 takes up 8, a size of 4 stays
      // 4.
      const uint8_t* desc = name + ((note->n_namesz + 3) & ~3u);
      // The name size of 4 counts the terminating zero, which memcmp compares too.
      if (note->n_type == NT_GNU_BUILD_ID && note->n_namesz == 4 && std::memcmp(name, "GNU", 4) == 0 &&
          desc + note->n_descsz <= end) {
        static const char* const kHex = "0123456789abcdef";
        for (ElfW(Word) k = 0; k < note->n_descsz; ++k) {
          id += kHex[desc[k] >> 4];
          id += kHex[desc[k] & 15];
        }
        return 1;
      }
      p = desc + ((note->n_descsz + 3) & ~3u);
    }
  }
  return 1;
}

}  // namespace

std::string PictureCache::DefaultDirectory() { return CacheDirectory("pictures"); }

const std::string& PictureCache::ProgramBuildId() {
  // Looked up once, on first use; the initialisation of a local static is thread-safe.
  static const std::string id = [] {
    std::string found;
    dl_iterate_phdr(FindBuildId, &found);
    return found;
  }();
  return id;
}

std::string PictureCache::PathFor(uint64_t key) const {
  char name[40];
  // Sixteen hex digits padded with zeros, so key 255 gives 00000000000000ff.pictures. With the
  // terminator that is 26 characters, inside the 40.
  std::snprintf(name, sizeof name, "%016llx%s", static_cast<unsigned long long>(key), kExtension);
  return dir_ + "/" + name;
}

std::optional<Pictures> PictureCache::Load(uint64_t key) const {
  if (dir_.empty()) return std::nullopt;
  const std::string path = PathFor(key);
  std::error_code ec;
  const uintmax_t size = std::filesystem::file_size(path, ec);
  if (ec) return std::nullopt;
  File f(std::fopen(path.c_str(), "rb"));
  if (!f) return std::nullopt;
  Reader in(f.get(), size);
  char magic[4] = {};
  in.Bytes(magic, sizeof magic);
  const uint32_t version = in.U32();
  uint64_t stored = 0;
  in.Bytes(&stored, sizeof stored);
  // The key is checked inside the file as well as in its name, so a file copied or renamed to
  // another key is a miss.
  if (!in.ok() || std::memcmp(magic, kMagic, sizeof kMagic) != 0 || version != kFormatVersion || stored != key)
    return std::nullopt;
  const uint32_t textures = in.U32(), cubemaps = in.U32(), sprites = in.U32();
  // Every entry takes more than 16 bytes, so counts past the file's size are damage.
  if (textures > 4096 || cubemaps > 64 || sprites > 65536 ||
      (static_cast<uint64_t>(textures) + cubemaps + sprites) * 16 > size)
    return std::nullopt;
  Pictures p;
  // The loops below do not test for errors. Once the reader has failed they just fill the
  // remaining entries with empty names and images, and Finish turns the whole set down.
  p.textures.resize(textures);
  for (Pictures::Texture& t : p.textures) {
    t.name = in.Name();
    const uint32_t flags = in.U32();
    // Bit 1 is clamp, 2 mipmaps, 4 smooth, matching Store: 5 means clamped and smooth without
    // mipmaps.
    t.settings.wrap = (flags & 1) ? TextureWrap::Clamp : TextureWrap::Repeat;
    t.settings.mipmaps = (flags & 2) != 0;
    t.settings.smooth = (flags & 4) != 0;
    t.image = in.Picture();
  }
  p.cubemaps.resize(cubemaps);
  for (auto& [name, faces] : p.cubemaps) {
    name = in.Name();
    for (Image& face : faces) face = in.Picture();
  }
  p.sprites.resize(sprites);
  for (Pictures::Sprite& s : p.sprites) {
    s.name = in.Name();
    s.border.left = in.F32();
    s.border.bottom = in.F32();
    s.border.right = in.F32();
    s.border.top = in.F32();
    s.image = in.Picture();
  }
  if (!in.Finish()) return std::nullopt;
  return p;
}

bool PictureCache::Store(uint64_t key, const Pictures& pictures) const {
  if (dir_.empty()) return false;
  const std::string path = PathFor(key);
  std::string why;
  const bool ok = ReplaceFile(path, [&](std::FILE* f) {
    Writer out(f);
    out.Bytes(kMagic, sizeof kMagic);
    out.U32(kFormatVersion);
    out.Bytes(&key, sizeof key);
    out.U32(static_cast<uint32_t>(pictures.textures.size()));
    out.U32(static_cast<uint32_t>(pictures.cubemaps.size()));
    out.U32(static_cast<uint32_t>(pictures.sprites.size()));
    for (const Pictures::Texture& t : pictures.textures) {
      out.Name(t.name);
      out.U32((t.settings.wrap == TextureWrap::Clamp ? 1u : 0u) | (t.settings.mipmaps ? 2u : 0u) |
              (t.settings.smooth ? 4u : 0u));
      out.Picture(t.image);
    }
    for (const auto& [name, faces] : pictures.cubemaps) {
      out.Name(name);
      for (const Image& face : faces) out.Picture(face);
    }
    for (const Pictures::Sprite& s : pictures.sprites) {
      out.Name(s.name);
      out.F32(s.border.left);
      out.F32(s.border.bottom);
      out.F32(s.border.right);
      out.F32(s.border.top);
      out.Picture(s.image);
    }
    // The lambda's result tells ReplaceFile whether every write, the sum included, went through.
    return out.Finish();
  }, &why);
  if (!ok) {
    WarnOnce(why);
    return false;
  }
  std::error_code ec;
  // This set and the newest other one stay (two builds in use side by side each keep theirs);
  // older builds' or contents' pictures would never be read again.
  std::vector<std::pair<std::filesystem::file_time_type, std::filesystem::path>> others;
  for (const auto& entry : std::filesystem::directory_iterator(dir_, ec))
    if (entry.path().extension() == kExtension && entry.path() != std::filesystem::path(path))
      others.emplace_back(entry.last_write_time(ec), entry.path());
  // Newest first, so the removal below starts at index 1 and spares the newest: of three other
  // files the two older go. Errors in removing do not change the result, since this set is already
  // stored.
  std::sort(others.begin(), others.end(), [](const auto& a, const auto& b) { return a.first > b.first; });
  for (size_t i = 1; i < others.size(); ++i) std::filesystem::remove(others[i].second, ec);
  return true;
}

void PictureCache::WarnOnce(const std::string& what) const {
  // exchange returns the previous value, so when several threads fail together just one of them
  // logs. The flag belongs to this object, not to the process.
  if (warned_.exchange(true)) return;
  Log::Warn("picture cache ", dir_, " cannot be written (", what, "); pictures are painted afresh each start");
}

}  // namespace zr
